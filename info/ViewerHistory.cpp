/*
 * Keeps visited pages in a vector, newest first, with an index to the current one; Add returns
 * that index to 0. Two free functions build an entry's display line and compare texts byte by
 * byte.
 */
#include "info/ViewerHistory.h"

#include "base/StrBox.h"

namespace {
constexpr size_t kHistoryLineLength = 80;

char LowerLatin(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

void TViewerHistory::Add(THistoryEntry entry) {
    if (MaxCount_ <= 0)
        return;
    // With five entries and index 2, entries 0 and 1 go; the new page then makes four.
    if (Index_ > 0 && Index_ <= Count())
        Entries_.erase(Entries_.begin(), Entries_.begin() + Index_);
    Entries_.insert(Entries_.begin(), std::move(entry));
    if (Count() > MaxCount_)
        Entries_.resize(static_cast<size_t>(MaxCount_));
    Index_ = 0;
}

bool TViewerHistory::SetIndex(int index) {
    if (index == Index_ || index < 0 || index >= Count())
        return false;
    Index_ = index;
    return true;
}

void TViewerHistory::Clear() {
    Entries_.clear();
    Index_ = 0;
}

void TViewerHistory::SetCurrentPosition(int position) {
    if (Index_ >= 0 && Index_ < Count())
        Entries_[static_cast<size_t>(Index_)].Position = position;
}

std::string HistoryLine(const std::string& file, const std::string& title) {
    std::string line = ("..\\HTML\\" + CopyAfterLast(file, '\\')).substr(0, kHistoryLineLength);
    // The prefix takes 8 bytes, so a name of 72 bytes or more fills the line and leaves no room
    // for the title.
    if (!title.empty())
        line = (line + "--" + title).substr(0, kHistoryLineLength);
    return line;
}

bool SameTextIgnoringLatinCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerLatin(a[i]) != LowerLatin(b[i]))
            return false;
    return true;
}
