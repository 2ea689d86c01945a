#include "platform/settings/options.h"

#include "platform/crypto/passwordcrypt.h"
#include "platform/settings/inifile.h"
#include "platform/settings/settingserror.h"
#include "platform/settings/specialfolders.h"

#include <QDir>
#include <QFileInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace orvik {

namespace {

const QString sAnmeldung = QStringLiteral("Anmeldung");
const QString sServer = QStringLiteral("Server");
const QString sReport = QStringLiteral("Report");
const QString sSchule = QStringLiteral("Schule");
const QString sInstall = QStringLiteral("Install");
const QString sUpdater = QStringLiteral("Updater");
const QString sAnwendung = QStringLiteral("Anwendung");
const QString sDatenschutz = QStringLiteral("Datenschutz");
const QString sAnzeige = QStringLiteral("Anzeige");
const QString sEingabehilfe = QStringLiteral("Eingabehilfe");
const QString sFensterstatus = QStringLiteral("Fensterstatus");
const QString sFilter = QStringLiteral("Filter");
const QString sStatistik = QStringLiteral("Statistik");
const QString sBenutzer = QStringLiteral("Benutzer");

QString appDataError(const QString& cause)
{
    return QStringLiteral("Der Pfad zu den Anwendungsdaten konnte nicht bestimmt werden. ") + cause;
}

QStringList resolveAll(const QString& name)
{
    QStringList ips;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (name.isEmpty() || getaddrinfo(name.toLocal8Bit().constData(), nullptr, &hints, &list) != 0)
        return ips;
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text))
            ips.append(QString::fromLatin1(text));
    }
    freeaddrinfo(list);
    ips.removeDuplicates();
    return ips;
}

bool isKolvisKind(TZeqProgram p)
{
    return p == npKolvis || p == npKolvisTool;
}

} // namespace

QString KolViSModulName(TKolViSModul modul)
{
    switch (modul) {
    case dmHauptprogramm:
        return QStringLiteral("Hauptprogramm");
    case dmKurswahlenImport:
        return QStringLiteral("KurswahlenImport");
    case dmCSVImport:
        return QStringLiteral("CSVImport");
    case dmKolViSTool:
        return QStringLiteral("Tool");
    }
    return {};
}

TOptions::TOptions(TZeqProgram program) : fProgram(program)
{
    fZeqInstallerExe = TSpecialFolders::Path(TSpecialFolders::sfDownloads) + QStringLiteral("ZeqInstaller.exe");
}

QString TOptions::GetAppName() const
{
    switch (fProgram) {
    case npKolvis:
    case npKolvisTool:
        return QStringLiteral("KolViS");
    case npQorvel:
        return QStringLiteral("KolViSZeugnis");
    case npSevrano:
        return QStringLiteral("Sevrano");
    case npZeq:
        break;
    }
    return {};
}

QString TOptions::SpecialDirectory(int folder)
{
    if (folder < 0 || folder >= TSpecialFolders::FolderCount)
        return {};
    return TSpecialFolders::Path(static_cast<TSpecialFolders::Folder>(folder));
}

QString TOptions::GetGlobalConfigPath() const
{
    const QString base = TSpecialFolders::Path(TSpecialFolders::sfCommonAppData);
    if (base.isEmpty())
        throw ESettingsError(appDataError(QStringLiteral("Der gemeinsame Anwendungsdatenordner ist unbekannt.")));
    if (fProgram == npQorvel)
        return base + QStringLiteral("KolViS/Zeugnis/");
    const QString app = GetAppName();
    return app.isEmpty() ? base : base + app + u'/';
}

QString TOptions::GetLocalConfigPath() const
{
    const QString base = TSpecialFolders::Path(TSpecialFolders::sfAppData);
    if (base.isEmpty())
        throw ESettingsError(appDataError(QStringLiteral("Der Anwendungsdatenordner des Benutzers ist unbekannt.")));
    if (fProgram == npQorvel)
        return base + QStringLiteral("KolViS/Zeugnis/");
    const QString app = GetAppName();
    return app.isEmpty() ? base : base + app + u'/';
}

