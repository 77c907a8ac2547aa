#pragma once
// Every message the player shows to the listener goes through here, so that
// tests can see the text instead of a modal box.
#include <QString>
#include <functional>

void ShowMessage(const QString& text);
// Replaces the message box (tests); an empty handler restores it.
void SetMessageHandler(std::function<void(const QString&)> handler);
