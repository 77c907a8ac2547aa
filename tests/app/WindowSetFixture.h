#pragma once
// The whole window set on the real engine, started as a first run finds the
// player: its settings directory and executable's folder in a temporary
// folder, no disc in drive d, the player's messages gathered instead of
// shown. A test's fixture adds its collection or disc in its own SetUp and
// then calls Start().
#include "TestCollection.h"

#include "app/PlayerWindows.h"
#include "base/PlayerSession.h"
#include "controls/MessageBox.h"
#include "platform/Executable.h"
#include "tests/common/EnvGuard.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class TWindowSetFixture : public ::testing::Test {
  protected:
    TEnvGuards Env; // put back once everything else is gone
    // Made before the rest, gone after it; made anew for a next start within a test.
    std::optional<TSessionScope> FreshSession{std::in_place};
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        Config = Root.filePath(QStringLiteral("config"));
        Bin = Root.filePath(QStringLiteral("bin"));
        for (const QString& d : {Config, Bin})
            QDir().mkpath(d);
        Env.Set("MP3PLAYER_CONFIG_DIR", Config.toUtf8());
        Env.Set("MP3PLAYER_DRIVES",
                (QStringLiteral("d=") + Root.filePath(QStringLiteral("no-disc"))).toUtf8());
        SetExecutablePath((Bin + QStringLiteral("/mp3player")).toUtf8().constData());
        ResetPlayerState();
        SetMessageHandler([this](const QString& text) { Messages << text; });
    }
    void TearDown() override {
        Windows.reset();
        SetMessageHandler({});
    }
    void Start() {
        Windows = std::make_unique<TPlayerWindowSet>();
        Windows->ShowAtStart();
    }
    // The player closed and started anew, as a next run finds it.
    void Restart() {
        Windows.reset();
        FreshSession.reset();
        FreshSession.emplace();
        ResetPlayerState();
        Start();
    }

    QTemporaryDir Root;
    QString Config, Bin;
    QStringList Messages;
    std::unique_ptr<TPlayerWindowSet> Windows;
};
