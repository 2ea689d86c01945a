/*
 * Moves pupils between the database of the current year group and the archive, and keeps the
 * archive's schema up to date. A copy runs on one connection with both database names spelled out,
 * so a single transaction covers the pupil's row and the detail tables. Archiving replaces an
 * existing entry after confirmation; taking a pupil back copies the rows and then marks the
 * archived one as deactivated. Questions, progress and error lists go through m_hooks, and
 * m_schueler, the open view of the archive, is refreshed after changes if it is active.
 */
#include "data/ablagedm.h"

#include "data/usermessages.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/sqlscriptrunner.h"
#include "platform/dataset/transaction.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlscript.h"

#include <QDebug>

namespace orvik {

namespace {

// Key of the row in the info table that AblageVersion() reads and CheckUpdate() writes.
const QString kVersion = QStringLiteral("DatenVersionAblage");

// Backticks inside the name are doubled, so a`b becomes `a``b` and stays one identifier.
QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(u'`', QStringLiteral("``"));
    return u'`' + s + u'`';
}

// Binds the values by position: values[0] goes to :p0, values[1] to :p1. A statement may use the
// same name twice, as the version upsert does with :p1.
void exec(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    SqlDataset q(db, sql);
    for (int k = 0; k < values.size(); ++k)
        q.setParam(QStringLiteral("p%1").arg(k), values[k]);
    q.execSql();
}

// Takes the first column of the first row, so the statement must always yield a row, as SELECT
// COUNT(*) does.
int count(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    SqlDataset q(db, sql);
    for (int k = 0; k < values.size(); ++k)
        q.setParam(QStringLiteral("p%1").arg(k), values[k]);
    q.open();
    return q.field(0).value().toInt();
}

} // namespace

// Tables that hold a pupil's rows besides schueler. Each needs a SchuelerNr column, because
// copying and deleting both filter on it; a table added here takes part in both directions and in
// the deletion.
const QStringList& TAblageDM::DetailTabellen()
{
    static const QStringList t = {QStringLiteral("sld"),       QStringLiteral("pkurse"),
                                  QStringLiteral("leistg11"),  QStringLiteral("sprachen"),
                                  QStringLiteral("wahlinfo"),  QStringLiteral("belfaecher"),
                                  QStringLiteral("abgeschlfaecher"), QStringLiteral("leistvorkurse")};
    return t;
}

TAblageDM::TAblageDM(TGlobalDM& global, Hooks hooks, NotificationComponent* owner, QObject* parent)
    : TGeneralDM(owner, parent)
    , m_global(global)
    , m_hooks(std::move(hooks))
    , m_schueler(std::make_unique<SqlDataset>())
{
    m_schueler->setObjectName(QStringLiteral("SchuelerTable"));
}

TAblageDM::~TAblageDM() = default;

// This name and that of ablageDb() qualify the tables in kopiereTabelle(), so the server must let
// one connection reach both databases.
QString TAblageDM::jahrgangDb() const
{
    return m_global.connectionJahrgangDB().databaseName();
}

QString TAblageDM::ablageDb() const
{
    return m_global.connectionAblageDB().databaseName();
}

// The schema is upgraded before the table is opened, so that the dataset sees the new columns.
// CheckUpdate() reports a failed upgrade itself and returns normally, and the table is then opened
// as it is.
void TAblageDM::OpenJahrgang()
{
    CheckUpdate();
    m_schueler->close();
    m_schueler->setDatabase(m_global.connectionAblageDB());
    m_schueler->setTable(QStringLiteral("schueler"), QStringLiteral("SchuelerNr"));
    m_schueler->setKeyFields(QStringLiteral("SchuelerNr"));
    m_schueler->open();
}

void TAblageDM::CloseJahrgang()
{
    m_schueler->close();
}

// ---------------------------------------------------------------- schema

int TAblageDM::AblageVersion()
{
    SqlDataset q(m_global.connectionAblageDB(), QStringLiteral("SELECT Memo1 FROM info WHERE KeyValue = :k"));
    q.setParam(QStringLiteral("k"), kVersion);
    q.open();
    bool ok = false;
    const int v = q.isEmpty() ? 1 : q.value(QStringLiteral("Memo1")).toString().toInt(&ok);
    // A missing row and a text that is no number both count as version 1, the start of the upgrade
    // chain.
    return q.isEmpty() || !ok ? 1 : v;
}

