/*
 * Reads and writes ini files in a temporary settings folder and compares both the values and the
 * exact bytes left on disk. The reading tests pin down how sections, keys, quotes, numbers and
 * line ends are understood, with a default that shows when nothing was found. The writing tests
 * check that an update changes its own key and keeps the other lines, while line ends become CRLF.
 * A failed write must leave the file and the values read from it as they were.
 */
#include "platform/IniFile.h"
#include "platform/Errors.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Settings_.isValid());
        // The failed-write test goes on as another user, who could not enter the owner-only folder
        // that QTemporaryDir creates.
        OpenForEveryone(Settings_.path());
        Config_.emplace("MP3PLAYER_CONFIG_DIR", Settings_.path().toUtf8());
    }
    // Unlike a path with its own slash, name is a bare file name or a folder below the settings
    // folder.
    QString Host(const char* name) const {
        return Settings_.path() + "/"_q + QString::fromUtf8(name);
    }
    QTemporaryDir Settings_;
    std::optional<TEnvGuard> Config_;
};

TEST_F(IniFileTest, ReadsAsTheWindowsFunctionsDo) {
    // A bare name lives in the settings directory.
    WriteHostFile(Host("Book.ini"), "\xEF\xBB\xBF[Main]\n"
                                    "Volume=3\n"
                                    "; WorkDir=/commented\n"
                                    "just a line without equals\n"
                                    "  WorkDir  =  /home/u/lists  \r\n"
                                    "workdir=/second/wins/not\n"
                                    "Empty=\n"
                                    "Quoted=\"  spaced  \"\n"
                                    "Eq=a=b\n"
                                    "[ volume3 ]\n"
                                    "left=12abc\n"
                                    "top=-40\n"
                                    "width=abc\n"
                                    "height=+7\n"
                                    "big=99999999999\n"
                                    "hex=0x10\n"
                                    "[MAIN]\n"
                                    "Other=in the second Main\n");
    // One const object answers the whole table, so lookups cannot depend on an earlier one having
    // moved a position.
    const TIniFile ini("Book.ini");
    struct TCase {
        const char* Section;
        const char* Key;
        const char* Expected;
    };
    const TCase strings[] = {
        {"main", "WORKDIR", "/home/u/lists"}, // BOM, case, spaces, CRLF, first match
        {"Main", "Volume", "3"},              // LF-only lines
        {"Main", "Empty", ""},                // present and empty is not the default
        {"Main", "Quoted", "  spaced  "},     // quotes are taken off
        {"Main", "Eq", "a=b"},                // the first '=' splits
        {"Main", "just a line without equals", "ERROR"},
        {"Main", "; WorkDir", "ERROR"}, // comments are not keys
        {"Main", "Other", "ERROR"},     // the first [Main] answers
        {"Volume3", "Volume", "ERROR"},
        {"Nowhere", "WorkDir", "ERROR"},
    };
    for (const TCase& c : strings) {
        SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
        // "ERROR" appears nowhere in the file, so getting it back means the key was not found. An
        // empty value that is present gives "" instead.
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "ERROR"), c.Expected);
    }
    struct TIntCase {
        const char* Key;
        int32_t Expected;
    };
    // Reading stops at the first character that is no digit: 12abc gives 12, and 0x10 gives 0.
    // 99999999999 does not fit in 32 bits and gives 0, where cutting it to its low 32 bits would
    // give 1215752191.
    const TIntCase integers[] = {
        {"left", 12}, {"top", -40}, {"width", 0},   {"height", 7},
        {"big", 0},   {"hex", 0},   {"missing", 0},
    };
    for (const TIntCase& c : integers) {
        SCOPED_TRACE(c.Key);
        // The header is "[ volume3 ]", so this also needs case and the blanks inside the brackets
        // to be ignored.
        EXPECT_EQ(ini.ReadInteger("VOLUME3", c.Key, 0), c.Expected);
    }
    // With 0 as the default, a failed conversion looks like a real zero. These two defaults show
    // that text without a number, and an empty value, give the default.
    EXPECT_EQ(ini.ReadInteger("Volume3", "width", -5), -5);
    EXPECT_EQ(ini.ReadInteger("Main", "Empty", 9), 9);
}

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    const TIniFile ini("Nothing.ini");
    EXPECT_EQ(ini.ReadString("Main", "Volume", "ERROR"), "ERROR");
    EXPECT_EQ(ini.ReadInteger("Main", "Volume", 4), 4);
    // An empty file name is no error for reading; it behaves like a missing file.
    const TIniFile unnamed("");
    EXPECT_EQ(unnamed.ReadString("Main", "Volume", "ERROR"), "ERROR");
}

TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
    WriteHostFile(Host("Book.ini"), "; my settings\n"
                                    "[Volume1]\n"
                                    "Left=5\n"
                                    "odd line\n"
                                    "\n"
                                    "[Volume2]\n"
                                    "top=1\n");
    // The three writes go through one object and build on each other, so the file is compared once
    // after the last.
    TIniFile ini("Book.ini");
    ini.WriteInteger("volume1", "left", 100); // replaced in place, the key keeps its spelling
    ini.WriteString("Volume1", "FavFileName", "/x/Favorites.lst"); // after the last line
    ini.WriteInteger("Volume3", "width", 7);                       // a new section at the end
    // The new key goes after "odd line" and before the blank line, which keeps separating the
    // sections. A blank line is put before [Volume3] because the file ended with a key. The LF
    // line ends all become CRLF, also on lines that no write touched.
    EXPECT_EQ(ReadHostFile(Host("Book.ini")), QByteArray("; my settings\r\n"
                                                         "[Volume1]\r\n"
                                                         "Left=100\r\n"
                                                         "odd line\r\n"
                                                         "FavFileName=/x/Favorites.lst\r\n"
                                                         "\r\n"
                                                         "[Volume2]\r\n"
                                                         "top=1\r\n"
                                                         "\r\n"
                                                         "[Volume3]\r\n"
                                                         "width=7\r\n"));
    // The object that wrote the value also reads the new one.
    EXPECT_EQ(ini.ReadInteger("Volume1", "left", 0), 100);
}

