/*
 * Brings up and holds the program's shared state: six named database connections, the tables on
 * them, the folders and the export settings. GlobalDMCreate drives the start: it reads the
 * registry, finds a working database account, prepares the current year group's connection, opens
 * the two common databases and lists the year groups. The database tools work on the year-group
 * connection, so they have to disconnect before that connection gets another database.
 * GlobalDMDestroy writes the settings back, while the destructor closes the tables and removes the
 * connections.
 */
#include "data/globaldm.h"

#include "data/datensicherungdm.h"
#include "platform/log/logger.h"
#include "data/infodm.h"
#include "data/zeitpunkte.h"
#include "data/schuelerfilter.h"
#include "data/usersqlconnection.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"

#include "data/mysqldbtoolssevrano.h"
#include "data/registrystore.h"
#include "data/sevranodatabasenames.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/dbconnection.h"
#include "platform/db/dberror.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/settingserror.h"
#include "platform/settings/specialfolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace orvik {

namespace {

// Holds the pointer behind GlobalDM() and SetGlobalDM(). It is null until a module registers
// itself and does not own the module, whose destructor sets it back to null.
TGlobalDM*& globalRef()
{
    static TGlobalDM* dm = nullptr;
    return dm;
}

// Counts modules from 1, giving the suffixes "_gdm1", "_gdm2" and so on. Qt keeps connections in
// one process-wide list, where adding a name twice would replace the earlier connection.
int nextInstance()
{
    static int n = 0;
    return ++n;
}

const QString kLetzte = QStringLiteral("Letzte Einstellungen");
const QString kAllgemein = QStringLiteral("Allgemein");
const QString kExport = QStringLiteral("Export");
const QString kInfoText = QStringLiteral("JahrgangnInfoText");
const QString kZeitpunktGuid = QStringLiteral("Zeitpunkt_GUID");
const QString kInfoQuery = QStringLiteral("SELECT * FROM info WHERE KeyValue = :keyvalue;");

// Adds the closing slash only where it is missing: "C:/Sevrano" becomes "C:/Sevrano/". An empty
// path stays empty, because a lone "/" would point to the root folder.
QString withDelimiter(const QString& path)
{
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

// The root of the drive the program lives on.
QString programDriveRoot()
{
    const QString dir = QDir(TSpecialFolders::ProgramDir()).rootPath();
    return dir.isEmpty() ? QStringLiteral("/") : withDelimiter(dir);
}

// Reads the account afresh from the shared info data on each call, so a connection configured
// after the wizard or a reload gets the new values.
DbServer programAccount()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    DbServer s;
    s.host = info.GetMySQLServer();
    s.port = info.GetMySQLPort();
    s.user = info.GetMySQLSevranoRootUsername();
    s.password = info.GetMySQLSevranoRootPassword();
    return s;
}

// The info data module's view of the global data module.
class GlobalDMInfoContext : public InfoDMContext {
public:
    // Keeps a reference, so the module must outlive this object, which it owns through
    // m_infoContext. Nothing is cached: each call asks the module again.
    explicit GlobalDMInfoContext(TGlobalDM& dm)
        : m_dm(dm)
    {
    }
    QSqlDatabase connectionBaseDataDB() override { return m_dm.connectionBaseDataDB(); }
    QSqlDatabase connectionJahrgangDB() override { return m_dm.connectionJahrgangDB(); }
    QSqlDatabase connectionAblageDB() override { return m_dm.connectionAblageDB(); }
    int AktuellerJahrgangNr() override { return m_dm.AktJahrgang(); }
    bool existJahrgang(int jahrgang) override { return m_dm.existJahrgang(jahrgang); }
    bool connectJahrgangDB(QString* error) override { return m_dm.connectJahrgangDB(error); }
    Dataset* ZeitpunktVirtualTable() override { return &m_dm.ZeitpunktVirtualTable(); }
    void BelBeruecksichtigungWurdeGeandert() override
    {
        ApplicationComponents::instance().broadcast(msgBelBeruecksichtigungChanged);
    }

private:
    TGlobalDM& m_dm;
};

} // namespace

const char* const TGlobalDM::NoConnectionMessage =
    "Konnte keine Verbindung zur Datenbank aufbauen. MySQL Rootpasswort ist falsch oder der Server ist nicht "
    "erreichbar. Sevrano wird nun beendet.";
const char* const TGlobalDM::JahrgangFehltMessage =
    "Seine Datenbank ist auf dem Server nicht vorhanden, oder Sevrano hat keine Rechte darauf.";
// Ends with a line break because registryFehler appends the exception's own message.
const char* const TGlobalDM::RegistryErrorMessage =
    "Beim Zugriff auf die Windows-Registry ist ein Fehler aufgetreten.\r\nStarten Sie bitte Sevrano9 neu.\r\n";

