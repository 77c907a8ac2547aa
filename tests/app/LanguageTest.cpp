// One language per listener: the desktop's locale picks Russian or English,
// every text the player marks for translation has a translation in both,
// and the windows, the messages and Qt's own file dialog speak the language
// picked.
#include "app/PlayerLanguage.h"
#include "app/PlayerWindows.h"
#include "base/PlayerVersion.h"
#include "base/Settings.h"
#include "catalog/CatalogWindow.h"
#include "controls/ErrorReport.h"
#include "controls/FlatButton.h"
#include "controls/ImageSlider.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/PlayerMenu.h"
#include "core/SkinLabel.h"
#include "info/BooksWindow.h"
#include "info/FindDialog.h"
#include "info/FlatControls.h"
#include "platform/Executable.h"
#include "platform/Text1251.h"
#include "resources/Resources.h"
#include "tests/common/EnvGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QTimer>
#include <QTreeView>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

TEST(PlayerLanguageTest, RussianForEveryRussianLocaleEnglishForTheRest) {
    // The language decides, not the country: ru_UA gives Russian, uk_UA English. The C locale,
    // which names no language, falls to English too.
    const struct {
        const char* Locale;
        const char* Language;
    } cases[] = {{"ru_RU", "ru"}, {"ru_UA", "ru"}, {"ru", "ru"},    {"en_US", "en"},
                 {"en_GB", "en"}, {"de_DE", "en"}, {"uk_UA", "en"}, {"C", "en"}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayerLanguageFor(QLocale(QString::fromLatin1(c.Locale))),
                  QString::fromLatin1(c.Language))
            << c.Locale;
}

// The language a fresh process picks from its environment, as the player
// does at start (this program run again with --print-desktop-language).
QString LanguageOfEnvironment(const std::map<QString, QString>& values) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variables of the machine running the test are taken out first, so that just the case's
    // own values count. Without this the empty case would answer with the developer's language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : values)
        env.insert(name, value);
    QProcess child;
    child.setProcessEnvironment(env);
    // The values go to a child process, so this process's own locale settings stay as they are.
    // applicationFilePath needs the QApplication that main creates before the tests run.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--print-desktop-language")});
    EXPECT_TRUE(child.waitForFinished(30000));
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}

TEST(PlayerLanguageTest, FollowsTheDesktopsMessagesLocale) {
    const QString ru = QStringLiteral("ru_RU.UTF-8"), en = QStringLiteral("en_US.UTF-8");
    const struct {
        std::map<QString, QString> Environment;
        const char* Language;
    } cases[] = {
        {{{QStringLiteral("LANG"), ru}}, "ru"},
        {{{QStringLiteral("LANG"), en}}, "en"},
        {{{QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}}, "en"},
        {{}, "en"},
        {{{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}}, "en"},
        // The messages' own setting wins over the general one, and LC_ALL over both.
        {{{QStringLiteral("LANG"), en}, {QStringLiteral("LC_MESSAGES"), ru}}, "ru"},
        {{{QStringLiteral("LANG"), ru}, {QStringLiteral("LC_MESSAGES"), en}}, "en"},
        {{{QStringLiteral("LANG"), ru}, {QStringLiteral("LC_ALL"), en}}, "en"},
        // The desktop's list of interface languages comes first of all.
        {{{QStringLiteral("LANG"), en}, {QStringLiteral("LANGUAGE"), QStringLiteral("ru:en")}},
         "ru"},
    };
    for (const auto& c : cases) {
        // A failed case is named by its variables in the map's key order, such as
        // "LANG=ru_RU.UTF-8 LC_ALL=en_US.UTF-8".
        QStringList shown;
        for (const auto& [name, value] : c.Environment)
            shown << name + QLatin1Char('=') + value;
        EXPECT_EQ(LanguageOfEnvironment(c.Environment), QString::fromLatin1(c.Language))
            << shown.join(QLatin1Char(' ')).toStdString();
    }
}

// The two keys a QTranslator looks a text up by: the same source may be translated differently in
// another context.
struct TSourceText {
    QString Context;
    QString Source;
};

