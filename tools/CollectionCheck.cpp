/*
 * Loads the collection's catalog and tests for the file of each record in turn, so the result
 * follows catalog order and a path named by two records is listed twice.
 */
#include "tools/CollectionCheck.h"

#include "base/Catalog.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/HostPath.h"

#include <QDir>

std::vector<TMissingMedia> MissingMediaFiles(const QString& collectionFolder) {
    std::string root = FromHostPath(QDir(collectionFolder).absolutePath());
    // Only a root folder already ends in a separator.
    if (root.empty() || root.back() != '\\')
        root += '\\';
    TReadFile catalog(root + "Data\\All.dat");
    const std::vector<TTrackRecord> records = ReadCatalogFile(catalog).Records;
    const std::string media = root + (FolderFound(root + "MP3") ? "MP3" : "WAV") + "\\";
    std::vector<TMissingMedia> missing;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string name = records[i].MediaPath + ".mp3";
        if (!FileFound(media + name))
            missing.push_back({static_cast<int32_t>(i), name});
    }
    return missing;
}
