// The session: each setter tells a change once and a repeat never, a new
// file starts unknown in length, the position comes from its source while
// the source's owner lives, and a scope installs a fresh session and puts
// the one before back.
#include "base/PlayerSession.h"
#include "base/PlayMode.h"

#include <QObject>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// One row per setter. Write has to move the value away from what a fresh session holds, or the
// first write would count as a repeat and the expected single signal would not come. Holds reads
// the fields back, so a setter that signals without storing fails as well.
struct TSetterCase {
    const char* Name;
    std::function<void(TPlayerSession&)> Write;
    std::function<void(TPlayerSession&, int& told)> Listen;
    std::function<bool(const TPlayerSession&)> Holds;
};

// The signals are passed as member pointers of different types, hence the template. Qt lets a
// receiver take fewer arguments than its signal carries, so one lambda without parameters fits
// them all. It keeps a reference to the counter, which must stay alive while signals can still
// arrive.
template <typename Signal> auto Counting(Signal signal) {
    return [signal](TPlayerSession& s, int& told) {
        QObject::connect(&s, signal, &s, [&told] { ++told; });
    };
}

TEST(PlayerSession, EachSetterTellsAChangeOnceAndARepeatNever) {
    const TSetterCase cases[] = {
        {"catalog", [](TPlayerSession& s) { s.SetCatalogLoaded(true); },
         Counting(&TPlayerSession::CatalogChanged),
         [](const TPlayerSession& s) { return s.CatalogLoaded; }},
        {"track", [](TPlayerSession& s) { s.SetCurrentTrack(5); },
         Counting(&TPlayerSession::TrackChanged),
         [](const TPlayerSession& s) { return s.CurrentTrack == 5; }},
        {"mode", [](TPlayerSession& s) { s.SetPlayMode(pmRandom); },
         Counting(&TPlayerSession::PlayModeChanged),
         [](const TPlayerSession& s) { return s.PlayMode == pmRandom; }},
        {"file", [](TPlayerSession& s) { s.SetMediaFile(QStringLiteral("/d/MP3/a.mp3")); },
         Counting(&TPlayerSession::MediaFileChanged),
         [](const TPlayerSession& s) { return s.MediaFile == QStringLiteral("/d/MP3/a.mp3"); }},
        {"length", [](TPlayerSession& s) { s.SetLength(12.5); },
         Counting(&TPlayerSession::LengthTold),
         [](const TPlayerSession& s) { return s.LengthKnown && s.Length == 12.5; }},
        {"play state", [](TPlayerSession& s) { s.SetPlayState(TPlayerSession::psPaused); },
         Counting(&TPlayerSession::PlayStateChanged),
         [](const TPlayerSession& s) { return s.PlayState == TPlayerSession::psPaused; }},
        {"rate", [](TPlayerSession& s) { s.SetRate(1.5); }, Counting(&TPlayerSession::RateChanged),
         [](const TPlayerSession& s) { return s.Rate == 1.5; }},
        {"volume", [](TPlayerSession& s) { s.SetVolume(0.25); },
         Counting(&TPlayerSession::VolumeChanged),
         [](const TPlayerSession& s) { return s.Volume == 0.25; }},
    };
    // A new session for each row keeps one setter's signals and values out of the next row's
    // count.
    for (const TSetterCase& c : cases) {
        TPlayerSession session;
        int told = 0;
        c.Listen(session, told);
        c.Write(session);
        EXPECT_TRUE(c.Holds(session)) << c.Name;
        EXPECT_EQ(told, 1) << c.Name;
        c.Write(session);
        EXPECT_EQ(told, 1) << c.Name << ": the same value again is no change";
    }
}

TEST(PlayerSession, ANewFileStartsUnknownInLengthAndALengthOfNoneIsTold) {
    TPlayerSession session;
    session.SetMediaFile(QStringLiteral("/d/a.mp3"));
    // The length is made known first, so that the unknown state below can only come from the
    // second SetMediaFile.
    session.SetLength(30);
    ASSERT_TRUE(session.LengthKnown);
    session.SetMediaFile(QStringLiteral("/d/b.mp3"));
    EXPECT_FALSE(session.LengthKnown);
    EXPECT_EQ(session.Length, 0);
    int told = 0;
    // Connected after the two file changes and the first length, so the count covers the write of
    // 0 alone.
    QObject::connect(&session, &TPlayerSession::LengthTold, &session, [&told] { ++told; });
    // Length is already 0 here, so the value itself does not change. What changes is LengthKnown,
    // from false to true, and that has to be enough for the signal.
    session.SetLength(0); // a picture stream: no length, but told
    EXPECT_TRUE(session.LengthKnown);
    EXPECT_EQ(told, 1);
}

TEST(PlayerSession, ThePositionComesFromItsSourceWhileItsOwnerLivesAndSeeksAreTold) {
    TPlayerSession session;
    EXPECT_EQ(session.Position(), 0);
    auto owner = std::make_unique<QObject>();
    // The source does not touch its owner and could answer 7.25 for ever. The 0 after the owner's
    // reset therefore shows that the session watches the owner's life, not the function's answer.
    session.SetPositionSource(owner.get(), [] { return 7.25; });
    EXPECT_EQ(session.Position(), 7.25);
    // Starts at a value that is never sent, so a signal that does not arrive cannot pass for a
    // seek.
    double seeked = -1;
    QObject::connect(&session, &TPlayerSession::Seeked, &session,
                     [&seeked](double seconds) { seeked = seconds; });
    session.TellSeek(3);
    EXPECT_EQ(seeked, 3);
    owner.reset();
    EXPECT_EQ(session.Position(), 0) << "a source gone is asked no more";
}

TEST(PlayerSession, AScopeInstallsAFreshSessionAndPutsTheOneBeforeBack) {
    // Kept as an address, because the last check asks for the very same session to be back, not
    // for one with equal contents.
    TPlayerSession* outer = &Session();
    {
        TSessionScope first;
        EXPECT_EQ(&Session(), &*first);
        // Values that differ from a fresh session's 0 and empty list, so the inner scope can be
        // seen to start anew and the outer one to have kept its state.
        Session().SetCurrentTrack(9);
        Session().Tracks.resize(3);
        {
            TSessionScope second;
            EXPECT_EQ(&Session(), &*second);
            EXPECT_EQ(Session().CurrentTrack, 0) << "fresh";
            EXPECT_TRUE(Session().Tracks.empty()) << "fresh";
        }
        // The inner scope has ended: its destructor put the first session back, with the track
        // number and the three records untouched.
        EXPECT_EQ(&Session(), &*first);
        EXPECT_EQ(Session().CurrentTrack, 9);
        EXPECT_EQ(Session().Tracks.size(), 3u);
    }
    EXPECT_EQ(&Session(), outer);
}
} // namespace
