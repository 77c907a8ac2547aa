/*
 * Turns the raw bytes of a page or a text file into a QString. A page's charset is taken from the
 * first source that names one: byte-order mark, then XML declaration, then meta tag. Plain text
 * goes by its byte-order mark alone. Both paths end in Decode, which falls back to the player's
 * own table when the name is empty or Qt has no decoder for it.
 */
#include "info/PageText.h"

#include "platform/Text1251.h"

#include <QStringDecoder>
#include <algorithm>
#include <cctype>

namespace {

// A declaration further in than this is not a declaration of the page's charset.
constexpr size_t kDeclarationWindow = 4096;

std::string LowerAscii(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for the negative values that
    // bytes above 127 can have as char.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string BomCharset(const std::string& bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        return "utf-8";
    if (bytes.rfind("\xFF\xFE", 0) == 0)
        return "utf-16le";
    if (bytes.rfind("\xFE\xFF", 0) == 0)
        return "utf-16be";
    return {};
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
           c == ':';
}

// The value after "key" (charset= or encoding=), quotes and blanks skipped.
std::string ValueAfter(const std::string& head, size_t keyEnd) {
    // Stops at the first character no charset name has: from "koi8-r"> it returns koi8-r. Empty
    // when no name follows.
    size_t p = keyEnd;
    while (p < head.size() && (head[p] == ' ' || head[p] == '"' || head[p] == '\''))
        ++p;
    size_t end = p;
    while (end < head.size() && IsNameChar(head[end]))
        ++end;
    return head.substr(p, end - p);
}

// charset=... inside a <meta ...> tag.
std::string MetaCharset(const std::string& head) {
    size_t pos = 0;
    while ((pos = head.find("<meta", pos)) != std::string::npos) {
        // A tag with no ">" runs to the end of the head.
        const size_t tagEnd = head.find('>', pos);
        const std::string tag =
            head.substr(pos, tagEnd == std::string::npos ? std::string::npos : tagEnd - pos);
        const size_t key = tag.find("charset");
        if (key != std::string::npos) {
            size_t eq = key + 7;
            while (eq < tag.size() && tag[eq] == ' ')
                ++eq;
            if (eq < tag.size() && tag[eq] == '=') {
                std::string value = ValueAfter(tag, eq + 1);
                if (!value.empty())
                    return value;
            }
        }
        // Steps past this "<meta", so that a tag without a usable charset leads on to the next
        // one.
        pos += 5;
    }
    return {};
}

std::string XmlEncoding(const std::string& head) {
    if (head.rfind("<?xml", 0) != 0)
        return {};
    const size_t declEnd = head.find("?>");
    const size_t key = head.find("encoding=");
    // An "encoding=" after the closing "?>" belongs to the page, not to the declaration.
    if (key == std::string::npos || (declEnd != std::string::npos && key > declEnd))
        return {};
    return ValueAfter(head, key + 9);
}

// The collections' own code page is decoded by the player's table, as Qt's
// converter would; that converter is only woken for other charsets.
bool NamesWindows1251(const std::string& charset) {
    return charset == "windows-1251" || charset == "cp1251" || charset == "x-cp1251";
}

QString Decode(const std::string& bytes, const std::string& charset) {
    QString text;
    bool decoded = false;
    if (!charset.empty() && !NamesWindows1251(charset)) {
        QStringDecoder decoder(charset.c_str(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) {
            text =
                decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
            decoded = true;
        }
    }
    if (!decoded)
        text = ToUnicode(bytes);
    // Done after decoding, since in UTF-16 a zero byte is half of many ordinary letters. One
    // character replaces one, so the length stays.
    text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    return text;
}

} // namespace

std::string DeclaredCharset(const std::string& bytes) {
    std::string bom = BomCharset(bytes);
    if (!bom.empty())
        return bom;
    // Lowered once here, because the searches below look for lower-case text only.
    const std::string head =
        LowerAscii(bytes.substr(0, std::min(bytes.size(), kDeclarationWindow)));
    std::string xml = XmlEncoding(head);
    if (!xml.empty())
        return xml;
    return MetaCharset(head);
}

QString DecodePage(const std::string& bytes) {
    return Decode(bytes, DeclaredCharset(bytes));
}

QString DecodePlainText(const std::string& bytes) {
    return Decode(bytes, BomCharset(bytes));
}
