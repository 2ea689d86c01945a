/*
 * Keeps typed settings as key/text rows in three `info` tables: base data, year group and archive.
 * The typed getters and setters convert to and from the Memo1 text and share readEntry and
 * writeEntry, which move the cursor of the table they work on. InfoDMCreate must run first,
 * because it assigns the connections, opens the stores and raises the base schema before the log
 * is opened and the login starts. OpenJahrgang and CloseJahrgang then attach and detach the
 * year-group stores. The same object also writes the activity log, counts the nested exclusive
 * bracket and restores dialog positions and window layouts.
 */
#include "data/infodm.h"

#include "data/dmrecht.h"
#include "data/infodmcontext.h"
#include "data/usermessages.h"
#include "data/zeqloginmodel.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlscript.h"
#include "platform/settings/userregistry.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamReader>

namespace orvik {

namespace {

// Plain pointer without ownership: SetInfoDM stores it, and the destructor of the registered
// module clears it.
TInfoDM* gInfoDM = nullptr;

const QString KeyField = QStringLiteral("KeyValue");

// Booleans of the base store: any number (non-zero = true) or "True"/"False".
bool textToBool(const QString& text, bool& ok)
{
    bool num = false;
    // Numbers are tried first, so "-1" and "2" give true and "0" or "0.0" give false. Only text
    // that is no number is compared with the two words.
    const double d = text.toDouble(&num);
    if (num) {
        ok = true;
        return d != 0.0;
    }
    ok = true;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Text that is neither a number nor one of the words, such as an empty one, clears ok, and
    // GetAllgInfoBoolean then returns the caller's default.
    ok = false;
    return false;
}

const QString DateFormat = QStringLiteral("dd.MM.yyyy");
const QString TimeFormat = QStringLiteral("hh:mm:ss");

// Midnight is written as the date alone: 3 February 2024 00:00 becomes "03.02.2024", and 14:05 on
// that day becomes "03.02.2024 14:05:00". Milliseconds are not kept.
QString dateTimeToText(const QDateTime& v)
{
    QString s = v.date().toString(DateFormat);
    if (v.time() != QTime(0, 0))
        s += QLatin1Char(' ') + v.time().toString(TimeFormat);
    return s;
}

QDateTime textToDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // A format must match the whole text, so the date-only forms do not swallow a text that also
    // has a time. A date without a time yields midnight, which fits what dateTimeToText leaves
    // out. The dotted forms come first because that is how values are written here.
    for (const QString& f : {DateFormat + QLatin1Char(' ') + TimeFormat, DateFormat + QStringLiteral(" hh:mm"), DateFormat,
                             QStringLiteral("dd/MM/yyyy hh:mm:ss"), QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid())
            return d;
    }
    // An invalid value tells the caller that no format matched; GetJahrgInfoDateTime turns it into
    // its default.
    return {};
}

// The dataset gets only its table name here. A connection must be set with setDatabase before it
// is opened.
std::unique_ptr<SqlDataset> makeTable(const QString& table)
{
    auto t = std::make_unique<SqlDataset>();
    t->setTable(table);
    return t;
}

} // namespace

TInfoDM* InfoDM()
{
    return gInfoDM;
}

// Registers the module for InfoDM() without taking ownership; the caller still has to delete it.
void SetInfoDM(TInfoDM* dm)
{
    gInfoDM = dm;
}

// Only prepares the five datasets. Nothing is opened and no connection is assigned until
// InfoDMCreate or OpenJahrgang runs. The context is held by reference and must outlive this
// object.
TInfoDM::TInfoDM(InfoDMContext& context, TdmRecht* recht, NotificationComponent* owner, QObject* parent)
    : TGeneralDM(owner, parent)
    , m_ctx(context)
    , m_recht(recht)
    , m_allg(makeTable(QStringLiteral("info")))
    , m_jahrg(makeTable(QStringLiteral("info")))
    , m_ablage(makeTable(QStringLiteral("info")))
    , m_sperre(makeTable(QStringLiteral("sperre")))
    , m_log(std::make_unique<SqlDataset>())
{
    // The log is only appended to: no rows are fetched.
    m_log->setSql(QStringLiteral("SELECT * FROM `log` WHERE 0 = 1"));
    m_log->setUpdateTable(QStringLiteral("log"));
}