void TOptions::determineFiles(const QString& iniFileName)
{
    const QString given = iniFileName.isEmpty() ? QString() : ResolveFileName(iniFileName);
    if (!given.isEmpty() && QFileInfo(given).isFile()) {
        fGlobalFile = fLocalFile = given;
    } else {
        fGlobalFile = ResolveFileName(GetGlobalConfigPath() + GetAppName() + QStringLiteral(".ini"));
        fLocalFile = ResolveFileName(GetLocalConfigPath() + GetAppName() + QStringLiteral(".ini"));
    }
    for (const QString& arg : TSpecialFolders::Arguments()) {
        if (!arg.startsWith(QStringLiteral("/config="), Qt::CaseInsensitive))
            continue;
        QString file = arg.mid(8);
        if (file.size() >= 2 && file.startsWith(u'"') && file.endsWith(u'"'))
            file = file.mid(1, file.size() - 2);
        fGlobalFile = fLocalFile = file;
        fConfigParameter = true;
    }
    if (fConfigParameter && !QFileInfo::exists(fLocalFile))
        throw ESettingsError(QStringLiteral("Die Konfigurationsdatei \"%1\" konnte nicht gefunden werden.").arg(fLocalFile));
}

void TOptions::createFolders() const
{
    const QString local = GetLocalConfigPath();
    if (!QDir().mkpath(local))
        throw ESettingsError(QStringLiteral("Das lokale Anwendungsdatenverzeichnis \"%1\" konnte nicht erstellt werden").arg(local));
    const QString global = GetGlobalConfigPath();
    if (!QDir().mkpath(global))
        throw ESettingsError(QStringLiteral("Das gemeinsame Anwendungsdatenverzeichnis \"%1\" konnte nicht erstellt werden").arg(global));
}

void TOptions::Read()
{
    Read(QString());
}

void TOptions::Read(const QString& iniFileName)
{
    struct ClearFlags {
        TOptions& o;
        ~ClearFlags() { o.fChanged = o.fGlobalChanged = false; }
    } clear{*this};
    determineFiles(iniFileName);
    createFolders();
    readGlobal(TIniFile(fGlobalFile));
    const bool localExisted = QFileInfo(fLocalFile).isFile();
    readLocal(TIniFile(fLocalFile));
    if (fProgram == npQorvel && !localExisted)
        writeLocal(QString());
    readReportVersion();
}

void TOptions::readGlobal(const TIniFile& ini)
{
    gServerName = ini.ReadString(sAnmeldung, QStringLiteral("Datenbankrechner"), QString());
    gServerPort = ini.ReadInteger(sAnmeldung, QStringLiteral("Datenbankrechnerport"), 3306);
    gDatabaseName = ini.ReadString(sAnmeldung, QStringLiteral("Datenbankname"), QString());
    gUserName = ini.ReadString(sAnmeldung, QStringLiteral("Benutzername"), QString());
    gUserPassword = DecryptString(ini.ReadString(sAnmeldung, QStringLiteral("Kennwort"), QString()));
    fZeqGlobalDBExist = ini.ReadBool(sAnmeldung, QStringLiteral("ZeqGlobalDBExist"), false);

    gReportPath = ini.ReadString(sReport, QStringLiteral("Pfad"), QString());
    gCustomReportPath = ini.ReadString(sReport, QStringLiteral("EigeneBerichte"), QString());
    gDatabaseIsService = ini.ReadBool(sServer, QStringLiteral("Datenbankdienst"), true);
    gDatabasePath = ini.ReadString(sServer, QStringLiteral("Datenbankpfad"), QString());
    fReportPath = gReportPath;
    fCustomReportPath = gCustomReportPath;
    fDatabaseIsService = gDatabaseIsService;
    fDatabasePath = gDatabasePath;

    fSchulnummer = ini.ReadString(sSchule, QStringLiteral("Schulnummer"), QString());

    if (fProgram == npKolvis || fProgram == npKolvisTool || fProgram == npZeq) {
        fKolViSInstallArt = ini.ReadString(sInstall, QStringLiteral("Installart"), QStringLiteral("KolViSInstaller")) ==
                                    QStringLiteral("ZeqInstaller")
                                ? diaZeqInstaller
                                : diaKolViSInstaller;
        fZeqInstallerExe = ini.ReadString(sInstall, QStringLiteral("PfadZumZeqInstaller"), fZeqInstallerExe);
    }

    fWebUpdateLink = ini.ReadString(sUpdater, QStringLiteral("WebUpdateLink"), QString());
    fWebUpdateMitLogLink = ini.ReadString(sUpdater, QStringLiteral("WebUpdateMitLogLink"), QString());
    const QDate today = QDate::currentDate();
    fWebNextCheck = std::max(ini.ReadDate(sUpdater, QStringLiteral("NextCheck"), today), QDate(2014, 4, 1));
    fWebNextSilentCheck = std::max(ini.ReadDate(sUpdater, QStringLiteral("NextSilentCheck"), today), QDate(2018, 4, 1));

    fWebVersion = std::max(ini.ReadInteger(sAnwendung, QStringLiteral("Version"), 27), 27);
    fIBANAuto = ini.ReadBool(sAnwendung, QStringLiteral("IBANAuto"), false);
    fIBANBIC = ini.ReadBool(sAnwendung, QStringLiteral("IBANBIC"), false);

    fLogBereinigenMonate = std::clamp(ini.ReadInteger(sDatenschutz, QStringLiteral("LogBereinigenMonate"), 24), 0, 24);
    fLogMitsichern = ini.ReadBool(sDatenschutz, QStringLiteral("LogMitsichern"), false);

    fKolViSDBVersionMajor = 3;
    fKolViSDBVersionMinor = 0;
    if (!GetFileVersionNumbers(TSpecialFolders::ProgramFile(), fVersion))
        fVersion = {};
}

