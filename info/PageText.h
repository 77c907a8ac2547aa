#pragma once
// Decoding of notes and extra pages: the collections write them in
// Windows-1251, so that is the charset unless the file says otherwise.
#include <QString>
#include <string>

// The charset a page declares: a byte-order mark, a <meta> charset or an XML
// encoding within its first bytes. Lower case; empty when it declares none.
std::string DeclaredCharset(const std::string& bytes);

// Page bytes as Unicode: in the declared charset when Qt knows it, else as
// Windows-1251. NUL bytes of damaged files become U+FFFD.
QString DecodePage(const std::string& bytes);

// Plain text notes: UTF-8 or UTF-16 when they start with a byte-order mark,
// else Windows-1251.
QString DecodePlainText(const std::string& bytes);