TInfoDM::~TInfoDM()
{
    // Only the registered module clears the pointer, so destroying another instance does not
    // unregister the current one.
    if (gInfoDM == this)
        gInfoDM = nullptr;
}

void TInfoDM::openTable(SqlDataset* t)
{
    if (!t->isActive())
        t->open();
}

bool TInfoDM::InfoDMCreate()
{
    const QSqlDatabase base = m_ctx.connectionBaseDataDB();
    // Must come before the open below: readEntry and writeEntry address the fields Memo1 to Memo3,
    // which this call creates in a store that still has the former columns.
    checkLegacyColumns(base);
    m_allg->setDatabase(base);
    openTable(m_allg.get());
    // A year group that cannot be reached now (dropped, no rights, server
    // gone) leaves its stores closed; opening it later says why.
    QString error;
    // The connection is tried only when the current year group exists. If either test fails, the
    // three year-group datasets stay closed, and their getters return defaults.
    if (m_ctx.existJahrgang(m_ctx.AktuellerJahrgangNr()) && m_ctx.connectJahrgangDB(&error)) {
        m_jahrg->setDatabase(m_ctx.connectionJahrgangDB());
        m_sperre->setDatabase(m_ctx.connectionJahrgangDB());
        m_ablage->setDatabase(m_ctx.connectionAblageDB());
        try {
            openTable(m_jahrg.get());
            openTable(m_sperre.get());
            openTable(m_ablage.get());
        } catch (const DatasetError&) {
            // All three are closed even if only the last one failed, so no year group is left half
            // open with, say, settings readable but the archive missing.
            m_jahrg->close();
            m_sperre->close();
            m_ablage->close();
        }
    }
    // Runs before the log is opened, because the steps may raise the base data to version 4, from
    // which the `log` table exists.
    CheckUpdate();
    // The log lives in the base data and is kept also between year groups.
    if (m_allg->isActive() && GetAllgInfoInteger(QStringLiteral("DatenVersionBase"), 1) >= 4) {
        m_log->setDatabase(base);
        openTable(m_log.get());
    }
    // A missing entry counts as true, so the notice appears on a new base store. The flag is then
    // stored as false, which keeps it from showing again.
    if (GetAllgInfoBoolean(QStringLiteral("LoggedInFirstTime"), true)) {
        const QString pw = m_recht ? m_recht->InitialPasswort() : QString();
        userMessages().ShowWarning(
            QString(), QStringLiteral("Beachten Sie die neue Benutzerverwaltung. \r\nErstmal gelten dieselben "
                                      "Standard-Zugangsdaten wie für KolViS.\r\nBenutzer: admin\r\nKennwort: ")
                           + pw
                           + QStringLiteral("\r\nBeachten Sie hierzu die Versionshinweise und die Hilfe.\r\nBitte ändern "
                                            "Sie anschließend das Passwort."));
        SetAllgInfoBoolean(QStringLiteral("LoggedInFirstTime"), false);
    }
    // One-time step for each year-group store: Verhalten11 is set to false once, and a value
    // chosen later is not overwritten because the marker is then false. With no year group open,
    // both writes are dropped and the step stays pending.
    if (GetJahrgInfoBoolean(QStringLiteral("ArbeitsSovzialFirstTime"), true)) {
        SetJahrgInfoBoolean(QStringLiteral("Verhalten11"), false);
        SetJahrgInfoBoolean(QStringLiteral("ArbeitsSovzialFirstTime"), false);
    }
    // Forgets the cached colours, so the next GetFarben reads each slot from the base store again.
    m_farbenGelesen.fill(false);
    m_lockCount = 0;
    if (m_recht)
        return m_recht->Connect(base) == TAnmeldeErgebnis::aeAngemeldet;
    return true;
}

// ---- generic entries