void TOptions::readLocal(const TIniFile& ini)
{
    fServerName = gServerName;
    fServerPort = gServerPort;
    fDatabaseName = gDatabaseName;
    fUserName = gUserName;
    fUserPassword = gUserPassword;
    fAutoLogon = true;

    const QString documents = TSpecialFolders::Path(TSpecialFolders::sfPersonal);
    fBackupPath = fSerienBriefPath = documents;
    fFotoExportDir = fSerienBriefPath;
    fStatistikExportDir = QDir::homePath() + QStringLiteral("/EXC") + GetSchulnummerForPfad() + u'/';
    if (isKolvisKind(fProgram)) {
        fReportPath = ini.ReadString(sReport, QStringLiteral("Pfad"), gReportPath);
        fCustomReportPath = ini.ReadString(sReport, QStringLiteral("EigeneBerichte"), gCustomReportPath);
        fDatabaseIsService = ini.ReadBool(sServer, QStringLiteral("Datenbankdienst"), gDatabaseIsService);
        fDatabasePath = ini.ReadString(sServer, QStringLiteral("Datenbankpfad"), gDatabasePath);
        fBackupPath = ini.ReadString(sServer, QStringLiteral("Backuppfad"), documents);
        fSerienBriefPath = ini.ReadString(sServer, QStringLiteral("SerienBriefPfad"), documents);
        fFotoExportDir = ini.ReadString(sServer, QStringLiteral("FotoExportPfad"), fSerienBriefPath);
        fSchuljahr = ini.ReadString(sAnzeige, QStringLiteral("Schuljahr"), QString());
        fSchulgliederung = ini.ReadString(sAnzeige, QStringLiteral("Schulgliederung"), QString());
        fAbgaengerAusblenden = ini.ReadBool(sAnzeige, QStringLiteral("AbgaengerAusblenden"), true);
        fNurLaufendesSchuljahr = ini.ReadBool(sAnzeige, QStringLiteral("NurLaufendesSchuljahr"), false);
        fBaumMitKuerzel = ini.ReadBool(sAnzeige, QStringLiteral("BaumMitLehrerKuerzel"), false);
        fLetzterWohnort = ini.ReadString(sEingabehilfe, QStringLiteral("LetzterWohnort"), QString());
        fLetzterGeburtsort = ini.ReadString(sEingabehilfe, QStringLiteral("LetzterGeburtsort"), QString());
        fMainFormState = ini.ReadString(sFensterstatus, QStringLiteral("Hauptfenster"), QString());
        fFilterName = ini.ReadString(sFilter, QStringLiteral("Name"), QString());
        fStatistikExportDir = ini.ReadString(sStatistik, QStringLiteral("StatistikExportDir"), fStatistikExportDir);
        fLastBackupFile = ini.ReadString(sBenutzer, QStringLiteral("LastBackupFile"), QString());
        fQuickBackup = ini.ReadBool(sBenutzer, QStringLiteral("QuickBackupFile"), false);
    }
    if (fProgram != npZeq) {
        fBenutzerName = ini.ReadString(sBenutzer, QStringLiteral("Name"), QString());
        fStoreBenutzerPassword = ini.ReadBool(sBenutzer, QStringLiteral("PasswortSpeichern"), false);
        fBenutzerPassword = fStoreBenutzerPassword
                                ? DecryptString(ini.ReadString(sBenutzer, QStringLiteral("Passwort"), QString()))
                                : QString();
        fBenutzerAutoLogon = ini.ReadBool(sBenutzer, QStringLiteral("AutoKolvisAnmelden"), false);
    }
}