TGlobalDM* GlobalDM()
{
    return globalRef();
}

void SetGlobalDM(TGlobalDM* dm)
{
    globalRef() = dm;
}

TGlobalDM::TGlobalDM(Hooks hooks, QObject* parent)
    : TGeneralDM(nullptr, parent)
    , m_hooks(std::move(hooks))
    , m_suffix(QStringLiteral("_gdm%1").arg(nextInstance()))
    , m_names(std::make_unique<TSevranoInfoDatabaseNames>(GetSevranoInfoData()))
    , m_jahrgangsInfoTable(new MemoryTable(this))
    , m_zeitpunktTable(new MemoryTable(this))
    , m_zeugnBemerkTable(new SqlDataset(this))
    , m_sFilterTable(new SqlDataset(this))
{
    // Registers the connections with empty server data, so that the accessors find them by name
    // from now on. Account and database name follow in connectDatabases; nothing is opened here.
    for (const char* role : {"connectionJahrgangDB", "connectionBaseDataDB", "connectionAblageDB",
                             "connectionKolvisDB", "connectionZeqDB", "conTemp"})
        DbConnection::add(connectionName(role), DbServer{});

    m_jahrgangsInfoTable->setObjectName(QStringLiteral("JahrgangsInfoTable"));
    m_jahrgangsInfoTable->addField(QStringLiteral("datenbankname"), QMetaType::QString, 64);
    m_jahrgangsInfoTable->addField(QStringLiteral("zeitpunkt_guid"), QMetaType::QString, 40);
    m_jahrgangsInfoTable->addField(QStringLiteral("zeitpunkt_text"), QMetaType::QString, 100);
    m_jahrgangsInfoTable->addField(QStringLiteral("jahr"), QMetaType::Int);
    m_jahrgangsInfoTable->addField(QStringLiteral("zeitpunkt_text_small"), QMetaType::QString, 50);
    m_jahrgangsInfoTable->addField(QStringLiteral("beschreibung"), QMetaType::QString);
    m_jahrgangsInfoTable->afterPost = [this](Dataset&) { JahrgangsInfoTableAfterPost(); };

    m_zeitpunktTable->setObjectName(QStringLiteral("ZeitpunktVirtualTable"));
    m_zeitpunktTable->addField(QStringLiteral("ID"), QMetaType::Int);
    m_zeitpunktTable->addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 100);
    m_zeitpunktTable->addField(QStringLiteral("BezeichnungKurz"), QMetaType::QString, 50);
    m_zeitpunktTable->addField(QStringLiteral("GUID"), QMetaType::QString, 40);
    m_zeitpunktTable->addIndex(QStringLiteral("ID"), QStringLiteral("ID"));
    m_zeitpunktTable->setIndexName(QStringLiteral("ID"));

    m_zeugnBemerkTable->setObjectName(QStringLiteral("ZeugnBemerkTable"));
    m_zeugnBemerkTable->addCalcField(QStringLiteral("Anzeige"));
    m_zeugnBemerkTable->onCalcFields = [this](Dataset&) { ZeugnBemerkTableCalcFields(); };
    m_sFilterTable->setObjectName(QStringLiteral("SFilterTable"));
    m_infoContext = std::make_unique<GlobalDMInfoContext>(*this);
    fillLookupTables();
    TZeitpunkte::fill(*m_zeitpunktTable);

    if (!GlobalDM())
        SetGlobalDM(this);
}

