/*
 * Builds fonts sized in pixels; SansFont starts from PixelFont and adds fallback families, tried
 * in the listed order.
 */
#include "controls/PlayerFonts.h"

#include <QStringList>

QFont PixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

QFont SansFont(const QString& family, int pixels) {
    QFont font = PixelFont(family, pixels);
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    return font;
}
