#pragma once
// A look at the player without a desktop: with MP3PLAYER_SCREENSHOT=<png> the
// player saves a picture of its main window (or of the whole screen with
// MP3PLAYER_SCREENSHOT_SCREEN=1) MP3PLAYER_SCREENSHOT_DELAY milliseconds
// (default 1500) after start, then closes as usual. With
// MP3PLAYER_SCREENSHOT_MENU=1 the player's menu is opened over the skin half
// a second before, and taken with the window.
class QWidget;

void ScheduleScreenshot(QWidget* mainWindow);