TGlobalDM::~TGlobalDM()
{
    // Clears the pointer only if it refers to this module, so that destroying a second instance
    // does not take the global one away.
    if (GlobalDM() == this)
        SetGlobalDM(nullptr);
    m_zeugnBemerkTable->close();
    m_sFilterTable->close();
    fSevranoDBTools.reset();
    for (const char* role : {"connectionJahrgangDB", "connectionBaseDataDB", "connectionAblageDB",
                             "connectionKolvisDB", "connectionZeqDB", "conTemp"}) {
        const QString name = connectionName(role);
        {
            // The inner block ends this handle's life before removeDatabase, because Qt warns when
            // a connection is removed while still in use. The false stops database() from opening
            // it first.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QString TGlobalDM::connectionName(const char* role) const
{
    return QString::fromLatin1(role) + m_suffix;
}

// The accessors pass false so that asking for a connection does not open it. The returned objects
// are handles to one shared connection, so closing one closes it for all.
QSqlDatabase TGlobalDM::connectionJahrgangDB() const { return QSqlDatabase::database(connectionName("connectionJahrgangDB"), false); }
QSqlDatabase TGlobalDM::connectionBaseDataDB() const { return QSqlDatabase::database(connectionName("connectionBaseDataDB"), false); }
QSqlDatabase TGlobalDM::connectionAblageDB() const { return QSqlDatabase::database(connectionName("connectionAblageDB"), false); }
QSqlDatabase TGlobalDM::connectionKolvisDB() const { return QSqlDatabase::database(connectionName("connectionKolvisDB"), false); }
QSqlDatabase TGlobalDM::connectionZeqDB() const { return QSqlDatabase::database(connectionName("connectionZeqDB"), false); }
QSqlDatabase TGlobalDM::conTemp() const { return QSqlDatabase::database(connectionName("conTemp"), false); }

void TGlobalDM::configureConnection(const char* role, const QString& database)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName(role), false);
    // A null name means keep the current database, which GlobalDMCreate relies on for the year
    // group; an empty but non-null string would clear it. Reading it before configure preserves it
    // whatever configure sets.
    const QString keep = database.isNull() ? db.databaseName() : database;
    DbConnection::configure(db, programAccount());
    db.setDatabaseName(keep);
}

// ---------------------------------------------------------------- creation

bool TGlobalDM::GlobalDMCreate()
{
    // Returns false only when no account works and the wizard is missing or gives false; an
    // EDBError from connectDatabases or the year-group list goes to the caller.
    FIsJahrgOffen = false;
    {
        QSqlDatabase j = connectionJahrgangDB();
        j.close();
        j.setDatabaseName(QString());
        j.setUserName(QString());
        j.setPassword(QString());
    }
    for (QSqlDatabase db : {connectionKolvisDB(), connectionAblageDB(), connectionBaseDataDB()})
        db.close();

    ReadRegistry();

    tSevranoInfoData& info = GetSevranoInfoData();
    // Three ways are tried in turn: root access if the installation is of this kind, then the
    // stored account, then the wizard. A failed root attempt still falls through to the stored
    // account.
    bool ready = info.IsZeqGlobalInstallation() && createWithRootAccount();
    if (!ready) {
        ready = storedAccountWorks();
        if (!ready) {
            const bool ok = m_hooks.setupWizard && m_hooks.setupWizard();
            if (!ok) {
                if (m_hooks.warning)
                    m_hooks.warning(QString::fromUtf8(NoConnectionMessage));
                return false;
            }
            // the root access the wizard was given stays for this run
            const QString rootUser = info.GetMySQLRootUsername();
            const QString rootPassword = info.GetMySQLRootPassword();
            info.init(tSevranoInfoData::cforceSevranoIni);
            if (info.GetMySQLRootPassword().isEmpty() && !rootPassword.isEmpty()) {
                info.SetMySQLRootUsername(rootUser);
                info.SetMySQLRootPassword(rootPassword);
            }
            // Tools built earlier still hold the account from before the wizard; the next
            // GetSevranoDBTools() call builds them anew.
            forgetSevranoDBTools();
        }
    }

    // step 5: the current year group's database, not connected yet
    tMySQLDBToolsSevrano& tools = GetSevranoDBTools();
    removeRestoreLeftovers(tools);
    const int current = info.GetAktuellerJahrgangNr();
    bool yearGroupExists = false;
    try {
        yearGroupExists = tools.existJahrgang(current);
    } catch (const EDBError&) {
        yearGroupExists = false;
    }
    // The tools share the year-group connection, and a new database name takes effect only at the
    // next open, so it is closed first.
    tools.disconnect();
    {
        QSqlDatabase j = connectionJahrgangDB();
        // Every MySQL server has information_schema, so the connection keeps a valid target even
        // without a year group. With current = 12 and its database present, the name comes from
        // getMySQLDBNameFromJahrgangID(12).
        j.setDatabaseName(yearGroupExists ? info.getMySQLDBNameFromJahrgangID(current)
                                          : QStringLiteral("information_schema"));
    }

    // Passes no name for the year group, so the one set just above survives. The list comes last
    // because it uses the tools and conTemp, which is configured here.
    connectDatabases();
    initJahrgangsInfoTable();
    return true;
}

// What a killed restore left (working folders, option files, staging
// databases, temporary accounts) goes at the start; a failure here stops
// nothing.
void TGlobalDM::removeRestoreLeftovers(tMySQLDBToolsSevrano& tools)
{
    const TLogger log(QStringLiteral("Main"));
    try {
        for (const QString& line : TDatensicherungDM::AltlastenEntfernen(tools, TDatensicherungDM::Namen::ausInstallation()))
            log.info(line);
    } catch (const std::exception& e) {
        log.warn(QStringLiteral("Aufräumen nach einer abgebrochenen Wiederherstellung fehlgeschlagen: %1")
                     .arg(QString::fromUtf8(e.what())));
    }
}

bool TGlobalDM::createWithRootAccount()
{
    // Sets up the program's account with root rights; on success the tools are logged in as that
    // account. Any false sends GlobalDMCreate on to the stored account.
    tSevranoInfoData& info = GetSevranoInfoData();
    tMySQLDBToolsSevrano& tools = GetSevranoDBTools();
    const QString server = info.GetMySQLServer();
    const int port = info.GetMySQLPort();
    const QString rootName = info.GetMySQLRootUsername();
    const QString rootPassword = info.GetMySQLRootPassword();
    if (!tools.checkConnection(rootName, rootPassword, port, server))
        return false;

    const QString account = info.GetMySQLSevranoRootUsername();
    const QString password = info.GetMySQLSevranoRootPassword();
    try {
        createUserSqlAccount(tools, rootName, rootPassword);
        // An existing account may carry another password than the stored one. The login is tried
        // first, and only if it fails does root set the stored password, followed by one more try.
        if (tools.existMySQLUser(rootName, rootPassword, account)) {
            info.saveRootAccessData(server, port);
            info.saveSevranoAccessData(account, password);
            if (!tools.switchUser(account, password)) {
                tools.changeMySQLUserPassword(rootName, rootPassword, password, account);
                if (!tools.switchUser(account, password))
                    return false;
            }
            return createBaseAndAblage(tools);
        }
        // the account's rights reach this school's databases only
        if (!tools.createMySQLUser(rootName, rootPassword, info.getDBPrefix(dbRootUserSevrano) + u'_', password,
                                   account))
            return false;
        info.saveRootAccessData(server, port);
        info.saveSevranoAccessData(account, password);
        if (!tools.switchUser(account, password))
            return false;
        return createBaseAndAblage(tools);
    } catch (const EDBError&) {
        // the server's text may quote a statement with a password: not logged
        qWarning().noquote() << "Einrichtung mit dem Root-Konto fehlgeschlagen";
        tools.switchUser(account, password);
        return false;
    }
}

void TGlobalDM::createUserSqlAccount(tMySQLDBToolsSevrano& tools, const QString& rootName,
                                     const QString& rootPassword)
{
    tSevranoInfoData& info = GetSevranoInfoData();
    try {
        // Built from the same prefix and program password that connectDatabases uses to derive the
        // logins, so a change to one place has to be made in both.
        UserSqlConnection::createAccount(tools, rootName, rootPassword, info.getDBPrefix(dbRootUserSevrano),
                                         info.getJahrgangDBPrefix(), info.GetMySQLSevranoRootPassword());
    } catch (const EDBError&) {
        // user SQL is refused later with its own message; the server's text may quote the password
        qWarning().noquote() << "Das Datenbankkonto für Abfragen konnte nicht angelegt werden";
    }
}

bool TGlobalDM::createBaseAndAblage(tMySQLDBToolsSevrano& tools)
{
    // Both calls run before the results are joined; writing them directly with && would skip the
    // second database when the first fails.
    const bool base = tools.createSevranoBaseDB();
    const bool ablage = tools.createSevranoAblageDB();
    return base && ablage;
}

bool TGlobalDM::storedAccountWorks()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    // Reloads the stored data and drops the tools, as these may still hold the login of a failed
    // root attempt. An empty name or password ends the check before any connection is tried.
    info.init(tSevranoInfoData::cforceSevranoIni);
    forgetSevranoDBTools();
    if (info.GetMySQLSevranoRootUsername().isEmpty() || info.GetMySQLSevranoRootPassword().isEmpty())
        return false;
    tMySQLDBToolsSevrano& tools = GetSevranoDBTools();
    try {
        // The login alone is not enough: both common databases must exist, otherwise the wizard is
        // called. An EDBError counts as no.
        return tools.connect() && tools.existsSevranoBaseData() && tools.existsSevranoAblageData();
    } catch (const EDBError&) {
        return false;
    }
}

