#pragma once

#include "platform/db/dbconnection.h"
#include "platform/log/logger.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvik {

// How a dump of the administration database is written or read.
enum TbdmSicherungsart { bdmAuto, bdmExe, bdmDevart, bdmAsk, bdmUnknown };

// Backup and restore of the school's administration database (named in the
// administration options) as an SQL dump, optionally in a zip file with one
// entry (AES-256 with a password). The users, roles and rights of the
// database are kept across a restore unless they are taken from the dump.
// Dumps are written and read by the server's client programs; the account
// goes to them in an option file, never in their arguments.
class TBackupDatenModul {
public:
    // Phases of a long step, for the progress window.
    enum class Phase { Keine, Dump, Zip, Unzip, Einlesen };

    // What the module asks of the window layer; without a hook a question is
    // answered with cancel and a message only goes to the log.
    struct Hooks {
        // "Sicherungsdatei speichern unter": start folder and proposed name;
        // returns the file and whether the filter "ZIP-Datei" was chosen.
        std::function<bool(const QString& startDir, const QString& name, QString& file, bool& zipFilter)> saveDialog;
        // "Sicherungsdatei öffnen": start folder; returns the file.
        std::function<bool(const QString& startDir, QString& file)> openDialog;
        // The password dialog of a new archive (caption word "Datensicherung"):
        // mrOk with the password, mrIgnore for "Kein Passwort", mrCancel.
        std::function<int(QString& password)> zipPassword;
        // The password dialog while unpacking: mrOk with the password or mrCancel.
        std::function<int(QString& password)> unzipPassword;
        // The additional warning (caption, text): true for OK.
        std::function<bool(const QString& caption, const QString& text)> zusatzWarnung;
        // Credentials with all privileges on the database; false when cancelled.
        // No hook: TAdminConnectionFactory::GetAuthorizedSubUser.
        std::function<bool(QString& user, QString& password)> authorizedSubUser;
        // A warning with OK and Cancel: true for OK.
        std::function<bool(const QString& text)> warningOkCancel;
        std::function<void(const QString& text)> warning;
        std::function<void(const QString& text)> error;
        // The waiting window "Bitte warten..." of a restore.
        std::function<void(bool visible)> waitWindow;
        // The progress window of a phase; Keine closes it.
        std::function<void(Phase phase)> progress;
    };

    // Results of the password hooks (the values of the modal results).
    enum : int { mrOk = 1, mrCancel = 2, mrIgnore = 5 };

    static QString SicherungsartName(TbdmSicherungsart art);

    explicit TBackupDatenModul(Hooks hooks = {});

    // With recording of the backup and the options' account.
    bool ExecuteBackup(TbdmSicherungsart art);
    // Asks for the file (and a password for a zip file) and runs the backup;
    // true when the backup was written.
    bool ExecuteBackup(TbdmSicherungsart art, bool recordBackup, const QString& password, const QString& userName);
    // Asks for the file and restores it; true only when the data was restored.
    bool ExecuteRestore(TbdmSicherungsart art, bool benutzerAusSicherung);

    // The dump of the database into the target (or beside it with ".sql" when
    // zipped); zipMode packs it into the target and wipes the dump. The file
    // written is returned in savedFile. Raises on failure.
    void Backup(TbdmSicherungsart art, const QString& targetFile, QString& savedFile, bool zipMode,
                const QString& zipPassword, const QString& password, const QString& userName);
    // Restores a dump or a zip file holding one; raises on failure.
    void Restore(TbdmSicherungsart art, const QString& file, const QString& zipPassword, const QString& password,
                 const QString& userName);

    // The zip file with one entry (the source file, without folder) and the
    // comment whose first line begins with the word (default
    // "KolViS-Datensicherung"); encrypted when asked and a password is given.
    void DoEnCryptZip(const QString& sourceFile, const QString& zipFile, bool encrypt, const QString& commentWord,
                      const QString& password);
    static void DoEncryptXMLZip(const QString& sourceFile, const QString& zipFile, bool encrypt,
                                const QString& password);
    // The encrypted copy "<file>2" under the default passphrase.
    static void DoEnCrypt(const QString& file);

    bool BackupBenutzer();
    bool RestoreBenutzer();
    void DeleteKopien();
    QDateTime LetztesBackup();

    static bool IsFileZipped(const QString& file);
    // For an existing zip file: asks the password up to three times until it
    // fits (none needed counts as fitting); returns it in password.
    bool IsFileZippedAndHasPassword(const QString& file, QString& password);
    // Runs the open dialog and names the kind of the chosen dump; empty when
    // cancelled.
    QString ErmittleSicherungsart();
    static TbdmSicherungsart RueckfrageSicherungsart() { return bdmDevart; }
    // bdmExe or bdmDevart, from the first 30 bytes of the dump.
    static TbdmSicherungsart ErkenneSicherungsart(const QString& dumpFile);

    // Tables that go into a dump: without "laufbahndaten", "unterrichtsgruppen",
    // "log" (unless LogMitsichern) and, when asked, the copy tables.
    QStringList TableList(bool ohneKopien);

    // The moment recorded in the dump being restored (invalid when unknown).
    QDateTime BackupZeitpunkt() const { return fdtBackupZeitpunkt; }
    bool BenutzerGesichert() const { return FBBenutzerGesichert; }
    // Where client programs are found (default: PATH).
    void setClientPrograms(const QString& dump, const QString& client);

private:
    DbServer server() const;
    QString database() const;
    QSqlDatabase connection();
    void disconnect();
    void run(const QString& sql);
    QStringList tablesOfDatabase();
    QString extractDump(const QString& zipFile, const QString& zipPassword, const QString& dir);
    void say(const std::function<void(const QString&)>& hook, const QString& text) const;
    void phase(Phase p) const;

    Hooks m_hooks;
    TLogger FLog;
    QString FAdminUserName;
    QString FAdminPassword;
    QDateTime fdtBackupZeitpunkt;
    bool FBBenutzerGesichert = false;
    bool FbBenutzerTabellenAktualisieren = false;
    QString m_connection;
    QString m_dumpProgram;
    QString m_clientProgram;
};

} // namespace orvik
