#pragma once
// The files the player keeps for each volume in the settings directory,
// beside what the volume's own settings hold: bookmarks, listened marks,
// lengths measured in the background. Each kind has one owner that reads and
// writes its file (atomically); this only names the files, from the loaded
// volume's settings file name and section, so every copy of a volume finds
// the same ones again.
#include <QString>
#include <optional>
#include <string>

// "Book Volume2" for the loaded volume; nullopt while no volume is loaded or
// its settings file name is unknown.
std::optional<std::string> LoadedVolumeKey();

// The settings directory's "volumes" folder, made when missing.
QString VolumeFilesFolder();

// "<settings>/volumes/<key>.<kind>" for a volume key: each byte other than a
// Latin letter, digit, space, '-', '_' or an inner '.' is written as %XX, so
// two keys never share a file and a key in any encoding names the same one.
QString VolumeFile(const std::string& key, const std::string& kind);

// VolumeFile of the loaded volume; nullopt while none is loaded.
std::optional<QString> LoadedVolumeFile(const std::string& kind);
