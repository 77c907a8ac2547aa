#pragma once
// A collection laid out in a temporary folder: the executable's folder
// (player/, with a fake executable path), two mapped disc drives d and e, and
// the settings directory. Nothing of the real machine is touched.
#include "platform/Executable.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class CollectionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Root_.isValid());
        OpenForEveryone(Root_.path());
        for (const char* folder : {"player", "d", "e", "settings"})
            QDir().mkpath(Root_.path() + "/"_q + QString::fromUtf8(folder));
        Config_.emplace("MP3PLAYER_CONFIG_DIR", Host("settings").toUtf8());
        MapDrives("d=" + Host("d").toStdString() + ";e=" + Host("e").toStdString());
        SetExecutablePath(Host("player/mp3player").toUtf8().constData());
    }
    void TearDown() override { SetExecutablePath(""); }

    QString Host(const char* rel) const { return Root_.path() + "/"_q + QString::fromUtf8(rel); }
    void MapDrives(const std::string& map) {
        Drives_.reset();
        Drives_.emplace("MP3PLAYER_DRIVES", QByteArray::fromStdString(map));
    }
    // rel is a host path below the root: "player/Data/All.dat", "d/MP3".
    void Put(const char* rel, const QByteArray& bytes = "x") { WriteHostFile(Host(rel), bytes); }
    void PutMarker(const char* drive) { Put((std::string(drive) + "/mp3player").c_str()); }
    // The executable folder as a path text ("\tmp\...\player\").
    std::string ExeFolderText() const { return ExecutableFolder(); }

    QTemporaryDir Root_;
    std::optional<TEnvGuard> Config_, Drives_;
};
