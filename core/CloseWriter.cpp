/*
 * Splits a save into a snapshot and a write. The first half copies the session's settings values
 * and the tree's play-list lines into plain data; the second works from that data alone, so the
 * session and the tree may change in between. An empty file name tells the second half to leave
 * that file alone. The resume fields are not filled here, so they stay unwritten unless the caller
 * sets them.
 */
#include "core/CloseWriter.h"

#include "base/PlayerSession.h"
#include "base/StrBox.h"
#include "catalog/PlayList.h"
#include "platform/Errors.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"

namespace {
void AddPlacement(std::vector<TIniValue>& values, const std::string& suffix, const TPlacement& p) {
    values.push_back({"left" + suffix, std::to_string(p.Left)});
    values.push_back({"top" + suffix, std::to_string(p.Top)});
    values.push_back({"width" + suffix, std::to_string(p.Width)});
    values.push_back({"height" + suffix, std::to_string(p.Height)});
}

// The favorites are written where their folder and the work folder exist.
bool FavoritesWritable() {
    // A bare file name has no folder to look for, so the two checks below are then not reached.
    const bool inAFolder = Session().FavFileName.find('\\') != std::string::npos;
    return inAFolder && FolderFound(FolderPart(Session().FavFileName) + '\\') && WorkDirUsable();
}
} // namespace

TCloseValues GatherCloseValues(const TCatalogTree* tree, const TCloseFrames& frames) {
    TCloseValues values;
    // Both file names are still empty here, so writing this result touches no file, the favorites
    // included.
    if (!Session().SettingsValid)
        return values;
    values.SettingsFile = VolumeIniFile();
    values.Section = Session().VolumeSection;
    values.Settings.push_back({"FavFileName", PathToIniValue(Session().FavFileName)});
    AddPlacement(values.Settings, "", frames.Catalog);
    AddPlacement(values.Settings, "2", frames.Information);
    if (tree && FavoritesWritable()) {
        std::vector<std::string> lines;
        WritePlayList(*tree, lines);
        values.FavoritesFile = Session().FavFileName;
        values.FavoritesBytes = JoinPlayListLines(lines);
    }
    return values;
}

std::vector<std::string> WriteCloseValues(const TCloseValues& values) {
    std::vector<std::string> failures;
    // Catches EPlatformError alone: any other exception leaves WriteCloseValues, and the files
    // after it are not written.
    const auto attempt = [&failures](const std::string& file, const auto& write) {
        if (file.empty())
            return;
        try {
            write();
        } catch (const EPlatformError& error) {
            failures.emplace_back(error.what());
        }
    };
    attempt(values.SettingsFile,
            [&] { TIniFile(values.SettingsFile).WriteStrings(values.Section, values.Settings); });
    attempt(values.FavoritesFile,
            [&] { WriteFileAtomically(values.FavoritesFile, values.FavoritesBytes); });
    attempt(values.ResumeFile,
            [&] { TIniFile(values.ResumeFile).WriteStrings(values.ResumeSection, values.Resume); });
    return failures;
}
