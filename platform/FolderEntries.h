#pragma once
// The names in one folder, for matching a path text's component that is not
// there with its exact name. A folder is listed once and its listing kept
// while the folder stays as it was (the same device and inode, change and
// modification times), so a track start in a folder of tens of thousands of
// files neither lists it again nor looks through every name. Safe to use from
// any thread.
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TFolderEntries {
  public:
    // Entries by name (QDir::Name), without "." and "..".
    explicit TFolderEntries(QStringList names);

    const QStringList& Names() const { return Names_; }
    // The first entry by name that equals `component` ignoring case, else the
    // first that does once both are composed (NFC); empty when none does.
    QString Match(const QString& component) const;

  private:
    QStringList Names_;
    // Case-folded name (composed, for the second) -> first entry's position.
    QHash<QString, qsizetype> Folded_;
    QHash<QString, qsizetype> ComposedFolded_;
};

// The folder's entries now; an empty folder text is the current folder. A
// folder that cannot be listed has none.
std::shared_ptr<const TFolderEntries> FolderEntries(const QString& folder);
// How many times a folder was read so far (tests and benchmarks).
uint64_t FolderListingsMade();
