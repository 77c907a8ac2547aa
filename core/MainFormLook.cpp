/*
 * Supplies the fonts of the skinned window, its pictures from the compiled-in resources, and the
 * colours and font of the tool tips.
 */
#include "core/MainFormLook.h"

#include <QFile>
#include <QPalette>
#include <QToolTip>

QFont SkinFont(SkinFontFace face, int pixelHeight) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    // Both faces use the same family, so full hinting is the one thing that sets SansSerif apart.
    if (face == SkinFontFace::SansSerif)
        font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QImage SkinPicture(const QString& name) {
    const QString path = QStringLiteral(":/skin/") + name + QStringLiteral(".png");
    if (!QFile::exists(path))
        return {};
    return QImage(path);
}

void ApplyHintLook() {
    // Starts from the current tool tip palette, so roles not set below keep their colours.
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, QColor(254, 232, 206));
    pal.setColor(QPalette::ToolTipText, QColor(128, 64, 64));
    pal.setColor(QPalette::Window, QColor(254, 232, 206));
    pal.setColor(QPalette::WindowText, QColor(128, 64, 64));
    QToolTip::setPalette(pal);
    QToolTip::setFont(SkinFont(SkinFontFace::Arial, 11));
}
