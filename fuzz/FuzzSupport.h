#pragma once
// What every harness shares: a check that aborts with its text (so libFuzzer
// keeps the input and the corpus replay fails), a private settings directory
// and disc for the harnesses that read files, and the application object for
// those that need fonts or widgets.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzCheckFailed(__FILE__, __LINE__, #condition);                                       \
    } while (false)

[[noreturn]] void FuzzCheckFailed(const char* file, int line, const char* condition);

// A temporary folder of this process holding "config" (the settings
// directory, drive c) and "disc" (drive d); the environment points there.
struct TFuzzFolders {
    QString Config;
    QString Disc;
};
const TFuzzFolders& FuzzFolders();

// Replaces a file's bytes (creating its folder).
void WriteFuzzFile(const QString& hostPath, const std::string& bytes);

// One QApplication on the offscreen platform for the whole run.
void EnsureFuzzApplication();

// The input as bytes.
std::string FuzzBytes(const uint8_t* data, size_t size);
