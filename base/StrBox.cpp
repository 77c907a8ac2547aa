/*
 * Reverses strings, or cuts them at the first or last occurrence of a byte, and returns copies.
 * The cutting functions differ in what a missing separator gives: an empty string or the whole
 * text.
 */
#include "base/StrBox.h"

#include <algorithm>

std::string ReverseStr(const std::string& s) {
    return std::string(s.rbegin(), s.rend());
}

std::string CopyBefore(const std::string& s, char ch) {
    const size_t at = s.find(ch);
    return at == std::string::npos ? std::string() : s.substr(0, at);
}

std::string CopyAfterLast(const std::string& s, char ch) {
    const size_t at = s.rfind(ch);
    return at == std::string::npos ? std::string() : s.substr(at + 1);
}

// Without ch the whole text comes back, unlike CopyBefore: "a.b.c" cut at '.' gives "a.b", and
// "abc" stays "abc".
std::string CopyBeforeLast(const std::string& s, char ch) {
    const size_t at = s.rfind(ch);
    return at == std::string::npos ? s : s.substr(0, at);
}

std::string FolderPart(const std::string& pathText) {
    const size_t slash = pathText.rfind('\\');
    return slash == std::string::npos ? std::string() : pathText.substr(0, slash);
}

std::string FileNamePart(const std::string& pathText) {
    const size_t slash = pathText.rfind('\\');
    return slash == std::string::npos ? pathText : pathText.substr(slash + 1);
}