void TOptions::readReportVersion()
{
    const QString file = ResolveFileName(QDir(fReportPath).filePath(QStringLiteral("Berichte.ini")));
    if (!fReportPath.isEmpty() && QFileInfo(file).isFile()) {
        fWebDatumBerichte = QFileInfo(file).lastModified();
        fWebVersionBerichte = TIniFile(file).ReadInteger(QStringLiteral("Berichte"), QStringLiteral("Version"), 0);
    } else {
        fWebVersionBerichte = 0;
    }
}

void TOptions::writeLocalAnmeldung(TIniFile& ini) const
{
    ini.WriteString(sAnmeldung, QStringLiteral("Benutzername"), fUserName);
    ini.WriteString(sAnmeldung, QStringLiteral("Datenbankrechner"), fServerName);
    ini.WriteInteger(sAnmeldung, QStringLiteral("Datenbankrechnerport"), fServerPort);
    ini.WriteString(sAnmeldung, QStringLiteral("Datenbankname"), fDatabaseName);
    ini.WriteBool(sAnmeldung, QStringLiteral("AutomatischesAnmelden"), true);
}

void TOptions::writeLocalServer(TIniFile& ini) const
{
    ini.WriteBool(sServer, QStringLiteral("Datenbankdienst"), fDatabaseIsService);
    ini.WriteString(sServer, QStringLiteral("Datenbankpfad"), fDatabasePath);
    ini.WriteString(sServer, QStringLiteral("Backuppfad"), fBackupPath);
    ini.WriteString(sServer, QStringLiteral("SerienBriefPfad"), fSerienBriefPath);
    ini.WriteString(sServer, QStringLiteral("FotoExportPfad"), fFotoExportDir);
}

void TOptions::writeLocalBenutzer(TIniFile& ini) const
{
    ini.WriteString(sBenutzer, QStringLiteral("Name"), fBenutzerName);
    ini.WriteBool(sBenutzer, QStringLiteral("PasswortSpeichern"), fStoreBenutzerPassword);
    ini.WriteString(sBenutzer, QStringLiteral("Passwort"),
                    fStoreBenutzerPassword ? EncryptString(fBenutzerPassword) : QString());
    ini.WriteBool(sBenutzer, QStringLiteral("AutoKolvisAnmelden"), fBenutzerAutoLogon);
}

