/*
 * Compares dotted version texts, supplies the running program's version from the Qt application
 * version and writes desktop launchers. The version getters build on one another: the text for the
 * executable is the text for the program file's path, which formats four parsed numbers. Failures
 * come back as false or an empty string.
 */
#include "platform/settings/versionstrings.h"

#include "platform/settings/specialfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace orvik {

namespace {

// The joined, padded digits without leading zeros; "" (zero) for a text
// with anything but digits and dots.
QString versionDigits(const QString& text)
{
    // "1.10" becomes "001010" and then "1010", "1.9" becomes "1009"; a part longer than 3 digits
    // is kept whole.
    QString digits;
    for (const QString& part : text.split(u'.'))
        digits += part.rightJustified(3, u'0');
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return {};
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

QString desktopQuote(const QString& s)
{
    QString q = s;
    // Backslashes go first, otherwise those added before quotes and dollar signs would be doubled.
    q.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'$', QStringLiteral("\\$"));
    return u'"' + q + u'"';
}

} // namespace

qint64 CompareVersionStrings(const QString& a, const QString& b)
{
    // compared by their digits, so numbers of any length neither overflow nor turn to 0
    const QString x = versionDigits(a);
    const QString y = versionDigits(b);
    // Without leading zeros the longer number is the larger one, and at equal length text order is
    // numeric order.
    if (x.size() != y.size())
        return x.size() > y.size() ? 1 : -1;
    const int c = x.compare(y);
    return (c > 0) - (c < 0);
}

bool GetFileVersionNumbers(const QString& file, TVersionWords& words)
{
    if (!QCoreApplication::instance() || file.isEmpty() ||
        QFileInfo(file).absoluteFilePath() != QFileInfo(TSpecialFolders::ProgramFile()).absoluteFilePath())
        return false;
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // On failure the words up to this one are already overwritten, so they count only when
        // true is returned.
        words[static_cast<std::size_t>(i)] = parts[i].toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

QString GetFileVersionAsString(const QString& file, bool full)
{
    TVersionWords w{};
    if (!QFileInfo::exists(file) || !GetFileVersionNumbers(file, w))
        return {};
    if (full)
        return QStringLiteral("%1.%2.%3.%4").arg(w[0]).arg(w[1]).arg(w[2]).arg(w[3]);
    return QStringLiteral("%1.%2").arg(w[0]).arg(w[1]);
}

QString GetExeVersionAsString(bool full)
{
    return GetFileVersionAsString(TSpecialFolders::ProgramFile(), full);
}

bool CreateShellLink(const QString& target, const QString& arguments, const QString& linkFile,
                     const QString& description)
{
    QString exec = desktopQuote(target);
    if (!arguments.isEmpty())
        exec += u' ' + arguments;
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%1\nExec=%2\nPath=%3\n")
                             .arg(description, exec, QFileInfo(target).absolutePath());
    // The text goes to a temporary file that replaces linkFile at commit, so a failed write leaves
    // an existing launcher as it was.
    QSaveFile f(linkFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        return false;
    QFile::setPermissions(linkFile, QFile::permissions(linkFile) | QFile::ExeOwner);
    return true;
}

} // namespace orvik
