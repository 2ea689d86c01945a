/*
 * Saves the configured database to an SQL dump, optionally packed into a zip file, and restores it
 * from such a file. ExecuteBackup and ExecuteRestore talk to the user through the hooks and leave
 * the work to Backup and Restore, which run the client programs. server() decides which account is
 * used, and connection() keeps one cached session until disconnect(). During a restore the user
 * tables can be carried across the import in copy tables, while version -1/-1 in the database
 * marks the restore as running.
 */
#include "data/backupdatenmodul.h"

#include "data/adminconnectionfactory.h"
#include "data/databasemaintenance.h"
#include "platform/crypto/filecrypt.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/dberror.h"
#include "platform/db/dbnames.h"
#include "platform/db/mariadbclient.h"
#include "platform/db/restoreaccount.h"
#include "platform/util/privatefolder.h"
#include "platform/files/fileerror.h"
#include "platform/files/filehelpers.h"
#include "platform/files/ziparchive.h"
#include "platform/settings/options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <exception>

namespace orvik {

namespace {

// Shared by the instances of the module, so that two of them do not register their sessions under
// the same Qt connection name.
std::atomic<int> g_connections{0};

// Paired by index with BenutzerTabellen: entry i here is the copy of entry i there. Both lists
// need the same length and order. The names are lower case because they are compared with lowered
// table names.
const QStringList KopieTabellen{QStringLiteral("benutzerkopie"), QStringLiteral("rollekopie"),
                                QStringLiteral("rechtkopie"), QStringLiteral("rollerechtkopie"),
                                QStringLiteral("konfigkopie")};
const QStringList BenutzerTabellen{QStringLiteral("benutzer"), QStringLiteral("rolle"), QStringLiteral("recht"),
                                   QStringLiteral("rollerecht"), QStringLiteral("konfig")};

QString messageOf(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

QString q(const QString& name)
{
    return DbNames::quoteIdentifier(name);
}

// The moment of "-- Dump completed on yyyy-mm-dd hh:mm:ss" in the last line.
QDateTime dumpZeitpunkt(const QString& dumpFile)
{
    QFile f(dumpFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the last 4096 bytes are read, however large the dump is. The cut may fall inside a
    // line, which does not matter because just the last non-blank line is evaluated.
    const qint64 tail = qMin<qint64>(f.size(), 4096);
    f.seek(f.size() - tail);
    const QStringList lines = QString::fromUtf8(f.read(tail)).split(u'\n', Qt::SkipEmptyParts);
    // Runs backwards past blank lines; the first line with text decides. If it is not the
    // completion line, the result is an invalid QDateTime, and ExecuteRestore then leaves the log
    // table alone.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (line.isEmpty())
            continue;
        static const QString prefix = QStringLiteral("-- Dump completed on ");
        if (!line.startsWith(prefix))
            return {};
        // the hour may be one digit after a blank (" 0:12:37")
        static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})\\s+(\\d{1,2}):(\\d{2}):(\\d{2})$"));
        const QRegularExpressionMatch m = re.match(line.mid(prefix.size()).trimmed());
        if (!m.hasMatch())
            return {};
        // "2024-03-05  0:12:37" becomes 5 March 2024, 00:12:37: the \s+ takes both blanks and the
        // hour group the single digit. An impossible date such as month 13 matches the pattern but
        // gives an invalid QDateTime.
        return QDateTime(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                         QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
    }
    return {};
}

} // namespace

QString TBackupDatenModul::SicherungsartName(TbdmSicherungsart art)
{
    switch (art) {
    case bdmAuto: return QStringLiteral("Automatische Erkennung");
    case bdmExe: return QStringLiteral("MySQLDump.exe (alt)");
    case bdmDevart: return QStringLiteral("MyDump (neu)");
    case bdmAsk: return QStringLiteral("Nachfragen");
    case bdmUnknown: break;
    }
    return QStringLiteral("Unbekannt");
}

TBackupDatenModul::TBackupDatenModul(Hooks hooks)
    : m_hooks(std::move(hooks))
    , FLog(QStringLiteral("Main"))
{
}

void TBackupDatenModul::setClientPrograms(const QString& dump, const QString& client)
{
    m_dumpProgram = dump;
    m_clientProgram = client;
}

void TBackupDatenModul::say(const std::function<void(const QString&)>& hook, const QString& text) const
{
    if (hook)
        hook(text);
}

void TBackupDatenModul::phase(Phase p) const
{
    if (m_hooks.progress)
        m_hooks.progress(p);
}

// The account name alone decides where both values come from: with FAdminUserName set, the
// password is FAdminPassword even if that is empty. Name and password are thus not mixed from two
// sources.
DbServer TBackupDatenModul::server() const
{
    const TOptions& o = GetOptions();
    DbServer s;
    s.host = o.ServerName();
    s.port = o.ServerPort();
    s.user = FAdminUserName.isEmpty() ? o.UserName() : FAdminUserName;
    s.password = FAdminUserName.isEmpty() ? o.UserPassword() : FAdminPassword;
    return s;
}

QString TBackupDatenModul::database() const
{
    return GetOptions().DatabaseName();
}

// Opens the session on first use and returns the same one afterwards. The account is read from
// server() only when the session is made, so a changed account takes effect after disconnect().
QSqlDatabase TBackupDatenModul::connection()
{
    // The false keeps Qt from opening the connection again here. A session that the server has
    // ended therefore stays unusable until disconnect() has forgotten its name.
    if (!m_connection.isEmpty())
        return QSqlDatabase::database(m_connection, false);
    const QString name = QStringLiteral("orvik_backupdaten_%1").arg(++g_connections);
    QString error;
    {
        QSqlDatabase db = DbConnection::add(name, server(), database());
        if (DbConnection::open(db, &error)) {
            m_connection = name;
            return db;
        }
    }
    // The handle db must be gone before its connection is removed, hence the inner block.
    // m_connection is still empty at this point, so the next call makes a fresh attempt under a
    // new name.
    QSqlDatabase::removeDatabase(name);
    throw EDBError(error);
}

// May be called at any time, also without a session. The local handle ends with the block before
// removeDatabase, as Qt requires.
void TBackupDatenModul::disconnect()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

void TBackupDatenModul::run(const QString& sql)
{
    try {
        SqlDataset ds(connection(), sql);
        ds.execSql();
    } catch (const DatasetError& e) {
        // Turns a failed statement into the exception type that connection() also throws, with the
        // server's error number kept.
        throw EDBError(e.message(), e.nativeCode());
    }
}

QStringList TBackupDatenModul::tablesOfDatabase()
{
    const DbServer s = server();
    TDatabaseMaintenance m(s.host, s.port, database(), s.user, s.password);
    QStringList list;
    m.GetTableNames(list);
    return list;
}

// Compares in lower case, because the spelling of table names depends on the server's platform,
// but returns the names as the server gave them. Two tables are left out in every case, the log
// table unless the options include it.
QStringList TBackupDatenModul::TableList(bool ohneKopien)
{
    const bool mitLog = GetOptions().LogMitsichern();
    QStringList out;
    for (const QString& t : tablesOfDatabase()) {
        const QString l = t.toLower();
        if (l == QStringLiteral("laufbahndaten") || l == QStringLiteral("unterrichtsgruppen"))
            continue;
        if (l == QStringLiteral("log") && !mitLog)
            continue;
        // A dump that held the copy tables would replace them during a restore, and with them the
        // users set aside by BackupBenutzer. That is why Backup asks for the list without them.
        if (ohneKopien && KopieTabellen.contains(l))
            continue;
        out << t;
    }
    return out;
}

bool TBackupDatenModul::ExecuteBackup(TbdmSicherungsart art)
{
    return ExecuteBackup(art, true, QString(), QString());
}

// Returns false both when the user cancels a dialog and when the dump fails; only the second case
// is logged and reported through the error hook.
bool TBackupDatenModul::ExecuteBackup(TbdmSicherungsart art, bool recordBackup, const QString& password,
                                      const QString& userName)
{
    TOptions& o = GetOptions();
    if (art == bdmAsk)
        art = RueckfrageSicherungsart();
    // On 5 March 2024 at 09:07 a database named db gives the suggestion db_20240305_0907, followed
    // by an underscore and the user's name for kinds other than bdmExe.
    QString name = o.DatabaseName() + u'_' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmm"));
    if (art != bdmExe)
        name += u'_' + o.BenutzerName();
    QString file;
    bool zipFilter = false;
    if (!m_hooks.saveDialog || !m_hooks.saveDialog(o.BackupPath(), name, file, zipFilter) || file.isEmpty())
        return false;

    bool zipMode = false;
    QString zipPassword;
    // Both conditions are needed: with the zip filter chosen but a file name ending in something
    // else, a plain dump is written.
    if (zipFilter && file.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
        QString pw;
        // mrOk packs with the password entered, mrIgnore packs without one, and other answers
        // cancel the whole backup. A missing hook counts as cancel, so an archive without a
        // password is not made unasked.
        const int r = m_hooks.zipPassword ? m_hooks.zipPassword(pw) : mrCancel;
        if (r == mrOk)
            zipPassword = pw;
        else if (r != mrIgnore)
            return false;
        zipMode = true;
    }

    FLog.info(QStringLiteral("Datensicherung in Datei \"%1\" gestartet.").arg(file));
    phase(Phase::Dump);
    // Set before the work starts, since both the dump client and the session for the info table
    // take their account from server(). An empty userName selects the account from the options.
    FAdminUserName = userName;
    FAdminPassword = password;
    bool ok = false;
    try {
        QString saved;
        Backup(art, file, saved, zipMode, zipPassword, password, userName);
        // The dump is complete here. If noting the time in the info table fails afterwards, the
        // user gets a warning, but the backup still counts as successful.
        ok = true;
        if (recordBackup) {
            try {
                SqlDataset ds(connection(), QStringLiteral("UPDATE info SET LetztesBackup = :LetztesBackup"));
                ds.setParam(QStringLiteral("LetztesBackup"), QDateTime::currentDateTime());
                ds.execSql();
                o.WWrite();
            } catch (const std::exception& e) {
                say(m_hooks.warning, QStringLiteral("Das Aktualisieren des Eintrags für das letzte Backup in der "
                                                    "Datenbank ist fehlgeschlagen.\r\r")
                                         + messageOf(e));
            }
        }
    } catch (const std::exception& e) {
        FLog.error(QStringLiteral("Datensicherung fehlgeschlagen. ") + messageOf(e));
        say(m_hooks.error, QStringLiteral("Bei der Datensicherung sind Fehler aufgetreten.\r\n") + messageOf(e));
    }
    // Closed while the account is being dropped, so that the next connection() logs in anew with
    // the account from the options.
    disconnect();
    FAdminUserName.clear();
    FAdminPassword.clear();
    phase(Phase::Keine);
    FLog.info(QStringLiteral("Datensicherung beendet."));
    return ok;
}

void TBackupDatenModul::Backup(TbdmSicherungsart art, const QString& targetFile, QString& savedFile, bool zipMode,
                               const QString& zipPassword, const QString& password, const QString& userName)
{
    if (!userName.isEmpty()) {
        FAdminUserName = userName;
        FAdminPassword = password;
    }
    const QFileInfo target(targetFile);
    // The dump is written beside the target under the same base name, also in zip mode: db.old.zip
    // leads to db.old.sql, because completeBaseName cuts off just the last suffix.
    const QString dumpFile = target.path() + u'/' + target.completeBaseName() + QStringLiteral(".sql");
    savedFile = dumpFile;

    MariaDbClient client(server());
    if (!m_dumpProgram.isEmpty())
        client.setDumpProgram(m_dumpProgram);
    QStringList options;
    if (art == bdmExe)
        options << QStringLiteral("--skip-opt") << QStringLiteral("--add-drop-table")
                << QStringLiteral("--complete-insert") << QStringLiteral("--comments")
                << QStringLiteral("--extended-insert") << QStringLiteral("--create-options");
    else
        options << QStringLiteral("--complete-insert");
    // Makes the dump end with the date line that dumpZeitpunkt reads after a restore. Without it
    // the log table could not be reset to the moment of the backup.
    options << QStringLiteral("--dump-date");
    client.dump(database(), dumpFile, TableList(true), options);

    if (!zipMode)
        return;
    phase(Phase::Zip);
    if (!QFileInfo::exists(dumpFile))
        return;
    try {
        DoEnCryptZip(dumpFile, targetFile, !zipPassword.isEmpty(), QString(), zipPassword);
    } catch (...) {
        // The unencrypted dump must not stay beside the target when packing fails, so it is wiped
        // before the exception goes on to the caller.
        SecureDeleteFile(dumpFile, 1);
        throw;
    }
    // Changed only after packing has succeeded; until then savedFile names the plain dump.
    savedFile = targetFile;
    SecureDeleteFile(dumpFile, 1);
}

void TBackupDatenModul::DoEnCryptZip(const QString& sourceFile, const QString& zipFile, bool encrypt,
                                     const QString& commentWord, const QString& password)
{
    const TOptions& o = GetOptions();
    const QString word = commentWord.isEmpty() ? QStringLiteral("KolViS-Datensicherung") : commentWord;
    QString comment = word + QStringLiteral(": ") + QFileInfo(sourceFile).fileName();
    const auto& v = o.ProgramVersion();
    comment += QStringLiteral("\r\nKolViS-Version=%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
    comment += QStringLiteral("\r\nDB-Version=") + o.GetKolViSDBVersionAsString();
    comment += QStringLiteral("\r\nSchulnummer=") + o.Schulnummer();
    // extractDump takes the first entry of an archive as the dump, so an entry left from an older
    // archive must not come before the new one. If the old file cannot be removed, nothing is
    // packed.
    if (QFileInfo::exists(zipFile) && !QFile::remove(zipFile))
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht überschrieben werden.").arg(zipFile));
    // An empty password stands for an archive without encryption, so a password passed along with
    // encrypt false has no effect.
    ZipArchive::addFile(zipFile, sourceFile, QFileInfo(sourceFile).fileName(), encrypt ? password : QString());
    // The comment is stored as Latin-1; characters outside that set are lost, for example in a
    // file name.
    ZipArchive::setComment(zipFile, comment.toLatin1());
}

// Packs like DoEnCryptZip, but the archive comment carries only the file name, without version and
// school number.
void TBackupDatenModul::DoEncryptXMLZip(const QString& sourceFile, const QString& zipFile, bool encrypt,
                                        const QString& password)
{
    const QString comment = QStringLiteral("KolViS-Datensicherung: ") + QFileInfo(sourceFile).fileName();
    if (QFileInfo::exists(zipFile) && !QFile::remove(zipFile))
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht überschrieben werden.").arg(zipFile));
    ZipArchive::addFile(zipFile, sourceFile, QFileInfo(sourceFile).fileName(), encrypt ? password : QString());
    ZipArchive::setComment(zipFile, comment.toLatin1());
}

void TBackupDatenModul::DoEnCrypt(const QString& file)
{
    // The result gets a 2 appended to the full name: data.xml becomes data.xml2.
    EncryptFile(file, file + u'2');
}

bool TBackupDatenModul::IsFileZipped(const QString& file)
{
    // Judges by the suffix alone, in either case of letters; the content is not looked at.
    return QFileInfo(file).suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) == 0;
}

// Tries the password passed in first and then asks up to three times. The caller's password is
// replaced only by one that fits; after a cancel or the third wrong entry it keeps its old value.
// A file that is missing or not a zip file gives false.
bool TBackupDatenModul::IsFileZippedAndHasPassword(const QString& file, QString& password)
{
    if (!IsFileZipped(file) || !QFileInfo::exists(file))
        return false;
    if (ZipArchive::testPassword(file, password))
        return true;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QString pw;
        if (!m_hooks.unzipPassword || m_hooks.unzipPassword(pw) != mrOk)
            return false;
        if (ZipArchive::testPassword(file, pw)) {
            password = pw;
            return true;
        }
    }
    return false;
}

