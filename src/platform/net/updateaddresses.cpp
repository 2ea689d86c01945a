/*
 * Builds a TUpdateAddresses by laying the [Update] section of an ini file over the defaults;
 * FromInstallation only picks the program ini and takes the same path.
 */
#include "platform/net/updateaddresses.h"

#include "platform/settings/inifile.h"
#include "platform/settings/sevranoinfodata.h"

#include <QFileInfo>

namespace orvik {

TUpdateAddresses TUpdateAddresses::FromIni(const QString& iniFile)
{
    TUpdateAddresses a;
    if (!QFileInfo::exists(iniFile))
        return a;
    const TIniFile ini(iniFile);
    const QString s = QStringLiteral("Update");
    // Each read passes the field's present value as its default, which is how a missing key leaves
    // it unchanged.
    a.VersionURL = ini.ReadString(s, QStringLiteral("VersionURL"), a.VersionURL);
    a.DownloadServer = ini.ReadString(s, QStringLiteral("DownloadServer"), a.DownloadServer);
    a.VersionshinweiseURL = ini.ReadString(s, QStringLiteral("VersionshinweiseURL"), a.VersionshinweiseURL);
    a.PruefsummeURL = ini.ReadString(s, QStringLiteral("PruefsummeURL"), a.PruefsummeURL);
    // Zero or a negative number becomes 1 second.
    a.TimeoutSekunden = qMax(1, ini.ReadInteger(s, QStringLiteral("TimeoutSekunden"), a.TimeoutSekunden));
    return a;
}

TUpdateAddresses TUpdateAddresses::FromInstallation()
{
    return FromIni(tSevranoInfoData::getSevranoMainIniFile());
}

} // namespace orvik
