#pragma once
// The one way the player and the collection tool replace a file: the new
// contents go to a temporary file beside it, every write, the flush to the
// disk and the close are checked, and only then is the temporary file renamed
// over the old one (and the folder flushed). On any failure the temporary
// file is removed, the old file stays as it was, and EInOutError names the
// file. A crash at any moment leaves the old file or the new one, never a mix.
#include <QString>
#include <cstddef>
#include <string>
#include <sys/types.h>

// Raises EInOutError "Cannot write file "<shownName>": <reason>".
void ReplaceFileAtomically(const QString& hostPath, const std::string& bytes,
                           const std::string& shownName);

// Removes from a folder the temporary files of atomic writes whose process is
// gone: what a run killed in the middle of a write left. Only names the write
// makes (".<name>.<pid>.new") are looked at; a living process's file, this
// one's included, stays. The start calls it for the settings directory, since
// a killed write of a file that is not written again would stay for good.
void RemoveStaleWriteFiles(const QString& folder);

// The system calls the atomic write makes. Tests put in calls that fail as a
// full or failing disk does, to see that nothing is lost and all is told.
struct TWriteSystemCalls {
    ssize_t (*Write)(int fd, const void* data, size_t size);
    int (*Sync)(int fd);
    int (*Close)(int fd);
    int (*Rename)(const char* from, const char* to);
};
TWriteSystemCalls RealWriteSystemCalls();
// Answers the calls in use before.
TWriteSystemCalls SetWriteSystemCalls(const TWriteSystemCalls& calls);