TbdmSicherungsart TBackupDatenModul::ErkenneSicherungsart(const QString& dumpFile)
{
    QFile f(dumpFile);
    if (!f.open(QIODevice::ReadOnly))
        return bdmUnknown;
    // The marker has to stand within the first 30 bytes. A readable file without it counts as
    // bdmExe, even an empty one; bdmUnknown is left for files that cannot be opened.
    return f.read(30).contains("MyDAC") ? bdmDevart : bdmExe;
}

// An empty result means that no file was chosen. An archive that cannot be unpacked, also because
// the password question was cancelled, gives the name of bdmUnknown instead of an exception.
QString TBackupDatenModul::ErmittleSicherungsart()
{
    QString file;
    if (!m_hooks.openDialog || !m_hooks.openDialog(GetOptions().BackupPath(), file) || file.isEmpty())
        return {};
    if (!IsFileZipped(file))
        return SicherungsartName(ErkenneSicherungsart(file));
    QTemporaryDir dir(PrivateFolder::pattern(QStringLiteral("orvik-sicherung")));
    try {
        // Starts with an empty password, so the user is asked only if the archive turns out to
        // need one.
        const QString dump = extractDump(file, QString(), dir.path());
        const TbdmSicherungsart art = ErkenneSicherungsart(dump);
        SecureDeleteFile(dump, 1);
        return SicherungsartName(art);
    } catch (const std::exception&) {
        return SicherungsartName(bdmUnknown);
    }
}

