#pragma once
// The kernel's mount table (/proc/self/mounts), read again only after a mount
// or an unmount: the open table reports a priority event to poll after each
// change, so a look at an unchanged table costs one poll instead of a read.
#include <QByteArray>
#include <mutex>

class TMountTable {
  public:
    TMountTable() = default;
    ~TMountTable();
    TMountTable(const TMountTable&) = delete;
    TMountTable& operator=(const TMountTable&) = delete;

    // The table as it now stands; empty when it cannot be read.
    QByteArray Text();
    // How many times the table was read so far.
    int Reads() const;

  private:
    bool ChangedSinceRead();
    void Read();

    mutable std::mutex Lock_;
    int Fd_ = -1;
    bool Valid_ = false;
    int Reads_ = 0;
    QByteArray Text_;
};

// The process's one table, shared by every look at the drives.
TMountTable& ProcessMountTable();
