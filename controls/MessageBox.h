#pragma once
// Every message the player shows to the listener goes through here, so that
// tests can see the text instead of a modal box.
#include <QString>
#include <functional>

// Shows `text` in a box of its own. While the event loop runs the caller goes
// on at once: the box is answered from the event loop, never from a loop of
// its own inside the caller, where a close or a hand-over would run half-way
// through the caller and could free the window it works on. `then` runs from
// the event loop once the box is answered and gone. Before the event loop
// starts and after it has ended nothing else can run, and the box is answered
// before ShowMessage returns.
void ShowMessage(const QString& text, std::function<void()> then = {});
// A message about something that stays as it is, such as a damaged picture
// met again at every track start: told once per run, and only after the
// operation under way has returned.
void ShowMessageOnce(const QString& text);
// Replaces the message box (tests): the handler gets the text and `then`
// runs right after it. An empty handler restores the box.
void SetMessageHandler(std::function<void(const QString&)> handler);
