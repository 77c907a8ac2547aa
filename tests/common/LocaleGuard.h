#pragma once
// Switches the C library's locale (every category) for a block and puts the
// old one back, as the application object's setlocale(LC_ALL, "") would set a
// listener's. A locale the machine has not installed is made once per test
// program with localedef into a temporary folder and found through LOCPATH,
// so a test of a locale with a decimal comma runs wherever glibc's locale
// sources are (Debian: the locales package, which bootstrap.sh installs).
#include "tests/common/EnvGuard.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <map>
#include <string>

class TLocaleGuard {
  public:
    // name: "C", "ru_RU.UTF-8" (a language, a territory and a charmap).
    explicit TLocaleGuard(const std::string& name) : Old_(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, name.c_str()))
            return;
        const QString folder = MadeLocales(name, Failure_);
        if (folder.isEmpty())
            return;
        const TEnvGuard path("LOCPATH", folder.toLocal8Bit());
        if (!std::setlocale(LC_ALL, name.c_str()))
            Failure_ =
                "setlocale refused " + name + " made by localedef in " + folder.toStdString();
    }
    ~TLocaleGuard() { std::setlocale(LC_ALL, Old_.c_str()); }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;

    // Empty once the locale is set; else why it could not be.
    const std::string& Failure() const { return Failure_; }

  private:
    // The folder holding `name` made by localedef, made once per program; empty
    // with a reason when it cannot be made.
    static QString MadeLocales(const std::string& name, std::string& failure) {
        static QTemporaryDir made;
        static std::map<std::string, std::string> failures;
        const QString target = made.path() + QLatin1Char('/') + QString::fromStdString(name);
        if (QFileInfo::exists(target + QStringLiteral("/LC_NUMERIC")))
            return made.path();
        if (const auto known = failures.find(name); known != failures.end()) {
            failure = known->second;
            return {};
        }
        const size_t dot = name.find('.');
        if (dot == std::string::npos) {
            failure = failures[name] = name + " names no charmap";
            return {};
        }
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::MergedChannels);
        // -c: glibc's sources give warnings a usable locale does not care about.
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-c"), QStringLiteral("-i"),
                         QString::fromStdString(name.substr(0, dot)), QStringLiteral("-f"),
                         QString::fromStdString(name.substr(dot + 1)), target});
        localedef.waitForFinished(120000);
        if (!QFileInfo::exists(target + QStringLiteral("/LC_NUMERIC"))) {
            failure = failures[name] = name +
                                       " is not installed and localedef could not make it: " +
                                       localedef.errorString().toStdString() + " " +
                                       localedef.readAll().trimmed().toStdString();
            return {};
        }
        return made.path();
    }

    std::string Old_;
    std::string Failure_;
};
