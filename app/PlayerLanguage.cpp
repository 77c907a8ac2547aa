/*
 * Turns a locale into one of two language codes and keeps the matching translators installed from
 * construction to destruction. Each translator loads and installs on its own, so one can be
 * missing while the other works.
 */
#include "app/PlayerLanguage.h"

#include "resources/Resources.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>

QString PlayerLanguageFor(const QLocale& locale) {
    // Only the language counts, not the country: ru_UA gives "ru", de_DE gives "en".
    return locale.language() == QLocale::Russian ? QStringLiteral("ru") : QStringLiteral("en");
}

QLocale DesktopMessagesLocale() {
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QLocale::system() : QLocale(languages.constFirst());
}

TPlayerLanguage::TPlayerLanguage(const QLocale& locale) : Language_(PlayerLanguageFor(locale)) {
    InitPlayerResources();
    if (Player_.load(PlayerArt::PlayerTranslationFile(Language_)))
        PlayerInstalled_ = QCoreApplication::installTranslator(&Player_);
    // Qt's dialogs and context menus: the translations the system's Qt carries.
    if (Qt_.load(QStringLiteral("qtbase_") + Language_,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QtInstalled_ = QCoreApplication::installTranslator(&Qt_);
}

TPlayerLanguage::~TPlayerLanguage() {
    // Removes only what was really installed, in the reverse order of installing.
    if (QtInstalled_)
        QCoreApplication::removeTranslator(&Qt_);
    if (PlayerInstalled_)
        QCoreApplication::removeTranslator(&Player_);
}
