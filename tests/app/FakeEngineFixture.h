#pragma once
// The whole window set on the fake engine, which opens at once and plays
// when the test says: its settings directory and executable's folder in a
// temporary folder, no disc in drive d, the player's messages gathered
// instead of shown.
#include "TestCollection.h"

#include "app/PlayerWindows.h"
#include "base/PlayerSession.h"
#include "controls/MessageBox.h"
#include "core/ResumePoint.h"
#include "platform/Executable.h"
#include "tests/common/EnvGuard.h"
#include "tests/playback/FakeMediaEngine.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class TFakeEngineFixture : public ::testing::Test {
  protected:
    TSessionScope FreshSession; // first made, last gone
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        for (const QString& d : {Config(), Bin()})
            QDir().mkpath(d);
        Env.Set("MP3PLAYER_CONFIG_DIR", Config().toUtf8());
        Env.Set("MP3PLAYER_DRIVES",
                (QStringLiteral("d=") + Root.filePath(QStringLiteral("none"))).toUtf8());
        SetExecutablePath((Bin() + QStringLiteral("/mp3player")).toUtf8().constData());
        SetMessageHandler([this](const QString& text) { Messages << text; });
    }
    void TearDown() override {
        Windows.reset();
        SetMessageHandler({});
        ResetPlayerState();
    }

    // A fresh start of the player on a new fake engine; `prepare` sees the
    // engine before the windows do.
    void StartOnFakeEngine(const std::function<void(TFakeMediaEngine&)>& prepare = {}) {
        Windows.reset();
        ResetPlayerState();
        auto engine = std::make_unique<TFakeMediaEngine>();
        if (prepare)
            prepare(*engine);
        Engine = engine.get();
        Windows = std::make_unique<TPlayerWindowSet>(std::move(engine));
        Windows->ShowAtStart();
    }
    // No resume point of a run before: the test collections have no INI
    // file, so the player keeps its points in a file of its own.
    void ForgetResumePoint() const {
        QFile::remove(Config() + QLatin1Char('/') + QString::fromLatin1(kOwnResumeFile));
    }

    QString Config() const { return Root.filePath(QStringLiteral("config")); }
    QString Bin() const { return Root.filePath(QStringLiteral("bin")); }

    QTemporaryDir Root;
    TEnvGuards Env;
    QStringList Messages;
    TFakeMediaEngine* Engine = nullptr;
    std::unique_ptr<TPlayerWindowSet> Windows;
};
