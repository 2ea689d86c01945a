#pragma once

#include "data/generaldm.h"
#include "data/infodmcontext.h"
#include "platform/util/exception.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvik {

class ESettingsError;
class MemoryTable;
class NotificationReceiver;
class SqlDataset;
class TInfoDM;
class TSchuelerFilter;
class TSevranoInfoDatabaseNames;
class tMySQLDBToolsSevrano;

// A conversion step of a year group failed.
class EUpdateDBError : public Exception {
public:
    using Exception::Exception;
};

// The user cancelled the conversion of a year group.
class EUserAbortConversion : public Exception {
public:
    EUserAbortConversion()
        : Exception(QStringLiteral("Das Laden des Jahrgangs wurde durch den Benutzer abgebrochen.")) {}
};

// Answers of the three-button questions.
enum class DlgAntwort { Ja, Nein, Abbrechen, JaAlle };

// The two version tracks of a year group: numbered scripts for the schema,
// routines of the program for the data.
enum class KonvertierungsSpur { Schema, Daten };

// The one global data module: all connections to the MySQL server, the
// check at start that the program's account and its base-data and archive
// databases exist (with the setup wizard when they cannot be reached), the
// per-user registry settings and the list of year groups on the server.
class TGlobalDM : public TGeneralDM {
    Q_OBJECT
public:
    // What the module asks of the window layer (the data layer has no windows).
    struct Hooks {
        // Shows the setup wizard modally; true when it ended with OK.
        std::function<bool()> setupWizard;
        // A top-most warning box.
        std::function<void(const QString&)> warning;
        // An error box.
        std::function<void(const QString&)> error;
        // A Yes/No question; true for Yes.
        std::function<bool(const QString&)> question;
        // Called after the base-data connection was reopened (the settings
        // store refreshes its tables).
        std::function<void()> baseDataReconnected;
        // A question with Yes, No and Cancel (title, text); no hook: No.
        std::function<DlgAntwort(const QString&, const QString&)> questionYesNoCancel;
        // A question with Yes, No and Yes to all; no hook: No.
        std::function<DlgAntwort(const QString&)> questionYesNoAll;
        // A full backup of the current year group (before a conversion).
        std::function<void()> backup;
        // The progress window "Bitte warten...": text and position (0..100);
        // progressClose hides it.
        std::function<void(const QString&, int)> progress;
        std::function<void()> progressClose;
        // The root-password dialog; true when it left a working root account
        // in the connection data.
        std::function<bool(tMySQLDBToolsSevrano&)> rootPasswordDialog;
        // Runs pending window messages (default: the event loop's).
        std::function<void()> processEvents;
    };

    static const char* const NoConnectionMessage;
    static const char* const RegistryErrorMessage;

    explicit TGlobalDM(Hooks hooks = {}, QObject* parent = nullptr);
    ~TGlobalDM() override;

    // Creation; false when the program has to end (the message was shown).
    bool GlobalDMCreate();
    void GlobalDMDestroy();

    void ReadRegistry();
    void WriteRegistry();
    // Stores the open year group as "letzter_jahrgang" at once (the file is
    // synced), so that the next start finds it even after a crash.
    void MerkeLetztenJahrgang();
    // Writes the five export settings into the per-user key "Export";
    // throws ESettingsError.
    void WriteExportSettings();

    // Created on first use on the year-group connection with the program's
    // account, without connecting; later calls return the same object.
    tMySQLDBToolsSevrano& GetSevranoDBTools();
    tMySQLDBToolsSevrano& SevranoDBTools() { return GetSevranoDBTools(); }
    void forgetSevranoDBTools();

    // ---- year-group lifecycle
    // Opens the current year group (AktJahrgang); `ausser` is not told 2026.
    void OeffneJahrgang(NotificationReceiver* ausser = nullptr, bool silentDBUpdates = false);
    // Asks everybody (2024), tells them (2025), closes, then 2027.
    void SchliesseJahrgang(NotificationReceiver* ausser = nullptr);
    // 2044 and 2045 before the exam-plan editor opens (a refusal raises), 2046 when it has ended.
    void SchliesseFuerPPEditor(NotificationReceiver* ausser = nullptr);
    void PPEditorBeendet(NotificationReceiver* ausser = nullptr);
    void changeJahrgang(int jahrgang, NotificationReceiver* cComponentn = nullptr, bool cSilentUpdates = false);
    bool DatensicherungNoetig();

