#include "core/KeyPlace.h"

#include <QChar>
#include <Qt>
#include <string>

namespace {
// XKB keycodes are the Linux input codes plus 8; the input codes number the
// keys by their place, whatever the layout: KEY_Q is 16, KEY_A 30, KEY_Z 44.
constexpr quint32 kXkbOffset = 8;
struct TRow {
    quint32 First; // the input code of the row's first letter
    const char* Letters;
};
constexpr TRow kRows[] = {{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};

bool LetterOfAnotherScript(int key) {
    // Qt gives a letter key the code of its upper-case letter; codes from
    // Qt::Key_Escape on are keys without a character.
    if (key < 0x80 || key >= Qt::Key_Escape)
        return false;
    return QChar::isLetter(char32_t(key));
}
} // namespace

int LayoutIndependentKey(int key, quint32 nativeScanCode) {
    if (!LetterOfAnotherScript(key) || nativeScanCode < kXkbOffset)
        return key;
    const quint32 code = nativeScanCode - kXkbOffset;
    for (const TRow& row : kRows) {
        const quint32 count = quint32(std::char_traits<char>::length(row.Letters));
        if (code >= row.First && code < row.First + count)
            return row.Letters[code - row.First]; // Qt::Key_A … Qt::Key_Z are the letters' codes
    }
    return key;
}