void TOptions::writeLocal(const QString& iniFileName)
{
    const bool givenExists = !iniFileName.isEmpty() && QFileInfo(ResolveFileName(iniFileName)).isFile();
    switch (fProgram) {
    case npKolvis: {
        TIniFile ini(fLocalFile);
        writeLocalAnmeldung(ini);
        writeLocalServer(ini);
        ini.WriteString(sAnzeige, QStringLiteral("Schuljahr"), fSchuljahr);
        ini.WriteString(sAnzeige, QStringLiteral("Schulgliederung"), fSchulgliederung);
        ini.WriteBool(sAnzeige, QStringLiteral("AbgaengerAusblenden"), fAbgaengerAusblenden);
        ini.WriteBool(sAnzeige, QStringLiteral("NurLaufendesSchuljahr"), fNurLaufendesSchuljahr);
        ini.WriteBool(sAnzeige, QStringLiteral("BaumMitLehrerKuerzel"), fBaumMitKuerzel);
        ini.WriteString(sEingabehilfe, QStringLiteral("LetzterWohnort"), fLetzterWohnort);
        ini.WriteString(sEingabehilfe, QStringLiteral("LetzterGeburtsort"), fLetzterGeburtsort);
        ini.WriteString(sReport, QStringLiteral("Pfad"), fReportPath);
        ini.WriteString(sReport, QStringLiteral("EigeneBerichte"), fCustomReportPath);
        ini.WriteString(sStatistik, QStringLiteral("StatistikExportDir"), fStatistikExportDir);
        ini.WriteString(sFensterstatus, QStringLiteral("Hauptfenster"), fMainFormState);
        ini.WriteString(sFilter, QStringLiteral("Name"), fFilterName);
        writeLocalBenutzer(ini);
        ini.UpdateFile();
        fChanged = false;
        break;
    }
    case npQorvel: {
        if (givenExists) {
            TIniFile given(ResolveFileName(iniFileName));
            writeLocalAnmeldung(given);
            given.WriteString(sAnmeldung, QStringLiteral("Kennwort"), EncryptString(fUserPassword));
            given.UpdateFile();
        }
        TIniFile ini(fLocalFile);
        writeLocalAnmeldung(ini);
        writeLocalServer(ini);
        writeLocalBenutzer(ini);
        ini.UpdateFile();
        fChanged = false;
        break;
    }
    case npSevrano: {
        if (givenExists) {
            TIniFile given(ResolveFileName(iniFileName));
            given.WriteString(sAnmeldung, QStringLiteral("Benutzername"), fUserName);
            given.WriteString(sAnmeldung, QStringLiteral("Datenbankrechner"), fServerName);
            given.WriteInteger(sAnmeldung, QStringLiteral("Datenbankrechnerport"), fServerPort);
            given.WriteString(sAnmeldung, QStringLiteral("Datenbankname"), fDatabaseName);
            given.WriteString(sAnmeldung, QStringLiteral("Kennwort"), EncryptString(fUserPassword));
            given.UpdateFile();
        }
        TIniFile ini(fLocalFile);
        ini.WriteBool(sAnmeldung, QStringLiteral("AutomatischesAnmelden"), true);
        writeLocalBenutzer(ini);
        ini.UpdateFile();
        fChanged = false;
        break;
    }
    case npKolvisTool:
    case npZeq:
        break;
    }
}

void TOptions::writeGlobal()
{
    TIniFile ini(fGlobalFile);
    ini.WriteDate(sUpdater, QStringLiteral("NextCheck"), fWebNextCheck);
    ini.WriteDate(sUpdater, QStringLiteral("NextSilentCheck"), fWebNextSilentCheck);
    ini.WriteString(sAnmeldung, QStringLiteral("Benutzername"), gUserName);
    ini.WriteString(sAnmeldung, QStringLiteral("Datenbankrechner"), gServerName);
    ini.WriteInteger(sAnmeldung, QStringLiteral("Datenbankrechnerport"), gServerPort);
    ini.WriteString(sAnmeldung, QStringLiteral("Datenbankname"), gDatabaseName);
    ini.WriteString(sAnmeldung, QStringLiteral("Kennwort"), EncryptString(gUserPassword));
    ini.WriteInteger(sDatenschutz, QStringLiteral("LogBereinigenMonate"), fLogBereinigenMonate);
    ini.WriteBool(sDatenschutz, QStringLiteral("LogMitsichern"), fLogMitsichern);
    ini.UpdateFile();
}

