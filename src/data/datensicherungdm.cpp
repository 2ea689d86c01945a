/*
 * Saves a year group or the Ablage into an archive file and restores them from one, with dialogs
 * and messages supplied as hooks. Saving dumps the databases into a temporary folder, adds
 * planning data and packs the folder. Restoring checks the archive, asks for consent and password,
 * unpacks, and takes each SQL dump through a check and a staging database before its tables are
 * swapped in. Save and restoreArt set the tools pointer, the year group and the password that the
 * helpers then use, so the helpers depend on one of them having run first.
 */
#include "data/datensicherungdm.h"

#include "data/dumpcheck.h"
#include "data/mysqldbtoolssevrano.h"
#include "platform/crypto/ansicodepage.h"
#include "platform/db/dberror.h"
#include "platform/db/dbnames.h"
#include "platform/files/fileerror.h"
#include "platform/files/ziparchive.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/db/restoreaccount.h"
#include "platform/util/fehlersammler.h"
#include "platform/util/privatefolder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace orvik {

namespace {

// Begins the temporary folder names and is also the stem AltlastenEntfernen searches for; both
// uses have to agree or leftovers are not found.
const QString SicherungsOrdnerStamm = QStringLiteral("orvik-sicherung");
const QString PlanSichernFehler = QStringLiteral("Beim Sichern der Planungsdaten ist ein Fehler aufgetreten:");
const QString PlanWiederherstellenFehler =
    QStringLiteral("Beim Wiederherstellen der Planungsdaten ist ein Fehler aufgetreten:");
// Paired by index with Namen::pruefungsplaene: a file with prefix i is restored to path i.
// Changing the order here means changing it in fuerJahrgang too.
const QStringList PlanPrefixe{QStringLiteral("P4PlanJahrg_"), QStringLiteral("ZusatzplanJahrg_"),
                              QStringLiteral("P4PlanAllg_"), QStringLiteral("ZusatzplanAllg_")};

TZipMasterHandler newHandler()
{
    return TZipMasterHandler([](const QString& s) { return ToAnsi(s); },
                             [](const QByteArray& b) { return FromAnsi(b); });
}

QString sqlError(const QSqlQuery& q)
{
    // Prefers the server's own text; the general text covers failures for which the driver has
    // none.
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// Copies beside the target first, so an existing file is replaced only by
// a complete copy.
void copyOver(const QString& source, const QString& target)
{
    QDir().mkpath(QFileInfo(target).path());
    const QString scratch = target + QStringLiteral(".neu");
    // QFile::copy refuses to overwrite, so a scratch file left from an earlier run would block the
    // copy.
    QFile::remove(scratch);
    if (!QFile::copy(source, scratch))
        throw EFileError(QStringLiteral("Probleme beim Kopieren von Datei \"%1\" nach \"%2\".").arg(source, target));
    // On POSIX systems std::rename replaces an existing target in one step, which QFile::rename
    // would refuse. The scratch file lies in the target's folder, hence on the same file system,
    // as a rename needs.
    if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(scratch);
        throw EFileError(QStringLiteral("Probleme beim Kopieren von Datei \"%1\" nach \"%2\".").arg(source, target));
    }
}

// Ties the busy display to a scope, so it also ends on an early return or an exception. Without a
// progress object it does nothing.
class BusyScope {
public:
    explicit BusyScope(TFortschritt* f) : m_f(f)
    {
        if (m_f) {
            m_f->beschaeftigt(true);
            m_f->start(0); // no known length: a running bar
        }
    }
    ~BusyScope()
    {
        if (m_f)
            m_f->beschaeftigt(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TFortschritt* m_f;
};

} // namespace

const char* const TDatensicherungDM::PasswortFalschMessage =
    "Das eingegebene Passwort war nicht korrekt. Die Wiederherstellung wird abgebrochen.";

TDatensicherungDM::Namen TDatensicherungDM::Namen::ausInstallation()
{
    return fuerJahrgang(GetSevranoInfoData().GetAktuellerJahrgangNr());
}

TDatensicherungDM::Namen TDatensicherungDM::Namen::fuerJahrgang(int jahrgang)
{
    tSevranoInfoData& info = GetSevranoInfoData();
    Namen n;
    n.schulNummer = info.GetSchulNummer();
    n.jahrgangDB = info.getMySQLDBNameFromJahrgangID(jahrgang);
    n.ablageDB = info.GetAblageMySQLTabellenName();
    // Planning databases are recognised by this prefix when saving and restoring: with jahrgangDB
    // "abc_jg2025" it is "abc_jg2025_kw_", and "abc_jg2025_kw_test" belongs to that year group.
    n.kursWahlenPrefix = n.jahrgangDB + QStringLiteral("_kw_");
    // The order is year-group plan with false, then true, then general plan with false, then true.
    // PlanPrefixe relies on it.
    n.pruefungsplaene = {info.PPlanJahrgFilename(false, jahrgang), info.PPlanJahrgFilename(true, jahrgang),
                         info.PPlanAllgFilename(false, jahrgang), info.PPlanAllgFilename(true, jahrgang)};
    n.datenbankPrefix = info.getDBPrefix(dbRootUserSevrano);
    n.adminUser = info.GetMySQLRootUsername();
    n.adminPassword = info.GetMySQLRootPassword();
    return n;
}

TDatensicherungDM::TDatensicherungDM(Namen namen, Hooks hooks)
    : m_namen(std::move(namen)), m_hooks(std::move(hooks))
{
}

TBackupTypeSet TDatensicherungDM::AuswahlRegel(TBackupTypeSet auswahl)
{
    // Planning data is packed only into the year group's archive, so choosing it pulls the year
    // group in: {bupP5Plan} becomes {bupP5Plan, bupJahrgang}, while {bupAblage} stays as it is.
    if (auswahl.count(bupPlanungsstand) || auswahl.count(bupP5Plan))
        auswahl.insert(bupJahrgang);
    return auswahl;
}

QString TDatensicherungDM::JahrgangVorschlag(const QString& schulNummer, int jahrgang, const QDate& heute)
{
    // The year group is padded to four digits, so 25 becomes JG0025. With the date as year, month,
    // day, the names of one year group sort by day.
    return QStringLiteral("AbiBackup_Schulnummer%1_JG%2_%3")
        .arg(schulNummer)
        .arg(jahrgang, 4, 10, QLatin1Char('0'))
        .arg(heute.toString(QStringLiteral("yyyyMMdd")));
}

QString TDatensicherungDM::AblageVorschlag(const QString& schulNummer, const QDate& heute)
{
    return QStringLiteral("AbiBackupAblage_Schulnummer%1_%2")
        .arg(schulNummer, heute.toString(QStringLiteral("yyyyMMdd")));
}

bool TDatensicherungDM::IstAltesFormat(const QString& archiveFile)
{
    // The ending alone decides, without regard to case: "a.SV9M" is the current format, "a.zip" or
    // a name without an ending the old one.
    return !archiveFile.endsWith(QLatin1String(".sv9m"), Qt::CaseInsensitive);
}

void TDatensicherungDM::info(const QString& text)
{
    if (m_hooks.fortschritt)
        m_hooks.fortschritt->setInfo(text);
}

QString TDatensicherungDM::neuerTempOrdner() const
{
    const QString base = m_hooks.tempDir.isEmpty() ? PrivateFolder::path() : m_hooks.tempDir;
    // QTemporaryDir replaces the XXXXXX with random characters, so two runs in one process get
    // different folders as well.
    return QDir(base).filePath(
        QStringLiteral("%1-%2-XXXXXX").arg(SicherungsOrdnerStamm).arg(QCoreApplication::applicationPid()));
}

TPasswortErgebnis TDatensicherungDM::AskZipPassword(TZipModus modus)
{
    // The object may serve several runs; clearing first keeps the password of an earlier one out
    // of this one.
    strZipPassword.clear();
    if (!m_hooks.passwort)
        return TPasswortErgebnis::Ohne;
    return m_hooks.passwort(modus, QStringLiteral("Datensicherung"), strZipPassword);
}

void TDatensicherungDM::ZipMasterPasswordError()
{
    if (m_hooks.warnung)
        m_hooks.warnung(QString::fromUtf8(PasswortFalschMessage));
}

// ---------------------------------------------------------------- saving

void TDatensicherungDM::Save(tMySQLDBToolsSevrano& tools, int jahrgang)
{
    fSevranoDBTools = &tools;
    fAktJahrgang = jahrgang;
    TBackupTypeSet auswahl{bupJahrgang, bupAblage, bupPlanungsstand, bupP5Plan};
    // All four kinds are preselected and the hook may change the set. Without a hook, or when it
    // returns false, nothing is saved.
    if (!m_hooks.auswahl || !m_hooks.auswahl(auswahl))
        return;
    auswahl = AuswahlRegel(auswahl);
    AskZipPassword(zmZip);
    fBackUpTypes = auswahl;
    const QDate heute = QDate::currentDate();
    QString datei;
    // the second dialog starts in the folder the first one ended in
    QString ordner;
    // The two archives are independent: declining this file dialog still leads on to the one for
    // the Ablage.
    if (fBackUpTypes.count(bupJahrgang) && m_hooks.speichern
        && m_hooks.speichern(fAktJahrgang, JahrgangVorschlag(m_namen.schulNummer, fAktJahrgang, heute), datei)) {
        SaveJahrgangArchive(datei, strZipPassword);
        ordner = QFileInfo(datei).absolutePath();
        melden(QStringLiteral("Der Jahrgang %1 wurde in der Datei \"%2\" gesichert.")
                   .arg(fAktJahrgang)
                   .arg(QDir::toNativeSeparators(datei)));
    }
    // Emptied so that the second dialog does not receive the year group's file name as its own.
    datei.clear();
    const QString ablage = AblageVorschlag(m_namen.schulNummer, heute);
    // 9999 stands for the Ablage where a year group is expected. SaveAblageArchive writes the same
    // number into the archive, and restoreArt tests for it.
    if (fBackUpTypes.count(bupAblage) && m_hooks.speichern
        && m_hooks.speichern(9999, ordner.isEmpty() ? ablage : QDir(ordner).filePath(ablage), datei)) {
        SaveAblageArchive(datei, strZipPassword);
        melden(QStringLiteral("Die Rückgängerdaten (Ablage) wurden in der Datei \"%1\" gesichert.")
                   .arg(QDir::toNativeSeparators(datei)));
    }
}

void TDatensicherungDM::melden(const QString& text)
{
    if (m_hooks.information)
        m_hooks.information(text);
}

void TDatensicherungDM::SaveJahrgangArchive(const QString& archiveFile, const QString& password)
{
    BusyScope busy(m_hooks.fortschritt);
    TZipMasterHandler handler = newHandler();
    TArchiveInfo ai;
    ai.Jahrgang = fAktJahrgang;
    ai.Zeitpunkt = QDateTime::currentDateTime();
    // Stored in the archive as the name of the main dump; restoreArt reads it back to tell that
    // dump from the planning dumps beside it.
    ai.FileName = m_namen.jahrgangDB + QStringLiteral(".sql");
    // The folder and the unencrypted dumps in it are deleted when this object goes out of scope,
    // also when a later step throws.
    QTemporaryDir folder(neuerTempOrdner());
    if (!folder.isValid())
        throw EFileError(QStringLiteral("Der temporäre Ordner kann nicht angelegt werden: %1").arg(folder.errorString()));
    info(QStringLiteral("Sichere Jahrgang..."));
    fSevranoDBTools->BackUpData(folder.filePath(ai.FileName), m_namen.jahrgangDB);
    // Has to run before ZipFolder, which packs whatever the folder holds at that moment.
    AddPlanungsdaten(folder.path());
    ZipFolder(handler, password, ai, folder.path(), archiveFile);
}

void TDatensicherungDM::SaveAblageArchive(const QString& archiveFile, const QString& password)
{
    BusyScope busy(m_hooks.fortschritt);
    TZipMasterHandler handler = newHandler();
    TArchiveInfo ai;
    ai.Jahrgang = 9999;
    ai.Zeitpunkt = QDateTime::currentDateTime();
    ai.FileName = m_namen.ablageDB + QStringLiteral(".sql");
    QTemporaryDir folder(neuerTempOrdner());
    if (!folder.isValid())
        throw EFileError(QStringLiteral("Der temporäre Ordner kann nicht angelegt werden: %1").arg(folder.errorString()));
    info(QStringLiteral("Sichere Ablage..."));
    fSevranoDBTools->BackUpData(folder.filePath(ai.FileName), m_namen.ablageDB);
    ZipFolder(handler, password, ai, folder.path(), archiveFile);
}

void TDatensicherungDM::AddPlanungsdaten(const QString& folder)
{
    // A failure among the planning databases is reported through the hook, and the year group is
    // still archived. The plan files below have no such catch: a failed copy ends the save before
    // the archive is made.
    if (fBackUpTypes.count(bupPlanungsstand)) {
        try {
            QStringList all;
            fSevranoDBTools->getAllDBNames(all);
            for (const QString& db : all) {
                if (!db.startsWith(m_namen.kursWahlenPrefix, Qt::CaseInsensitive))
                    continue;
                info(QStringLiteral("Sichere Planungsstand %1...").arg(db));
                fSevranoDBTools->BackUpData(QDir(folder).filePath(db + QStringLiteral(".sql")), db);
            }
        } catch (const Exception& e) {
            if (m_hooks.fehler)
                m_hooks.fehler(PlanSichernFehler + e.message());
        }
    }
    if (fBackUpTypes.count(bupP5Plan)) {
        for (const QString& plan : m_namen.pruefungsplaene) {
            // A plan that does not exist as a file is left out without a message.
            if (QFileInfo(plan).isFile())
                copyOver(plan, QDir(folder).filePath(QFileInfo(plan).fileName()));
        }
    }
}

void TDatensicherungDM::ZipFolder(TZipMasterHandler& handler, const QString& password, const TArchiveInfo& ai,
                                  const QString& folder, const QString& archiveFile)
{
    info(QStringLiteral("Erstelle Archiv..."));
    handler.CreateArchive(archiveFile, password, ai, folder);
}

// -------------------------------------------------------------- restoring

void TDatensicherungDM::Restore(tMySQLDBToolsSevrano& tools, int jahrgang)
{
    restoreArt(Art::Jahrgang, tools, jahrgang);
}

void TDatensicherungDM::RestoreAblage(tMySQLDBToolsSevrano& tools, int jahrgang)
{
    restoreArt(Art::Ablage, tools, jahrgang);
}

void TDatensicherungDM::RestorePlanungsdaten(tMySQLDBToolsSevrano& tools, int jahrgang)
{
    restoreArt(Art::Planungsdaten, tools, jahrgang);
}

void TDatensicherungDM::restoreArt(Art art, tMySQLDBToolsSevrano& tools, int jahrgang)
{
    // Must be set before any helper runs, as they reach the database through this pointer. The
    // object only borrows the tools, so they have to outlive the call.
    fSevranoDBTools = &tools;
    fAktJahrgang = jahrgang;
    QString datei;
    if (!m_hooks.oeffnen || !m_hooks.oeffnen(fAktJahrgang, datei))
        return;
    TZipMasterHandler handler = newHandler();
    TArchiveInfo ai;
    const bool gueltig = handler.GetArchiveInfo(datei, ai);
    // An unreadable archive is refused for each kind of restore. For the Ablage the number must be
    // at least 9999, so an archive with 2025 is turned away here.
    if (!gueltig || (art == Art::Ablage && ai.Jahrgang < 9999)) {
        if (m_hooks.beep)
            m_hooks.beep();
        // a beep alone goes unnoticed: the file is named
        if (m_hooks.warnung)
            m_hooks.warnung(gueltig ? QStringLiteral("Die Datei \"%1\" ist eine Sicherung eines Jahrgangs, keine "
                                                     "Sicherung der Rückgängerdaten (Ablage).").arg(datei)
                                    : QStringLiteral("Die Datei \"%1\" ist keine Sevrano-Datensicherung.").arg(datei));
        return;
    }
    // Without a confirmation hook the answer is no, so nothing is overwritten unasked.
    const auto ja = [this](const QString& text) { return m_hooks.bestaetigen && m_hooks.bestaetigen(text); };
    switch (art) {
    case Art::Jahrgang:
        // never into year group 0: with none open the user names the target
        if (fAktJahrgang <= 0) {
            int ziel = ai.Jahrgang;
            // Accepts only 1 to 9998, as 9999 is the Ablage. The database written later comes from
            // m_namen.jahrgangDB, not from fAktJahrgang, so m_namen must match the chosen year
            // group once the hook returns.
            if (!m_hooks.zielJahrgang || !m_hooks.zielJahrgang(ai.Jahrgang, ziel, m_namen) || ziel <= 0 || ziel >= 9999)
                return;
            fAktJahrgang = ziel;
        }
        if (!ja(QStringLiteral("Mit dieser Operation überschreiben Sie die Daten\n\rdes gesamten aktiven Jahrgangs.\n\rFortfahren?")))
            return;
        // A second question, asked only when the numbers differ, for example an archive of 2024
        // going into 2025.
        if (ai.Jahrgang != fAktJahrgang
            && !ja(QStringLiteral("Das Archiv, aus dem Sie wiederherstellen wollen, stammt aus einem anderen Jahrgang.\n\rWollen Sie wirklich fortfahren?")))
            return;
        break;
    case Art::Ablage:
        if (!ja(QStringLiteral("Mit dieser Operation überschreiben Sie die Rückgängerdaten (Ablage)\n\rFortfahren?")))
            return;
        break;
    case Art::Planungsdaten:
        if (!ja(QStringLiteral("Mit dieser Operation überschreiben Sie die Planungsdaten\n\rFortfahren?")))
            return;
        break;
    }
    strZipPassword.clear();
    // cancelling the password question cancels the restore
    if (ai.Password && AskZipPassword(zmUnzip) == TPasswortErgebnis::Abbrechen)
        return;

    BusyScope busy(m_hooks.fortschritt);
    QTemporaryDir folder(neuerTempOrdner());
    if (!folder.isValid())
        throw EFileError(QStringLiteral("Der temporäre Ordner kann nicht angelegt werden: %1").arg(folder.errorString()));
    // Has to be set before ExtractArchive, since the warning about a wrong password is shown
    // through it; the catch below relies on that and ends without a second message.
    handler.OnPasswordError = [this] { ZipMasterPasswordError(); };
    info(QStringLiteral("Entpacke Archiv..."));
    try {
        handler.ExtractArchive(datei, strZipPassword, folder.path());
    } catch (const EZipWrongPassword&) {
        // the warning said it already: one message, the restore ends
        if (!m_hooks.warnung)
            throw;
        return;
    }

    TArchiveInfo gelesen;
    handler.GetArchiveInfo(datei, gelesen);
    const QString ziel = art == Art::Ablage ? m_namen.ablageDB : m_namen.jahrgangDB;
    // Old archives go their own way: the unpacked folder is handed to migrateBDEToMySQL, and the
    // method returns before the planning steps and the closing message.
    if (IstAltesFormat(datei)) {
        if (art == Art::Planungsdaten)
            throw EFileError(QStringLiteral("Das Archiv \"%1\" enthält keine Planungsdaten.").arg(datei));
        fSevranoDBTools->migrateBDEToMySQL(folder.path(), ziel);
        return;
    }
    if (art != Art::Planungsdaten) {
        // The name comes out of the archive, so it must be a plain file name that was really
        // unpacked: "sub/a.sql" is refused for its slash, and a name without a matching file as
        // well.
        const QString dump = gelesen.FileName;
        if (!ZipArchive::isSafeEntryName(dump) || dump.contains(QLatin1Char('/')) || dump.contains(QLatin1Char('\\'))
            || !QFileInfo(folder.filePath(dump)).isFile())
            throw EFileError(QStringLiteral("Das Archiv \"%1\" enthält die Sicherung \"%2\" nicht.").arg(datei, dump));
        info(QStringLiteral("Stelle Datenbank %1 wieder her...").arg(ziel));
        restoreSicher(folder.filePath(dump), ziel, false);
    }
    if (art == Art::Jahrgang) {
        // The year group's database is already replaced here, so trouble with the planning data is
        // only reported. Each of the two steps catches its own errors, so a failure in the first
        // does not keep the second from running.
        restorePlanungsstaende(folder.path(), true, true);
        try {
            restorePruefungsplaene(folder.path());
        } catch (const Exception& e) {
            if (m_hooks.fehler)
                m_hooks.fehler(PlanWiederherstellenFehler + e.message());
        }
    } else if (art == Art::Planungsdaten) {
        // Here the planning data is the whole task, so its errors go to the caller.
        restorePlanungsstaende(folder.path(), false, false);
    }
    const QString name = QDir::toNativeSeparators(datei);
    switch (art) {
    case Art::Jahrgang:
        melden(QStringLiteral("Der Jahrgang %1 wurde aus der Datei \"%2\" wiederhergestellt.").arg(fAktJahrgang).arg(name));
        break;
    case Art::Ablage:
        melden(QStringLiteral("Die Rückgängerdaten (Ablage) wurden aus der Datei \"%1\" wiederhergestellt.").arg(name));
        break;
    case Art::Planungsdaten:
        melden(QStringLiteral("Die Planungsdaten wurden aus der Datei \"%1\" wiederhergestellt.").arg(name));
        break;
    }
}

void TDatensicherungDM::restorePlanungsstaende(const QString& folder, bool eigeneFehlerbehandlung,
                                               bool mitAnfuehrung)
{
    const QString& prefix = m_namen.kursWahlenPrefix;
    // The try encloses the whole loop: the first failure ends it, and planning databases restored
    // before that stay restored. The first flag chooses between reporting the error and passing it
    // on, the second only sets quotation marks in the question.
    try {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            // Also skips the main dump in the same folder: "abc_jg2025.sql" does not start with
            // "abc_jg2025_kw_".
            if (!file.fileName().startsWith(prefix, Qt::CaseInsensitive))
                continue;
            QString db = file.fileName();
            // From "abc_jg2025_kw_test.sql" come the database "abc_jg2025_kw_test" and, for the
            // messages, the name "test".
            db.remove(QStringLiteral(".sql"), Qt::CaseInsensitive);
            QString name = db;
            name.remove(prefix, Qt::CaseInsensitive);
            DbNames::checkDatabaseName(db);
            if (fSevranoDBTools->existDatabase(db)) {
                const QString text = mitAnfuehrung
                    ? QStringLiteral("Der Planungsstand \"%1\" existiert bereits, wollen Sie diesen ersetzen?").arg(name)
                    : QStringLiteral("Der Planungsstand %1 existiert bereits, wollen Sie diesen ersetzen?").arg(name);
                // A no, or a missing hook, skips this planning database only; the loop goes on
                // with the next.
                if (!m_hooks.frage || !m_hooks.frage(text))
                    continue;
            }
            info(QStringLiteral("Stelle Planungsstand %1 wieder her...").arg(name));
            restoreSicher(file.filePath(), db, true);
        }
    } catch (const Exception& e) {
        if (!eigeneFehlerbehandlung)
            throw;
        if (m_hooks.fehler)
            m_hooks.fehler(PlanWiederherstellenFehler + e.message());
    }
}

void TDatensicherungDM::restorePruefungsplaene(const QString& folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // The target path comes from m_namen, not from the archive, so plans of another year group
        // land under the current one's file names. A file starting with "P4PlanAllg_" has index 2
        // and goes to pruefungsplaene[2]; files without a known prefix are passed over.
        for (int i = 0; i < PlanPrefixe.size() && i < m_namen.pruefungsplaene.size(); ++i) {
            if (file.fileName().startsWith(PlanPrefixe[i], Qt::CaseInsensitive)) {
                copyOver(file.filePath(), m_namen.pruefungsplaene[i]);
                break;
            }
        }
    }
}