// Every text the sources mark for translation, as lupdate finds it now (not
// as the .ts files in the repository remember it).
std::vector<TSourceText> TextsInSources() {
    QTemporaryDir dir;
    // lupdate merges into a .ts file that exists already; a new one in an empty folder holds just
    // what it finds in this run.
    const QString ts = dir.filePath(QStringLiteral("found_ru.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(PLAYER_SOURCE_DIR));
    // The failure message below reads one channel, so lupdate's errors must arrive there as well.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(LUPDATE_EXECUTABLE),
                  {QStringLiteral("-silent"), QStringLiteral("-I"), QStringLiteral("."),
                   QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("platform"),
                   QStringLiteral("base"), QStringLiteral("controls"), QStringLiteral("catalog"),
                   QStringLiteral("playback"), QStringLiteral("info"), QStringLiteral("core"),
                   QStringLiteral("app"), QStringLiteral("-ts"), ts});
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
    QFile file(ts);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ts.toStdString();
    std::vector<TSourceText> texts;
    QXmlStreamReader xml(&file);
    // In a .ts file a context's <name> stands before its messages, so the last name read belongs
    // to each <source> that follows, until the next name.
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            texts.push_back({context, xml.readElementText()});
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The numbered markers of a text, compared without regard to order but with their count: "%1 of
// %2" equals "%2 from %1", while "%1 %1" differs from "%1". A translation may thus reorder its
// arguments but not drop or repeat one.
std::multiset<QString> Placeholders(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%[0-9]+"));
    std::multiset<QString> found;
    for (auto m = marker.globalMatch(text); m.hasNext();)
        found.insert(m.next().captured());
    return found;
}

bool HasCyrillic(const QString& text) {
    // U+0400 to U+04FF is Unicode's Cyrillic block. One letter from it is enough, and an empty
    // text has none.
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

// Both shipped translations carry every text of the sources, with the same
// placeholders, each in its own script: a text left untranslated, copied
// over in the other language or missing from a .ts file fails here.
TEST(PlayerLanguageTest, EveryTextHasATranslationInBothLanguages) {
    InitPlayerResources();
    const std::vector<TSourceText> texts = TextsInSources();
    // With an empty list the loops below would check nothing and pass.
    ASSERT_GT(texts.size(), 50u) << "lupdate found too few texts to be the player's";
    for (const char* language : {"ru", "en"}) {
        // The translator is asked directly and not installed: translate() gives an empty string
        // for a text it lacks, where tr() would fall back to the source and hide the gap.
        QTranslator translator;
        ASSERT_TRUE(
            translator.load(PlayerArt::PlayerTranslationFile(QString::fromLatin1(language))))
            << language;
        const bool russian = QLatin1String(language) == QLatin1String("ru");
        for (const TSourceText& t : texts) {
            const QByteArray context = t.Context.toUtf8();
            const QByteArray source = t.Source.toUtf8();
            const QString translation = translator.translate(context, source);
            const std::string where =
                std::string(language) + " " + context.toStdString() + ": " + source.toStdString();
            EXPECT_FALSE(translation.isEmpty()) << where;
            // A missing text is reported once, not again for its placeholders and its script.
            if (translation.isEmpty())
                continue;
            EXPECT_EQ(Placeholders(translation), Placeholders(t.Source)) << where;
            // A Russian translation needs at least one Cyrillic letter and an English one must
            // have none, so a text made of Latin letters or digits alone fails for Russian.
            EXPECT_EQ(HasCyrillic(translation), russian)
                << where << " -> " << translation.toStdString();
        }
    }
}

// The English player says its texts in plain words: none reads like a name in
// the code (a capital inside a word, two capitals before small letters, an
// underscore, a bracket glued to a word), product names apart.
TEST(PlayerLanguageTest, TheEnglishTextsReadAsPlainWords) {
    InitPlayerResources();
    QTranslator english;
    ASSERT_TRUE(english.load(PlayerArt::PlayerTranslationFile(QStringLiteral("en"))));
    static const QRegularExpression identifier(
        QStringLiteral("\\b\\w*[a-z][A-Z]\\w*|\\b[A-Z]{2,}[a-z]\\w*|\\w_\\w|[A-Za-z]\\("));
    const std::set<QString> names = {QStringLiteral("UDisks2"), QStringLiteral("ReplayGain"),
                                     QStringLiteral("dB"), QStringLiteral("kHz")};
    const std::vector<TSourceText> texts = TextsInSources();
    ASSERT_GT(texts.size(), 50u);
    for (const TSourceText& t : texts) {
        const QString shown = english.translate(t.Context.toUtf8(), t.Source.toUtf8());
        for (auto m = identifier.globalMatch(shown); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            static const QRegularExpression word(QStringLiteral("\\w+"));
            const QString whole = word.match(shown, match.capturedStart()).captured();
            EXPECT_TRUE(names.count(whole))
                << t.Context.toStdString() << ": \"" << shown.toStdString()
                << "\" reads like an identifier at \"" << match.captured().toStdString() << "\"";
        }
    }
}

// The string literals of a C++ source, comments left out, escapes undone,
// each literal piece on its own (adjacent pieces are not joined).
std::vector<QString> StringLiterals(const QString& code) {
    std::vector<QString> literals;
    // A scanner with one state per kind of text, fed a character at a time with one character of
    // lookahead. Comments and character literals have states of their own so that a quote inside
    // them does not open a string.
    enum { Code, Line, Block, String, Char } state = Code;
    QString current;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // A null character past the end matches none of the tests below, so the last character
        // needs no special case.
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = Block;
            else if (c == QLatin1Char('"'))
                state = String, current.clear();
            else if (c == QLatin1Char('\''))
                state = Char;
            break;
        case Line:
            if (c == QLatin1Char('\n'))
                state = Code;
            break;
        case Block:
            // The closing slash is skipped as well, or it could be taken for the start of another
            // comment.
            if (c == QLatin1Char('*') && next == QLatin1Char('/'))
                state = Code, ++i;
            break;
        case String:
            // An escape takes two characters, and the second is skipped so that an escaped quote
            // does not end the literal: the source text "a\"b" yields a"b. Apart from n and t, the
            // character after the backslash is kept as it is.
            if (c == QLatin1Char('\\')) {
                const QChar e = next;
                current += e == QLatin1Char('n')   ? QChar(u'\n')
                           : e == QLatin1Char('t') ? QChar(u'\t')
                                                   : e;
                ++i;
            } else if (c == QLatin1Char('"')) {
                literals.push_back(current);
                state = Code;
            } else {
                current += c;
            }
            break;
        case Char:
            // Skips the escaped character, so that '\'' ends at its last quote and not at the
            // middle one.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('\''))
                state = Code;
            break;
        }
    }
    return literals;
}

// The Russian texts written in the player's code all go through the
// translation: each Cyrillic literal is (a piece of) a text lupdate finds.
TEST(PlayerLanguageTest, NoRussianTextBypassesTheTranslation) {
    const std::vector<TSourceText> texts = TextsInSources();
    ASSERT_FALSE(texts.empty());
    int checked = 0;
    // These must be the folders TextsInSources gives to lupdate: a text in a folder listed only
    // here would be reported as untranslated.
    for (const char* folder :
         {"platform", "base", "controls", "catalog", "playback", "info", "core", "app"}) {
        QDirIterator files(QStringLiteral(PLAYER_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            for (const QString& literal : StringLiterals(QString::fromUtf8(file.readAll()))) {
                // Only literals with Cyrillic are checked; a Latin one may just as well be a key
                // or a file name.
                if (!HasCyrillic(literal))
                    continue;
                ++checked;
                const bool marked = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                    // contains, not equality: lupdate joins adjacent literals into one source
                    // text, while StringLiterals returns the pieces. For "Строка " "не найдена"
                    // each piece is found inside the joined text.
                    return t.Source.contains(literal);
                });
                EXPECT_TRUE(marked) << file.fileName().toStdString() << ": \""
                                    << literal.toStdString() << "\" is not translated";
            }
        }
    }
    // Guards against a scan that passes because it read no files or recognised no literals.
    EXPECT_GT(checked, 10) << "the scan found too few Russian texts to be the player's";
}

