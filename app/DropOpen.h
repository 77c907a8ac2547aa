#pragma once
// A folder or recording files dropped on any of the player's windows open as
// the collection: a folder as it is, files through the folder of the first
// one, which then plays first.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

// The host path a drop opens: its first local folder or recording; empty
// when it names none (text, a web address, other files).
QString DroppedPath(const QMimeData& data);

class TDropOpen : public QObject {
  public:
    explicit TDropOpen(std::function<void(const QString& path)> open) : Open_(std::move(open)) {}
    // The window takes drops from now on.
    void Watch(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QString& path)> Open_;
};
