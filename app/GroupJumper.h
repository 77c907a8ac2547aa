#pragma once
// The jump to a time of the current track's group: the group's tracks in
// catalog order with their lengths (a segment's from its StartPos and
// EndPos, the playing file's as the engine told it, others measured), the
// place found (core/GroupJump.h), and that track started there. A length not
// known yet is measured off the UI thread, and the jump is tried again then.
#include "core/GroupJump.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TCatForm2;
class TMainForm;
class TTransportControls;
class TVidOutForm;

class TGroupJumper : public QObject {
  public:
    TGroupJumper(TMainForm* main, TCatForm2* catalog, TVidOutForm* media,
                 TTransportControls* transport);
    ~TGroupJumper() override;

    // Goes `seconds` into the group of the current track: answers why not
    // (empty when it went). While lengths are measured it answers so, and
    // calls `again` on the UI thread once they are known.
    QString Jump(double seconds, std::function<void()> again);
    // The group's tracks with the lengths known now.
    std::vector<TGroupSpan> Spans() const;

    // The length of a file, on a worker thread (the MP3 frame scan unless a
    // test gives another); none when it cannot be measured.
    std::function<std::optional<double>(const QString& hostPath)> MeasureFile;

  private:
    // The file's length known now; none when not known (yet).
    std::optional<double> FileLength(const QString& hostPath) const;
    void Measure(const QStringList& files, std::function<void()> again);

    TMainForm* Main_;
    TCatForm2* Catalog_;
    TVidOutForm* Media_;
    TTransportControls* Transport_;
    // Measured lengths; a file that could not be measured holds none.
    QHash<QString, std::optional<double>> Lengths_;
    bool Measuring_ = false;
    uint64_t Generation_ = 0; // of the collection loaded
    std::shared_ptr<std::atomic<bool>> Cancelled_;
};
