/*
 * Holds one volume's bookmarks in memory in the order of place and writes the whole list to its
 * file after each change. Follow has to name a file first, since Write does nothing without one. A
 * file that fails to read goes into Kept_, which makes Writable false: later edits then live in
 * memory only. Platform errors are caught here and handed back as text for the listener.
 */
#include "core/Bookmarks.h"

#include "core/Log.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {
// A volume's bookmarks take a few kilobytes; a file far larger is no such file.
constexpr uint64_t kLargestFile = 4u << 20;

QString ShownName(const QString& file) {
    return QDir::toNativeSeparators(file);
}

QString CannotReadMessage(const QString& file, const QString& reason) {
    return QCoreApplication::translate(
               "TBookmarkStore",
               "The bookmarks file %1 cannot be read (%2). It is left as it is, and the "
               "bookmarks of this volume are not saved until the player starts again.")
        .arg(ShownName(file), reason);
}
} // namespace

std::optional<QString> TBookmarkStore::Follow(const std::optional<QString>& file) {
    // The same file again leaves before the list is cleared, so edits that could not be written
    // are not lost.
    if (file == File_)
        return std::nullopt;
    File_ = file;
    List_.clear();
    // A missing file is no error: the list starts empty and stays writable. A file already in
    // Kept_ gives an empty list too, without repeating its message.
    if (!file || Kept_.count(*file) || !QFileInfo::exists(*file))
        return std::nullopt;
    QString reason;
    try {
        TReadFile input(*file, ShownName(*file).toStdString());
        if (input.Size() > kLargestFile) {
            reason = QCoreApplication::translate("TBookmarkStore", "it is far too large");
        } else {
            std::string bytes(size_t(input.Size()), '\0');
            // Shrinks the buffer to the count Read returned, so no filler zeros reach the parser.
            bytes.resize(input.Read(bytes.data(), bytes.size()));
            int badLine = 0;
            if (std::optional<std::vector<TBookmark>> list = ParseBookmarksFile(bytes, &badLine)) {
                List_ = std::move(*list);
                qCDebug(CoreLog).noquote() << "bookmarks:" << List_.size() << "of" << *file;
                return std::nullopt;
            }
            reason =
                badLine > 0
                    ? QCoreApplication::translate("TBookmarkStore", "line %1 is not a bookmark")
                          .arg(badLine)
                    : QCoreApplication::translate("TBookmarkStore", "it is not UTF-8 text");
        }
    } catch (const EPlatformError& error) {
        reason = QString::fromUtf8(error.what());
    }
    // Only the failures get here; a good read has returned above.
    Kept_.insert(*file);
    return CannotReadMessage(*file, reason);
}

void TBookmarkStore::MakeRoomForAutomatic(const TBookmark& coming) {
    // With one kept at 100 s, a new one at 101.5 s replaces it, while one at 102 s does not, as
    // the distance must be below 2. The listener's own bookmarks are not touched.
    std::erase_if(List_, [&coming](const TBookmark& b) {
        return b.Automatic && b.Track == coming.Track && b.MediaPath == coming.MediaPath &&
               std::abs(b.Position - coming.Position) < kSameAutomaticPlaceSeconds;
    });
    // Stops with at most four automatic ones, so the coming one makes five. It loops because a
    // list read from a file may hold more than that.
    for (;;) {
        auto oldest = List_.end();
        size_t automatic = 0;
        for (auto it = List_.begin(); it != List_.end(); ++it) {
            if (!it->Automatic)
                continue;
            ++automatic;
            if (oldest == List_.end() || it->Made < oldest->Made)
                oldest = it;
        }
        if (automatic < kKeptAutomaticBookmarks)
            return;
        List_.erase(oldest);
    }
}

QString TBookmarkStore::Add(TBookmark bookmark, size_t* at) {
    bookmark.Note = BookmarkNote(bookmark.Note);
    // A negative position becomes 0 before it is rounded.
    bookmark.Position = KeptBookmarkPosition(std::max(0.0, bookmark.Position));
    if (!bookmark.Made.isValid())
        bookmark.Made = Now();
    bookmark.Made = bookmark.Made.toUTC();
    // Has to come before the search below: erasing from the list would invalidate the iterator and
    // shift the index.
    if (bookmark.Automatic)
        MakeRoomForAutomatic(bookmark);
    // A bookmark equal in order to others goes after them. The index is taken before the insert,
    // which may move the list's storage.
    const auto place = std::upper_bound(List_.begin(), List_.end(), bookmark, BookmarkBefore);
    const size_t index = size_t(place - List_.begin());
    List_.insert(place, std::move(bookmark));
    if (at)
        *at = index;
    return Write();
}

QString TBookmarkStore::Rename(size_t at, const QString& note) {
    if (at >= List_.size())
        return {};
    const QString kept = BookmarkNote(note);
    if (kept == List_[at].Note)
        return {};
    // The note plays no part in BookmarkBefore, so the list stays sorted without moving anything.
    List_[at].Note = kept;
    return Write();
}

QString TBookmarkStore::Remove(size_t at) {
    if (at >= List_.size())
        return {};
    List_.erase(List_.begin() + std::ptrdiff_t(at));
    return Write();
}

QString TBookmarkStore::Write() {
    if (!Writable())
        return {};
    try {
        ReplaceFileAtomically(*File_, BookmarksFileText(List_), ShownName(*File_).toStdString());
    } catch (const EPlatformError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
