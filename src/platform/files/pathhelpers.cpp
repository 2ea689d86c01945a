/*
 * Joins paths with "/" by string work alone, without touching the disk; PfadZusammensetzen builds
 * on PfadAnhaengen and adds the drive rule.
 */
#include "platform/files/pathhelpers.h"

namespace orvik {

QString PfadAnhaengen(const QString& directory, const QString& name)
{
    if (name.isEmpty())
        return directory;
    if (directory.isEmpty())
        return name;
    QString tail = name;
    // Strips every leading slash, so "/daten/" and "//x" give "/daten/x".
    while (tail.startsWith(u'/'))
        tail.remove(0, 1);
    return directory.endsWith(u'/') ? directory + tail : directory + u'/' + tail;
}

QString PfadZusammensetzen(const QString& directory, const QString& name)
{
    QString result = PfadAnhaengen(directory, name);
    if (result.size() == 2 && result.at(1) == u':')
        result += u'/';
    return result;
}

QString IncludeTrailingDelimiter(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace orvik