bool TInfoDM::readEntry(SqlDataset* t, const QString& key, TInfoEntry& e)
{
    // The key is matched without regard to case. On false, e is left untouched; on true, the
    // cursor stays on the row that was found.
    if (!t->isActive() || !t->locate(KeyField, key, loCaseInsensitive))
        return false;
    e.Memo1 = t->value(QStringLiteral("Memo1")).toString();
    e.Memo2 = t->value(QStringLiteral("Memo2")).toString();
    e.Memo3 = t->value(QStringLiteral("Memo3")).toString();
    return true;
}

void TInfoDM::writeEntry(SqlDataset* t, const QString& key, const QString& value)
{
    if (!t->isActive())
        return;
    // Updates the row if the key exists and appends one otherwise, so a key that is written
    // repeatedly does not pile up rows.
    if (t->locate(KeyField, key, loCaseInsensitive)) {
        t->edit();
    } else {
        t->append();
        t->setValue(KeyField, key);
    }
    t->setValue(QStringLiteral("Memo1"), value);
    // Only Memo1 carries the value. The other two are blanked, so text they held before is lost on
    // every write through this method.
    t->setValue(QStringLiteral("Memo2"), QStringLiteral(""));
    t->setValue(QStringLiteral("Memo3"), QStringLiteral(""));
    try {
        t->post();
    } catch (...) {
        // Leaves the edit state before the error goes on; otherwise the dataset would still hold
        // the half-written row when the next access moves the cursor.
        t->cancel();
        throw;
    }
}

void TInfoDM::deleteEntry(SqlDataset* t, const QString& key)
{
    if (t->isActive() && t->locate(KeyField, key, loCaseInsensitive))
        t->remove();
}

QString TInfoDM::GetAllgInfoString(const QString& key, const QString& def)
{
    TInfoEntry e;
    return readEntry(m_allg.get(), key, e) ? e.Memo1 : def;
}

void TInfoDM::SetAllgInfoString(const QString& key, const QString& value)
{
    writeEntry(m_allg.get(), key, value);
}

// The default is used for a missing entry and also for text that is no whole number: "12" gives
// 12, while "3.5" gives def.
int TInfoDM::GetAllgInfoInteger(const QString& key, int def)
{
    TInfoEntry e;
    if (!readEntry(m_allg.get(), key, e))
        return def;
    bool ok = false;
    const int v = e.Memo1.toInt(&ok);
    return ok ? v : def;
}

void TInfoDM::SetAllgInfoInteger(const QString& key, int value)
{
    writeEntry(m_allg.get(), key, QString::number(value));
}

bool TInfoDM::GetAllgInfoBoolean(const QString& key, bool def)
{
    TInfoEntry e;
    if (!readEntry(m_allg.get(), key, e))
        return def;
    bool ok = false;
    const bool v = textToBool(e.Memo1, ok);
    return ok ? v : def;
}