// Brings the schema to ZielVersion one script at a time. Errors end the chain and are shown to the
// user here, not passed on to the caller.
void TAblageDM::CheckUpdate()
{
    QSqlDatabase db = m_global.connectionAblageDB();
    if (AblageVersion() >= ZielVersion)
        return;
    const auto close = [this] {
        if (m_hooks.progressClose)
            m_hooks.progressClose();
    };
    if (m_hooks.progress)
        m_hooks.progress(QStringLiteral("Bitte warten..."), 0);
    try {
        // The stored version is read anew in each round, and that chains the steps: from version
        // 2, round 1 is skipped, round 2 runs and writes 3, and round 3 then matches.
        for (int s = 1; s < ZielVersion; ++s) {
            // only the step of the stored version runs
            if (AblageVersion() != s)
                continue;
            // The share counts the version being reached: with a ZielVersion of 4, the step from 1
            // to 2 shows 2 * 100 / 4 = 50.
            if (m_hooks.progress)
                m_hooks.progress(QStringLiteral("Dieser Vorgang kann einige Minuten dauern..."),
                                 (s + 1) * 100 / ZielVersion);
            try {
                const QString text = SqlScript::loadResource(QString::asprintf("update_ablage_db_%dto%d", s, s + 1));
                Transaction t(db);
                // stops at the first failing statement: the version is then not written
                SqlScript::run(db, text, QString::asprintf("update_ablage_db_%dto%d", s, s + 1));
                // the script writes its version; this makes sure of it
                exec(db,
                     QStringLiteral("INSERT INTO info (KeyValue, Memo1) VALUES (:p0, :p1) ON DUPLICATE KEY UPDATE "
                                    "Memo1 = :p1"),
                     {kVersion, QString::number(s + 1)});
                t.commit();
            } catch (const Exception& e) {
                throw Exception(QStringLiteral("Konvertierung fehlgeschlagen:\r\n") + e.message());
            }
        }
    } catch (const Exception& e) {
        // The progress display is closed first, so it is gone when the error message appears.
        close();
        userMessages().ShowError(QStringLiteral("Bei der Konvertierung sind Fehler aufgetreten.\r\n") + e.message());
        return;
    }
    close();
}

// ---------------------------------------------------------------- copying

QStringList TAblageDM::gemeinsameSpalten(const QString& fromDb, const QString& toDb, const QString& table,
                                         const QStringList& ausser)
{
    SqlDataset q(m_global.connectionAblageDB(),
                 QStringLiteral("SELECT a.COLUMN_NAME FROM information_schema.COLUMNS a JOIN information_schema.COLUMNS "
                                "b ON b.TABLE_SCHEMA = :to AND b.TABLE_NAME = a.TABLE_NAME AND b.COLUMN_NAME = "
                                "a.COLUMN_NAME WHERE a.TABLE_SCHEMA = :from AND a.TABLE_NAME = :t AND "
                                "a.EXTRA NOT LIKE '%GENERATED%' ORDER BY a.ORDINAL_POSITION"));
    q.setParam(QStringLiteral("from"), fromDb);
    q.setParam(QStringLiteral("to"), toDb);
    q.setParam(QStringLiteral("t"), table);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        const QString c = q.field(0).value().toString();
        bool skip = c.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
        // Names are compared without case here, so an exclusion works however the schema spells
        // the column.
        for (const QString& a : ausser)
            skip = skip || c.compare(a, Qt::CaseInsensitive) == 0;
        if (!skip)
            out << c;
    }
    return out;
}

