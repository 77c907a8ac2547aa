#pragma once
// The colours of the player's skin, named by their use; every window takes
// them from here.
#include <QColor>
#include <cstdint>

// A colour written 0xRRGGBB.
constexpr QColor RgbColor(uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}
// A colour written as a Windows colour value 0x00BBGGRR.
constexpr QColor BgrColor(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The main and catalog windows.
inline constexpr QColor kSkinFace(254, 232, 206);   // the skin, gauge and slider ground, hints
inline constexpr QColor kSkinLight(254, 244, 231);  // light panels, pressed service buttons
inline constexpr QColor kSkinHot(254, 227, 194);    // faces under the pointer
inline constexpr QColor kSkinButton(244, 235, 181); // service-button faces
inline constexpr QColor kSkinBorder(160, 149, 131); // service-button borders
inline constexpr QColor kSkinShadow(225, 188, 142); // panel bevels, catalog button borders
inline constexpr QColor kSkinInk(2, 162, 138);      // label text, slider outline
inline constexpr QColor kHintInk(128, 64, 64);      // hint text

// The bars of the information and books windows.
inline constexpr QColor kBarFace = BgrColor(13560062);
inline constexpr QColor kBarHot = BgrColor(15201534);   // faces under the pointer, bevel light
inline constexpr QColor kBarShadow = BgrColor(9354465); // borders, bevel shadow
inline constexpr QColor kBarDown = BgrColor(13434189);  // pressed and down faces

// The text pages of the information and notes windows.
inline constexpr QColor kPagePaper = BgrColor(15397362);
inline constexpr QColor kPageInk = BgrColor(5677);
