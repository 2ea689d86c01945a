#pragma once

#include "data/generaldm.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace orvik {

class MemoryTable;
class SqlDataset;
class TSevranoInfoDatabaseNames;
class tMySQLDBToolsSevrano;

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

    // Created on first use on the year-group connection with the program's
    // account, without connecting; later calls return the same object.
    tMySQLDBToolsSevrano& GetSevranoDBTools();
    tMySQLDBToolsSevrano& SevranoDBTools() { return GetSevranoDBTools(); }
    void forgetSevranoDBTools();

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
    bool storedAccountWorks();
    bool createBaseAndAblage(tMySQLDBToolsSevrano& tools);
    void connectDatabases();
    void readRegistryValues();
    void ZeugnBemerkTableCalcFields();
    QString connectionName(const char* role) const;
    void configureConnection(const char* role, const QString& database);

    Hooks m_hooks;
    QString m_suffix;
    std::unique_ptr<TSevranoInfoDatabaseNames> m_names;
    std::unique_ptr<tMySQLDBToolsSevrano> fSevranoDBTools;
    MemoryTable* m_jahrgangsInfoTable;
    MemoryTable* m_zeitpunktTable;
    SqlDataset* m_zeugnBemerkTable;
    SqlDataset* m_sFilterTable;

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
