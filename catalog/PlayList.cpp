/*
 * Turns the tree's check states into lines of text and back, and loads and saves them as the
 * favorites file. Loading goes from bytes to lines in Session().ListBuffer and on to the nodes;
 * saving takes the reverse path. Lines and tracks are matched by position, so both directions walk
 * the tree in pre-order and skip level 0. Two helpers at the end prepare filters and names for
 * file dialogs.
 */
#include "catalog/PlayList.h"

#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "base/StrBox.h"
#include "catalog/Log.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/Text1251.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

void WritePlayList(const TCatalogTree& tree, std::vector<std::string>& list) {
    list.clear();
    for (TTreeNode* node = tree.Nodes().First(); node; node = node->GetNext()) {
        if (node->Level() == 0)
            continue;
        // A checked node with data 17 gives "1", the separator byte and "17".
        std::string line(node->Checked() ? "1" : "0");
        line += kPlayListSeparator;
        line += std::to_string(node->Data());
        list.push_back(std::move(line));
    }
}

void ApplyPlayList(TCatalogTree& tree, const std::vector<std::string>& list) {
    // Holds back repaints and OnChecksChanged until the whole list is in; the toggle handler still
    // runs for each box that changes.
    TTreeUpdate update(tree.Nodes());
    size_t i = 0;
    for (TTreeNode* node = tree.Nodes().First(); node && i < list.size(); node = node->GetNext()) {
        if (node->Level() == 0)
            continue;
        const std::string& line = list[i];
        const size_t separator = line.find(kPlayListSeparator);
        // "10" before the separator does not match, and a line without a separator, even a bare
        // "1", unchecks its track.
        const bool checked = separator != std::string::npos && line.compare(0, separator, "1") == 0;
        node->SetChecked(checked);
        ++i;
    }
    // A list written for another catalog marks the tracks by position only.
    if (i != list.size())
        qCDebug(CatalogLog, "play list: %zu lines, %zu tracks marked; the rest left out",
                list.size(), i);
}

std::vector<std::string> SplitPlayListLines(const std::string& bytes) {
    // With no zero byte, find returns npos, the largest size_t, so min picks the full length.
    const size_t end = std::min(bytes.find('\0'), bytes.size());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < end; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(bytes.substr(start, i - start));
        // Takes CR LF as one break. Two breaks in a row still give an empty line, which uses up a
        // track's place in ApplyPlayList and unchecks it.
        if (c == '\r' && i + 1 < end && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < end)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

std::string JoinPlayListLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> LoadFavorites(TCatalogTree& tree) {
    if (!FileFound(Session().FavFileName) || !WorkDirUsable()) {
        qCDebug(CatalogLog).noquote()
            << "favorites:" << ToUnicode(Session().FavFileName)
            << (WorkDirUsable() ? "not found" : "in no usable work folder");
        return std::nullopt;
    }
    Session().ListBuffer = SplitPlayListLines(ReadWholeFile(Session().FavFileName));
    const std::string caption = FileNamePart(Session().FavFileName);
    // A file that yields no lines leaves the boxes as they are, yet its caption is still returned.
    if (!Session().ListBuffer.empty()) {
        ApplyPlayList(tree, Session().ListBuffer);
        Session().ListBuffer.clear();
    }
    return caption;
}

std::optional<std::string> ApplyFavorites(TCatalogTree& tree) {
    tree.ApplyingList = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{tree.ApplyingList};
    // The flag is still set when the update inside ApplyPlayList ends, so an OnChecksChanged
    // listener sees it set too.
    return LoadFavorites(tree);
}

void SaveFavorites(const TCatalogTree& tree) {
    // Declared ahead of the first return, so the buffer is emptied on the early exit and when the
    // write throws.
    struct Clear {
        ~Clear() { Session().ListBuffer.clear(); }
    } clear;
    if (!WorkDirUsable()) {
        qCDebug(CatalogLog).noquote() << "favorites not saved: the work folder"
                                      << ToUnicode(Session().WorkDir) << "is not usable";
        return;
    }
    WritePlayList(tree, Session().ListBuffer);
    WriteFileAtomically(Session().FavFileName, JoinPlayListLines(Session().ListBuffer));
}

QString DialogFilter(const QString& barFilter) {
    const QStringList parts = barFilter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs and a last one without a partner is dropped: "A(*.a)|*.a;*.b"
    // becomes "A (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description often names its patterns already: "Lists(*.lst)".
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open > 0)
                description = description.left(open).trimmed();
        }
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString WithDefaultExtension(const QString& hostPath, const QString& extension) {
    // With extension "lst", "list" becomes "list.lst" and "list.txt" stays; an empty path stays
    // empty instead of turning into ".lst".
    if (hostPath.isEmpty() || !QFileInfo(hostPath).suffix().isEmpty())
        return hostPath;
    return hostPath + QLatin1Char('.') + extension;
}