// Extracts the zip file into the private folder and returns its first entry,
// the dump. A wrong password is asked again up to three times.
QString TBackupDatenModul::extractDump(const QString& zipFile, const QString& zipPassword, const QString& dir)
{
    QString pw = zipPassword;
    // The first pass uses the password passed in. Attempts 0, 1 and 2 each end in a question when
    // they fail, and attempt 3 throws: three questions and at most four extractions. Other errors
    // leave the loop at once.
    for (int attempt = 0;; ++attempt) {
        try {
            ZipArchive::extractAll(zipFile, dir, pw);
            break;
        } catch (const EZipWrongPassword&) {
            if (attempt >= 3)
                throw EFileError(QStringLiteral("Password 3x falsch"));
            if (!m_hooks.unzipPassword || m_hooks.unzipPassword(pw) != mrOk)
                throw EFileError(QStringLiteral("Entpacken abgebrochen"));
        }
    }
    const QStringList names = ZipArchive::entryNames(zipFile);
    const QString dump = names.isEmpty() ? QString() : QDir(dir).filePath(names.first());
    if (dump.isEmpty() || !QFileInfo(dump).isFile())
        throw EFileError(QStringLiteral("Die Sicherungsdatei enthält keinen Dump."));
    return dump;
}

bool TBackupDatenModul::ExecuteRestore(TbdmSicherungsart art, bool benutzerAusSicherung)
{
    TOptions& o = GetOptions();
    // State left from an earlier run must not count: an old fdtBackupZeitpunkt would delete log
    // entries by the wrong backup, and an old FBBenutzerGesichert would start a copy back in the
    // error path.
    FbBenutzerTabellenAktualisieren = benutzerAusSicherung;
    FBBenutzerGesichert = false;
    fdtBackupZeitpunkt = QDateTime();
    QString user = o.UserName();
    QString password = o.UserPassword();
    QString file;
    if (!m_hooks.openDialog || !m_hooks.openDialog(o.BackupPath(), file) || file.isEmpty())
        return false;
    const QString warnText =
        QStringLiteral("Beim Wiederherstellen aus einer Sicherungsdatei gehen die aktuellen Schuldaten unwiderruflich "
                       "verloren! Daher sollten Sie vorher unbedingt eine Datensicherung durchführen.\r\r"
                       "Wiederhergestellt werden die Daten aus folgender Datei:\r\"")
        + file + u'"';
    // Without this hook nobody could confirm the loss of the current data, so its absence stops
    // the restore just like a refusal.
    if (!m_hooks.zusatzWarnung || !m_hooks.zusatzWarnung(QStringLiteral("Datenwiederherstellung"), warnText))
        return false;
    FLog.info(QStringLiteral("Datenwiederherstellung aus Datei \"%1\" gestartet.").arg(file));

    // user and password go in with the values from the options and come back with the account to
    // use. The hook, if set, takes the place of the factory's check and login.
    const bool authorized = m_hooks.authorizedSubUser ? m_hooks.authorizedSubUser(user, password)
                                                      : TAdminConnectionFactory::GetAuthorizedSubUser(user, password);
    if (!authorized) {
        say(m_hooks.warning, QStringLiteral("Da die Eingabe von Benutzername und Passwort abgebrochen wurde, kann "
                                            "keine Datenwiederherstellung erfolgen."));
        return false;
    }
    FAdminUserName = user;
    FAdminPassword = password;

    bool restored = false;
    int oldMajor = 0, oldMinor = 0;
    bool marked = false;
    try {
        TDatabaseMaintenance m(o.ServerName(), o.ServerPort(), database(), user, password);
        m.GetDBVersion(oldMajor, oldMinor);
        // -1/-1 is the mark that this method itself sets below. Finding it means that another
        // restore is running or that one broke off.
        const bool laufend = oldMajor == -1 && oldMinor == -1;
        if (laufend
            && !(m_hooks.warningOkCancel
                 && m_hooks.warningOkCancel(QStringLiteral("Es ist bereits eine Datenwiederherstellung aktiv. \r\n"
                                                           "Fahren Sie nur fort, wenn Sie sicher sind, dass die "
                                                           "aktive Wiederherstellung fehlgeschlagen ist.")))) {
            say(m_hooks.warning, QStringLiteral("Die Wiederherstellung wurde abgebrochen."));
            FAdminUserName.clear();
            FAdminPassword.clear();
            return false;
        }
        // From here on other programs can see the restore. marked is set only after the write, so
        // the handler below resets the version only if it was really changed.
        m.SetDBVersion(-1, -1);
        marked = true;
        // The module's own session is closed first. It would otherwise be ended by the next line,
        // and connection() would go on handing out the dead one.
        disconnect();
        m.KillAllExceptOfId(m.GetConnectionId());
        if (m_hooks.waitWindow)
            m_hooks.waitWindow(true);
        try {
            // No copies are needed if the users are to come from the dump. After a broken restore
            // the user tables may already be overwritten, so the copies of that earlier run are
            // kept instead of being replaced.
            if (!benutzerAusSicherung && !laufend)
                FBBenutzerGesichert = BackupBenutzer();
            Restore(art, file, QString(), password, user);
            // Puts the previous users over those from the dump. A false result is only logged; the
            // restore itself still counts as done.
            if (!benutzerAusSicherung) {
                const bool b = RestoreBenutzer();
                FLog.info(b ? QStringLiteral("KolViS-Benutzer wiederhergestellt")
                            : QStringLiteral("KolViS-Benutzer nicht wiederhergestellt"));
                // Read from the database as it stands after the import. An empty info table leaves
                // major at -1.
                int major = -1, minor = -1;
                SqlDataset v(connection(), QStringLiteral("select DBVersionMajor,DBVersionMinor from info"));
                v.open();
                if (!v.isEmpty()) {
                    v.first();
                    major = v.field(0).value().toInt();
                    minor = v.field(1).value().toInt();
                }
                Q_UNUSED(minor);
                // The copies go only when the users are back and the major version is above 1:
                // with 2 they are dropped, with 1 or -1 they stay.
                if (major > 1 && b)
                    DeleteKopien();
            }
            restored = true;
        } catch (...) {
            // the users as they were, and the version marks back
            if (FBBenutzerGesichert && RestoreBenutzer()) {
                try {
                    DeleteKopien();
                } catch (const std::exception&) {
                    // the first failure is what the caller sees; the copies stay for the next run
                }
            }
            // Passes the first failure to the outer handler, which reports it and writes the old
            // version back.
            throw;
        }
    } catch (const std::exception& e) {
        FLog.error(QStringLiteral("Datenwiederherstellung fehlgeschlagen. ") + messageOf(e));
        say(m_hooks.error, QStringLiteral("Bei der Datenwiederherstellung sind Fehler aufgetreten.\r\n") + messageOf(e));
        // The maintenance object of the try block is gone by now, hence a new one. If the restore
        // began on a database already marked, the old values are -1/-1 and the mark stays. A
        // failure here is only logged, since the user has already seen the real error.
        if (marked) {
            try {
                TDatabaseMaintenance m(o.ServerName(), o.ServerPort(), database(), user, password);
                m.SetDBVersion(oldMajor, oldMinor);
            } catch (const std::exception& e2) {
                FLog.error(QStringLiteral("Zurücksetzen der Datenbankversion fehlgeschlagen. ") + messageOf(e2));
            }
        }
    }
    if (m_hooks.waitWindow)
        m_hooks.waitWindow(false);
    FLog.info(QStringLiteral("Datenwiederherstellung beendet."));
    // Entries from the moment of the backup onwards are removed: for a dump completed at 00:12:37,
    // one from 00:12:36 stays and one from 00:12:37 goes. If this fails, restored stays true.
    if (restored && o.LogMitsichern() && fdtBackupZeitpunkt.isValid()) {
        try {
            SqlDataset d(connection(), QStringLiteral("delete from log where DateTime >= :zeitstempel"));
            d.setParam(QStringLiteral("zeitstempel"), fdtBackupZeitpunkt);
            d.execSql();
            FLog.info(QStringLiteral("Log-Tabelle zurückgesetzt nach Datenwiederherstellung"));
        } catch (const std::exception&) {
            FLog.warn(QStringLiteral("Zurücksetzen der Log-Tabelle nach Datenwiederherstellung fehlgeschlagen"));
        }
    }
    disconnect();
    FAdminUserName.clear();
    FAdminPassword.clear();
    return restored;
}