    void ConvertYearGroup(int gefundeneVersion, KonvertierungsSpur spur, bool silent);
    void KonvertiereSchritt(int schritt, KonvertierungsSpur spur);
    void DoConvertMySQL(int cFromVersion, int cToVersion);
    Q_INVOKABLE void DoConvertInternal1to2();
    Q_INVOKABLE void DoConvertInternal2to3();
    Q_INVOKABLE void DoConvertInternal3to4();
    Q_INVOKABLE void DoConvertInternal4to5();
    Q_INVOKABLE void DoConvertInternal5to6();
    static constexpr int ZielVersionMySQL = 24;
    static constexpr int ZielVersionInternal = 6;

    // The info data module told alone while opening (default: InfoDM()).
    void setInfoDMModule(TInfoDM* dm) { m_infoDM = dm; }
    TInfoDM* infoDMModule() const;
    // What the info data module needs of this module.
    InfoDMContext& infoDMContext() { return *m_infoContext; }

    // ---- pupil filter
    void SetSchuelerFilterID(const QString& id) { FSchuelerFilterID = id; }
    void UpdateSchuelerFilter();
    QString getSchuelerFilterCond(const QString& tableAlias) const;
    bool IsSchuelerInFilter(const QString& schuelerNr) const;
    int SchuelerFilterSize() const;
    TSchuelerFilter* SchuelerFilter() const { return FSchuelerFilter.get(); }
    // The filter's pupil numbers (empty while no filter is active).
    const QStringList& FilteredSchuelerList() const { return FFilteredSchuelerList; }

    // ---- year-group services
    void checkKolvisConnection();
    bool tiopfConnect();
    void tiopfDisConnect();
    QString ConnectionString() const { return FConnectionString; }
    QString getKTText(int cKursType) const;
    QString getKTTextLang(int cKursType) const;
    bool istJahrgang2019Ab2018() const;
    bool istJahrgang2016Ab2019() const { return istJahrgang2019Ab2018(); }
    static QString DecodeNote(const QVariant& note, const QString& fach, const QString& ergebnis, int cSemester,
                              int cSemesterNote);
    void FitPKursToVOGO(const QString& ASchuelerNr, int ASchwerpunkt, int vogo);
    void SetzeVOGO2012Auf2008();
    void SetzeSchuelerAufVOGO2016();
    void SetzeSchuelerDauerBildungsgang(int cJahre);
    // Name of the regulation of 2016 for the school kind ("VO-AK2018" for
    // evening grammar schools and colleges).
    static QString VOGO2016Name(int schulart);
    static bool istAbendGymOderKolleg(int schulart);

    // In-memory lookup tables of the enumeration texts (ID, Bezeichnung).
    MemoryTable& LookupTable(const QString& name) const;
    QStringList LookupTableNames() const;

    // Whether the year group's database exists (the year-group connection
    // stays as it was).
    bool existJahrgang(int jahrgang);
    // Why a year group whose database is not found cannot be opened.
    static const char* const JahrgangFehltMessage;
    // Connects the year-group connection to the current year group's
    // database (the year group is not opened by it); false with the
    // server's message in `error` when that fails.
    bool connectJahrgangDB(QString* error);

    void initJahrgangsInfoTable();
    void JahrgangsInfoTableAfterPost();

    void SetDatenVerzeichnis(const QString& dir);
    QString GetJahrgVerzeichnis() const;
    void ChangeDirs(const QString& daten, const QString& abfrage, const QString& text, const QString& layout);
    bool NewDirsOK(const QString& daten, const QString& abfrage, const QString& text, const QString& layout);
    void FillSchluesselTabellen(QStringList& list) const;

    // After a statement failed because the server connection was lost
    // (server errors 2006 and 2013): reopens the connection so that the next
    // statement works. The failed statement is not run again, since it may
    // already have taken effect; the caller reports its failure. True when
    // the error was a lost connection and the connection is open again.
    bool ConnectionLost(QSqlDatabase& connection, const QString& nativeCode);
    static bool isConnectionLost(const QString& nativeCode);

    // Connections (names of the module's QSqlDatabase connections).
    QSqlDatabase connectionJahrgangDB() const;
    QSqlDatabase connectionBaseDataDB() const;
    QSqlDatabase connectionAblageDB() const;
    QSqlDatabase connectionKolvisDB() const;
    QSqlDatabase connectionZeqDB() const;
    QSqlDatabase conTemp() const;

    MemoryTable& JahrgangsInfoTable() const { return *m_jahrgangsInfoTable; }
    MemoryTable& ZeitpunktVirtualTable() const { return *m_zeitpunktTable; }
    SqlDataset& ZeugnBemerkTable() const { return *m_zeugnBemerkTable; }
    SqlDataset& SFilterTable() const { return *m_sFilterTable; }

