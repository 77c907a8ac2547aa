#include "playback/PictureFit.h"

TWindowBounds FitBounds(int pictureWidth, int pictureHeight, int frameWidth, int frameHeight,
                        int screenWidth, int screenHeight) {
    const int w = pictureWidth + frameWidth;
    const int h = pictureHeight + frameHeight;
    // C++ division truncates toward zero, as the placement wants.
    const int left = (screenWidth - w) / 2;
    const int top = (screenHeight - h) / 2;
    return {left, top, left + w, top + h};
}