void TBackupDatenModul::Restore(TbdmSicherungsart art, const QString& file, const QString& zipPassword,
                                const QString& password, const QString& userName)
{
    // The account is not cleared here; it stays set for the steps after the import until
    // ExecuteRestore drops it.
    if (!userName.isEmpty()) {
        FAdminUserName = userName;
        FAdminPassword = password;
    }
    QTemporaryDir dir(PrivateFolder::pattern(QStringLiteral("orvik-sicherung"))); // private, removed at the end
    QString dump = file;
    if (IsFileZipped(file)) {
        if (!dir.isValid())
            throw EFileError(QStringLiteral("Temporäres Verzeichnis konnte nicht angelegt werden."));
        phase(Phase::Unzip);
        try {
            dump = extractDump(file, zipPassword, dir.path());
        } catch (const std::exception& e) {
            phase(Phase::Keine);
            throw EFileError(QStringLiteral("Es wurde ein falsches Passwort eingegeben.\r\n") + messageOf(e));
        }
        phase(Phase::Keine);
    }
    // Wipes the unpacked dump when the method is left, also by an exception. It is declared after
    // dir and so destroyed before it, while the file still exists. For a dump the user chose
    // directly the name is empty, so his own file is not touched.
    struct Wipe {
        QString file;
        ~Wipe()
        {
            if (!file.isEmpty() && QFileInfo::exists(file))
                SecureDeleteFile(file, 1);
        }
    } wipe{dump != file ? dump : QString()};

    // A restore does not ask for the kind: bdmAsk is treated like bdmAuto and detected from the
    // file.
    if (art == bdmAuto || art == bdmAsk)
        art = ErkenneSicherungsart(dump);
    if (art == bdmUnknown)
        throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(dump));
    // both kinds are SQL text the client reads
    disconnect();
    phase(Phase::Einlesen);
    // Resets the progress display on every way out, also when the client program fails.
    struct Close {
        const TBackupDatenModul* m;
        ~Close() { m->phase(Phase::Keine); }
    } close{this};
    // the dump reaches the one database only, whatever it holds
    const RestoreAccount account(server(), database(), database());
    MariaDbClient client(account.login());
    if (!m_clientProgram.isEmpty())
        client.setClientProgram(m_clientProgram);
    client.restore(database(), dump);
    // Has to happen here, because an unpacked dump is wiped when the method returns.
    if (GetOptions().LogMitsichern())
        fdtBackupZeitpunkt = dumpZeitpunkt(dump);
}