// -------------------------------------------------- database replacement

QStringList TDatensicherungDM::tablesOf(const QString& database)
{
    QSqlQuery q(fSevranoDBTools->connection());
    q.prepare(QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"));
    q.addBindValue(database);
    if (!q.exec())
        throw EDBError(sqlError(q), q.lastError().nativeErrorCode());
    QStringList tables;
    while (q.next()) {
        // RENAME TABLE cannot move a view into another database, so swapDatabase could not handle
        // it. Throwing while the lists are built stops the swap before any table has moved.
        if (q.value(1).toString() != QLatin1String("BASE TABLE"))
            throw EDBError(QStringLiteral("Die Datenbank \"%1\" enthält die Sicht \"%2\"; sie kann nicht ersetzt werden.")
                               .arg(database, q.value(0).toString()));
        tables.append(q.value(0).toString());
    }
    return tables;
}

void TDatensicherungDM::restoreSicher(const QString& dumpFile, const QString& database, bool mitSchema)
{
    DbNames::checkDatabaseName(database);
    {
        // The inner block closes the file and frees its content before the same file is loaded
        // below. A dump that fails the check ends the restore before any database is touched.
        QFile file(dumpFile);
        if (!file.open(QIODevice::ReadOnly))
            throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(dumpFile, file.errorString()));
        const DumpCheck::Result r = DumpCheck::check(file.readAll());
        if (!r.ok())
            throw EFileError(QStringLiteral("Die Sicherung \"%1\" enthält eine unzulässige Anweisung (%2): %3")
                                 .arg(QFileInfo(dumpFile).fileName(), r.reason, r.statement));
    }
    tMySQLDBToolsSevrano& tools = *fSevranoDBTools;
    const QString staging = database + QStringLiteral("_rst");
    // The suffix makes a new, longer name, so passing the check above does not cover it.
    DbNames::checkDatabaseName(staging);
    // The dump goes into a staging database as an account with rights there
    // only; the account holds the installation's restore lock until the
    // staging database is gone. A new database is made only for the swap.
    const RestoreAccount account(tools.adminServer(m_namen.adminUser, m_namen.adminPassword), datenbankPrefix(), staging);
    if (tools.existDatabase(staging))
        tools.dropDatabase(staging); // left over from an interrupted restore
    // Records whether this run made the target database, so that the clean-up leaves one that
    // existed before in place.
    bool created = false;
    try {
        // Planning dumps need the staging database created here first; for the main dumps this
        // call is left out.
        if (mitSchema)
            tools.createDatabase(staging, tMySQLDBToolsSevrano::GetSevranoCreateStatement());
        tools.RestoreData(dumpFile, staging, account);
        if (!tools.existDatabase(database)) {
            QSqlQuery q(tools.connection());
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8 COLLATE utf8_general_ci")
                            .arg(DbNames::quoteIdentifier(database))))
                throw EDBError(sqlError(q), q.lastError().nativeErrorCode());
            created = true;
        }
        swapDatabase(staging, database);
    } catch (...) {
        try {
            tools.dropDatabase(staging);
            if (created)
                tools.dropDatabase(database);
        } catch (...) {
            // the restore's own failure is rethrown below and matters more than a failed clean-up
        }
        // The inner catch has ended by now, so this rethrows the first failure and not one from
        // the clean-up.
        throw;
    }
    tools.dropDatabase(staging);
}

