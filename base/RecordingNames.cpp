/*
 * Looks up what follows the last dot among the known endings.
 */
#include "base/RecordingNames.h"

bool IsRecordingName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A slash after that dot puts it in a folder's name, as in "a.mp3/b".
    if (dot < 0 || name.indexOf(QLatin1Char('/'), dot) >= 0)
        return false;
    const QStringView ending = QStringView(name).mid(dot + 1);
    for (const char* known : kRecordingEndings)
        if (ending.compare(QLatin1StringView(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
