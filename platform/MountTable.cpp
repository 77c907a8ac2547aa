#include "platform/MountTable.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

TMountTable::~TMountTable() {
    if (Fd_ >= 0)
        ::close(Fd_);
}

QByteArray TMountTable::Text() {
    const std::lock_guard<std::mutex> lock(Lock_);
    if (Fd_ < 0) {
        Fd_ = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
        if (Fd_ < 0)
            return {};
        Valid_ = false;
    }
    if (!Valid_ || ChangedSinceRead())
        Read();
    return Text_;
}

int TMountTable::Reads() const {
    const std::lock_guard<std::mutex> lock(Lock_);
    return Reads_;
}

bool TMountTable::ChangedSinceRead() {
    // The kernel marks the open table after each mount or unmount in the
    // process's namespace; the poll takes the mark away.
    pollfd look{Fd_, POLLPRI, 0};
    int ready;
    do
        ready = ::poll(&look, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready != 0 && (ready < 0 || (look.revents & (POLLPRI | POLLERR | POLLNVAL)) != 0);
}

void TMountTable::Read() {
    ++Reads_;
    QByteArray text;
    char chunk[8192];
    bool failed = ::lseek(Fd_, 0, SEEK_SET) != 0;
    while (!failed) {
        const ssize_t n = ::read(Fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        text.append(chunk, n);
    }
    if (failed) {
        // Open again at the next look rather than keep a broken handle.
        ::close(Fd_);
        Fd_ = -1;
        Valid_ = false;
        Text_.clear();
        return;
    }
    Text_ = text;
    Valid_ = true;
}

TMountTable& ProcessMountTable() {
    static TMountTable table;
    return table;
}
