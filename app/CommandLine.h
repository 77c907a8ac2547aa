#pragma once
// The player's command line: --help, --version and one optional collection
// folder or recording.
#include <QString>
#include <QStringList>

struct TCommandLine {
    // The player ends at once with this code (help, version or a mistake was
    // printed); otherwise it starts.
    bool EndAtOnce = false;
    int ExitCode = 0;
    // The collection to load (a copied disc's or a recordings folder, or one
    // recording), an absolute host path; empty for none.
    QString Folder;
};

// Reads the arguments (the program's name first). Help and version go to the
// standard output, mistakes to the error output. A relative folder is taken
// from `currentFolder`.
TCommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder);