// Copies the pupil's rows of one table within the server. It opens no transaction of its own; the
// caller holds one on the same connection.
void TAblageDM::kopiereTabelle(QSqlDatabase db, const QString& fromDb, const QString& toDb, const QString& table,
                               const QString& schuelerNr, const QStringList& ausser)
{
    const QStringList cols = gemeinsameSpalten(fromDb, toDb, table, ausser);
    // With no shared column, for instance when one side lacks the table, nothing is copied and no
    // error is raised.
    if (cols.isEmpty())
        return;
    QStringList q;
    for (const QString& c : cols)
        q << quoted(c);
    const QString list = q.join(QStringLiteral(", "));
    // One list serves both the INSERT and the SELECT, which keeps the columns paired. The names
    // are passed in a single arg() call, so a percent sign in one of them is not taken for a
    // placeholder.
    exec(db,
         QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM %4.%2 WHERE SchuelerNr = :p0")
             .arg(quoted(toDb), quoted(table), list, quoted(fromDb)),
         {schuelerNr});
}

bool TAblageDM::istInAblage(const QString& schuelerNr)
{
    return count(m_global.connectionAblageDB(), QStringLiteral("SELECT COUNT(*) FROM schueler WHERE SchuelerNr = :p0"),
                 {schuelerNr}) > 0;
}

// A NULL in deleted does not satisfy the comparison, so such a pupil counts as active, in line
// with the IFNULL in DeleteSchueler().
bool TAblageDM::istDeaktiviert(const QString& schuelerNr)
{
    return count(m_global.connectionAblageDB(),
                 QStringLiteral("SELECT COUNT(*) FROM schueler WHERE SchuelerNr = :p0 AND deleted <> 0"),
                 {schuelerNr}) > 0;
}

void TAblageDM::SchuelerToAblage(const QString& schuelerNr, bool /*silent*/)
{
    if (istInAblage(schuelerNr)) {
        // Without a question hook the answer counts as no, so an archived pupil is not overwritten
        // unasked.
        const bool ja = m_hooks.question &&
                        m_hooks.question(QStringLiteral("Die Person existiert in der Ablage, wollen Sie sie überschreiben?"));
        if (!ja)
            throw Exception(QStringLiteral("Schüler ") + schuelerNr + QStringLiteral(" ist bereits in Ablage.\n\r") +
                            QStringLiteral("Entfernen Sie den Schüler aus der Ablage"));
        // LoescheSchueler() may ask a second time. Declining there ends the call quietly, whereas
        // declining the first question throws.
        if (!LoescheSchueler(schuelerNr))
            return;
    }
    QSqlDatabase db = m_global.connectionAblageDB();
    const QString from = jahrgangDb();
    const QString to = ablageDb();
    Transaction t(db);
    kopiereTabelle(db, from, to, QStringLiteral("schueler"), schuelerNr, {});
    for (const QString& table : DetailTabellen())
        kopiereTabelle(db, from, to, table, schuelerNr, {});
    // Stamps the archived row with its year group inside the same transaction. The table name is
    // unqualified and so means the archive, the database of this connection.
    exec(db, QStringLiteral("UPDATE schueler SET jahrgang = :p0 WHERE SchuelerNr = :p1"),
         {m_global.AktJahrgang(), schuelerNr});
    t.commit();
    if (m_schueler->isActive())
        m_schueler->refresh();
}

