/*
 * Finds out which installation the program runs in and which database account it uses, and derives
 * database, table, folder and file names from that. GetSevranoInfoData() creates the single object
 * and runs init(), which fills it from the maker-wide ini or from sevrano.ini. What is still
 * empty, such as the year group, is fetched from the user registry on request. The loaded
 * maker-wide ini lives beside the object, shared by init(), SetSchulNummer() and GetZeqIni(),
 * until FreeSevranoInfoData() drops both.
 */
#include "platform/settings/sevranoinfodata.h"

#include "platform/crypto/cryptokeys.h"
#include "platform/settings/cryptokeysettings.h"
#include "platform/settings/inifile.h"
#include "platform/settings/options.h"
#include "platform/settings/specialfolders.h"
#include "platform/settings/userregistry.h"
#include "platform/settings/zeqini.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace orvik {

namespace {

std::unique_ptr<TZeqIni>& zeqIni()
{
    static std::unique_ptr<TZeqIni> ini;
    return ini;
}

std::unique_ptr<tSevranoInfoData>& instance()
{
    static std::unique_ptr<tSevranoInfoData> data;
    return data;
}

tSevranoInfoData::WarningHandler& warningHandler()
{
    static tSevranoInfoData::WarningHandler handler;
    return handler;
}

void warn(const QString& text)
{
    // An empty std::function tests as false, and calling it would throw, so without a handler the
    // text goes to the log.
    if (warningHandler())
        warningHandler()(text);
    else
        qWarning().noquote() << text;
}

QString withDelimiter(const QString& path)
{
    // Empty stays empty, otherwise a missing folder would turn into "/", the root.
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

} // namespace

void tSevranoInfoData::init(bool forceSevranoIni)
{
    // Cleared first so that a second init() cannot mix values from both sources: the sevrano.ini
    // path sets no MySQL root name or password. The year group and the BDE folder survive.
    fIsZeqGlobalInstallation = false;
    fSchulNummer.clear();
    fMySQLRootUsername.clear();
    fMySQLRootPassword.clear();
    fMySQLSevranoRootUsername.clear();
    fMySQLSevranoRootPassword.clear();
    fMySQLServer.clear();
    fMySQLPort = 0;

    // When forced, the && stops before the load, so an ini loaded earlier stays in zeqIni()
    // unchanged.
    if (!forceSevranoIni && TZeqIni::IniExistAndLoad(zeqIni())) {
        const TZeqIni& ini = *zeqIni();
        setCryptoKeys(ini.Keys());
        fSchulNummer = ini.LokalSchulnummer();
        fMySQLRootUsername = ini.MyRootName();
        fMySQLRootPassword = ini.MyRootPasswort();
        fMySQLServer = ini.LANIP();
        fMySQLPort = ini.LANPort();
        fMySQLSevranoRootUsername = getMySQLSubRootUsername(dbRootUserSevrano);
        fMySQLSevranoRootPassword = getMySQLSubRootPassword(dbRootUserSevrano);
        fIsZeqGlobalInstallation = true;
        return;
    }
    const QString iniFile = getSevranoMainIniFile();
    setCryptoKeys(ReadCryptoKeys(TIniFile(ResolveFileName(iniFile))));
    TOptions& options = GetSevranoOptionsData();
    // The shared options object may still be unread, and the lines below would then copy mere
    // defaults.
    options.Read(iniFile);
    fSchulNummer = options.Schulnummer();
    fMySQLSevranoRootUsername = options.UserName();
    fMySQLSevranoRootPassword = options.UserPassword();
    fMySQLServer = options.ServerName();
    fMySQLPort = options.ServerPort();
}

QString tSevranoInfoData::GetSchulNummer()
{
    if (fSchulNummer.isEmpty())
        fSchulNummer = TUserRegistry::Read(QString(), QStringLiteral("Schulnummer")).toString();
    return fSchulNummer;
}

void tSevranoInfoData::SetSchulNummer(const QString& v)
{
    // The pointer alone is no proof: after a forced init() an older ini may still be loaded while
    // the flag is false. If saving throws, member and registry keep the old number.
    if (fIsZeqGlobalInstallation && zeqIni()) {
        zeqIni()->SetLokalSchulnummer(v);
        zeqIni()->Speichern();
    }
    fSchulNummer = v;
    TUserRegistry::Write(QString(), QStringLiteral("Schulnummer"), v);
}

int tSevranoInfoData::GetAktuellerJahrgangNr()
{
    // 0 stands for not known. A missing registry entry also gives 0, so the registry is asked
    // again on the next call.
    if (fAktuellerJahrgangNr == 0)
        fAktuellerJahrgangNr = TUserRegistry::Read(QStringLiteral("Letzte Einstellungen"), QStringLiteral("letzter_jahrgang")).toInt();
    return fAktuellerJahrgangNr;
}

QString tSevranoInfoData::getJahrgangDBPrefix()
{
    return getDBPrefix(dbRootUserSevrano) + QStringLiteral("_jg");
}

QString tSevranoInfoData::getMySQLDBNameFromJahrgangID(int n)
{
    // With the prefix "x" and n = 7 this gives "x_jg7", and the course prefix for that year group
    // is "x_jg7_kw_".
    return getJahrgangDBPrefix() + QString::number(n);
}

QString tSevranoInfoData::getAktuellerJahrgangAlsMySQLDBName()
{
    return getMySQLDBNameFromJahrgangID(GetAktuellerJahrgangNr());
}

QString tSevranoInfoData::getKursWahlenDBPrefix()
{
    return getAktuellerJahrgangAlsMySQLDBName() + QStringLiteral("_") + QStringLiteral("kw_");
}

QString tSevranoInfoData::GetAblageMySQLTabellenName()
{
    return getDBPrefix(dbRootUserSevrano) + QStringLiteral("_ablage");
}

QString tSevranoInfoData::GetBaseMySQLTabellenName()
{
    return getDBPrefix(dbRootUserSevrano) + QStringLiteral("_basedata");
}

int tSevranoInfoData::GetInstallationsArt()
{
    const QVariant v = TUserRegistry::Read(QString(), QStringLiteral("InstallationsArt"));
    bool ok = false;
    const int kind = v.toInt(&ok);
    // A missing or non-numeric entry counts as iaGlobal.
    return v.isValid() && ok ? kind : iaGlobal;
}

void tSevranoInfoData::SetInstallationsArt(int kind)
{
    TUserRegistry::Write(QString(), QStringLiteral("InstallationsArt"), kind);
}

QString tSevranoInfoData::getApplicationDir()
{
    // Only iaBenutzer leads to the user's folder; an unlisted number such as 5 takes the common
    // one.
    const auto folder = GetInstallationsArt() != iaBenutzer ? TSpecialFolders::sfCommonAppData : TSpecialFolders::sfAppData;
    return TSpecialFolders::Path(folder) + QStringLiteral("Sevrano/");
}

QString tSevranoInfoData::getSevranoMainIniFile()
{
    return getApplicationDir() + QStringLiteral("sevrano.ini");
}

TOptions& tSevranoInfoData::GetSevranoOptionsData()
{
    return GetSevranoOptions();
}

bool tSevranoInfoData::saveSevranoAccessData(const QString& userName, const QString& password)
{
    TOptions& options = GetSevranoOptionsData();
    options.SetUserName(userName);
    options.SetUserPassword(password);
    // Kept in step with the options, so the getters give the new account without another init().
    // The result true means only that Write did not throw.
    fMySQLSevranoRootUsername = userName;
    fMySQLSevranoRootPassword = password;
    options.Write(getSevranoMainIniFile());
    return true;
}

bool tSevranoInfoData::saveRootAccessData(const QString& server, int port)
{
    TOptions& options = GetSevranoOptionsData();
    options.SetServerName(server);
    options.SetServerPort(port);
    fMySQLServer = server;
    fMySQLPort = port;
    options.Write(getSevranoMainIniFile());
    return true;
}

QString tSevranoInfoData::pplanFolder()
{
    const QString folder = withDelimiter(DatenVerzeichnis) + QStringLiteral("Export/PPlan/jg") +
                           QString::number(GetAktuellerJahrgangNr()) + u'/';
    // mkpath also succeeds for an existing folder. A failure only warns, and the path is returned
    // all the same. "/d" and year group 7 give "/d/Export/PPlan/jg7/".
    if (!QDir().mkpath(folder))
        warn(QStringLiteral("Verzeichnis konnte nicht erstellt werden: ") + folder);
    return folder;
}

QString tSevranoInfoData::PPlanAllgFilename(bool zusatzplan, int n)
{
    const QString db = n <= 0 ? getAktuellerJahrgangAlsMySQLDBName() : getMySQLDBNameFromJahrgangID(n);
    return pplanFolder() + (zusatzplan ? QStringLiteral("ZusatzplanAllg_") : QStringLiteral("P4PlanAllg_")) + db;
}

QString tSevranoInfoData::PPlanJahrgFilename(bool zusatzplan, int n)
{
    const QString db = n <= 0 ? getAktuellerJahrgangAlsMySQLDBName() : getMySQLDBNameFromJahrgangID(n);
    return pplanFolder() + (zusatzplan ? QStringLiteral("ZusatzplanJahrg_") : QStringLiteral("P4PlanJahrg_")) + db;
}

QString tSevranoInfoData::GetBDEDataDir()
{
    if (fBDEDataDir.isEmpty())
        fBDEDataDir = withDelimiter(TUserRegistry::Read(QStringLiteral("Allgemein"), QStringLiteral("DatenVerzeichnis")).toString());
    return fBDEDataDir;
}

void tSevranoInfoData::SetBDEDataDir(const QString& dir)
{
    // Held in memory only. Setting an empty folder makes the next GetBDEDataDir() read the
    // registry again.
    fBDEDataDir = withDelimiter(dir);
}

QString tSevranoInfoData::GetBDEAblageDir()
{
    const QString data = GetBDEDataDir();
    fBDEAblageDir = data.isEmpty() ? QString() : data + QStringLiteral("Ablage/");
    return fBDEAblageDir;
}

int tSevranoInfoData::getBDEDatabases(const QString& folder, QStringList& list)
{
    list.clear();
    const QDir dir(folder);
    // The test for empty is needed because QDir takes an empty path as the current directory.
    if (folder.isEmpty() || !dir.exists())
        return 0;
    // Only the start of the name counts, in either case: "jg7" and "JG_alt" are listed, "ajg7" is
    // not.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (name.startsWith(QStringLiteral("jg"), Qt::CaseInsensitive))
            list.append(name);
    return static_cast<int>(list.size());
}

void tSevranoInfoData::SetWarningHandler(WarningHandler handler)
{
    warningHandler() = std::move(handler);
}

tSevranoInfoData& GetSevranoInfoData()
{
    auto& data = instance();
    if (!data) {
        // Stored only after init() has succeeded, so an exception leaves no half-filled instance
        // and the next call tries again. init() must not call this function, as it would recurse.
        auto created = std::make_unique<tSevranoInfoData>();
        created->init();
        data = std::move(created);
    }
    return *data;
}

TZeqIni* GetZeqIni()
{
    return zeqIni().get();
}

void FreeSevranoInfoData()
{
    // References and pointers handed out earlier become invalid. The options object is not freed
    // here.
    instance().reset();
    zeqIni().reset();
}

} // namespace orvik
