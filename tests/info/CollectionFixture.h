#pragma once
// A small collection in a temporary folder that stands next to the player's
// executable, with its own settings directory and no CD-ROM drives.
#include "tests/common/EnvGuard.h"

#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TCollectionFixture {
  public:
    TCollectionFixture();
    ~TCollectionFixture();

    // Writes bytes to a file below the collection root ("HTML/Start.htm").
    void Write(const QString& relative, const std::string& bytes) const;
    void WriteJpeg(const QString& relative, int width, int height, const QColor& color) const;
    void MakeFolder(const QString& relative) const;
    QString HostPath(const QString& relative) const;
    // The path text the locator answers for a file below the root.
    std::string PathText(const QString& relative) const;

  private:
    TEnvGuards Env_; // put back once the folders are gone
    QTemporaryDir Root_;
    QTemporaryDir Config_;
};

// Text as Windows-1251 bytes.
std::string Cp1251(const QString& text);

// The catalog's tracks, each a group number and a media path, in the media
// folder "MP3"; no current track.
void SetTracks(const std::vector<std::pair<uint8_t, std::string>>& groupsAndPaths);