void TOptions::Write(const QString& iniFileName)
{
    if (fLocalFile.isEmpty())
        determineFiles(iniFileName);
    writeLocal(iniFileName);

    const auto take = [this](auto& global, const auto& local) {
        if (global != local) {
            global = local;
            fGlobalChanged = true;
        }
    };
    take(gUserName, fUserName);
    take(gUserPassword, fUserPassword);
    take(gServerName, fServerName);
    take(gServerPort, fServerPort);
    take(gDatabaseName, fDatabaseName);

    if (fGlobalChanged) {
        createFolders();
        if (fProgram != npKolvisTool)
            writeGlobal();
        fGlobalChanged = false;
    }
}

void TOptions::WWrite()
{
    if (fGlobalFile.isEmpty())
        determineFiles(QString());
    createFolders();
    Write(fGlobalFile);
}

void TOptions::SetDatabaseName(const QString& v)
{
    if (v.isEmpty())
        return;
    fDatabaseName = v;
    fChanged = true;
}

void TOptions::SetSchuljahr(const QString& v)
{
    fSchuljahr = v;
    fSchulgliederung.clear();
    fNurLaufendesSchuljahr = false;
    fChanged = true;
}

void TOptions::SetSchulgliederung(const QString& v)
{
    fSchulgliederung = v;
    fNurLaufendesSchuljahr = false;
    fChanged = true;
}

void TOptions::SetNurLaufendesSchuljahr(bool v)
{
    fNurLaufendesSchuljahr = v;
    fSchuljahr.clear();
    fSchulgliederung.clear();
    fChanged = true;
}

void TOptions::SetBenutzerPassword(const QString& v)
{
    fBenutzerPassword = v;
    if (fStoreBenutzerPassword)
        fChanged = true;
}

void TOptions::SetWebNextCheck(const QDate& v)
{
    if (v != fWebNextCheck) {
        fWebNextCheck = v;
        fGlobalChanged = true;
    }
}

void TOptions::SetWebNextSilentCheck(const QDate& v)
{
    if (v != fWebNextSilentCheck) {
        fWebNextSilentCheck = v;
        fGlobalChanged = true;
    }
}

void TOptions::SetWebVersion(int v)
{
    if (v != fWebVersion) {
        fWebVersion = v;
        fGlobalChanged = true;
    }
}

void TOptions::SetLogBereinigenMonate(int v)
{
    v = std::clamp(v, 0, 24);
    if (v != fLogBereinigenMonate) {
        fLogBereinigenMonate = v;
        fGlobalChanged = true;
    }
}

void TOptions::SetLogMitsichern(bool v)
{
    if (v != fLogMitsichern) {
        fLogMitsichern = v;
        fGlobalChanged = true;
    }
}

QString TOptions::GetWebUpdateLink() const
{
    return fWebUpdateLink.endsWith(u'/') ? fWebUpdateLink : fWebUpdateLink + u'/';
}

QString TOptions::GetWebUpdateMitLogLink() const
{
    return fWebUpdateMitLogLink.endsWith(u'/') ? fWebUpdateMitLogLink : fWebUpdateMitLogLink + u'/';
}

void TOptions::LeseVersionen()
{
    createFolders();
    const TIniFile ini(fGlobalFile.isEmpty() ? GetGlobalConfigPath() + GetAppName() + QStringLiteral(".ini") : fGlobalFile);
    fWebVersion = std::max(ini.ReadInteger(sAnwendung, QStringLiteral("Version"), 27), 27);
    readReportVersion();
}

bool TOptions::PruefeBerichteIni()
{
    const QDateTime before = fWebDatumBerichte;
    readReportVersion();
    const QString file = ResolveFileName(QDir(fReportPath).filePath(QStringLiteral("Berichte.ini")));
    return !fReportPath.isEmpty() && QFileInfo(file).isFile() &&
           (!before.isValid() || QFileInfo(file).lastModified() > before);
}

void TOptions::AktualisiereDBVersion(int major, int minor)
{
    fKolViSDBVersionMajor = major;
    fKolViSDBVersionMinor = minor;
}

QString TOptions::GetKolViSDBVersionAsString() const
{
    return QStringLiteral("%1.%2").arg(fKolViSDBVersionMajor).arg(fKolViSDBVersionMinor);
}

