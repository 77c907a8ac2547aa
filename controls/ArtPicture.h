#pragma once
// The player's own artwork is PNG, compiled in: it is read by Qt's built-in
// PNG reader alone. Left to guess, Qt would load every image plugin of the
// system to ask each whether it knows the file, and keep them all loaded.
#include <QImage>
#include <QString>

QImage ReadArtPicture(const QString& resourcePath);
