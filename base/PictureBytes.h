#pragma once
// What kind of picture a file's bytes hold, by their first bytes: the
// pictures a folder collection's files embed and the cover loader shows
// (JPEG, PNG, GIF, WebP, BMP).
#include <QByteArray>

// The file name ending for the picture (".png"); none for bytes that start
// as no picture of those kinds.
const char* PictureEnding(const QByteArray& bytes);
