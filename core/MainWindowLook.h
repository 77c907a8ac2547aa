#pragma once
// Fonts, pictures and hint colours of the skinned main window.
#include "resources/Resources.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QString>

enum class SkinFontFace { SansSerif, Arial };

// The window fonts at their pixel heights. The classic Windows faces do not
// exist here: Liberation Sans is metric-compatible with Arial and stands in
// for the small sans serif as well.
QFont SkinFont(SkinFontFace face, int pixelHeight);
// The skin (625 x 92), a button's glyph strip, the volume slider's thumb.
QImage SkinPicture();
QImage GlyphStrip(const QString& buttonName);
QImage SliderThumb();
// A cursor of the artwork; the system's fallback shape when it is missing.
QCursor ArtCursor(const PlayerArt::TCursorArt& art, Qt::CursorShape fallback);
// The hint window: cream background, grey border, maroon text.
void ApplyHintLook();
