/*
 * Makes the main window's fonts, pictures and cursors and sets the look of the tool tips. Each
 * picture function calls InitPlayerResources before it reads, so callers need no set-up of their
 * own and may ask in any order.
 */
#include "core/MainWindowLook.h"

#include "controls/ArtPicture.h"
#include "controls/PlayerFonts.h"
#include "controls/SkinPalette.h"
#include "resources/Resources.h"

#include <QPalette>
#include <QPixmap>
#include <QToolTip>

QFont SkinFont(SkinFontFace face, int pixelHeight) {
    QFont font = PixelFont(QStringLiteral("Liberation Sans"), pixelHeight);
    font.setStyleHint(QFont::SansSerif);
    // The family is the same for both faces; only SansSerif asks for full hinting.
    if (face == SkinFontFace::SansSerif)
        font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QImage SkinPicture() {
    InitPlayerResources();
    return ReadArtPicture(PlayerArt::SkinPicture());
}

QImage GlyphStrip(const QString& buttonName) {
    InitPlayerResources();
    return ReadArtPicture(PlayerArt::GlyphStrip(buttonName));
}

QImage SliderThumb() {
    InitPlayerResources();
    return ReadArtPicture(PlayerArt::SliderThumb());
}

QCursor ArtCursor(const PlayerArt::TCursorArt& art, Qt::CursorShape fallback) {
    InitPlayerResources();
    const QPixmap picture = QPixmap::fromImage(ReadArtPicture(QString::fromLatin1(art.Path)));
    // An unreadable picture ends up as a null pixmap, so the caller's standard shape is used
    // instead and the hot spot is ignored.
    if (picture.isNull())
        return QCursor(fallback);
    return QCursor(picture, art.HotX, art.HotY);
}

void ApplyHintLook() {
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, kSkinFace);
    pal.setColor(QPalette::ToolTipText, kHintInk);
    pal.setColor(QPalette::Window, kSkinFace);
    pal.setColor(QPalette::WindowText, kHintInk);
    QToolTip::setPalette(pal);
    QToolTip::setFont(SkinFont(SkinFontFace::Arial, 11));
}