// One RENAME TABLE moves the current tables aside and the restored ones in:
// the server does it atomically, so the year group is either the old one or
// the new one, also when the program dies in between.
void TDatensicherungDM::swapDatabase(const QString& staging, const QString& database)
{
    tMySQLDBToolsSevrano& tools = *fSevranoDBTools;
    // Takes in the current tables during the swap: "abc_jg2025" uses "abc_jg2025_alt". One that
    // already exists is dropped first, because the CREATE DATABASE below would fail on it.
    const QString alt = database + QStringLiteral("_alt");
    DbNames::checkDatabaseName(alt);
    if (tools.existDatabase(alt))
        tools.dropDatabase(alt);
    QSqlQuery q(tools.connection());
    if (!q.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8 COLLATE utf8_general_ci")
                    .arg(DbNames::quoteIdentifier(alt))))
        throw EDBError(sqlError(q), q.lastError().nativeErrorCode());
    const QStringList current = tablesOf(database);
    const QStringList restored = tablesOf(staging);
    QStringList pairs;
    const auto qualified = [](const QString& db, const QString& table) {
        return DbNames::quoteIdentifier(db) + QLatin1Char('.') + DbNames::quoteIdentifier(table);
    };
    // The current tables must come first, since the server works through the list from left to
    // right. With a table t on both sides, database.t goes to alt.t first, and only then is the
    // name free for staging.t.
    for (const QString& t : current)
        pairs.append(qualified(database, t) + QStringLiteral(" TO ") + qualified(alt, t));
    for (const QString& t : restored)
        pairs.append(qualified(staging, t) + QStringLiteral(" TO ") + qualified(database, t));
    // With no tables on either side the statement would have an empty list, which is a syntax
    // error, so it is skipped.
    if (!pairs.isEmpty() && !q.exec(QStringLiteral("RENAME TABLE ") + pairs.join(QStringLiteral(", ")))) {
        // The error is copied before the clean-up runs. A failed rename moves nothing, so the alt
        // database is still empty and dropping it loses no data.
        const EDBError error(sqlError(q), q.lastError().nativeErrorCode());
        tools.dropDatabase(alt);
        throw error;
    }
    // Deletes the former tables, including those the restored dump did not contain. From here on
    // the old state is gone.
    tools.dropDatabase(alt);
}

