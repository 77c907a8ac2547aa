/*
 * Runs one command of the collection tool and turns its outcome into an exit code.
 * RunCollectionTool answers help and make-demo itself and looks the other commands up in a table,
 * which also gives the number of arguments they need. Write, Dump and Check do the work and may
 * throw; the dispatcher catches that, prints the message and returns 1. Results go to out, while
 * warnings, counts and errors go to err, so output can be redirected without them.
 */
#include "tools/Commands.h"

#include "base/Catalog.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"
#include "tools/CatalogDescription.h"
#include "tools/CollectionCheck.h"
#include "tools/MakeDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kUsage =
    "usage: mp3collection <command> [arguments]\n"
    "\n"
    "Makes and examines the catalogs (Data/All.dat) of mp3 player collections.\n"
    "\n"
    "commands:\n"
    "  write <description.txt> <All.dat>   make a catalog from a text description\n"
    "  dump <All.dat>                      print a catalog as a text description\n"
    "  check <collection folder>           list the media files the catalog names\n"
    "                                      that are missing (exit code 1 if any)\n"
    "  make-demo <folder>                  make the demo collection in <folder>\n"
    "  --help                              show this text\n"
    "\n"
    "A description is UTF-8 text, one track a line, six fields separated by tabs:\n"
    "  group number (0-255), group name, title, media path below the media folder\n"
    "  without extension (Book1\\Chapter01), start seconds, end seconds (0: to the end)\n"
    "Blank lines and lines starting with '#' are skipped. Texts are stored in\n"
    "Windows-1251, so they may use Latin and Cyrillic letters.\n";

// Host files are named as given on the command line (UTF-8).
QString HostName(const std::string& arg) {
    return QString::fromStdString(arg);
}

// The description may come from a pipe (a shell's process substitution).
std::string ReadHost(const std::string& arg) {
    QFile file(HostName(arg));
    // Folders are tested first so that they get a plain message of their own instead of the
    // system's error text.
    if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly))
        throw EInOutError("cannot read \"" + arg + "\": " +
                          (QFileInfo(file).isDir() ? std::string("it is a folder")
                                                   : file.errorString().toStdString()));
    // Reads to the end without asking for a size, which a pipe could not tell.
    return file.readAll().toStdString();
}

// Returns 2 so that callers can report and leave in one statement. The problem may itself be a
// usage line, as for a wrong number of arguments.
int Usage(std::ostream& err, const std::string& problem) {
    err << "mp3collection: " << problem << "\n"
        << "Try 'mp3collection --help'.\n";
    return 2;
}

int Write(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<TTrackRecord> records;
    // Only description errors are caught here, to put the file name before "line N". A file that
    // cannot be read goes on to the handler in RunCollectionTool.
    try {
        records = ParseDescription(ReadHost(args[0]));
    } catch (const EDescriptionError& e) {
        err << "mp3collection write: " << args[0] << ": " << e.what() << "\n";
        return 1;
    }
    // A description of nothing but comments parses without error. It is refused here, before the
    // target is touched, so an existing catalog is not replaced by an empty one.
    if (records.empty()) {
        err << "mp3collection: " << args[0] << ": no tracks in the description\n";
        return 1;
    }
    // A full disk or a failing write raises here, before anything is said done.
    ReplaceFileAtomically(HostName(args[1]), EncodeCatalog(records), args[1]);
    out << "wrote " << records.size() << " track" << (records.size() == 1 ? "" : "s") << " to "
        << args[1] << "\n";
    return 0;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TReadFile file(HostName(args[0]), args[0]);
    const TCatalogFile catalog = ReadCatalogFile(file);
    // At most one warning is given: for a file over the limit a partial record at the end goes
    // unmentioned. Neither warning changes the exit code, and the records that were loaded are
    // still printed.
    if (catalog.RecordsInFile > kMaxTracks)
        err << "mp3collection: warning: " << CatalogLimitNotice(args[0], catalog.RecordsInFile)
            << "\n";
    else if (catalog.PartialBytes != 0)
        err << "mp3collection: warning: " << args[0] << " ends with " << catalog.PartialBytes
            << " bytes of a partial record (ignored)\n";
    out << DescribeCatalog(catalog.Records);
    return 0;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!QFileInfo(HostName(args[0])).isDir())
        throw EInOutError("\"" + args[0] + "\" is not a folder");
    const std::vector<TMissingMedia> missing = MissingMediaFiles(HostName(args[0]));
    // Names are stored in Windows-1251 and converted to UTF-8 for the output.
    for (const TMissingMedia& m : missing)
        out << ToUnicode(m.Name).toStdString() << "\n";
    if (!missing.empty()) {
        err << "mp3collection: " << missing.size() << " media file"
            << (missing.size() == 1 ? " is" : "s are") << " missing\n";
        // Missing files share code 1 with failures; what tells them apart is the list on out.
        return 1;
    }
    return 0;
}

} // namespace

int RunCollectionTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty())
        return Usage(err, "no command given");
    const std::string& command = args[0];
    // args is not empty here, so begin() + 1 is valid; for a lone command rest is empty.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return 0;
    }
    // Kept out of the table because MakeDemo checks its own arguments, catches its own exceptions
    // and prints to stdout and stderr instead of the streams given here.
    if (command == "make-demo")
        return MakeDemo(rest);
    // Arguments is an exact count, checked before Run is called. The command functions rely on it
    // and index args without a test of their own, so a new entry must state the right number.
    struct TCommand {
        const char* Name;
        size_t Arguments;
        const char* Usage;
        int (*Run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    };
    static const TCommand commands[] = {
        {"write", 2, "write <description.txt> <All.dat>", Write},
        {"dump", 1, "dump <All.dat>", Dump},
        {"check", 1, "check <collection folder>", Check},
    };
    for (const TCommand& c : commands) {
        if (command != c.Name)
            continue;
        if (rest.size() != c.Arguments)
            return Usage(err, std::string("usage: mp3collection ") + c.Usage);
        // The one place where failures of the table's commands end: whatever derives from
        // std::exception becomes a message with the command's name and code 1.
        try {
            return c.Run(rest, out, err);
        } catch (const std::exception& e) {
            err << "mp3collection " << command << ": " << e.what() << "\n";
            return 1;
        }
    }
    return Usage(err, "unknown command '" + command + "'");
}
