#pragma once
// Mouse input delivered straight to a widget, as the window system delivers
// it to the widget that holds the mouse (so a release may lie outside).
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void Press(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonPress, QPointF(at), button, button);
}

inline void Release(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonRelease, QPointF(at), button, Qt::NoButton);
}

// A release between pixels, as a high-resolution pointer reports it.
inline void ReleaseAt(QWidget* w, QPointF at) {
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

inline void Move(QWidget* w, QPoint at, Qt::MouseButtons held) {
    SendMouse(w, QEvent::MouseMove, QPointF(at), Qt::NoButton, held);
}

inline void ClickAt(QWidget* w, QPoint at) {
    Press(w, at);
    Release(w, at);
}
