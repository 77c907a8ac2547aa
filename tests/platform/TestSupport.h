#pragma once
// Small helpers shared by the platform and base tests: environment values set
// for one test, files written in a temporary folder, and a way to lose root's
// privileges for the permission cases.
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

// QString literals for the fixtures, since plain char* does not convert.
inline QString operator""_q(const char* s, size_t n) {
    return QString::fromUtf8(s, static_cast<qsizetype>(n));
}

inline QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Root ignores file permissions; the permission cases run with the effective
// user "nobody" while this guard lives.
class TUnprivileged {
  public:
    TUnprivileged() {
        if (geteuid() != 0 || setegid(65534) != 0)
            return;
        Dropped_ = seteuid(65534) == 0;
        // A process that cannot take root back would run every later case as
        // "nobody": that stops the run instead.
        if (!Dropped_ && setegid(0) != 0)
            std::abort();
    }
    ~TUnprivileged() {
        if (Dropped_ && (seteuid(0) != 0 || setegid(0) != 0))
            std::abort();
    }
    TUnprivileged(const TUnprivileged&) = delete;
    TUnprivileged& operator=(const TUnprivileged&) = delete;

  private:
    bool Dropped_ = false;
};

// Folders under a QTemporaryDir are 0700; the unprivileged cases need to see
// into them.
inline void OpenForEveryone(const QString& folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup);
}
