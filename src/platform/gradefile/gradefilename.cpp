/*
 * Builds and checks the names of grade files and turns a password into key text. GradeFilePassword
 * settles the letter case while GradeFileKey takes its argument unchanged, so a caller that wants
 * case not to matter has to apply the first before the second.
 */
#include "platform/gradefile/gradefilename.h"

#include <QDir>

namespace orvik {

const char* const kGradeFileKeyPrefix = "{7D3A91C4-52E8-4B6F-A0D9-3C84E1F26B57}";

QString GradeFileName(const QString& abbreviation, GradeFileState state)
{
    QString suffix;
    switch (state) {
    case GradeFileState::New: suffix = QStringLiteral("_neu"); break;
    case GradeFileState::Edited: suffix = QStringLiteral("_bearbeitet"); break;
    case GradeFileState::ReadBack: suffix = QStringLiteral("_eingelesen"); break;
    }
    return QStringLiteral("MarkeloDB_") + abbreviation + suffix + QStringLiteral(".adb");
}

QString FindGradeFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // QDir::Files leaves folders out. The result carries the spelling found on disk, not the one
    // asked for, and the first match listed wins.
    for (const QString& e : dir.entryList(QDir::Files))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

bool IsGradeFileAbbreviation(const QString& abbreviation)
{
    return !abbreviation.isEmpty() && !abbreviation.contains(QLatin1Char('/')) && !abbreviation.contains(QLatin1Char('\\'))
           && abbreviation != QLatin1String(".") && abbreviation != QLatin1String("..");
}

QString GradeFilePassword(const QString& password)
{
    return password.toUpper();
}

QByteArray GradeFileKey(const QString& password)
{
    return QByteArray(kGradeFileKeyPrefix) + password.toUtf8();
}

} // namespace orvik
