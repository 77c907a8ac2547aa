#pragma once
// The plain-text description of a catalog that the collection tool reads and
// writes: UTF-8, one track a line, six fields separated by tabs:
//   group number, group name, title, media path, start seconds, end seconds
// Blank lines and lines starting with '#' are skipped.
#include "base/Catalog.h"

#include <stdexcept>
#include <string>
#include <vector>

// A line of the description that cannot become a record; the message starts
// with "line N: ".
class EDescriptionError : public std::runtime_error {
  public:
    EDescriptionError(int line, const std::string& message);
    int Line() const { return Line_; }

  private:
    int Line_;
};

// Texts become Windows-1251; a record index is each track's line order.
std::vector<TTrackRecord> ParseDescription(const std::string& utf8Text);
// The records as a description; parsing it again gives the same records.
std::string DescribeCatalog(const std::vector<TTrackRecord>& records);
