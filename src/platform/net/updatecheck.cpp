/*
 * Looks for the newest version in up to two requests and turns the result into a download address
 * or a decision. start() asks for the version file; versionAnswered either finishes with its
 * version or goes on to the download server, whose answer latestAnswered hands to finish. Both
 * requests share one THttpGet, and m_fallback tells its handler which of them was answered.
 */
#include "platform/net/updatecheck.h"

#include "platform/settings/versionstrings.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace orvik {

namespace {

// A null value writes the bare key, an empty one writes "key=". Values are encoded before joining,
// so "1&pv=99" becomes "1%26pv%3D99" and stays one item.
QUrl loggerAddress(const QString& server, const QList<QPair<QString, QString>>& items)
{
    QString base = server;
    while (base.endsWith(u'/'))
        base.chop(1);
    QUrl url(base + QStringLiteral("/downloadlogger/index.php"));
    QStringList parts;
    for (const auto& [key, value] : items)
        parts << (value.isNull() ? key : key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(parts.join(u'&'), QUrl::StrictMode);
    return url;
}

} // namespace

TUpdateCheck::TUpdateCheck(QObject* parent) : QObject(parent), m_get(new THttpGet(this))
{
    connect(m_get, &THttpGet::finished, this, [this](bool ok, int, const QByteArray& body, const QString&) {
        if (m_fallback)
            latestAnswered(ok, body);
        else
            versionAnswered(ok, body);
    });
}

QUrl TUpdateCheck::LatestVersionAddress(const QString& downloadServer, const QString& schoolNumber)
{
    // A null school number is replaced by an empty one to keep "sn="; the null in the last item is
    // meant to give the key alone.
    return loggerAddress(downloadServer, {{QStringLiteral("sn"), schoolNumber.isNull() ? QStringLiteral("") : schoolNumber},
                                          {QStringLiteral("pn"), QStringLiteral("sevrano")},
                                          {QStringLiteral("showlatestversion"), QString()}});
}

QUrl TUpdateCheck::DownloadAddress(const QString& downloadServer, const QString& schoolNumber, const QString& current,
                                   const QString& found)
{
    QList<QPair<QString, QString>> items{{QStringLiteral("sn"), schoolNumber.isNull() ? QStringLiteral("") : schoolNumber},
                                         {QStringLiteral("pn"), QStringLiteral("sevrano")},
                                         {QStringLiteral("pvcurrent"), current}};
    if (!found.isEmpty())
        items.append({QStringLiteral("pv"), found});
    return loggerAddress(downloadServer, items);
}

QString TUpdateCheck::ParseVersion(const QByteArray& body)
{
    // At most nine digits keep each number at 999999999 or below, within a 32-bit int.
    static const QRegularExpression version(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
    const QString first = QString::fromUtf8(body).section(u'\n', 0, 0).trimmed();
    return version.match(first).hasMatch() ? first : QString();
}

TUpdateDecision TUpdateCheck::Decide(const QString& found, const QString& current, bool manual, int counter,
                                     bool zeqGlobalInstallation)
{
    TUpdateDecision d;
    // An automatic check at counter 3 still offers and gives 4; at 4 it reports KeineUpdates and
    // starts again at 1. A manual check skips this limit.
    if (found.isEmpty() || CompareVersionStrings(found, current) <= 0 || (!manual && counter > 3)) {
        d.kind = TUpdateDecision::KeineUpdates;
        d.newCounter = 1;
    } else if (zeqGlobalInstallation) {
        d.kind = TUpdateDecision::ZeqInstaller;
        d.newCounter = counter;
    } else {
        d.kind = TUpdateDecision::Angebot;
        d.newCounter = counter + 1;
    }
    return d;
}

void TUpdateCheck::start(const TUpdateAddresses& addresses, const QString& currentVersion, const QString& schoolNumber)
{
    m_addresses = addresses;
    m_current = currentVersion;
    m_school = schoolNumber;
    m_running = true;
    // An earlier run may have left this true, which would send the version file's answer to
    // latestAnswered.
    m_fallback = false;
    const QUrl url(addresses.VersionURL);
    // A missing or malformed address counts as a failed request, so the download server still gets
    // its turn. If that is missing too, finished is emitted within this call; connect to it
    // beforehand.
    if (!url.isValid() || url.isEmpty()) {
        versionAnswered(false, {});
        return;
    }
    m_get->start(url, addresses.timeoutMs());
}

void TUpdateCheck::versionAnswered(bool ok, const QByteArray& body)
{
    const QString found = ok ? ParseVersion(body) : QString();
    if (!found.isEmpty()) {
        finish(found);
        return;
    }
    // Must be set before the second request starts, since the handler routes by it.
    m_fallback = true;
    if (m_addresses.DownloadServer.isEmpty()) {
        finish({});
        return;
    }
    m_get->start(LatestVersionAddress(m_addresses.DownloadServer, m_school), m_addresses.timeoutMs());
}

void TUpdateCheck::latestAnswered(bool ok, const QByteArray& body)
{
    finish(ok ? ParseVersion(body) : QString());
}

void TUpdateCheck::finish(const QString& found)
{
    // Cleared before the signal, so that a slot which calls start() again does not have its
    // running flag reset afterwards.
    m_running = false;
    emit finished(found, DownloadAddress(m_addresses.DownloadServer, m_school, m_current, found));
}

} // namespace orvik