void TGlobalDM::connectDatabases()
{
    // Gives every connection but connectionZeqDB the program account and opens the two common
    // ones; the year group, conTemp and connectionKolvisDB are just configured. A failed open
    // throws before the tables below are touched.
    tSevranoInfoData& info = GetSevranoInfoData();
    for (const char* role : {"connectionJahrgangDB", "conTemp", "connectionKolvisDB"})
        configureConnection(role, QString());
    configureConnection("connectionAblageDB", info.GetAblageMySQLTabellenName());
    configureConnection("connectionBaseDataDB", info.GetBaseMySQLTabellenName());

    for (const char* role : {"connectionBaseDataDB", "connectionAblageDB"}) {
        QSqlDatabase db = QSqlDatabase::database(connectionName(role), false);
        QString error;
        if (!DbConnection::open(db, &error))
            throw EDBError(QStringLiteral("Keine Verbindung zur Datenbank %1: %2").arg(db.databaseName(), error));
    }
    m_zeugnBemerkTable->close();
    m_zeugnBemerkTable->setDatabase(connectionBaseDataDB());
    m_zeugnBemerkTable->setTable(QStringLiteral("zeugnbemerk"));
    m_zeugnBemerkTable->open();
    // User SQL has accounts of its own: host and port stay the program's, while name and password
    // are replaced, first for the ordinary login, then for the change login.
    DbServer userSql = programAccount();
    userSql.user = UserSqlConnection::accountName(info.getDBPrefix(dbRootUserSevrano));
    userSql.password = UserSqlConnection::passwordFor(info.GetMySQLSevranoRootPassword());
    UserSqlConnection::setLogin(userSql);
    userSql.user = UserSqlConnection::changeAccountName(info.getDBPrefix(dbRootUserSevrano));
    userSql.password = UserSqlConnection::changePasswordFor(info.GetMySQLSevranoRootPassword());
    UserSqlConnection::setChangeLogin(userSql);
    m_sFilterTable->close();
    m_sFilterTable->setDatabase(connectionBaseDataDB());
    m_sFilterTable->setTable(QStringLiteral("sfilter"));
    m_sFilterTable->setKeyFields(QStringLiteral("ID"));
    m_sFilterTable->open();
}

