#pragma once
// The one translation point between path texts (Windows-1251, '\' separated,
// "d:\MP3\Book1\01.mp3") and host paths (UTF-8, '/' separated).
#include <QString>
#include <string>

// Drive forms resolve through the drive map, a leading '\' is the host root,
// a path without either is relative to the current folder. Each component that
// does not exist with its exact name is matched case-insensitively against its
// folder's entries (a folder read once while it stays unchanged:
// FolderEntries.h). Components that match nothing are kept as written, so the
// answer is always a usable host path. An unmapped drive letter gives a path
// that does not exist.
QString ToHostPath(const std::string& pathText);

// Host path (from a file dialog or the HTML viewer) back to a path text.
std::string FromHostPath(const QString& hostPath);
