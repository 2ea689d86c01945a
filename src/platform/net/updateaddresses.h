#pragma once

#include <QString>

namespace orvik {

// Where the update check and the download ask: the maker's web servers.
// Settings of the installation, section [Update] of the program ini
// ("sevrano.ini"); a missing key keeps its default.
//   VersionURL          the plain-text file with the newest version
//   DownloadServer      base address of "/downloadlogger/index.php?"
//   VersionshinweiseURL the release notes (RTF)
//   PruefsummeURL       the SHA-256 of the setup program, one line in the
//                       format of sha256sum: "<64 hex digits>  SevranoSetup.exe"
//   TimeoutSekunden     longest wait without data, per request
// No server is preset: until an installation names one, the update check
// asks nobody and finds no newer version.
struct TUpdateAddresses {
    QString VersionURL;
    QString DownloadServer;
    QString VersionshinweiseURL;
    QString PruefsummeURL;
    int TimeoutSekunden = 15;

    int timeoutMs() const { return TimeoutSekunden * 1000; }

    // The defaults overlaid with the [Update] keys of the ini file.
    static TUpdateAddresses FromIni(const QString& iniFile);
    // From the program ini of the installation.
    static TUpdateAddresses FromInstallation();
};

} // namespace orvik