void TGlobalDM::GlobalDMDestroy()
{
    WriteRegistry();
    m_zeugnBemerkTable->close();
}

tMySQLDBToolsSevrano& TGlobalDM::GetSevranoDBTools()
{
    // Built on first use with the account data of that moment and handed the name of the
    // year-group connection, which both then share. Later account changes do not reach the object;
    // forgetSevranoDBTools has to be called.
    if (!fSevranoDBTools) {
        const DbServer s = programAccount();
        fSevranoDBTools = std::make_unique<tMySQLDBToolsSevrano>(*m_names, connectionName("connectionJahrgangDB"),
                                                                 false, s.port, s.host, s.password, s.user);
    }
    return *fSevranoDBTools;
}

void TGlobalDM::forgetSevranoDBTools()
{
    // References obtained from GetSevranoDBTools() dangle after this, so they have to be fetched
    // again, as storedAccountWorks does.
    fSevranoDBTools.reset();
}

// ---------------------------------------------------------------- registry

void TGlobalDM::ReadRegistry()
{
    // The fields get their defaults first, so a registry error partway leaves the unread ones
    // usable. The StandardLayouts and MySQLStandardAbfragen folders are not read back from the
    // registry but follow the program folder each time.
    const QString appDir = tSevranoInfoData::getApplicationDir();
    FaktJahrgang = 0;
    FSchuelerFilterID.clear();
    SetDatenVerzeichnis(appDir + QStringLiteral("data"));
    FAbfrageVerzeichnis = appDir + QStringLiteral("MySQLAbfragen");
    FLayoutVerzeichnis = appDir + QStringLiteral("Layouts");
    FTextVerzeichnis = appDir + QStringLiteral("Texte");
    FDatenSicherungsZeitraum = 14;
    FDatenSicherungsPfad = programDriveRoot();
    ExportTyp = 1;
    ExportTextLang = ExportdBaseLang = ExportParadoxLang = 0;
    ExportFilename = programDriveRoot() + QStringLiteral("tab.txt");
    fProgrammVerzeichnis = withDelimiter(TSpecialFolders::ProgramDir());
    FStandLayoutVerzeichnis = fProgrammVerzeichnis + QStringLiteral("StandardLayouts");
    FStandAbfragenVerzeichnis = fProgrammVerzeichnis + QStringLiteral("MySQLStandardAbfragen");

    try {
        readRegistryValues();
    } catch (const ESettingsError& e) {
        registryFehler(e);
    }
}

