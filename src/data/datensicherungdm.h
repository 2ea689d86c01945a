#pragma once

#include "platform/files/zipmasterhandler.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>

namespace orvik {

class TFortschritt;
class tMySQLDBToolsSevrano;

enum TBackupType { bupJahrgang, bupAblage, bupPlanungsstand, bupP5Plan };
using TBackupTypeSet = std::set<TBackupType>;

// Creating an archive (with confirmation field) or opening one.
enum TZipModus { zmZip, zmUnzip };

// Results of the password dialog.
enum class TPasswortErgebnis { Ok, Ohne, Abbrechen };

// Backup archives of the year group, the archive database, the planning
// states and the exam plans, and their restore. Works on closed year-group
// data; questions, file choice and progress go through the hooks.
class TDatensicherungDM {
public:
    // Names of the installation that the operations need.
    struct Namen {
        QString schulNummer;
        QString jahrgangDB;        // database of the current year group
        QString ablageDB;          // archive database
        QString kursWahlenPrefix;  // "<year-group database>_kw_"
        QStringList pruefungsplaene; // P4PlanJahrg_, ZusatzplanJahrg_, P4PlanAllg_, ZusatzplanAllg_ paths
        QString datenbankPrefix;   // of every database of the installation
        // The account that makes the temporary restore account (the
        // server's administrator); empty: the tools' own account.
        QString adminUser;
        QString adminPassword;
        // From the installation data of the running program.
        static Namen ausInstallation();
        // The same for year group n, which need not be the open one.
        static Namen fuerJahrgang(int n);
    };

    struct Hooks {
        // The choice dialog; false when cancelled.
        std::function<bool(TBackupTypeSet& auswahl)> auswahl;
        // The password dialog; the password is changed as the dialog says.
        std::function<TPasswortErgebnis(TZipModus modus, const QString& cCaption, QString& password)> passwort;
        // The save dialog with the proposed name; false when cancelled.
        std::function<bool(int aktuellerJahrgang, const QString& vorschlag, QString& datei)> speichern;
        // The open dialog; false when cancelled.
        std::function<bool(int aktuellerJahrgang, QString& datei)> oeffnen;
        // Yes/No with No as default (overwrite confirmations).
        std::function<bool(const QString&)> bestaetigen;
        // Yes/No with the question icon (planning state exists).
        std::function<bool(const QString&)> frage;
        // Message boxes with the error and the warning icon.
        std::function<void(const QString&)> fehler;
        std::function<void(const QString&)> warnung;
        // What a finished save or restore did (file and year group).
        std::function<void(const QString&)> information;
        std::function<void()> beep;
        // Restoring a year-group archive with no year group open: the year
        // group to restore into (proposed: the archive's) and its names;
        // false when cancelled. Without it such a restore does not start.
        std::function<bool(int archivJahrgang, int& ziel, Namen& namen)> zielJahrgang;
        // Progress and busy cursor; may be null.
        TFortschritt* fortschritt = nullptr;
        // Folder below which the private temporary folders are made
        // (default: the user's private folder, PrivateFolder).
        QString tempDir;
    };

    static const char* const PasswortFalschMessage;

    TDatensicherungDM(Namen namen, Hooks hooks);

    void Save(tMySQLDBToolsSevrano& tools, int jahrgang);
    void Restore(tMySQLDBToolsSevrano& tools, int jahrgang);
    void RestoreAblage(tMySQLDBToolsSevrano& tools, int jahrgang);
    void RestorePlanungsdaten(tMySQLDBToolsSevrano& tools, int jahrgang);

    // The zip layer's wrong-password event.
    void ZipMasterPasswordError();

    // Planning states and exam plans are saved only inside the year-group
    // archive: either of them brings the year group back into the choice.
    static TBackupTypeSet AuswahlRegel(TBackupTypeSet auswahl);
    // "AbiBackup_Schulnummer..._JG1612_20261216" and the archive's twin.
    static QString JahrgangVorschlag(const QString& schulNummer, int jahrgang, const QDate& heute);
    static QString AblageVorschlag(const QString& schulNummer, const QDate& heute);
    // Earlier table format: any extension but ".sv9m" (in any letter case).
    static bool IstAltesFormat(const QString& archiveFile);
    // The first statement of a dump that a table dump does not hold (other
    // databases, accounts, files, queries), empty when every statement only
    // creates, fills or locks tables of the database restored into.
    static QString UnzulaessigeAnweisung(const QString& sql);
    // Removes what a killed restore or backup left: working folders and
    // option files of processes that no longer run, staging databases and
    // temporary accounts of the prefix. Returns the log lines.
    static QStringList AltlastenEntfernen(tMySQLDBToolsSevrano& tools, const Namen& namen,
                                          const QString& tempDir = {});

    void SaveJahrgangArchive(const QString& archiveFile, const QString& password);
    void SaveAblageArchive(const QString& archiveFile, const QString& password);

    const QString& ZipPassword() const { return strZipPassword; }

private:
    // The information hook, when there is one.
    void melden(const QString& text);
    enum class Art { Jahrgang, Ablage, Planungsdaten };

    TPasswortErgebnis AskZipPassword(TZipModus modus);
    void AddPlanungsdaten(const QString& folder);
    void ZipFolder(TZipMasterHandler& handler, const QString& password, const TArchiveInfo& info,
                   const QString& folder, const QString& archiveFile);
    void restoreArt(Art art, tMySQLDBToolsSevrano& tools, int jahrgang);
    void restorePlanungsstaende(const QString& folder, bool eigeneFehlerbehandlung, bool mitAnfuehrung);
    void restorePruefungsplaene(const QString& folder);
    // Restores the dump into a fresh database and swaps it in only when the
    // restore succeeded; an existing database stays untouched until then.
    void restoreSicher(const QString& dumpFile, const QString& database, bool mitSchema);
    void swapDatabase(const QString& staging, const QString& database);
    QStringList tablesOf(const QString& database);
    QString neuerTempOrdner() const;
    QString datenbankPrefix() const;

    void info(const QString& text);

    Namen m_namen;
    Hooks m_hooks;
    tMySQLDBToolsSevrano* fSevranoDBTools = nullptr;
    int fAktJahrgang = 0;
    TBackupTypeSet fBackUpTypes;
    QString strZipPassword;
};

} // namespace orvik
