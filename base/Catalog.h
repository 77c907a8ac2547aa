#pragma once
// The catalog Data\All.dat: fixed records of 1304 bytes, read whole at load.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kTrackRecordSize = 1304;

struct TTrackRecord {
    uint8_t GroupNo = 0;
    std::string GroupName; // Windows-1251 bytes
    uint16_t RecNo = 0;    // low 16 bits of the record's own index
    std::string Title;
    std::string MediaPath; // below the media folder, no extension: Book1\Chapter01
    double StartPos = 0;   // seconds; Stop returns here
    double EndPos = 0;     // seconds; 0 runs to the end of the file
};

extern std::vector<TTrackRecord> Tracks;
extern bool CatalogLoaded;
extern int32_t CurrentTrack;
extern std::string MediaFolder; // "MP3" or "WAV"

// Decodes the records of a catalog file's bytes; a trailing partial record is
// ignored. Fields are read at their offsets, little-endian.
std::vector<TTrackRecord> DecodeCatalog(const std::string& bytes);
// Encodes records into catalog bytes (the collection tool writes catalogs).
std::string EncodeCatalog(const std::vector<TTrackRecord>& records);

void LoadCatalog();
uint8_t GroupOrdinal(int32_t index);
