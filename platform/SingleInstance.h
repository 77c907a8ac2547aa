#pragma once
// A per-user lock standing in for the search for a running main window.
#include <QLockFile>
#include <memory>

class TSingleInstance {
  public:
    TSingleInstance(); // lock named after the main window's class and caption
    // True when no other running copy holds the lock (stale locks are taken over).
    bool TryAcquire();

  private:
    std::unique_ptr<QLockFile> Lock_;
};
