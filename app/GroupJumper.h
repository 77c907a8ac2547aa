#pragma once
// The jump to a time of the current track's group: the group's tracks in
// catalog order with their lengths (a segment's from its StartPos and
// EndPos, the playing file's as the engine told it, others measured), the
// place found (core/GroupJump.h), and that track started there. The lengths
// are the background's (TListeningTime, kept per volume): one not known yet
// is measured ahead of the background order, and the jump tried again then.
#include "core/GroupJump.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class TCatForm2;
class TListeningTime;
class TMainForm;
class TTransportControls;
class TVidOutForm;

class TGroupJumper : public QObject {
  public:
    TGroupJumper(TMainForm* main, TCatForm2* catalog, TVidOutForm* media,
                 TTransportControls* transport, TListeningTime* lengths);

    // Goes `seconds` into the group of the current track: answers why not
    // (empty when it went). While lengths are measured it answers so, and
    // calls `again` on the UI thread once they are known.
    QString Jump(double seconds, std::function<void()> again);
    // The group's tracks with the lengths known now.
    std::vector<TGroupSpan> Spans() const;

  private:
    TMainForm* Main_;
    TCatForm2* Catalog_;
    TVidOutForm* Media_;
    TTransportControls* Transport_;
    TListeningTime* Lengths_;
};
