#pragma once
// Fonts, pictures and hint colours of the skinned main window.
#include <QFont>
#include <QImage>
#include <QString>

enum class SkinFontFace { SansSerif, Arial };

// The window fonts at their pixel heights. The classic Windows faces do not
// exist here: Liberation Sans is metric-compatible with Arial and stands in
// for the small sans serif as well.
QFont SkinFont(SkinFontFace face, int pixelHeight);
// A picture of the skin resources by name; a null image when there is none.
QImage SkinPicture(const QString& name);
// The hint window: cream background, grey border, maroon text.
void ApplyHintLook();
