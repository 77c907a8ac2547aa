#pragma once
// What holds for any chapters the reader answers, whatever it read: each
// file's chapters in the order of their starts, none twice at one place,
// each ending where the next one of its file starts and the last one at the
// end of its file, each file's chapters together.
#include "base/Chapters.h"
#include "fuzz/FuzzSupport.h"

#include <QSet>
#include <cmath>
#include <vector>

inline void CheckTidyChapters(const std::vector<TChapter>& chapters, double longest) {
    QSet<QString> filesDone;
    for (size_t i = 0; i < chapters.size(); ++i) {
        const TChapter& c = chapters[i];
        FUZZ_CHECK(std::isfinite(c.Start) && c.Start >= 0);
        FUZZ_CHECK(longest <= 0 || c.Start < longest);
        FUZZ_CHECK(!c.HostPath.isEmpty() && !filesDone.contains(c.HostPath));
        const bool lastOfFile = i + 1 == chapters.size() || chapters[i + 1].HostPath != c.HostPath;
        if (lastOfFile) {
            FUZZ_CHECK(c.End == 0);
            filesDone.insert(c.HostPath);
        } else {
            FUZZ_CHECK(chapters[i + 1].Start > c.Start);
            FUZZ_CHECK(c.End == chapters[i + 1].Start);
        }
    }
}