// Each pupil has a transaction of its own. An exception stops the loop and skips the closing
// message, while the pupils archived before it stay archived.
void TAblageDM::AllSchuelerToAblage()
{
    SqlDataset q(m_global.connectionJahrgangDB(), QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr"));
    q.open();
    QStringList numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.field(0).value().toString();
    for (const QString& nr : numbers)
        SchuelerToAblage(nr, true);
    userMessages().ShowInformation(QString(), QStringLiteral("Es wurden alle Schüler vom Jahrgang zur Ablage übertragen."));
}

// Throws before any write if the pupil is deactivated or already in the year group. Problems while
// copying are collected in m_fehler as rows of table, field and text instead. Returns true only if
// that list stays empty.
bool TAblageDM::TransferSchuelerToDM(const QString& schuelerNr, bool silent)
{
    if (istDeaktiviert(schuelerNr))
        throw Exception(QStringLiteral("Der Schüler ") + schuelerNr +
                        QStringLiteral(" ist deaktiviert und darf nicht übernommen werden."));
    const int jg = m_global.AktJahrgang();
    if (jg == 2016 || jg == 2017)
        userMessages().ShowInformation(
            QString(), QStringLiteral("Bitte überprüfen Sie, welche Verordnung für diesen Schüler im neuen Jahrgang gilt "
                                      "und ändern Sie diese ggf. (Bezug: Erlass zur Übergangsregelung FHSReife vom "
                                      "27.09.2016.)"));
    QSqlDatabase db = m_global.connectionJahrgangDB();
    // Checked before copying, so existing data of the year group is not mixed with archived rows.
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM schueler WHERE SchuelerNr = :p0"), {schuelerNr}) > 0)
        throw Exception(QStringLiteral("Schüler ") + schuelerNr + QStringLiteral(" existiert bereits"));

    m_fehler.clear();
    const QString from = ablageDb();
    const QString to = jahrgangDb();
    const auto fehler = [this](const QString& tabelle, const QString& feld, const QString& text) {
        m_fehler << QStringList{tabelle, feld, text};
    };
    {
        Transaction t(db);
        try {
            // The excluded columns are not taken from the archive and keep what the INSERT gives
            // them by default. Herkunft is among them because its key must first be looked up in
            // the target database.
            kopiereTabelle(db, from, to, QStringLiteral("schueler"), schuelerNr,
                           {QStringLiteral("OWPErfuellteBedingungen"), QStringLiteral("Fehlercode"),
                            QStringLiteral("Fehlertext"), QStringLiteral("Ueberprueft"), QStringLiteral("Herkunft"),
                            QStringLiteral("Tutor")});
        } catch (const Exception& e) {
            fehler(QStringLiteral("Schueler"), QString(), e.message());
        }
        // The detail tables are tried only once the pupil's own row is in place.
        if (m_fehler.isEmpty()) {
            SqlDataset h(m_global.connectionAblageDB(),
                         QStringLiteral("SELECT Herkunft FROM schueler WHERE SchuelerNr = :nr"));
            h.setParam(QStringLiteral("nr"), schuelerNr);
            h.open();
            const QString herkunft = h.isEmpty() ? QString() : h.field(0).value().toString();
            if (!herkunft.isEmpty()) {
                // An unknown key becomes an entry in the error list and the column stays as the
                // INSERT left it. A known key is written to the row just copied.
                if (count(db, QStringLiteral("SELECT COUNT(*) FROM herkunft WHERE Schluessel = :p0"), {herkunft}) == 0)
                    fehler(QStringLiteral("Schueler"), QStringLiteral("Herkunft"),
                           QStringLiteral("Die Herkunftskennung ") + herkunft +
                               QStringLiteral(" ist nicht vorhanden. Die schulische Herkunft des Schülers wird "
                                              "gelöscht."));
                else
                    exec(db, QStringLiteral("UPDATE schueler SET Herkunft = :p0 WHERE SchuelerNr = :p1"),
                         {herkunft, schuelerNr});
            }
            for (const QString& table : DetailTabellen()) {
                // Caught per table, so one failure does not hide those of the tables after it and
                // the list covers them all.
                try {
                    kopiereTabelle(db, from, to, table, schuelerNr,
                                   table == QLatin1String("abgeschlfaecher") ? QStringList{QStringLiteral("Kennung")}
                                                                             : QStringList{});
                } catch (const Exception& e) {
                    fehler(table == QLatin1String("leistvorkurse") ? QStringLiteral("vorkurse") : table,
                           QStringLiteral("Anfügen"), e.message());
                }
            }
        }
        // a missing origin only loses the origin; every other row problem undoes the whole move
        bool nurHerkunft = true;
        // The second column of a row decides. With only a "Herkunft" row, or none, the flag stays
        // true; one further row with "Anfügen" or an empty field turns it false.
        for (const QStringList& r : m_fehler)
            nurHerkunft = nurHerkunft && r.value(1) == QLatin1String("Herkunft");
        if (nurHerkunft)
            t.commit();
    }
    // Runs after the block above, so the transaction is finished before a dialog can wait for the
    // user.
    if (!silent && !m_fehler.isEmpty() && m_hooks.showErrors)
        m_hooks.showErrors(QStringLiteral("Übernahme von Schüler ") + schuelerNr,
                           {QStringLiteral("Tabelle"), QStringLiteral("Datenfeld"), QStringLiteral("Fehler")}, m_fehler);
    // Any entry, also one for a missing origin, gives false and leaves the archived row's deleted
    // flag untouched.
    if (!m_fehler.isEmpty())
        return false;
    exec(m_global.connectionAblageDB(), QStringLiteral("UPDATE schueler SET deleted = 1 WHERE SchuelerNr = :p0"),
         {schuelerNr});
    if (m_schueler->isActive())
        m_schueler->refresh();
    if (!silent)
        userMessages().ShowInformation(QString(), QStringLiteral("Schüler erfolgreich in aktuellen Jahrgang übertragen"));
    return true;
}

void TAblageDM::TransferAllSchuelerToDM()
{
    SqlDataset q(m_global.connectionAblageDB(), QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr"));
    q.open();
    QStringList numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.field(0).value().toString();
    // The numbers are gathered first because TransferSchuelerToDM() updates the table this query
    // reads from.
    for (const QString& nr : numbers)
        TransferSchuelerToDM(nr, true);
    userMessages().ShowInformation(QString(),
                                   QStringLiteral("Es wurden alle Schüler aus der Ablage in den Jahrgang übertragen."));
}

// Switches the flag and removes no row: 0 and NULL become 1, any other value becomes 0, so a
// second call reactivates the pupil.
void TAblageDM::DeleteSchueler(const QString& schuelerNr)
{
    exec(m_global.connectionAblageDB(),
         QStringLiteral("UPDATE schueler SET deleted = IF(IFNULL(deleted, 0) <> 0, 0, 1) WHERE SchuelerNr = :p0"),
         {schuelerNr});
    if (m_schueler->isActive())
        m_schueler->refresh();
}

void TAblageDM::DeleteAllSchueler()
{
    // Only an explicit Ja goes on; without the hook nothing is changed.
    const DlgAntwort a = m_hooks.questionYesNoCancel
                             ? m_hooks.questionYesNoCancel(QStringLiteral(
                                   "Mit dieser Operation löschen Sie ALLE Schülerdatensätze in der Ablage "
                                   "unwiderruflich.\n\rWollen Sie dies wirklich?"))
                             : DlgAntwort::Nein;
    if (a != DlgAntwort::Ja)
        return;
    // every archived pupil ends deactivated (not toggled)
    exec(m_global.connectionAblageDB(), QStringLiteral("UPDATE schueler SET deleted = 1"));
    if (m_schueler->isActive())
        m_schueler->refresh();
}

// Removes the pupil's rows from the archive, unlike DeleteSchueler(), which only sets a flag.
// Returns false if the user does not confirm; DirectDelete skips the question.
bool TAblageDM::LoescheSchueler(const QString& schuelerNr)
{
    if (!DirectDelete) {
        const DlgAntwort a = m_hooks.questionYesNoCancel
                                 ? m_hooks.questionYesNoCancel(QStringLiteral(
                                       "Mit dieser Operation entfernen Sie den aktuellen Schüler unwiderruflich aus der "
                                       "Ablage.\n\rWollen Sie dies wirklich?"))
                                 : DlgAntwort::Nein;
        if (a != DlgAntwort::Ja)
            return false;
    }
    QSqlDatabase db = m_global.connectionAblageDB();
    Transaction t(db);
    // Detail rows go before the pupil's row, and one transaction covers them all, so no detail
    // rows are left without their pupil. The unqualified names refer to the archive connection's
    // database.
    for (const QString& table : DetailTabellen())
        exec(db, QStringLiteral("DELETE FROM %1 WHERE SchuelerNr = :p0").arg(quoted(table)), {schuelerNr});
    exec(db, QStringLiteral("DELETE FROM schueler WHERE SchuelerNr = :p0"), {schuelerNr});
    t.commit();
    if (m_schueler->isActive())
        m_schueler->refresh();
    return true;
}

namespace {
// Null until SetAblageDM() is called. Only the pointer is stored; ownership stays with the caller.
TAblageDM* g_ablageDM = nullptr;
}

TAblageDM* AblageDM() { return g_ablageDM; }
void SetAblageDM(TAblageDM* dm) { g_ablageDM = dm; }

} // namespace orvik