TEST_F(IniFileTest, WriteCreatesTheFileAndKeepsTheBom) {
    TIniFile fresh("New.ini");
    fresh.WriteString("Volume1", "FavFileName", "a\r\nb"); // a line break cannot split the file
    // CR and LF each become a blank, hence the two between a and b. A real break would have made
    // "b" a line of its own. The first section of a new file gets no blank line before it.
    EXPECT_EQ(ReadHostFile(Host("New.ini")), QByteArray("[Volume1]\r\nFavFileName=a  b\r\n"));

    WriteHostFile(Host("Bom.ini"), "\xEF\xBB\xBF[A]\nk=1\n");
    TIniFile bom("Bom.ini");
    bom.WriteString("A", "k", "2");
    // The mark stays in front of [A], and the section is still found behind it; otherwise a second
    // [A] would have been added.
    EXPECT_EQ(ReadHostFile(Host("Bom.ini")), QByteArray("\xEF\xBB\xBF[A]\r\nk=2\r\n"));
}

TEST_F(IniFileTest, FailedWriteNamesTheFileAndKeepsIt) {
    const QString folder = Host("ro");
    WriteHostFile(folder + "/Book.ini"_q, "[Volume1]\nleft=5\n");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    const std::string name = (folder + "/Book.ini"_q).toStdString();
    // A path that starts with a backslash is taken from the host root, so this reaches the ro
    // folder directly instead of a bare name in the settings folder.
    std::string pathText = name;
    for (char& c : pathText)
        if (c == '/')
            c = '\\';
    {
        // Root would get past the folder's protection. The block ends before the folder is opened
        // again, as that takes the owner's rights.
        TUnprivileged nobody;
        if (geteuid() == 0)
            GTEST_SKIP() << "root cannot drop its privileges here";
        TIniFile ini(pathText);
        try {
            ini.WriteInteger("Volume1", "left", 9);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("Book.ini"), std::string::npos) << e.what();
        }
        // The object must not answer with the 9 that never reached the disk.
        EXPECT_EQ(ini.ReadInteger("Volume1", "left", 0), 5);
    }
    // The LF line ends are still there, so the file was not even rewritten with its old values.
    EXPECT_EQ(ReadHostFile(folder + "/Book.ini"_q), QByteArray("[Volume1]\nleft=5\n"));
    OpenForEveryone(folder);
}

TEST_F(IniFileTest, WrittenValuesReadBackTheSame) {
    // Values a listener's paths and names can hold; the reader trims blanks
    // and takes off one pair of quotes, so the writer quotes where it must.
    const std::string values[] = {
        "plain",  "  two blanks before", "blank after ", "\ttab before",
        " ",      "\"quoted\"",          "'single'",     "\"",
        "\"half", "a \"b\" c",           "\" \"",        "",
    };
    TIniFile ini("Round.ini");
    // The same key is written each time, so every value replaces the one before it.
    for (const std::string& value : values) {
        SCOPED_TRACE("[" + value + "]");
        ini.WriteString("Volume1", "FavFileName", value);
        // Written bare, a single blank would be trimmed to nothing and "quoted" would lose its own
        // quotes. An empty value must come back as empty, not as the default.
        EXPECT_EQ(ini.ReadString("Volume1", "FavFileName", "ERROR"), value);
    }
    // Replaces the empty value left by the loop. After all those writes the file still holds one
    // section and one line.
    ini.WriteString("Volume1", "FavFileName", "/home/u/Favorites.lst");
    EXPECT_EQ(ReadHostFile(Host("Round.ini")),
              QByteArray("[Volume1]\r\nFavFileName=/home/u/Favorites.lst\r\n"))
        << "what needs no quotes gets none";
}

TEST_F(IniFileTest, CarriageReturnsAloneEndLinesAsLineFeedsDo) {
    // CR followed by LF counts as one line end, but LF followed by CR as two, which gives an empty
    // line between top and width. The last line has no line end at all.
    WriteHostFile(Host("Mac.ini"), "; old editor\r[Volume1]\rWorkDir=/home/u/lists\rleft=5\r"
                                   "[Volume2]\r\ntop=7\n\rwidth=9");
    TIniFile ini("Mac.ini");
    EXPECT_EQ(ini.ReadString("Volume1", "WorkDir", "ERROR"), "/home/u/lists");
    EXPECT_EQ(ini.ReadInteger("Volume1", "left", 0), 5);
    EXPECT_EQ(ini.ReadInteger("Volume2", "top", 0), 7);
    EXPECT_EQ(ini.ReadInteger("Volume2", "width", 0), 9);
    // Takes several keys of one section in a single call: left is replaced where it stands, and
    // FavFileName is added after the section's last line. There is no blank line here, so it comes
    // right before [Volume2].
    ini.WriteStrings("Volume1", {{"left", "100"}, {"FavFileName", "/x.lst"}});
    // The empty line from LF CR is kept as a line of its own, and the last line gains the CRLF it
    // lacked.
    EXPECT_EQ(ReadHostFile(Host("Mac.ini")), QByteArray("; old editor\r\n[Volume1]\r\n"
                                                        "WorkDir=/home/u/lists\r\nleft=100\r\n"
                                                        "FavFileName=/x.lst\r\n[Volume2]\r\n"
                                                        "top=7\r\n\r\nwidth=9\r\n"));
}
