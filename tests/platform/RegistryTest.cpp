/*
 * Checks reading and writing of mp3.conf in a temporary folder that MP3PLAYER_CONFIG_DIR names
 * while the guard lives. One test reads the update address from differing files, the other stores
 * listener choices and compares the whole file byte for byte.
 */
#include "platform/Registry.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Registry, ReadsTheUpdateAddressFromMp3Conf) {
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    TEnvGuard config("MP3PLAYER_CONFIG_DIR", settings.path().toUtf8());
    const QString conf = settings.path() + QStringLiteral("/mp3.conf");
    struct TCase {
        const char* File;
        const char* Expected;
    };
    // A missing file, a missing section and an empty value all read as empty text. The value with
    // a comma must come back whole, not split into a list.
    const TCase cases[] = {
        {nullptr, ""},
        {"[Other]\nUpDateURL=x\n", ""},
        {"[Player]\nUpDateURL=www.example.org/update\n", "www.example.org/update"},
        {"[Player]\nUpDateURL=a, b\n", "a, b"},
        {"[Player]\nUpDateURL=\n", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File ? c.File : "(no file)");
        // Removed first, so that a null File means no file wherever it stands in the list.
        QFile::remove(conf);
        if (c.File)
            WriteHostFile(conf, c.File);
        EXPECT_EQ(ReadUpdateUrlValue(), c.Expected);
    }
}

TEST(Registry, ListenerChoicesKeepTheRestOfMp3Conf) {
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    TEnvGuard config("MP3PLAYER_CONFIG_DIR", settings.path().toUtf8());
    // With no file yet, the caller's default comes back.
    EXPECT_EQ(ReadListenerChoice(TListenerChoice::Rate, "none"), "none");
    WriteHostFile(settings.path() + QStringLiteral("/mp3.conf"),
                  "; the publisher's\r\n[Player]\r\nUpDateURL=www.example.org/update\r\n");
    WriteListenerChoice(TListenerChoice::Resume, "0");
    WriteListenerChoice(TListenerChoice::Rate, "1.50");
    EXPECT_EQ(ReadListenerChoice(TListenerChoice::Resume, "1"), "0");
    EXPECT_EQ(ReadListenerChoice(TListenerChoice::Rate, ""), "1.50");
    EXPECT_EQ(ReadUpdateUrlValue(), "www.example.org/update");
    // New keys go to the end of the section in the order written, with the file's CRLF endings,
    // and the comment line stays.
    EXPECT_EQ(ReadHostFile(settings.path() + QStringLiteral("/mp3.conf")),
              "; the publisher's\r\n[Player]\r\nUpDateURL=www.example.org/update\r\nResume=0\r\n"
              "Rate=1.50\r\n");
}