// Asked after every installed translation, so it hears each of the player's
// texts that none of them gave (Qt's own contexts start with a Q).
class TUntranslatedTexts : public QTranslator {
  public:
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        if (context && source && *source && context[0] != 'Q')
            Missed.insert(QString::fromUtf8(context) + QStringLiteral(": ") +
                          QString::fromUtf8(source));
        return {};
    }
    bool isEmpty() const override { return false; }
    mutable std::set<QString> Missed;
};

// A line of a shown text left in English: Latin words, none Cyrillic, once
// the names that stay as they are (the window's name, the publisher's
// address, the version, Qt's modifier names, paths) are taken out.
bool LeftInEnglish(QString line) {
    static const QRegularExpression path(QStringLiteral("\\S*[/\\\\]\\S*"));
    line.remove(path);
    for (const QString& name :
         {QStringLiteral("mp3 player"), QString::fromLatin1(kPublisherAddress),
          SkinVersionText(PlayerVersion()), QStringLiteral("Ctrl"), QStringLiteral("Shift")})
        line.remove(name);
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return !HasCyrillic(line) && word.match(line).hasMatch();
}

std::vector<QString> LinesLeftInEnglish(const QString& text) {
    const QString plain =
        Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    std::vector<QString> lines;
    for (const QString& line : plain.split(QRegularExpression(QStringLiteral("[\\n\\t\\x{2029}]"))))
        if (LeftInEnglish(line))
            lines.push_back(line);
    return lines;
}

