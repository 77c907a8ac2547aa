#pragma once
// The texts of the platform's errors in the listener's language, as UTF-8
// for an error's message. Each text is marked where it stands with
// QT_TRANSLATE_NOOP("EPlatformError", ...), so the translation tools find it.
// A system's or library's own text (strerror, libjpeg) goes in as it comes.
#include <QtGlobal>
#include <string>

// The marked text `text`, translated.
std::string FileErrorText(const char* text);
// One of the marked messages below with the file's shown name for %1 and the
// reason for %2, both UTF-8.
std::string FileErrorMessage(const char* message, const std::string& shownName,
                             const std::string& reason);

inline constexpr const char* kCannotOpenFile =
    QT_TRANSLATE_NOOP("EPlatformError", "Cannot open file \"%1\": %2");
inline constexpr const char* kCannotReadFile =
    QT_TRANSLATE_NOOP("EPlatformError", "Cannot read file \"%1\": %2");
inline constexpr const char* kCannotWriteFile =
    QT_TRANSLATE_NOOP("EPlatformError", "Cannot write file \"%1\": %2");
inline constexpr const char* kCannotShowPicture =
    QT_TRANSLATE_NOOP("EPlatformError", "Cannot show picture \"%1\": %2");
