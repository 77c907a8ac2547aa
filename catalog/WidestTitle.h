#pragma once
// The widest title of a catalog, as the font measures it, found without
// measuring every title: each title gets an upper bound on its width from a
// table of character advances and of what neighbouring pairs may add, and
// only titles whose bound could beat the widest measured so far are measured.
// A title is laid out in pieces of one script each; inside a piece its pairs
// are kerned as they are after a letter of that script, so the bound counts
// the kerning that narrows them, and nothing joins the pair at the border of
// two pieces: numbered chapters that differ only in their digits then get
// bounds as close as their widths.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the search needs to know of the font. Titles are Windows-1251 bytes;
// advances are in 1/64 pixel, the unit text layout works in.
struct TTitleFont {
    // Width of a whole title in whole pixels, exactly as it is drawn.
    std::function<int(const std::string&)> Width;
    // Advance of one character.
    std::function<int64_t(unsigned char)> Advance;
    // The most that a pair of neighbouring characters can add to the sum of
    // their two advances in any title (kerning may widen a pair); negative
    // only for a pair that kerning narrows in every title holding it.
    std::function<int64_t(unsigned char, unsigned char)> PairExcess;
    // Whether a character's width adds up from advances and pairs at all
    // (control characters, tabs and soft hyphens do not); a title holding
    // one is always measured.
    std::function<bool(unsigned char)> Additive;
    // The script of a letter, 1..kTitleScripts; 0 for a character that takes
    // its neighbours' script (digits, spaces, marks); a letter of any other
    // script answers more than kTitleScripts (its pieces use PairExcess).
    // Optional, with ScriptPairExcess; without them a title is one piece.
    std::function<int(unsigned char)> Script;
    // The most a pair adds inside a piece of `script`; may be negative
    // (kerning narrows the pair in every such piece).
    std::function<int64_t(unsigned char, unsigned char, int script)> ScriptPairExcess;
};

// Scripts whose pieces get their own pair table.
constexpr int kTitleScripts = 2;

// Upper bounds on the widths of titles, in whole pixels, from the font's
// answers about the characters and pairs that occur in `titles`.
class TTitleBounds {
  public:
    TTitleBounds(const std::vector<const std::string*>& titles, const TTitleFont& font);
    // At least the width the font gives `title` (a title made of characters
    // and pairs of those titles); the largest value for a title that is
    // not additive.
    int64_t Bound(const std::string& title) const;

  private:
    // Calls pair(table, first << 8 | second) for each neighbouring pair laid
    // out together: table s for a pair in a piece of script s, 0 for one in
    // a title of no script or a piece of another script.
    template <class TPair> void ForEachPair(const std::string& title, TPair&& pair) const;

    std::array<int64_t, 256> Advance_{};
    std::array<uint8_t, 256> NotAdditive_{};
    std::array<uint8_t, 256> Script_{}; // 0 for none, kTitleScripts + 1 for another
    // Table 0 holds what a pair may add in any title; table s what it adds
    // in pieces of script s. By (first << 8 | second); a
    // pair answer too large for it makes its first character not additive.
    std::array<std::vector<int32_t>, kTitleScripts + 1> PairExcess_;
};

struct TWidestTitle {
    int Width = 0;         // pixels, 0 when every title is empty
    size_t Measured = 0;   // titles handed to Width
    bool BoundHeld = true; // false: a title was wider than its bound, so the rest were measured
};

// The widest of the titles; equal to measuring every one of them.
TWidestTitle WidestTitle(const std::vector<const std::string*>& titles, const TTitleFont& font);
