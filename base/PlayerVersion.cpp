/*
 * Gives the build's version unchanged, or splits it at the dots to restyle it.
 */
#include "base/PlayerVersion.h"

#include <QStringList>

QString PlayerVersion() {
    return QStringLiteral(PLAYER_VERSION);
}

QString SkinVersionText(const QString& version) {
    const QStringList parts = version.split(QLatin1Char('.'));
    QString text = QStringLiteral("v. ") + parts.value(0, QStringLiteral("0")) + QLatin1Char('.') +
                   parts.value(1, QStringLiteral("0")).rightJustified(2, QLatin1Char('0'));
    for (qsizetype i = 2; i < parts.size(); ++i)
        if (parts[i] != QLatin1String("0") || i + 1 < parts.size())
            text += QLatin1Char('.') + parts[i];
    return text;
}
