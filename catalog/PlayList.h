#pragma once
// Play lists: the check states of the track nodes as a small text file, one
// line per track in tree order: "1" or "0", the byte 0xA4, the record index,
// CR LF. The current list (FavFileName) is applied at each collection load
// and written back when the player closes.
#include "catalog/CatalogTree.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

inline constexpr char kPlayListSeparator = '\xA4';
inline constexpr const char* kPlayListFilter =
    QT_TRANSLATE_NOOP("TCatForm2", "Play_List files(*.lst)|*.lst");
inline constexpr const char* kPlayListExtension = "lst";

// The lines shared by the play-list operations are Session().ListBuffer;
// each leaves it empty.

// Clears `list` and adds one line per track node, in pre-order.
void WritePlayList(const TCatalogTree& tree, std::vector<std::string>& list);
// Sets the track nodes' boxes from the lines, by position: a line whose text
// before the first separator is exactly "1" checks its track, any other line
// unchecks it. Tracks beyond the last line keep their state. The caller sets
// ApplyingList around it so that the groups follow.
void ApplyPlayList(TCatalogTree& tree, const std::vector<std::string>& list);

// Lines of a list file: split at CR LF, a lone LF and a lone CR; a zero byte
// ends the text.
std::vector<std::string> SplitPlayListLines(const std::string& bytes);
// Every line followed by CR LF.
std::string JoinPlayListLines(const std::vector<std::string>& lines);

// Applies the file FavFileName to the tree when it exists and the WorkDir
// folder is usable. Answers the caption for the list's name label when the
// file was read; nothing when nothing was done. A read failure raises the
// platform's EInOutError and changes nothing.
std::optional<std::string> LoadFavorites(TCatalogTree& tree);
// LoadFavorites with ApplyingList set around it (cleared also on failure).
std::optional<std::string> ApplyFavorites(TCatalogTree& tree);
// Writes the check states to FavFileName when the WorkDir folder is usable,
// replacing the file atomically; a failure raises EInOutError naming the file
// and leaves the previous file intact. ListBuffer is cleared in any case.
void SaveFavorites(const TCatalogTree& tree);

// A filter of the form "description|pattern|..." as a file dialog's filter:
// "Play_List files(*.lst)|*.lst" becomes "Play_List files (*.lst)".
QString DialogFilter(const QString& barFilter);
// A chosen save name without an extension gets the default one.
QString WithDefaultExtension(const QString& hostPath, const QString& extension);