// Every text the Russian player shows has its Russian translation: the six
// windows at an empty first start, every control's caption and hint, the
// player's menu, the About box and a folder without a collection handed to
// it. A text that misses its translation (marked or not) fails here.
TEST(PlayerLanguageTest, EveryTextTheRussianPlayerShowsIsRussian) {
    QTemporaryDir root;
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR",
                           root.filePath(QStringLiteral("config")).toUtf8());
    const TEnvGuard drives(
        "MP3PLAYER_DRIVES",
        (QStringLiteral("d=") + root.filePath(QStringLiteral("no-disc"))).toUtf8());
    SetExecutablePath((root.filePath(QStringLiteral("mp3player"))).toUtf8().constData());
    std::vector<QString> messages;
    SetMessageHandler([&](const QString& text) { messages.push_back(text); });
    TUntranslatedTexts untranslated;
    QCoreApplication::installTranslator(&untranslated);
    {
        const TPlayerLanguage language{QLocale(QStringLiteral("ru_RU"))};
        ASSERT_TRUE(language.PlayerTextsLoaded());
        ASSERT_TRUE(language.QtTextsLoaded());
        TPlayerWindowSet windows;
        windows.ShowAtStart();
        const QLabel* waiting = windows.MainForm()->Label5;
        EXPECT_EQ(waiting->text(), QStringLiteral("Вставьте диск коллекции"));
        EXPECT_LE(waiting->fontMetrics().horizontalAdvance(waiting->text()), waiting->width())
            << "the request for a disc fits the file label";
        TPlayerMenu& menu = *windows.Comforts()->Menu();
        menu.Refresh();
        menu.Item(QStringLiteral("AboutItem"))->trigger();
        QTemporaryDir noCollection;
        windows.LoadCopiedCollection(noCollection.path());
        // Told once the folder's names are read, on a worker.
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() >= 2; }, 5000));
        ASSERT_EQ(messages.size(), 2u) << "the About box and the folder without a collection";

        std::vector<std::pair<QString, QString>> shown; // where, what
        for (QWidget* w : QApplication::allWidgets()) {
            const QString where = QString::fromLatin1(w->metaObject()->className()) +
                                  QLatin1Char(' ') + w->objectName();
            shown.emplace_back(where + QStringLiteral(" hint"), w->toolTip());
            // A frameless tool window's title is shown nowhere (the media output window's).
            const bool titled =
                !(w->windowType() == Qt::Tool && (w->windowFlags() & Qt::FramelessWindowHint));
            if (w->isWindow() && titled)
                shown.emplace_back(where + QStringLiteral(" title"), w->windowTitle());
            if (auto* label = qobject_cast<QLabel*>(w))
                shown.emplace_back(where, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                shown.emplace_back(where, button->text());
            for (QAction* action : w->actions())
                shown.emplace_back(where + QStringLiteral(" item ") + action->objectName(),
                                   action->text());
        }
        for (const QString& m : messages)
            shown.emplace_back(QStringLiteral("message"), m);
        size_t texts = 0;
        for (const auto& [where, text] : shown) {
            texts += !text.isEmpty();
            for (const QString& line : LinesLeftInEnglish(text))
                ADD_FAILURE() << where.toStdString() << " shows \"" << line.toStdString()
                              << "\" untranslated";
        }
        EXPECT_GT(texts, 40u) << "too few texts seen to be the player's windows";
    }
    QCoreApplication::removeTranslator(&untranslated);
    SetMessageHandler({});
    for (const QString& missed : untranslated.Missed)
        ADD_FAILURE() << "no Russian translation for " << missed.toStdString();
}