void TGlobalDM::readRegistryValues()
{
    RegistryStore reg;
    // Has to come before the ensure calls: these write keys themselves, and the test for a missing
    // user key would then no longer notice a first start.
    if (!reg.userKeyExists(QString()) || !reg.userKeyExists(kAllgemein))
        reg.copyMachineKey();

    const auto ensure = [&reg](const QString& key, const QString& name, const QVariant& def) {
        if (!reg.valueExists(key, name))
            reg.write(key, name, def);
    };
    ensure(kLetzte, QStringLiteral("letzter_jahrgang"), 0);
    ensure(kLetzte, QStringLiteral("aktSchuelerFilter"), QString());
    FaktJahrgang = reg.readInteger(kLetzte, QStringLiteral("letzter_jahrgang"));
    FSchuelerFilterID = reg.read(kLetzte, QStringLiteral("aktSchuelerFilter")).toString();

    // A missing or empty text keeps the default ReadRegistry has set; the field is changed only by
    // a non-empty value.
    const auto text = [&reg](const QString& name, QString& field) {
        const QString v = reg.read(kAllgemein, name).toString();
        if (!v.isEmpty())
            field = v;
    };
    text(QStringLiteral("Datenverzeichnis"), FDatenVerzeichnis);
    text(QStringLiteral("MySQLAbfrageVerzeichnis"), FAbfrageVerzeichnis);
    text(QStringLiteral("LayoutVerzeichnis"), FLayoutVerzeichnis);
    text(QStringLiteral("TextVerzeichnis"), FTextVerzeichnis);
    ensure(kAllgemein, QStringLiteral("DatensicherungsZeitraum"), 14);
    FDatenSicherungsZeitraum = reg.readInteger(kAllgemein, QStringLiteral("DatensicherungsZeitraum"));
    text(QStringLiteral("DatensicherungsPfad"), FDatenSicherungsPfad);
    for (const char* name : {"Dateityp", "TextZeichensatz", "dBaseZeichensatz", "ParadoxZeichensatz"})
        ensure(kAllgemein, QString::fromLatin1(name), 0);
    ensure(kAllgemein, QStringLiteral("Dateiname"), QString());

    // WriteExportSettings creates the Export key, so from the first save on the values come from
    // there; until then the ones ensured under Allgemein apply.
    const QString from = reg.userKeyExists(kExport) ? kExport : kAllgemein;
    ExportTyp = reg.readInteger(from, QStringLiteral("Dateityp"));
    ExportTextLang = reg.readInteger(from, QStringLiteral("TextZeichensatz"));
    ExportdBaseLang = reg.readInteger(from, QStringLiteral("dBaseZeichensatz"));
    ExportParadoxLang = reg.readInteger(from, QStringLiteral("ParadoxZeichensatz"));
    ExportFilename = reg.read(from, QStringLiteral("Dateiname")).toString();
}

void TGlobalDM::registryFehler(const ESettingsError& e)
{
    // Reports and returns without rethrowing, so the callers carry on with what they have. Without
    // an error hook the text goes to the log.
    const QString text = QString::fromUtf8(RegistryErrorMessage) + e.message();
    if (m_hooks.error)
        m_hooks.error(text);
    else
        qWarning().noquote() << text;
}

void TGlobalDM::MerkeLetztenJahrgang()
{
    try {
        RegistryStore reg;
        reg.write(kLetzte, QStringLiteral("letzter_jahrgang"), FaktJahrgang);
    } catch (const ESettingsError& e) {
        registryFehler(e);
    }
}

void TGlobalDM::WriteRegistry()
{
    // Writes in sequence; the first failing value ends the block, so later ones keep their old
    // state and one message is shown.
    try {
        RegistryStore reg;
        reg.write(kLetzte, QStringLiteral("letzter_jahrgang"), FaktJahrgang);
        reg.write(kLetzte, QStringLiteral("aktSchuelerFilter"), FSchuelerFilterID);
        reg.write(kAllgemein, QStringLiteral("Datenverzeichnis"), FDatenVerzeichnis);
        reg.write(kAllgemein, QStringLiteral("MySQLAbfrageVerzeichnis"), FAbfrageVerzeichnis);
        reg.write(kAllgemein, QStringLiteral("LayoutVerzeichnis"), FLayoutVerzeichnis);
        reg.write(kAllgemein, QStringLiteral("MySQLStandAbfragenVerzeichnis"), FStandAbfragenVerzeichnis);
        reg.write(kAllgemein, QStringLiteral("StandLayoutVerzeichnis"), FStandLayoutVerzeichnis);
        reg.write(kAllgemein, QStringLiteral("TextVerzeichnis"), FTextVerzeichnis);
        reg.write(kAllgemein, QStringLiteral("DatensicherungsZeitraum"), FDatenSicherungsZeitraum);
        reg.write(kAllgemein, QStringLiteral("DatensicherungsPfad"), FDatenSicherungsPfad);
        // no network (UNC) form of folders here
        reg.write(kAllgemein, QStringLiteral("UNCPath"), QString());
        WriteExportSettings();
    } catch (const ESettingsError& e) {
        registryFehler(e);
    }
}

void TGlobalDM::WriteExportSettings()
{
    RegistryStore reg;
    reg.write(kExport, QStringLiteral("Dateityp"), ExportTyp);
    reg.write(kExport, QStringLiteral("TextZeichensatz"), ExportTextLang);
    reg.write(kExport, QStringLiteral("dBaseZeichensatz"), ExportdBaseLang);
    reg.write(kExport, QStringLiteral("ParadoxZeichensatz"), ExportParadoxLang);
    reg.write(kExport, QStringLiteral("Dateiname"), ExportFilename);
}

