#pragma once
// CUE sheets, read by libcue: each TRACK is a chapter starting at its INDEX 01
// in the FILE it belongs to. A FILE is looked for beside the sheet: by its
// name (UTF-8, else Windows-1251, case ignored as on the discs the sheets were
// made on), else by its base name with another audio ending (a sheet written
// for a .wav whose album was later packed into .flac). Titles and performers
// are UTF-8, else Windows-1251.
#include "base/Chapters.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The sheet's chapters as written (not yet tidied); a track whose file is not
// found beside the sheet is left out and named in `leftOut`, and a sheet that
// libcue cannot read gives none and says so there.
std::vector<TChapter> ReadCueSheet(const QByteArray& sheet, const QString& folder,
                                   QStringList* leftOut);

// The first bytes of a sheet the reader looks at; a longer file is no sheet.
inline constexpr qint64 kLargestCueSheet = 1 << 20;
