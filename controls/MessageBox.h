#pragma once
// Every message the player shows to the listener goes through here, so that
// tests can see the text instead of a modal box.
#include <QString>
#include <functional>

void ShowMessage(const QString& text);
// A message about something that stays as it is, such as a damaged picture
// met again at every track start: told once per run, and only after the
// operation under way has returned (a modal box inside a track start would
// run the event loop half-way through it).
void ShowMessageOnce(const QString& text);
// Replaces the message box (tests); an empty handler restores it.
void SetMessageHandler(std::function<void(const QString&)> handler);
