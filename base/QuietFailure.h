#pragma once
// A write the player makes on its own (at a pause, at the sleep timer's end)
// may come while nobody is there to answer a box: its failure goes to the
// error output, once until a write succeeds, so a full or read-only disk is
// not told again at every pause.
#include <string>

class TQuietFailure {
  public:
    // The outcome of one write: empty when it succeeded, else what failed.
    void Tell(const std::string& failure);

  private:
    bool Told_ = false;
};
