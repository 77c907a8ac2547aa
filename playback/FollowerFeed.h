#pragma once
// The follower feed: what playbin is given when it asks for its next file
// (`about-to-finish`, on a streaming thread), kept under one lock with the
// UI thread's changes. It holds the followers not yet taken, those taken
// whose sound has not begun, and the file a cut of the playing one is for.
#include <QString>
#include <QStringList>

#include <mutex>

typedef struct _GstElement GstElement;

class TFollowerFeed {
  public:
    // On a streaming thread: gives playbin the file it plays on into, if any.
    void AboutToFinish(GstElement* playbin);
    // On the output's streaming thread: a flush reached the output. True when
    // it was the flush of a cut to the follower playbin had taken, whose
    // first buffer then comes next.
    bool CutFlushed();

    // A new file is loaded: these follow it, none taken.
    void Reset(const QStringList& followers);
    // The followers from here on; false, and nothing changed, when those
    // playbin has taken are not the list's start.
    bool Replace(const QStringList& hostPaths);
    QString Next() const;       // the first not taken; "" for none
    QStringList Queued() const; // the taken ones first, then the rest
    bool AnyTaken() const;
    // The first taken follower's sound began: it is handed out as `file`,
    // with the one to scan next; false when none was taken.
    bool TakeBegun(QString* file, QString* next, bool* anotherTaken);
    // The pipeline closed: what playbin had taken is queued again.
    void ReturnTaken();

    // A cut of the playing file for `hostPath` to take over: to the one
    // follower taken (it is that file), or to a file given at the cut's
    // end. False, and nothing changed, when the taken followers stand in
    // the way.
    bool ArmCutToTaken(const QString& hostPath, const QStringList& followers);
    bool ArmSwitch(const QString& hostPath, const QStringList& followers);
    // Whether a take-over still waits for playbin to take its file.
    bool SwitchWaiting() const;

    // playbin asks for a follower also while it goes down (its decoders
    // drain on the way): a follower given then starts a new group in the
    // middle of the state change, which can lock up both. Between the two
    // calls nothing is given, and a cut on its way is dropped.
    void BeginStop();
    void EndStop();

  private:
    mutable std::mutex Lock_;
    QStringList Followers_; // not taken yet, in order
    QStringList Taken_;     // taken, their sound not yet begun, in order
    QString SwitchTarget_;  // a file to take over at once, while the loaded one plays
    bool Stopping_ = false;
    bool CutArmed_ = false;   // a cut's seek is on its way, its flush not yet at the output
    bool CutToTaken_ = false; // that cut is to the follower playbin had taken
};
