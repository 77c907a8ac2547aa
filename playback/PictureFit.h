#pragma once
// Where the media output window goes for a picture of a given size: centred
// on the screen, the frame excess added, halves truncated toward zero.
struct TWindowBounds {
    int Left, Top, Right, Bottom;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

TWindowBounds FitBounds(int pictureWidth, int pictureHeight, int frameWidth, int frameHeight,
                        int screenWidth, int screenHeight);
