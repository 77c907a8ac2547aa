#pragma once
// The one language the player speaks to its listener: Russian on a Russian
// desktop, English on any other. Its own texts and Qt's dialogs follow it.
#include <QLocale>
#include <QString>
#include <QTranslator>

// "ru" for a Russian locale, "en" for every other.
QString PlayerLanguageFor(const QLocale& locale);

// The locale of the desktop's messages: the first of its interface languages
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
QLocale DesktopMessagesLocale();

// The player's translation and Qt's own for one language, installed on the
// application while this object lives. A translation that cannot be loaded
// is left out, and its texts stay as they stand in the source.
class TPlayerLanguage {
  public:
    explicit TPlayerLanguage(const QLocale& locale);
    ~TPlayerLanguage();
    TPlayerLanguage(const TPlayerLanguage&) = delete;
    TPlayerLanguage& operator=(const TPlayerLanguage&) = delete;

    QString Language() const { return Language_; }
    bool PlayerTextsLoaded() const { return PlayerInstalled_; }
    bool QtTextsLoaded() const { return QtInstalled_; }

  private:
    QString Language_;
    QTranslator Player_;
    QTranslator Qt_;
    bool PlayerInstalled_ = false;
    bool QtInstalled_ = false;
};