// Each case: the desktop's locale and what the windows must say in it.
struct TLanguageCase {
    const char* Locale;
    const char* Language;
    const char* PauseHint;
    const char* VolumeHint;
    const char* CatalogCaption;
    const char* LoadCaption;
    const char* ExpandHint;
    const char* NotFound;
    const char* UnknownError;
    const char* SaveTitle;
    const char* QtCancel;
    const char* SpaceKey;  // as Qt names the key
    const char* NextKeys;  // the About table's keys of the next track
    const char* PlayPause; // the About table's first action
};
const TLanguageCase kLanguages[] = {
    {"ru_RU", "ru", "Пауза", "Громкость", "Каталог", "Откр.", "Раскрыть все",
     "Достигнут конец текста. Строка не найдена: \"xyz\"", "Неизвестная ошибка", "Сохранить как",
     "Отмена", "Пробел", "N, Ctrl+Вправо", "воспроизведение / пауза"},
    {"en_US", "en", "Pause", "Volume Control", "Catalog", "Load", "Expand All",
     "The end of the text is reached. Text not found: \"xyz\"", "Unknown error", "Save As",
     "Cancel", "Space", "N, Ctrl+Right", "play / pause"},
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// TLanguageCase. Failures then show the locale instead of the struct's raw bytes.
void PrintTo(const TLanguageCase& c, std::ostream* out) {
    *out << c.Locale;
}

class LanguageWindowsTest : public ::testing::TestWithParam<TLanguageCase> {
  protected:
    static void SetUpTestSuite() {
        // Qt's file dialog keeps its state in Qt's own settings file: a
        // folder of the test's, never the listener's.
        static QTemporaryDir qtSettings;
        static const TEnvGuard qtConfig("XDG_CONFIG_HOME", qtSettings.path().toUtf8());
    }
    void SetUp() override {
        SetMessageHandler([this](const QString& text) { Messages.push_back(text); });
    }
    void TearDown() override { SetMessageHandler({}); }
    QString Expected(const char* text) const { return QString::fromUtf8(text); }

    std::vector<QString> Messages;
};

TEST_P(LanguageWindowsTest, WindowsMessagesAndQtDialogsSpeakTheLocalesLanguage) {
    const TLanguageCase& c = GetParam();
    const TPlayerLanguage language{QLocale(QString::fromLatin1(c.Locale))};
    EXPECT_EQ(language.Language(), QString::fromLatin1(c.Language));
    ASSERT_TRUE(language.PlayerTextsLoaded());
    // English is Qt's own source language: only Russian needs Qt's translation.
    if (language.Language() == QLatin1String("ru")) {
        ASSERT_TRUE(language.QtTextsLoaded());
    }

    TMainForm main;
    EXPECT_EQ(main.PauseBtn->toolTip(), Expected(c.PauseHint));
    EXPECT_EQ(main.VolSlider->toolTip(), Expected(c.VolumeHint));

    TCatForm2 catalog;
    EXPECT_EQ(catalog.windowTitle(), Expected(c.CatalogCaption));
    EXPECT_EQ(catalog.FlatButton5->text(), Expected(c.LoadCaption));
    EXPECT_EQ(catalog.ExpandAllBtn->toolTip(), Expected(c.ExpandHint));

    TCommonForm books;
    books.FindDialog->findChild<QLineEdit*>()->setText(QStringLiteral("xyz"));
    books.FindDialogFind();
    try {
        throw 42;
    } catch (...) {
        ReportCurrentException();
    }
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0], Expected(c.NotFound));
    EXPECT_EQ(Messages[1], Expected(c.UnknownError));

    // The Save button's dialog is Qt's own: its title is the player's, its
    // buttons Qt's, and each of its columns is as wide as its heading.
    QTemporaryDir folder;
    catalog.SetPlayListDialogFolder(FromUnicode(folder.path()));
    QString title;
    std::vector<QString> buttons;
    std::vector<std::pair<int, int>> columns; // width, width its heading needs
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        watch.stop();
        title = dialog->windowTitle();
        for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
            buttons.push_back(b->text());
        const QHeaderView* header = dialog->findChild<QTreeView*>()->header();
        for (int i = 0; i < header->count(); ++i)
            if (!header->isSectionHidden(i))
                columns.emplace_back(header->sectionSize(i), header->sectionSizeHint(i));
        dialog->reject();
    });
    watch.start();
    catalog.FlatButton6->click();
    // The dialog is the event loop's, not a loop inside the click.
    EXPECT_TRUE(QTest::qWaitFor([&watch] { return !watch.isActive(); }, 10000));
    EXPECT_EQ(title, Expected(c.SaveTitle));
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), Expected(c.QtCancel)), buttons.end())
        << "Qt's own buttons are not in the player's language";
    ASSERT_FALSE(columns.empty());
    for (size_t i = 0; i < columns.size(); ++i)
        EXPECT_GE(columns[i].first, columns[i].second) << "column " << i << " cuts its heading";
}