// Replaces the copies of the user tables with the present content. A failure is logged and
// reported as false, which keeps the error path of ExecuteRestore from copying back.
bool TBackupDatenModul::BackupBenutzer()
{
    try {
        for (int i = 0; i < BenutzerTabellen.size(); ++i) {
            // A copy left from an earlier run would make the CREATE fail. LIKE takes over columns
            // and indexes, so SELECT * fits by position.
            run(QStringLiteral("DROP TABLE IF EXISTS ") + q(KopieTabellen[i]));
            run(QStringLiteral("CREATE TABLE %1 LIKE %2").arg(q(KopieTabellen[i]), q(BenutzerTabellen[i])));
            run(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(q(KopieTabellen[i]), q(BenutzerTabellen[i])));
        }
        return true;
    } catch (const std::exception&) {
        FLog.warn(QStringLiteral("Kopieren der Benutzer-Daten fehlgeschlagen"));
        return false;
    }
}

// The reverse of BackupBenutzer. The tables are created from the copies, so they get the structure
// from before the restore and not that of the dump.
bool TBackupDatenModul::RestoreBenutzer()
{
    try {
        QStringList tables;
        for (const QString& t : tablesOfDatabase())
            tables << t.toLower();
        // Without the first copy there is nothing to bring back, and the method returns before it
        // drops a user table.
        if (!tables.contains(QStringLiteral("benutzerkopie")))
            return false;
        for (int i = 0; i < BenutzerTabellen.size(); ++i) {
            // Skipped before the DROP, so a table without a copy keeps its present content.
            if (!tables.contains(KopieTabellen[i]))
                continue; // older databases have no "konfig"
            run(QStringLiteral("DROP TABLE IF EXISTS ") + q(BenutzerTabellen[i]));
            run(QStringLiteral("CREATE TABLE %1 LIKE %2").arg(q(BenutzerTabellen[i]), q(KopieTabellen[i])));
            run(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(q(BenutzerTabellen[i]), q(KopieTabellen[i])));
        }
        return true;
    } catch (const std::exception&) {
        FLog.warn(QStringLiteral("Kopieren der Benutzer-Daten fehlgeschlagen"));
        return false;
    }
}

void TBackupDatenModul::DeleteKopien()
{
    // IF EXISTS lets this run when only some of the copies are there. Other errors reach the
    // caller.
    for (const QString& t : KopieTabellen)
        run(QStringLiteral("DROP TABLE IF EXISTS ") + q(t));
}

// An invalid QDateTime means no entry, an empty info table or a failed query. The session stays
// open for later calls until disconnect().
QDateTime TBackupDatenModul::LetztesBackup()
{
    try {
        SqlDataset ds(connection(), QStringLiteral("SELECT LetztesBackup FROM info"));
        ds.open();
        if (!ds.isEmpty()) {
            ds.first();
            return ds.field(0).value().toDateTime();
        }
    } catch (const std::exception&) {
        FLog.warn(QStringLiteral("Ermiiteln des letzten Backups fehlgeschlagen"));
    }
    return {};
}

} // namespace orvik