void TInfoDM::SetAllgInfoBoolean(const QString& key, bool value)
{
    // The base store writes true as "-1", which textToBool reads back as non-zero. The year-group
    // store uses words instead, so the two formats must not be mixed.
    writeEntry(m_allg.get(), key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void TInfoDM::DeleteAllgInfo(const QString& key)
{
    deleteEntry(m_allg.get(), key);
}

QString TInfoDM::GetJahrgInfoString(const QString& key, const QString& def)
{
    TInfoEntry e;
    return readEntry(m_jahrg.get(), key, e) ? e.Memo1 : def;
}

void TInfoDM::SetJahrgInfoString(const QString& key, const QString& value)
{
    writeEntry(m_jahrg.get(), key, value);
}

int TInfoDM::GetJahrgInfoInteger(const QString& key, int def)
{
    TInfoEntry e;
    if (!readEntry(m_jahrg.get(), key, e))
        return def;
    bool ok = false;
    const int v = e.Memo1.toInt(&ok);
    return ok ? v : def;
}

void TInfoDM::SetJahrgInfoInteger(const QString& key, int value)
{
    writeEntry(m_jahrg.get(), key, QString::number(value));
}

bool TInfoDM::GetJahrgInfoBoolean(const QString& key, bool def)
{
    TInfoEntry e;
    if (!readEntry(m_jahrg.get(), key, e))
        return def;
    // Only the exact text "WAHR" is true. Anything else in an existing entry, even "wahr" or "-1",
    // reads as false; def applies only when the entry is missing or the store is closed.
    return e.Memo1 == QLatin1String("WAHR");
}

void TInfoDM::SetJahrgInfoBoolean(const QString& key, bool value)
{
    writeEntry(m_jahrg.get(), key, value ? QStringLiteral("WAHR") : QStringLiteral("FALSCH"));
}

QDateTime TInfoDM::GetJahrgInfoDateTime(const QString& key, const QDateTime& def)
{
    TInfoEntry e;
    if (!readEntry(m_jahrg.get(), key, e))
        return def;
    // Text that matches no known date format gives def, just like a missing entry.
    const QDateTime d = textToDateTime(e.Memo1);
    return d.isValid() ? d : def;
}

void TInfoDM::SetJahrgInfoDateTime(const QString& key, const QDateTime& value)
{
    writeEntry(m_jahrg.get(), key, dateTimeToText(value));
}

void TInfoDM::DeleteJahrgInfo(const QString& key)
{
    deleteEntry(m_jahrg.get(), key);
}

int TInfoDM::GetAblageInfoInteger(const QString& key, int def)
{
    TInfoEntry e;
    if (!readEntry(m_ablage.get(), key, e))
        return def;
    bool ok = false;
    const int v = e.Memo1.toInt(&ok);
    return ok ? v : def;
}

void TInfoDM::SetAblageInfoInteger(const QString& key, int value)
{
    writeEntry(m_ablage.get(), key, QString::number(value));
}

void TInfoDM::refreshAllTables()
{
    for (SqlDataset* t : {m_allg.get(), m_jahrg.get(), m_ablage.get(), m_sperre.get(), m_log.get()}) {
        // Closed stores are skipped and stay closed, so this can be called without an open year
        // group.
        if (t->isActive())
            t->refresh();
    }
    if (m_recht)
        m_recht->RefreshAllTables();
}

// ---- named settings

int TInfoDM::DefaultFarbe(TAbiColors role, TAbiColorKind kind)
{
    // Both tables are indexed by role and use the 0x00BBGGRR order, so 0xFF0000 is blue, not red.
    // A new role needs an entry in each table at its own position.
    static constexpr int vg[TAbiColorsCount] = {0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000};
    static constexpr int hg[TAbiColorsCount] = {clDefault, 0xFF00FF, 0x800080, 0x008000, 0xFF0000, 0xF0CAA6};
    return kind == ackVG ? vg[role] : hg[role];
}

int TInfoDM::GetFarben(TAbiColors role, TAbiColorKind kind)
{
    // Each role owns two neighbouring slots, one per kind; role 3 uses slots 6 and 7. The colour
    // is read from the store on first use and then served from the cache, so a change made to the
    // table elsewhere is not seen until InfoDMCreate clears the flags.
    const int slot = int(role) * 2 + int(kind);
    if (!m_farbenGelesen[size_t(slot)]) {
        const QString key = (kind == ackHG ? QStringLiteral("FarbeHG%1") : QStringLiteral("FarbeVG%1")).arg(int(role));
        m_farben[size_t(slot)] = GetAllgInfoInteger(key, DefaultFarbe(role, kind));
        m_farbenGelesen[size_t(slot)] = true;
    }
    return m_farben[size_t(slot)];
}

void TInfoDM::SetFarben(TAbiColors role, TAbiColorKind kind, int value)
{
    // Compared with the colour in effect, so that a slot not read yet does
    // not swallow a value equal to the empty cache.
    if (GetFarben(role, kind) == value)
        return;
    const int slot = int(role) * 2 + int(kind);
    m_farben[size_t(slot)] = value;
    const QString key = (kind == ackHG ? QStringLiteral("FarbeHG%1") : QStringLiteral("FarbeVG%1")).arg(int(role));
    // The key must be built exactly as in GetFarben, or the stored colour would not be found at
    // the next start.
    SetAllgInfoInteger(key, value);
}

int TInfoDM::GetBelBeruecksichtigung()
{
    const int v = GetJahrgInfoInteger(QStringLiteral("BelBeruecksichtigung"), -1);
    // -1 stands for "not set", whether the entry is missing or holds -1 itself, and is reported as
    // 2.
    return v == -1 ? 2 : v;
}

void TInfoDM::SetBelBeruecksichtigung(int v)
{
    // Compared with the value in effect, so choosing 2 while nothing is stored changes nothing and
    // shows no message.
    if (v == GetBelBeruecksichtigung())
        return;
    SetJahrgInfoInteger(QStringLiteral("BelBeruecksichtigung"), v);
    // The context is told only after the new value is stored, so code that reads the setting in
    // response gets the new one.
    m_ctx.BelBeruecksichtigungWurdeGeandert();
    userMessages().ShowInformation(
        QString(), QStringLiteral("Sie haben die Art der Berücksichtigung von Leistungen in der EPhase geändert\n\rDamit "
                                  "ist die Überprüfung einiger Schüler vielleicht nicht mehr korrekt\n\rFühren Sie in "
                                  "einem solchen Fall eine Sammel-Überprüfung durch"));
}

QStringList TInfoDM::GetAnpassung()
{
    const QString s = GetJahrgInfoString(QStringLiteral("Anpass"));
    // Splitting an empty text would give a list with one empty code, hence the separate case. The
    // text "A,B" gives two codes.
    return s.isEmpty() ? QStringList() : s.split(QLatin1Char(','));
}

void TInfoDM::SetAnpassung(const QStringList& codes)
{
    // The comma is the separator, so a code must not contain one: it would come back as two codes.
    SetJahrgInfoString(QStringLiteral("Anpass"), codes.join(QLatin1Char(',')));
}

bool TInfoDM::AnpassungAktiv(const QString& code)
{
    return GetAnpassung().contains(code);
}

bool TInfoDM::positionZeitpunkt(Dataset* zp)
{
    // The GUID takes precedence. The numeric entry "Zeitpunkt" is looked up only while no GUID is
    // stored.
    const QString guid = GetJahrgInfoString(QStringLiteral("Zeitpunkt_GUID"));
    if (!guid.isEmpty())
        return zp->locate(QStringLiteral("GUID"), guid);
    return zp->locate(QStringLiteral("ID"), GetJahrgInfoInteger(QStringLiteral("Zeitpunkt"), 0));
}

int TInfoDM::Zeitpunkt()
{
    Dataset* zp = m_ctx.ZeitpunktVirtualTable();
    // Without a usable table the stored number is returned as it is, or 0 when there is none.
    if (!zp || !zp->isActive() || zp->isEmpty())
        return GetJahrgInfoInteger(QStringLiteral("Zeitpunkt"), 0);
    positionZeitpunkt(zp);
    return zp->value(QStringLiteral("ID")).toInt();
}

QString TInfoDM::ZeitPunktText()
{
    Dataset* zp = m_ctx.ZeitpunktVirtualTable();
    if (!zp || !zp->isActive() || zp->isEmpty())
        return {};
    positionZeitpunkt(zp);
    return zp->value(QStringLiteral("Bezeichnung")).toString();
}

void TInfoDM::SetZeitpunkt(int id)
{
    Dataset* zp = m_ctx.ZeitpunktVirtualTable();
    // Stores the GUID of the row, not its id, and leaves the numeric entry alone, since the GUID
    // wins when both exist. An unknown id or a closed table changes nothing.
    if (zp && zp->isActive() && zp->locate(QStringLiteral("ID"), id))
        SetJahrgInfoString(QStringLiteral("Zeitpunkt_GUID"), zp->value(QStringLiteral("GUID")).toString());
}

QString TInfoDM::GetNextSchuelerNr()
{
    SqlDataset* t = m_jahrg.get();
    // Throws rather than returning a default, because a number that cannot be recorded would be
    // handed out again.
    if (!t->isActive())
        throw EDBError(QStringLiteral("Es ist kein Jahrgang geöffnet."));
    const QString key = QStringLiteral("LastSchuelerNr");
    int n = 0;
    if (t->locate(KeyField, key)) {
        const QString text = t->value(QStringLiteral("Memo1")).toString();
        bool ok = false;
        n = text.toInt(&ok);
        // A damaged counter stops here; starting again from 0 would repeat numbers already given
        // out.
        if (!ok)
            throw Exception(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
        t->edit();
    } else {
        t->append();
        t->setValue(KeyField, key);
    }
    t->setValue(QStringLiteral("Memo1"), QString::number(n + 1));
    try {
        t->post();
    } catch (...) {
        t->cancel();
        throw;
    }
    // Joins the third and fourth digits of the year-group number with the counter padded to three
    // digits. For year group 2025 and a stored 41, the counter becomes 42 and the result is
    // "25042"; with no counter yet it is "25001". From 1000 on, the counter simply takes four
    // digits.
    return QString::number(m_ctx.AktuellerJahrgangNr()).mid(2, 2) + QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'));
}

void TInfoDM::ResetSchuelerNr()
{
    SqlDataset* t = m_jahrg.get();
    if (!t->isActive())
        return;
    const QString key = QStringLiteral("LastSchuelerNr");
    if (t->locate(KeyField, key)) {
        t->edit();
    } else {
        t->append();
        t->setValue(KeyField, key);
    }
    // The counter holds the last number given out, so after 0 the next call of GetNextSchuelerNr
    // ends in 001.
    t->setValue(QStringLiteral("Memo1"), QStringLiteral("0"));
    try {
        t->post();
    } catch (...) {
        t->cancel();
        throw;
    }
}

void TInfoDM::resetLayoutFilename(const QString& reportId)
{
    const QString reset = QStringLiteral("ResetLayout ") + reportId;
    // A missing flag counts as true: the first call for a report deletes its stored layout entry
    // and sets the flag to false. Later calls leave a newly stored layout alone until the flag is
    // true again.
    if (GetJahrgInfoBoolean(reset, true)) {
        DeleteJahrgInfo(QStringLiteral("Layout ") + reportId);
        SetJahrgInfoBoolean(reset, false);
    }
}

// ---- schema

void TInfoDM::checkLegacyColumns(QSqlDatabase db)
{
    if (!db.isOpen())
        return;
    const QSqlRecord rec = db.record(QStringLiteral("info"));
    // Acts only on an existing table that has Inhalt1 and no Memo1; a missing or already converted
    // table is left as it is.
    if (rec.isEmpty() || rec.contains(QStringLiteral("Memo1")) || !rec.contains(QStringLiteral("Inhalt1")))
        return;
    // The order matters: the new columns are added, then filled, and the old ones are dropped only
    // after the copy.
    SqlScript::run(db,
                   QStringLiteral("ALTER TABLE `info` ADD COLUMN `Memo1` BLOB, ADD COLUMN `Memo2` BLOB, ADD COLUMN `Memo3` BLOB;\n"
                                  "UPDATE `info` SET `Memo1` = `Inhalt1`, `Memo2` = `Inhalt2`, `Memo3` = `Inhalt3`;\n"
                                  "ALTER TABLE `info` DROP COLUMN `Inhalt1`, DROP COLUMN `Inhalt2`, DROP COLUMN `Inhalt3`;\n"),
                   QStringLiteral("info"));
}

int TInfoDM::CheckUpdate()
{
    if (!m_allg->isActive())
        return 0;
    constexpr int target = 7;
    int steps = 0;
    // Each script raises the version by one. From version 5, the scripts 5to6 and 6to7 run and the
    // result is 2; at 7 or above nothing runs. A missing entry counts as version 1.
    for (int v = GetAllgInfoInteger(QStringLiteral("DatenVersionBase"), 1); v < target; ++v) {
        const QString name = QStringLiteral("update_basedata_db_%1to%2").arg(v).arg(v + 1);
        try {
            SqlScript::run(m_allg->database(), SqlScript::loadResource(name), name);
            // The script changes the database behind the dataset's back, so the rows are read
            // again before the version is written through it.
            m_allg->refresh();
            // The version is stored after every single step, so if a later one fails, the next
            // start resumes there instead of repeating finished steps.
            SetAllgInfoInteger(QStringLiteral("DatenVersionBase"), v + 1);
            ++steps;
        } catch (const Exception& e) {
            userMessages().ShowError(QStringLiteral("Fehler:") + e.message());
            m_allg->refresh();
            break;
        }
    }
    return steps;
}

// ---- activity log and lock

void TInfoDM::LogActivity(TLogTyp typ, TLogAktion aktion, const QString& wert, const QString& bezeichnung)
{
    SqlDataset* t = m_log.get();
    if (!t->isActive())
        return;
    t->append();
    t->setValue(QStringLiteral("benutzer_id"), GetZeqLoginModel().LoggedInUserID());
    t->setValue(QStringLiteral("typ"), int(typ));
    t->setValue(QStringLiteral("aktion"), int(aktion));
    // Longer texts are cut to their first 255 characters rather than refused.
    t->setValue(QStringLiteral("bezeichnung"), bezeichnung.left(255));
    t->setValue(QStringLiteral("wert"), wert.left(255));
    t->setValue(QStringLiteral("jahrgang"), m_ctx.AktuellerJahrgangNr());
    t->setValue(QStringLiteral("created"), QDateTime::currentDateTime());
    try {
        t->post();
    } catch (...) {
        t->cancel();
        // The error reaches the caller, so an action that must go on without its log entry has to
        // catch it.
        throw;
    }
}

void TInfoDM::ExklusivZugriff()
{
    // On a failure the counter stays raised: the caller's finally block
    // leaves the bracket again.
    if (m_lockCount++ > 0)
        return;
    SqlDataset* t = m_sperre.get();
    // Reads the table afresh, so a row added elsewhere since the last open is edited instead of a
    // second one being appended.
    t->close();
    t->open();
    t->first();
    if (t->isEmpty())
        t->append();
    else
        t->edit();
    t->setValue(QStringLiteral("Benutzer"), QStringLiteral("Velmor"));
    try {
        t->post();
    } catch (...) {
        t->cancel();
        throw;
    }
}

void TInfoDM::KeinExklusivZugriff()
{
    --m_lockCount;
    if (m_lockCount <= 0) {
        // Keeps a surplus call from leaving the counter negative. At -1, the next two nested calls
        // of ExklusivZugriff would both write the row, because neither would find the counter
        // above 0.
        m_lockCount = 0;
        SqlDataset* t = m_sperre.get();
        if (t->isActive()) {
            t->close();
            t->open();
        }
    }
}

// ---- dialog positions

void TInfoDM::ReadDlgInfo(const QString& name, int& left, int& top, int& width, int& height)
{
    const QString key = QStringLiteral("Fenster/") + name;
    const QVariant l = TUserRegistry::Read(key, QStringLiteral("left"));
    const QVariant t = TUserRegistry::Read(key, QStringLiteral("top"));
    const QVariant w = TUserRegistry::Read(key, QStringLiteral("width"));
    const QVariant h = TUserRegistry::Read(key, QStringLiteral("height"));
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    const int vl = l.toInt(&ok1), vt = t.toInt(&ok2), vw = w.toInt(&ok3), vh = h.toInt(&ok4);
    // All four values must be present and numeric. If one is missing, only left is set to -1 and
    // the other three keep what the caller passed in, so left has to be tested first.
    if (l.isNull() || t.isNull() || w.isNull() || h.isNull() || !ok1 || !ok2 || !ok3 || !ok4) {
        left = -1;
        return;
    }
    left = vl;
    top = vt;
    width = vw;
    height = vh;
}

void TInfoDM::WriteDlgInfo(const QString& name, int left, int top, int width, int height)
{
    const QString key = QStringLiteral("Fenster/") + name;
    TUserRegistry::Write(key, QStringLiteral("left"), left);
    TUserRegistry::Write(key, QStringLiteral("top"), top);
    TUserRegistry::Write(key, QStringLiteral("width"), width);
    TUserRegistry::Write(key, QStringLiteral("height"), height);
}

// ---- window layouts

QString TInfoDM::WindowsLayoutKey(int id, int userId)
{
    // For layout 3 and user 12 the key is "WindowsLayout3_USER-12". Changing this pattern would
    // leave stored layouts unreachable.
    return QStringLiteral("WindowsLayout%1_USER-%2").arg(id).arg(userId);
}

void TInfoDM::SaveWindowsLayout(int id, const QString& layoutXml, bool onlyJahrgang)
{
    // The key depends on the logged-in user, so this must run after the login. LoadWindowsLayout
    // needs the same onlyJahrgang value, or it searches the other store.
    const QString key = WindowsLayoutKey(id, GetZeqLoginModel().LoggedInUserID());
    if (onlyJahrgang)
        SetJahrgInfoString(key, layoutXml);
    else
        SetAllgInfoString(key, layoutXml);
}

QList<TLayoutFormItem> TInfoDM::LayoutFormItems(const QString& layoutXml)
{
    QList<TLayoutFormItem> items;
    QXmlStreamReader r(layoutXml);
    int depthInOpenForms = -1;
    int depth = 0;
    while (!r.atEnd()) {
        const auto tok = r.readNext();
        if (tok == QXmlStreamReader::StartElement) {
            ++depth;
            if (depthInOpenForms < 0 && r.name() == QLatin1String("openforms")) {
                depthInOpenForms = depth;
            } else if (depthInOpenForms > 0 && depth == depthInOpenForms + 1) {
                const auto a = r.attributes();
                items.append({a.value(QLatin1String("formname")).toString(),
                              a.value(QLatin1String("formclassname")).toString(),
                              a.value(QLatin1String("formunitname")).toString()});
            }
        } else if (tok == QXmlStreamReader::EndElement) {
            if (depth == depthInOpenForms)
                depthInOpenForms = -2; // only the first "openforms"
            --depth;
        }
    }
    return items;
}

QString TInfoDM::LoadWindowsLayout(int id, bool onlyJahrgang, const std::function<bool(const TLayoutFormItem&)>& isDocked,
                                   const std::function<void(const TLayoutFormItem&)>& createForm)
{
    const QString key = WindowsLayoutKey(id, GetZeqLoginModel().LoggedInUserID());
    const QString text = onlyJahrgang ? GetJahrgInfoString(key) : GetAllgInfoString(key);
    if (text.isEmpty())
        return {};
    for (const TLayoutFormItem& item : LayoutFormItems(text)) {
        // An entry without a class name cannot be created and is skipped. Without an isDocked
        // callback, every other entry counts as not docked.
        if (item.formclassname.isEmpty() || (isDocked && isDocked(item)))
            continue;
        if (createForm)
            createForm(item);
    }
    // The text is handed back after the createForm calls, so the windows it names can already
    // exist when the caller applies it.
    return text;
}

// ---- year-group hooks

void TInfoDM::OpenJahrgang()
{
    // Has to precede the open below for the same reason as in InfoDMCreate. Unlike there, a
    // failing open is not caught here but reaches the caller.
    checkLegacyColumns(m_ctx.connectionJahrgangDB());
    m_allg->setDatabase(m_ctx.connectionBaseDataDB());
    m_jahrg->setDatabase(m_ctx.connectionJahrgangDB());
    m_sperre->setDatabase(m_ctx.connectionJahrgangDB());
    m_ablage->setDatabase(m_ctx.connectionAblageDB());
    for (SqlDataset* t : {m_allg.get(), m_jahrg.get(), m_sperre.get(), m_ablage.get()}) {
        if (t->isActive())
            t->refresh();
        else
            t->open();
    }
    // Repeated here because the base store may have been opened only just now; with a current
    // version it does nothing. It must stay ahead of the version test for the log.
    CheckUpdate();
    m_log->setDatabase(m_ctx.connectionBaseDataDB());
    if (m_log->isActive())
        m_log->refresh();
    else if (GetAllgInfoInteger(QStringLiteral("DatenVersionBase"), 1) >= 4)
        m_log->open(); // `log` exists from base-data version 4 on
    if (m_recht)
        m_recht->DoLoginUser();
}

void TInfoDM::CloseJahrgang()
{
    // The base store and the log stay open: they do not belong to the year group.
    m_sperre->close();
    // From here on, year-group getters return their defaults, setters drop their values and
    // GetNextSchuelerNr throws, until OpenJahrgang opens the stores again.
    m_jahrg->close();
    m_ablage->close();
}

} // namespace orvik
