#pragma once
// Collection texts are Windows-1251 bytes; they become Unicode only at the
// screen and at the host file system, through this one pair of functions.
#include <QString>
#include <string>

QString ToUnicode(const std::string& bytes1251);
std::string FromUnicode(const QString& text);
