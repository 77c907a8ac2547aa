#pragma once
// The windows' fonts at pixel sizes.
#include <QFont>
#include <QString>

// The face asked for, at a pixel size.
QFont PixelFont(const QString& family, int pixels);

// A font of the windows' design at a pixel size. The Windows faces are
// rarely installed here, so the metric-compatible Liberation faces stand in.
QFont SansFont(const QString& family, int pixels);
