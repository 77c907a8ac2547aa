#pragma once
// The base of a playback test suite whose media files lie in one temporary
// folder: made by the suite's first File(), removed after its last test.
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class TMediaFolderTest : public ::testing::Test {
  protected:
    static void TearDownTestSuite() { Folder.reset(); }
    // The path of a file in the folder; no name, no path.
    static QString File(const char* name) {
        if (!name)
            return QString();
        if (!Folder)
            Folder = std::make_unique<QTemporaryDir>();
        return Folder->filePath(QString::fromUtf8(name));
    }

  private:
    inline static std::unique_ptr<QTemporaryDir> Folder;
};
