#pragma once
// The keys and the mouse wheel of the main and catalog windows: watches every
// key and wheel event of the application, and carries out those of the two
// windows through the player's actions.
#include "core/KeyActions.h"
#include "core/PlayerActions.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class TPlayerInput : public QObject {
  public:
    // Either window may be null. Wheel areas are in the main window's
    // coordinates.
    TPlayerInput(QWidget* mainWindow, QWidget* catalogWindow, const TPlayerActions* actions,
                 QObject* parent = nullptr);
    ~TPlayerInput() override;

    // Where the wheel steps the volume (the slider and the meter) and where
    // it seeks (the gauge, with some room above and below its thin bar).
    void SetWheelAreas(const QRect& volume, const QRect& seek);
    // A right-click (or the menu key) anywhere on the main window.
    std::function<void(const QPoint& globalPosition)> OnContextMenu;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool KeyPressed(QWidget* window, int key, Qt::KeyboardModifiers modifiers,
                    quint32 nativeScanCode);
    bool WheelTurned(QPoint globalPosition, int angleDelta);

    QPointer<QWidget> Main_;
    QPointer<QWidget> Catalog_;
    const TPlayerActions* Actions_;
    QRect VolumeArea_, SeekArea_;
    TWheelNotches VolumeNotches_, SeekNotches_;
};