// ---------------------------------------------------------------- directories

void TGlobalDM::SetDatenVerzeichnis(const QString& dir)
{
    FDatenVerzeichnis = dir;
    GetSevranoInfoData().DatenVerzeichnis = dir;
}

QString TGlobalDM::GetJahrgVerzeichnis() const
{
    // With folder "C:/Sevrano/data" and year group 12 this gives "C:/Sevrano/data/jg12". The
    // directory is not created here.
    return FDatenVerzeichnis + QStringLiteral("/jg") + QString::number(FaktJahrgang);
}

void TGlobalDM::ChangeDirs(const QString& daten, const QString& abfrage, const QString& text, const QString& layout)
{
    // Takes the folders unchecked; NewDirsOK asks about missing ones. Text comes before layout in
    // the parameters, and the compiler does not notice swapped strings.
    SetDatenVerzeichnis(daten);
    FAbfrageVerzeichnis = abfrage;
    FLayoutVerzeichnis = layout;
    FTextVerzeichnis = text;
}

bool TGlobalDM::NewDirsOK(const QString& /*daten*/, const QString& abfrage, const QString& text,
                          const QString& layout)
{
    // Asks for each missing folder; a no, or no question hook, ends the check at once, while
    // folders already created stay.
    for (const QString& dir : {abfrage, layout, text}) {
        if (QFileInfo(dir).isDir())
            continue;
        const QString q = QStringLiteral("Das Verzeichnis \"%1\" existiert nicht. Soll es erstellt werden?").arg(dir);
        if (!m_hooks.question || !m_hooks.question(q))
            return false;
        QDir().mkpath(dir);
    }
    // The result of mkpath is not looked at above; this second test finds folders that could not
    // be created.
    return QFileInfo(abfrage).isDir() && QFileInfo(layout).isDir() && QFileInfo(text).isDir();
}

void TGlobalDM::FillSchluesselTabellen(QStringList& list) const
{
    list.clear();
    // Picks the module's direct child tables that have both an ID and a Bezeichnung:
    // ZeitpunktVirtualTable is listed, JahrgangsInfoTable is not.
    for (QObject* child : children()) {
        auto* table = qobject_cast<MemoryTable*>(child);
        if (table && table->findField(QStringLiteral("ID")) && table->findField(QStringLiteral("Bezeichnung")))
            list.append(table->objectName());
    }
}

void TGlobalDM::ZeugnBemerkTableCalcFields()
{
    SqlDataset& t = *m_zeugnBemerkTable;
    // Kurzform is shown if there is one, otherwise Eintrag in at most 25 characters: a text of 25
    // stays whole, one of 26 becomes its first 22 plus three dots.
    const QString kurz = t.value(QStringLiteral("Kurzform")).toString();
    if (!kurz.isEmpty()) {
        t.setValue(QStringLiteral("Anzeige"), kurz);
        return;
    }
    const QString eintrag = t.value(QStringLiteral("Eintrag")).toString();
    t.setValue(QStringLiteral("Anzeige"),
               eintrag.size() > 25 ? eintrag.left(22) + QStringLiteral("...") : eintrag);
}

// ---------------------------------------------------------------- year-group list

