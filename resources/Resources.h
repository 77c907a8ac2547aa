#pragma once
// The player's artwork, compiled in from resources.qrc.
#include <QString>

// Registers the artwork; call once before the first picture is loaded.
void InitPlayerResources();

namespace PlayerArt {
// The main window's skin, 625 x 92; RGB(0,31,31) outside the window's shape.
inline QString SkinPicture() {
    return QStringLiteral(":/skin/skin.png");
}
// The glyph strip of a skin button, by the button's name ("PlayBtn"): three
// cells of the button's size (normal, disabled, pressed or down).
inline QString GlyphStrip(const QString& buttonName) {
    return QStringLiteral(":/glyphs/") + buttonName + QStringLiteral(".png");
}
// The volume slider's thumb, 24 x 14, transparent corners.
inline QString SliderThumb() {
    return QStringLiteral(":/slider/thumb.png");
}
// The media window's picture before the first recording opens, 343 x 279.
inline QString StartPicture() {
    return QStringLiteral(":/pictures/start.png");
}

// The player's compiled translation into a language ("ru", "en").
inline QString PlayerTranslationFile(const QString& language) {
    return QStringLiteral(":/i18n/player_") + language + QStringLiteral(".qm");
}

// The application icon drawn at `size` pixels (16, 32, 48, 64, 128 or 256).
inline QString AppIcon(int size) {
    return QStringLiteral(":/icons/player-%1.png").arg(size);
}
inline constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};

// A 32 x 32 cursor picture and the point of it that hits.
struct TCursorArt {
    const char* Path;
    int HotX;
    int HotY;
};
inline constexpr TCursorArt HandCursor{":/cursors/hand.png", 12, 2};
// The seek bar's horizontal split cursor.
inline constexpr TCursorArt HSplitCursor{":/cursors/hsplit.png", 16, 16};
inline constexpr TCursorArt VSplitCursor{":/cursors/vsplit.png", 16, 16};
// The volume slider's own cursor.
inline constexpr TCursorArt SliderCursor{":/cursors/slider.png", 16, 16};
} // namespace PlayerArt