QString TDatensicherungDM::datenbankPrefix() const
{
    if (!m_namen.datenbankPrefix.isEmpty())
        return m_namen.datenbankPrefix;
    // Fallback that cuts at the last "_jg": "abc_jg2025" gives "abc". A name without it, or
    // starting with it, is used whole, which avoids an empty prefix.
    const qsizetype jg = m_namen.jahrgangDB.lastIndexOf(QLatin1String("_jg"));
    return jg > 0 ? m_namen.jahrgangDB.left(jg) : m_namen.jahrgangDB;
}

QStringList TDatensicherungDM::AltlastenEntfernen(tMySQLDBToolsSevrano& tools, const Namen& namen,
                                                  const QString& tempDir)
{
    QStringList log;
    const QStringList stems{SicherungsOrdnerStamm, QStringLiteral("orvik-client"), QStringLiteral("orvik-copy")};
    for (const QString& name : PrivateFolder::removeStale(stems, tempDir))
        log.append(QStringLiteral("Übrig gebliebene Arbeitsdatei entfernt: %1").arg(name));
    // A temporary object without hooks serves only to apply the same prefix rule as restoreSicher,
    // so the search covers the prefix under which the restore accounts were made.
    const QString prefix = TDatensicherungDM(namen, {}).datenbankPrefix();
    for (const QString& what : RestoreAccount::removeStale(tools.adminServer(namen.adminUser, namen.adminPassword), prefix))
        log.append(QStringLiteral("Übrig gebliebene Wiederherstellung entfernt: %1").arg(what));
    return log;
}

// ------------------------------------------------------- dump checking

QString TDatensicherungDM::UnzulaessigeAnweisung(const QString& sql)
{
    const DumpCheck::Result r = DumpCheck::check(sql);
    // An empty result means the dump is accepted. Otherwise the offending statement is returned,
    // or the reason when the check names no statement.
    return r.ok() ? QString() : (r.statement.isEmpty() ? r.reason : r.statement);
}

} // namespace orvik