QString TOptions::ConnectionString() const
{
    return QStringLiteral("%1:%2:%3:%4:%5:%6:%7:%8:%9:%10")
        .arg(fServerName)
        .arg(fServerPort)
        .arg(fDatabaseName)
        .arg(fKolViSDBVersionMajor)
        .arg(fKolViSDBVersionMinor)
        .arg(fVersion[0])
        .arg(fVersion[1])
        .arg(fVersion[2])
        .arg(QFileInfo(TSpecialFolders::ProgramFile()).fileName(), KolViSModulName(fKolViSModul));
}

QString TOptions::GetIp(const QString& computerName)
{
    const QStringList ips = resolveAll(computerName);
    return ips.isEmpty() ? QStringLiteral("0") : ips.first();
}

int TOptions::GetMyIPs(QStringList& list)
{
    char host[256] = {};
    list.clear();
    if (gethostname(host, sizeof host - 1) == 0)
        list = resolveAll(QString::fromLocal8Bit(host));
    return static_cast<int>(list.size());
}

bool TOptions::IsServer() const
{
    if (fServerName == QStringLiteral("localhost"))
        return true;
    const QString ip = GetIp(fServerName);
    if (ip == QStringLiteral("0"))
        return false;
    QStringList mine;
    GetMyIPs(mine);
    return mine.contains(ip);
}

bool TOptions::IsOnline()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool online = false;
    for (ifaddrs* a = list; a && !online; a = a->ifa_next)
        online = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6) &&
                 (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return online;
}

bool TOptions::Testschulnummer() const
{
    return fSchulnummer == QString::fromLatin1(TestSchulnummerWert);
}

QString TOptions::GetSchulnummerForPfad() const
{
    return fSchulnummer.rightJustified(5, u'0');
}

bool TOptions::GetGreen()
{
    for (const QString& arg : TSpecialFolders::Arguments())
        if (arg.compare(QStringLiteral("/green"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TOptions::DebugParam()
{
    for (const QString& arg : TSpecialFolders::Arguments())
        if (arg.startsWith(QStringLiteral("/debug"), Qt::CaseInsensitive))
            return true;
    return false;
}

QString TOptions::GetKolvisToolParamsToSend() const
{
    QString params;
    if (fConfigParameter)
        for (const QString& arg : TSpecialFolders::Arguments())
            params += u' ' + arg;
    return params;
}

QString TOptions::VerknuepfungErstellen() const
{
    const QString link = TSpecialFolders::Path(TSpecialFolders::sfDesktop) + QStringLiteral("KolViS%1.desktop").arg(fSchulnummer);
    const bool ok = CreateShellLink(TSpecialFolders::ProgramFile(), QStringLiteral("/config=\"%1\"").arg(fLocalFile), link,
                                    QStringLiteral("Verknüpfung zu KolViS (%1)").arg(fSchulnummer));
    return ok ? link : QString();
}

namespace {

std::unique_ptr<TOptions>& optionsObject()
{
    static std::unique_ptr<TOptions> o;
    return o;
}

std::unique_ptr<TOptions>& sevranoOptionsObject()
{
    static std::unique_ptr<TOptions> o;
    return o;
}

} // namespace

TOptions& GetOptions()
{
    auto& o = optionsObject();
    if (!o) {
        const QString program = QFileInfo(TSpecialFolders::ProgramFile()).fileName();
        const bool tool = program.compare(QStringLiteral("KolvisTool.exe"), Qt::CaseInsensitive) == 0 ||
                          program.compare(QStringLiteral("KolvisTool"), Qt::CaseInsensitive) == 0;
        auto created = std::make_unique<TOptions>(tool ? npKolvisTool : npKolvis);
        created->Read();
        o = std::move(created);
    }
    return *o;
}

TOptions& GetSevranoOptions()
{
    auto& o = sevranoOptionsObject();
    if (!o)
        o = std::make_unique<TOptions>(npSevrano);
    return *o;
}

void WriteChangedOptions()
{
    for (auto* o : {&optionsObject(), &sevranoOptionsObject()})
        if (*o && (*o)->Changed())
            (*o)->WWrite();
}

void FreeOptions()
{
    optionsObject().reset();
    sevranoOptionsObject().reset();
}

} // namespace orvik
