#pragma once
// The content locator: collection files next to the executable first, on the
// collection disc second. Answers are path texts with lower-case drive
// letters; an empty text means found in neither place. Nothing is cached.
// A collection folder the listener opened takes the executable folder's place.
#include <string>

std::string GetCDDrives();
bool DiscInserted();
std::string DiscDrive();
std::string LocateFile(const std::string& name);
std::string LocateInFolder(const std::string& folder, const std::string& name);
std::string LocateFolder(const std::string& name);

// The folder of a copied collection the listener opened (a path text with
// its trailing '\'); empty gives the executable's folder back.
void SetCollectionFolder(const std::string& folderText);
std::string CollectionFolder();
