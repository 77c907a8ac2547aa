#include "platform/Registry.h"

#include "platform/Drives.h"
#include "platform/FileChecks.h"
#include "platform/Text1251.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

std::string ReadUpdateUrlValue() {
    const QString file = SettingsDir() + QStringLiteral("/mp3.conf");
    // QSettings would wait for ever on a pipe of that name.
    if (!IsRegularHostFile(file))
        return {};
    const QSettings store(file, QSettings::IniFormat);
    const QVariant value = store.value(QStringLiteral("Player/UpDateURL"));
    // An unquoted value with commas comes back as a list; it is still one text.
    if (value.typeId() == QMetaType::QStringList)
        return FromUnicode(value.toStringList().join(QStringLiteral(", ")));
    return FromUnicode(value.toString());
}