// The menu names its keys as Qt does in the language, and the About box lines
// its keys up in a table of two columns: keys, and what they do.
TEST_P(LanguageWindowsTest, TheMenuAndTheAboutTableNameTheKeysInTheLocalesLanguage) {
    const TLanguageCase& c = GetParam();
    const TPlayerLanguage language{QLocale(QString::fromLatin1(c.Locale))};
    QWidget parent;
    TPlayerActions actions;
    TPlayerMenu menu(&actions, nullptr, &parent);
    const QString item = menu.Item(QStringLiteral("PlayPauseItem"))->text();
    EXPECT_TRUE(item.endsWith(QLatin1Char('\t') + Expected(c.SpaceKey))) << item.toStdString();

    const QString about = AboutText();
    EXPECT_FALSE(about.contains(QLatin1Char('\t'))) << "no tab stops to line up";
    QTextDocument document;
    document.setHtml(about);
    QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(frame))
            table = t;
    ASSERT_NE(table, nullptr) << about.toStdString();
    EXPECT_EQ(table->columns(), 2);
    const std::vector<TAboutRow> rows = AboutRows();
    ASSERT_EQ(table->rows(), int(rows.size())) << "one row for each key the menu declares";
    const auto cell = [table](int row, int column) {
        const QTextTableCell at = table->cellAt(row, column);
        QTextCursor cursor = at.firstCursorPosition();
        cursor.setPosition(at.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        // A cell kept on one line holds its spaces as non-breaking ones.
        return cursor.selectedText().replace(QChar::Nbsp, QLatin1Char(' '));
    };
    EXPECT_EQ(cell(0, 0), Expected(c.SpaceKey));
    EXPECT_EQ(cell(0, 1), Expected(c.PlayPause));
    bool nextFound = false, passageFound = false;
    for (int row = 0; row < table->rows(); ++row) {
        const auto plain = [](QString text) { return text.replace(QChar::Nbsp, QLatin1Char(' ')); };
        EXPECT_FALSE(cell(row, 0).isEmpty()) << "row " << row;
        EXPECT_FALSE(cell(row, 1).isEmpty()) << "row " << row;
        EXPECT_EQ(cell(row, 0), plain(rows[size_t(row)].Keys)) << "row " << row;
        EXPECT_EQ(cell(row, 1), plain(rows[size_t(row)].Action)) << "row " << row;
        nextFound = nextFound || cell(row, 0) == Expected(c.NextKeys);
        passageFound = passageFound || cell(row, 0) == QStringLiteral("R");
    }
    EXPECT_TRUE(nextFound) << Expected(c.NextKeys).toStdString();
    EXPECT_TRUE(passageFound) << "the passage's key";
    EXPECT_TRUE(about.contains(SkinVersionText(PlayerVersion())));
}

// The language becomes the last part of the test's name, as in ".../ru". These names must be
// unique, so a second case for the same language would need another naming rule.
INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageWindowsTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.Language); });

// Without the translations the texts stay as the sources write them.
TEST(PlayerLanguageTest, TextsStayAsTheyStandWithoutATranslation) {
    // No TPlayerLanguage is made here. The two texts show that the sources mix languages, "Pause"
    // in English and "Назад" in Russian, which is why English needs a translation file as much as
    // Russian does.
    TMainForm main;
    EXPECT_EQ(main.PauseBtn->toolTip(), QStringLiteral("Pause"));
    TCommonForm books;
    EXPECT_EQ(books.BackButton->text(), QStringLiteral("Назад"));
}

} // namespace

int main(int argc, char** argv) {
    // The child's side of LanguageOfEnvironment. It answers before QApplication and GoogleTest
    // start, so it needs no display and its output is the language alone.
    if (argc == 2 && QByteArray(argv[1]) == "--print-desktop-language") {
        std::printf("%s\n", qPrintable(PlayerLanguageFor(DesktopMessagesLocale())));
        return 0;
    }
    // The windows under test are widgets, which cannot be built before a QApplication exists.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
