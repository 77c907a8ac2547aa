#pragma once
// The player's built-in application icon, drawn from its pictures only when
// a size is asked for and not kept afterwards: the desktop takes the window
// icon once per window, so holding every size for the whole run (a quarter
// of a megabyte for the largest alone) would serve nobody.
#include <QIconEngine>
#include <QList>
#include <QSize>

class TAppIconEngine : public QIconEngine {
  public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;
};