void TGlobalDM::initJahrgangsInfoTable()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    MemoryTable& t = *m_jahrgangsInfoTable;
    if (!t.isActive())
        t.open();
    // Allows repeated calls: without it each call would append the year groups once more.
    t.emptyTable();

    QStringList all;
    {
        // the year-group connection stays as it was (closed until a year group opens)
        tMySQLDBToolsSevrano& tools = GetSevranoDBTools();
        const bool wasOpen = connectionJahrgangDB().isOpen();
        tools.getAllDBNames(all);
        if (!wasOpen)
            tools.disconnect();
    }
    const QString prefix = info.getJahrgangDBPrefix();

    // the rows come from the databases themselves: no write-back while building
    const auto afterPost = std::move(t.afterPost);
    t.afterPost = nullptr;
    try {
        for (const QString& name : all) {
            if (!name.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            bool isNumber = false;
            const QString rest = name.mid(prefix.size());
            // The prefix must be followed by a plain number: "12" gives 12, "12a" fails in toInt,
            // "-3" and "+3" would parse but fail on the first character. The empty test also
            // guards front().
            const int jahr = rest.toInt(&isNumber);
            if (!isNumber || rest.isEmpty() || !rest.front().isDigit())
                continue;

            QString guid;
            QString beschreibung;
            QSqlDatabase temp = conTemp();
            temp.close();
            temp.setDatabaseName(name);
            QString error;
            // A database that cannot be opened, or whose info table cannot be read, is logged and
            // still gets a row, with whatever was read so far.
            if (DbConnection::open(temp, &error)) {
                SqlDataset q(temp, kInfoQuery);
                try {
                    q.setParam(QStringLiteral("keyvalue"), kZeitpunktGuid);
                    q.open();
                    if (!q.isEmpty())
                        guid = q.value(QStringLiteral("Memo1")).toString();
                    q.close();
                    q.setParam(QStringLiteral("keyvalue"), kInfoText);
                    q.open();
                    if (!q.isEmpty())
                        beschreibung = q.value(QStringLiteral("Memo1")).toString();
                } catch (const DatasetError& e) {
                    qWarning().noquote() << "Jahrgang" << name << e.message();
                }
            } else {
                qWarning().noquote() << "Jahrgang" << name << error;
            }

            t.append();
            t.setValue(QStringLiteral("datenbankname"), name);
            t.setValue(QStringLiteral("jahr"), jahr);
            t.setValue(QStringLiteral("zeitpunkt_guid"), guid);
            t.setValue(QStringLiteral("beschreibung"), beschreibung);
            if (!guid.isEmpty() && m_zeitpunktTable->isActive() &&
                m_zeitpunktTable->locate(QStringLiteral("GUID"), guid)) {
                t.setValue(QStringLiteral("zeitpunkt_text"), m_zeitpunktTable->value(QStringLiteral("Bezeichnung")));
                t.setValue(QStringLiteral("zeitpunkt_text_small"),
                           m_zeitpunktTable->value(QStringLiteral("BezeichnungKurz")));
            }
            t.post();
        }
    } catch (...) {
        // Without this an exception would leave the table without its handler, and later edits
        // would no longer reach the database.
        t.afterPost = afterPost;
        throw;
    }
    t.afterPost = afterPost;
    t.locate(QStringLiteral("jahr"), info.GetAktuellerJahrgangNr());
}

void TGlobalDM::JahrgangsInfoTableAfterPost()
{
    MemoryTable& t = *m_jahrgangsInfoTable;
    const QString name = t.value(QStringLiteral("datenbankname")).toString();
    const QString text = t.value(QStringLiteral("beschreibung")).toString();
    QSqlDatabase temp = conTemp();
    // conTemp may still be on another database, such as the last one initJahrgangsInfoTable
    // visited, and is reopened only then or when closed. A failure throws, so the caller learns
    // that the description was not stored.
    if (temp.databaseName() != name || !temp.isOpen()) {
        temp.close();
        temp.setDatabaseName(name);
        QString error;
        if (!DbConnection::open(temp, &error))
            throw EDBError(QStringLiteral("Keine Verbindung zur Datenbank %1: %2").arg(name, error));
    }
    SqlDataset q(temp, kInfoQuery);
    q.setParam(QStringLiteral("keyvalue"), kInfoText);
    q.open();
    // The first description for a database is inserted, later ones update the entry. Both
    // statements use named parameters, so the binding below fits either order.
    const bool exists = !q.isEmpty();
    q.close();
    SqlDataset w(temp, exists ? QStringLiteral("UPDATE info SET Memo1 = :memo WHERE KeyValue = :keyvalue")
                              : QStringLiteral("INSERT INTO info (KeyValue, Memo1) VALUES (:keyvalue, :memo)"));
    w.setParam(QStringLiteral("keyvalue"), kInfoText);
    w.setParam(QStringLiteral("memo"), text);
    w.execSql();
}

// ---------------------------------------------------------------- lost connections

bool TGlobalDM::isConnectionLost(const QString& nativeCode)
{
    // server gone away, lost during a query, disconnected for inactivity
    return nativeCode == QLatin1String("2006") || nativeCode == QLatin1String("2013") ||
           nativeCode == QLatin1String("4031");
}

bool TGlobalDM::ConnectionLost(QSqlDatabase& connection, const QString& nativeCode)
{
    // Tries one reconnect. True means the connection is open again, not that the failed statement
    // was repeated; transactions, temporary tables and session settings of the old connection are
    // gone. Another code, such as 1062 for a duplicate key, gives false and leaves the connection
    // alone.
    if (!isConnectionLost(nativeCode))
        return false;
    connection.close();
    if (!DbConnection::open(connection))
        return false;
    // The name includes this module's suffix, so base data connections of other instances do not
    // set off the hook.
    if (connection.connectionName() == connectionName("connectionBaseDataDB") && m_hooks.baseDataReconnected)
        m_hooks.baseDataReconnected();
    return true;
}

} // namespace orvik

