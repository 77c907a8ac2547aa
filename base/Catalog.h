#pragma once
// The catalog Data\All.dat: fixed records of 1304 bytes, read record by record
// at load. A catalog holds at most 65536 records (RecNo has 16 bits).
#include "platform/FileIO.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kTrackRecordSize = 1304;
inline constexpr size_t kMaxTracks = 65536;

struct TTrackRecord {
    uint8_t GroupNo = 0;
    std::string GroupName; // Windows-1251 bytes
    uint16_t RecNo = 0;    // low 16 bits of the record's own index
    std::string Title;
    // Below the media folder, no extension: Book1\Chapter01. For a folder of
    // recordings: below the folder, with the extension (CD 2\02 Song.flac).
    std::string MediaPath;
    double StartPos = 0; // seconds; Stop returns here
    double EndPos = 0;   // seconds; 0 runs to the end of the file
};

// Where a track ends in its file: its EndPos, unless the file ends before
// (or has no EndPos); 0 while neither is known.
double TrackEndInFile(const TTrackRecord& track, double fileLength);

// One record's fields, read at their offsets, little-endian, from 1304 bytes.
TTrackRecord DecodeRecord(const unsigned char* record);
// Decodes the records of a catalog file's bytes; a trailing partial record is
// ignored.
std::vector<TTrackRecord> DecodeCatalog(const std::string& bytes);

struct TCatalogFile {
    std::vector<TTrackRecord> Records; // the first kMaxTracks at most
    uint64_t RecordsInFile = 0;        // whole records in the file
    uint64_t PartialBytes = 0;         // of a last record cut short (ignored)
};
// Reads an opened catalog file from its start, a few records at a time, and
// stops after kMaxTracks records, however long the file is.
TCatalogFile ReadCatalogFile(TReadFile& file);
// "The catalog ... holds N records, but ..." for a file longer than a catalog.
std::string CatalogLimitNotice(const std::string& shownName, uint64_t recordsInFile);
// Encodes records into catalog bytes (the collection tool writes catalogs).
std::string EncodeCatalog(const std::vector<TTrackRecord>& records);

// Loads Data\All.dat into the session (Session().Tracks and the rest), or
// the folder of recordings handed over by SetPendingFolder.
void LoadCatalog();
uint8_t GroupOrdinal(int32_t index);
// The name the locator finds a track's file by, below the media folder:
// MediaPath with ".mp3" for a disc's catalog, MediaPath itself for a folder's.
std::string TrackFileName(const TTrackRecord& record);
std::string TrackFileName(int32_t index);
