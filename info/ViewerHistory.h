#pragma once
// The page history of the HTML viewer: entry 0 is the newest page. A page
// loaded while an older entry is current first drops the newer ones; entries
// beyond the maximum fall off the old end.
#include "info/PageLinks.h"

#include <QString>
#include <string>
#include <vector>

struct THistoryEntry {
    std::string File; // path text of the page or picture
    QString Title;
    int Position = 0;                 // vertical scroll position when the entry was left
    TLinkKind Kind = TLinkKind::Page; // Page, Picture, or Ignored for plain text
};

class TViewerHistory {
  public:
    explicit TViewerHistory(int maxCount) : MaxCount_(maxCount) {}

    void Add(THistoryEntry entry);
    // False (and nothing changes) for the current index or one out of range.
    bool SetIndex(int index);
    void Clear();

    int Index() const { return Index_; }
    int Count() const { return static_cast<int>(Entries_.size()); }
    int MaxCount() const { return MaxCount_; }
    const THistoryEntry& Entry(int index) const { return Entries_.at(static_cast<size_t>(index)); }
    // Remembers where the reader was in the current entry before leaving it.
    void SetCurrentPosition(int position);

  private:
    int MaxCount_;
    int Index_ = 0;
    std::vector<THistoryEntry> Entries_;
};

// The books window's line for a history entry: "..\HTML\" and the entry's
// file name cut to 80 bytes, then "--" and the title when there is one, the
// whole cut to 80 bytes again. Windows-1251 bytes.
std::string HistoryLine(const std::string& file, const std::string& title);

// Equal when they differ at most in the case of the Latin letters A to Z.
bool SameTextIgnoringLatinCase(const std::string& a, const std::string& b);