    int AktJahrgang() const { return FaktJahrgang; }
    void setAktJahrgang(int n) { FaktJahrgang = n; }
    bool isJahrgOffen() const { return FIsJahrgOffen; }
    QString SchuelerFilterID() const { return FSchuelerFilterID; }
    void setSchuelerFilterID(const QString& id) { FSchuelerFilterID = id; }
    QString DatenVerzeichnis() const { return FDatenVerzeichnis; }
    QString JahrgVerzeichnis() const { return GetJahrgVerzeichnis(); }
    QString AbfrageVerzeichnis() const { return FAbfrageVerzeichnis; }
    QString LayoutVerzeichnis() const { return FLayoutVerzeichnis; }
    QString TextVerzeichnis() const { return FTextVerzeichnis; }
    QString ProgrammVerzeichnis() const { return fProgrammVerzeichnis; }
    QString StandLayoutVerzeichnis() const { return FStandLayoutVerzeichnis; }
    QString StandAbfragenVerzeichnis() const { return FStandAbfragenVerzeichnis; }
    int DatenSicherungsZeitraum() const { return FDatenSicherungsZeitraum; }
    void setDatenSicherungsZeitraum(int days) { FDatenSicherungsZeitraum = days; }
    QString DatenSicherungsPfad() const { return FDatenSicherungsPfad; }
    void setDatenSicherungsPfad(const QString& p) { FDatenSicherungsPfad = p; }

    int ExportTyp = 1;
    int ExportTextLang = 0;
    int ExportdBaseLang = 0;
    int ExportParadoxLang = 0;
    QString ExportFilename;

private:
    bool createWithRootAccount();
    // The restricted account for user SQL; a failure only leaves user SQL refused.
    void createUserSqlAccount(tMySQLDBToolsSevrano& tools, const QString& rootName, const QString& rootPassword);
    void removeRestoreLeftovers(tMySQLDBToolsSevrano& tools);
    bool storedAccountWorks();
    bool createBaseAndAblage(tMySQLDBToolsSevrano& tools);
    void connectDatabases();
    void readRegistryValues();
    void registryFehler(const ESettingsError& e);
    void ZeugnBemerkTableCalcFields();
    QString connectionName(const char* role) const;
    void fillLookupTables();
    void openSteps(NotificationReceiver* ausser, bool silent, bool& konvertiert);
    void umbenennenVerordnungen();
    void standardwerteAlterDaten();
    void leisten2019Zuruecksetzen();
    void vogo2016Anpassen();
    void infoDMTell(int code);
    int readVersion(KonvertierungsSpur spur);
    void processEvents();
    bool ask(const QString& text);
    int schulart();
    int jahrgInfoInteger(const QString& key, int def);
    // "sport, seminar": the categories that the VOGO2016 conversion leaves out
    static QString KategorienSportUndSeminarfach();
    bool existDatabaseVisible(const QString& name);
    void configureConnection(const char* role, const QString& database);

    Hooks m_hooks;
    QString m_suffix;
    std::unique_ptr<TSevranoInfoDatabaseNames> m_names;
    std::unique_ptr<tMySQLDBToolsSevrano> fSevranoDBTools;
    MemoryTable* m_jahrgangsInfoTable;
    MemoryTable* m_zeitpunktTable;
    SqlDataset* m_zeugnBemerkTable;
    SqlDataset* m_sFilterTable;
    QList<MemoryTable*> m_lookupTables;
    TInfoDM* m_infoDM = nullptr;
    std::unique_ptr<InfoDMContext> m_infoContext;
    std::unique_ptr<TSchuelerFilter> FSchuelerFilter;
    QStringList FFilteredSchuelerList;
    QSet<QString> m_filterSet; // lower-case numbers of the filter
    bool m_filterActive = false;
    QString FConnectionString;

    int FaktJahrgang = 0;
    bool FIsJahrgOffen = false;
    QString FSchuelerFilterID;
    QString FDatenVerzeichnis;
    QString FAbfrageVerzeichnis;
    QString FLayoutVerzeichnis;
    QString fProgrammVerzeichnis;
    QString FStandLayoutVerzeichnis;
    QString FStandAbfragenVerzeichnis;
    QString FTextVerzeichnis;
    int FDatenSicherungsZeitraum = 14;
    QString FDatenSicherungsPfad;
};

// The application's one global data module (null before it is created).
TGlobalDM* GlobalDM();
void SetGlobalDM(TGlobalDM* dm);

} // namespace orvik
