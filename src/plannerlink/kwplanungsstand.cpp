/*
 * Keeps named planning states of a year group, each in a database of its own that is recognised by
 * a common prefix. Speichern() builds a state in a scratch database and then swaps its tables in
 * with a single statement, so an existing state is replaced as a whole. Laden() copies the rows
 * back into the year group's database in one transaction under the server lock and returns a
 * message for each row that could not be taken over. Everything runs on a separate connection that
 * belongs to the object, and m_anweisungen counts the statements sent through it, apart from those
 * of the create script.
 */
#include "plannerlink/kwplanungsstand.h"

#include "platform/dataset/boundquery.h"
#include "platform/dataset/transaction.h"
#include "platform/db/dberror.h"
#include "platform/db/dbconnection.h"
#include "platform/db/dbnames.h"
#include "platform/db/sqlscript.h"
#include "plannerlink/kwserversperre.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace orvik {

namespace {

// Identifiers cannot be bound as parameters the way values can, so names placed in SQL text go
// through this quoting.
QString q(const QString& name)
{
    return DbNames::quoteIdentifier(name);
}

QString qt(const QString& db, const QString& table)
{
    return q(db) + QLatin1Char('.') + q(table);
}

// For the columns ID and Fach with the alias s this gives s.ID, s.Fach, with each column name
// quoted; without an alias just the quoted names.
QString liste(const QStringList& spalten, const QString& alias = {})
{
    QStringList out;
    for (const QString& s : spalten)
        out << (alias.isEmpty() ? q(s) : alias + QLatin1Char('.') + q(s));
    return out.join(QStringLiteral(", "));
}

const QString kCharset = QStringLiteral(" CHARACTER SET utf8 COLLATE utf8_general_ci");

} // namespace

// The order is free when saving, because Speichern() switches the foreign key checks off while it
// copies.
const QStringList& TKWPlanungsstand::SicherungsTabellen()
{
    static const QStringList t{QStringLiteral("schueler"), QStringLiteral("sld"),           QStringLiteral("pkurse"),
                               QStringLiteral("kurse"),    QStringLiteral("valenzen"),      QStringLiteral("lehrersperren"),
                               QStringLiteral("leisten"),  QStringLiteral("stunden"),       QStringLiteral("wahlinfo")};
    return t;
}

// The order matters when loading: a row's references are tested against the year group's tables as
// they stand at that moment. Courses therefore come before valences and choices, and a new table
// has to be placed after those it refers to.
const QStringList& TKWPlanungsstand::LadeTabellen()
{
    static const QStringList t{QStringLiteral("wahlinfo"), QStringLiteral("leisten"), QStringLiteral("lehrersperren"),
                               QStringLiteral("stunden"),  QStringLiteral("kurse"),   QStringLiteral("valenzen"),
                               QStringLiteral("pkurse"),   QStringLiteral("sld"),     QStringLiteral("schueler")};
    return t;
}

TKWPlanungsstand::TKWPlanungsstand(const QString& jahrgangVerbindung, QString prefix)
    : m_prefix(std::move(prefix))
{
    // Qt's connection names are global to the process and adding an existing name replaces that
    // connection. The counter gives each object its own name, also when objects are created in
    // several threads.
    static std::atomic<int> n{0};
    m_verbindung = QStringLiteral("connectionKursWahlenJahrgangDB_%1").arg(++n);
    // The false keeps Qt from opening the connection; only its settings are read.
    const QSqlDatabase j = QSqlDatabase::database(jahrgangVerbindung, false);
    m_jahrgangDB = j.databaseName();
    DbNames::checkDatabaseName(m_jahrgangDB);
    // server, port, options and account; nothing else
    QSqlDatabase db = QSqlDatabase::addDatabase(j.driverName(), m_verbindung);
    db.setHostName(j.hostName());
    db.setPort(j.port());
    QStringList optionen;
    // Any connect timeout of the original is left out so that the one appended below is the only
    // one; all other options are carried over.
    for (const QString& o : j.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!o.trimmed().startsWith(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT")))
            optionen << o.trimmed();
    }
    optionen << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(VerbindungsTimeout);
    db.setConnectOptions(optionen.join(QLatin1Char(';')));
    db.setUserName(j.userName());
    db.setPassword(j.password());
    db.setDatabaseName(m_jahrgangDB);
}

TKWPlanungsstand::~TKWPlanungsstand()
{
    {
        // The handle lives in an inner block because Qt wants no QSqlDatabase object of a
        // connection left when removeDatabase() is called.
        QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_verbindung);
}

// Returns the message for the user, or an empty string when the name can be used.
QString TKWPlanungsstand::NamensFehler(const QString& name, const QString& prefix)
{
    if (name.isEmpty())
        return QStringLiteral("Sie müssen einen nicht-leeren Namen angeben");
    static const QRegularExpression zeichen(QStringLiteral("^[a-z0-9_]+$"));
    // Prefix and name together may have 64 characters: a prefix of 20 leaves 44 for the name. With
    // a longer prefix the value turns negative, which the message shows as 0.
    const int frei = 64 - int(prefix.size());
    if (!zeichen.match(name).hasMatch() || name.size() > frei || !DbNames::isValidDatabaseName(prefix + name))
        return QStringLiteral("Der Name darf nur Kleinbuchstaben (a-z), Ziffern und \"_\" enthalten "
                              "und höchstens %1 Zeichen lang sein.")
            .arg(qMax(frei, 0));
    return {};
}

// Opens the connection only if it is closed, so the public methods can call it first without
// losing an open session.
void TKWPlanungsstand::verbinden()
{
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    if (db.isOpen())
        return;
    QString fehler;
    if (!DbConnection::open(db, &fehler))
        throw EDBError(QStringLiteral("Keine Verbindung zur Datenbank %1: %2").arg(db.databaseName(), fehler));
}

void TKWPlanungsstand::aufDatenbank(const QString& datenbank)
{
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    if (db.isOpen() && db.databaseName() == datenbank)
        return;
    // The database is changed by reconnecting, which starts a new server session. Session settings
    // such as FOREIGN_KEY_CHECKS have to be made after this call, not before.
    db.close();
    db.setDatabaseName(datenbank);
    verbinden();
}

void TKWPlanungsstand::exec(const QString& sql, const QVariantList& werte)
{
    // Counted before it is run, so a failing statement counts too.
    ++m_anweisungen;
    execBound(QSqlDatabase::database(m_verbindung, false), sql, werte);
}

QList<TKWPlanungsstandEintrag> TKWPlanungsstand::Staende()
{
    verbinden();
    ++m_anweisungen;
    QSqlQuery r = execBound(QSqlDatabase::database(m_verbindung, false), QStringLiteral("SHOW DATABASES"));
    QList<TKWPlanungsstandEintrag> out;
    while (r.next()) {
        // With the prefix x_kw_, the database x_kw_plan1 is listed as plan1. A database named
        // exactly like the prefix would have an empty name and is passed over.
        const QString db = r.value(0).toString();
        // the prefix is taken off at the start only; the real name stays with the entry
        if (db.startsWith(m_prefix, Qt::CaseInsensitive) && db.size() > m_prefix.size())
            out.append({db.mid(m_prefix.size()), db});
    }
    return out;
}

bool TKWPlanungsstand::Existiert(const QString& datenbank)
{
    verbinden();
    ++m_anweisungen;
    QSqlQuery r = execBound(QSqlDatabase::database(m_verbindung, false),
                            QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                            {datenbank});
    return r.next();
}

QStringList TKWPlanungsstand::spalten(const QString& datenbank, const QString& tabelle)
{
    ++m_anweisungen;
    QSqlQuery r = execBound(QSqlDatabase::database(m_verbindung, false),
                            QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? "
                                           "AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                            {datenbank, tabelle});
    QStringList out;
    while (r.next())
        out << r.value(0).toString();
    return out;
}

// Lets states with an older or newer table layout still be copied. Order and spelling follow the
// target: source A, B, C and target c, B, D give c, B.
QStringList TKWPlanungsstand::gemeinsameSpalten(const QString& quelle, const QString& ziel, const QString& tabelle)
{
    const QStringList von = spalten(quelle, tabelle);
    QStringList out;
    for (const QString& s : spalten(ziel, tabelle)) {
        if (von.contains(s, Qt::CaseInsensitive))
            out << s;
    }
    // No common column means that the table is missing on one side or has nothing to copy; an
    // INSERT with an empty column list must not be built from that.
    if (out.isEmpty())
        throw EDBError(QStringLiteral("Die Tabelle %1 fehlt in %2 oder %3.").arg(tabelle, quelle, ziel));
    return out;
}

// Only base tables are listed, since MySQL cannot move a view to another database by RENAME TABLE.
QStringList TKWPlanungsstand::tabellen(const QString& datenbank)
{
    ++m_anweisungen;
    QSqlQuery r = execBound(QSqlDatabase::database(m_verbindung, false),
                            QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                           "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"),
                            {datenbank});
    QStringList out;
    while (r.next())
        out << r.value(0).toString();
    return out;
}

void TKWPlanungsstand::dropFallsDa(const QString& datenbank)
{
    // The name goes into the statement as text, so it is checked before anything is dropped.
    DbNames::checkDatabaseName(datenbank);
    exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(q(datenbank)));
}

void TKWPlanungsstand::Speichern(const QString& name, const QString& createScript)
{
    const QString fehler = NamensFehler(name, m_prefix);
    if (!fehler.isEmpty())
        throw Exception(fehler);
    const QString stand = DatenbankName(name);
    // outside the prefix, so lists and backups never see a half-built state
    const QString neu = m_jahrgangDB + QStringLiteral("_kwneu");
    const QString alt = m_jahrgangDB + QStringLiteral("_kwalt");
    DbNames::checkDatabaseName(neu);
    DbNames::checkDatabaseName(alt);
    verbinden();
    try {
        // An interrupted save may have left the scratch database behind, and CREATE DATABASE would
        // then fail.
        dropFallsDa(neu);
        exec(QStringLiteral("CREATE DATABASE %1").arg(q(neu)) + kCharset);
        // The script has to run with the scratch database as the current one, so that its
        // unqualified table names land there.
        aufDatenbank(neu);
        SqlScript::run(QSqlDatabase::database(m_verbindung, false), createScript);
        aufDatenbank(m_jahrgangDB);
        // Needed because sld is copied before kurse, for example. It comes after the reconnect,
        // since the setting holds only for the session.
        exec(QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
        try {
            for (const QString& t : SicherungsTabellen()) {
                // For pupils only the key and the flag are stored; ladeTabelle() writes back no
                // more than that.
                const QStringList s = t == QStringLiteral("schueler")
                    ? QStringList{QStringLiteral("SchuelerNr"), QStringLiteral("Ueberprueft")}
                    : gemeinsameSpalten(m_jahrgangDB, neu, t);
                // The same list serves INSERT and SELECT, so values meet their columns whatever
                // the column order of the two tables is.
                exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                         .arg(qt(neu, t), liste(s), qt(m_jahrgangDB, t)));
            }
        } catch (...) {
            // The session stays in use after a failure, so the checks are switched on again before
            // the exception goes on.
            exec(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
            throw;
        }
        exec(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));

        // one RENAME moves the old tables aside and the new ones in, or nothing
        QStringList schritte;
        if (Existiert(stand)) {
            // Clears what an earlier save may have left, so that the old tables find an empty
            // database to move into.
            dropFallsDa(alt);
            exec(QStringLiteral("CREATE DATABASE %1").arg(q(alt)) + kCharset);
            for (const QString& t : tabellen(stand))
                schritte << QStringLiteral("%1 TO %2").arg(qt(stand, t), qt(alt, t));
        } else {
            exec(QStringLiteral("CREATE DATABASE %1").arg(q(stand)) + kCharset);
        }
        // Appended after the moves of the old tables, because MySQL carries out the renames from
        // left to right: the old sld must have left the state before the new sld can take its
        // name.
        for (const QString& t : tabellen(neu))
            schritte << QStringLiteral("%1 TO %2").arg(qt(neu, t), qt(stand, t));
        exec(QStringLiteral("RENAME TABLE ") + schritte.join(QStringLiteral(", ")));
        // By now the scratch database has given up its tables and the other holds the replaced
        // state. The old state is dropped only here, after the swap has succeeded.
        dropFallsDa(neu);
        dropFallsDa(alt);
    } catch (...) {
        try {
            // The failure may have come while the scratch database was the current one, so the
            // connection goes back to the year group's database before dropping it.
            aufDatenbank(m_jahrgangDB);
            dropFallsDa(neu);
        } catch (...) {
            // the first failure is what the user sees
        }
        throw;
    }
}

bool TKWPlanungsstand::Loeschen(const QString& datenbank)
{
    // Guards the drop: only databases with this year group's prefix can be deleted, not the year
    // group's own or another one.
    if (!datenbank.startsWith(m_prefix, Qt::CaseInsensitive))
        throw EDBError(QStringLiteral("%1 ist kein Planungsstand dieses Jahrgangs.").arg(datenbank));
    // Asked separately because DROP DATABASE IF EXISTS would not tell the caller that there was
    // nothing to delete.
    if (!Existiert(datenbank))
        return false;
    dropFallsDa(datenbank);
    return true;
}

// The condition under which a row of the source s breaks a foreign key of
// the year group's table; empty when the table has none.
QString TKWPlanungsstand::schluesselVerletzung(const QString& tabelle, const QStringList& spaltenListe)
{
    ++m_anweisungen;
    QSqlQuery r = execBound(QSqlDatabase::database(m_verbindung, false),
                            QStringLiteral("SELECT CONSTRAINT_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME, "
                                           "REFERENCED_COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE "
                                           "TABLE_SCHEMA = ? AND TABLE_NAME = ? AND REFERENCED_TABLE_NAME IS NOT NULL "
                                           "AND REFERENCED_TABLE_SCHEMA = TABLE_SCHEMA "
                                           "ORDER BY CONSTRAINT_NAME, ORDINAL_POSITION"),
                            {m_jahrgangDB, tabelle});
    // One foreign key: von[i] is the column in this table that refers to nach[i] in the table
    // ziel. Keys over several columns have several pairs.
    struct Fk {
        QString ziel;
        QStringList von, nach;
    };
    QList<Fk> fks;
    QString letzter;
    while (r.next()) {
        // The rows are sorted by constraint name and position, so a new name starts the next key
        // and the pairs of one key stay together in order.
        if (fks.isEmpty() || r.value(0).toString() != letzter) {
            letzter = r.value(0).toString();
            fks.append({r.value(2).toString(), {}, {}});
        }
        fks.last().von << r.value(1).toString();
        fks.last().nach << r.value(3).toString();
    }
    QStringList teile;
    for (const Fk& fk : fks) {
        bool vollstaendig = true;
        QStringList nichtNull, gleich;
        for (int i = 0; i < fk.von.size(); ++i) {
            // A key with a column that is not copied cannot be tested on the source row, so the
            // whole key is left out of the condition.
            vollstaendig = vollstaendig && spaltenListe.contains(fk.von[i], Qt::CaseInsensitive);
            // MySQL does not check a key in which a column is NULL, so only rows with all key
            // columns filled can break it.
            nichtNull << QStringLiteral("s.%1 IS NOT NULL").arg(q(fk.von[i]));
            gleich << QStringLiteral("r.%1 = s.%2").arg(q(fk.nach[i]), q(fk.von[i]));
        }
        if (!vollstaendig)
            continue;
        // A key from column a to column x of table t gives: s.a IS NOT NULL AND NOT EXISTS (SELECT
        // 1 FROM t r WHERE r.x = s.a).
        teile << QStringLiteral("(%1 AND NOT EXISTS (SELECT 1 FROM %2 r WHERE %3))")
                     .arg(nichtNull.join(QStringLiteral(" AND ")), qt(m_jahrgangDB, fk.ziel),
                          gleich.join(QStringLiteral(" AND ")));
    }
    // Joined with OR because a single broken key is enough to reject the row.
    return teile.join(QStringLiteral(" OR "));
}

// Only reads: it lists the rows of the source that meet the condition, one message per row. The
// condition has to address the source as s.
QStringList TKWPlanungsstand::abgewiesen(const QString& tabelle, const QString& quelle, const QStringList& spaltenListe,
                                         const QString& bedingung)
{
    ++m_anweisungen;
    QSqlQuery r = execBound(QSqlDatabase::database(m_verbindung, false),
                            QStringLiteral("SELECT %1 FROM %2 s WHERE %3")
                                .arg(liste(spaltenListe, QStringLiteral("s")), qt(quelle, tabelle), bedingung));
    QStringList out;
    while (r.next()) {
        QStringList werte;
        // NULL appears as an empty entry, so the values keep their places: 5, NULL, 3 is shown as
        // "5, , 3".
        for (int i = 0; i < r.record().count(); ++i)
            werte << (r.value(i).isNull() ? QString() : r.value(i).toString());
        out << QStringLiteral("Fehlerdatensatz (%1): %2").arg(tabelle, werte.join(QStringLiteral(", ")));
    }
    return out;
}

void TKWPlanungsstand::ladeTabelle(const QString& quelle, const QString& tabelle, QStringList& meldungen)
{
    if (tabelle == QStringLiteral("schueler")) {
        // only the flag of pupils that still exist
        const QString fehlt = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 r WHERE r.`SchuelerNr` = s.`SchuelerNr`)")
                                  .arg(qt(m_jahrgangDB, tabelle));
        // Pupils of the state who are gone from the year group are reported, not created again.
        // The join below passes over them by itself.
        meldungen << abgewiesen(tabelle, quelle, {QStringLiteral("SchuelerNr"), QStringLiteral("Ueberprueft")}, fehlt);
        exec(QStringLiteral("UPDATE %1 j JOIN %2 s ON j.`SchuelerNr` = s.`SchuelerNr` SET j.`Ueberprueft` = "
                            "s.`Ueberprueft`")
                 .arg(qt(m_jahrgangDB, tabelle), qt(quelle, tabelle)));
        return;
    }
    const QStringList s = gemeinsameSpalten(quelle, m_jahrgangDB, tabelle);
    // Built once and used twice, to report the rejected rows and, negated, to filter the copy. IS
    // NOT NULL and EXISTS never yield NULL, so a row is either reported or copied.
    const QString verletzt = schluesselVerletzung(tabelle, s);
    if (!verletzt.isEmpty())
        meldungen << abgewiesen(tabelle, quelle, s, verletzt);
    QStringList update;
    // VALUES(column) is the value the INSERT would have stored, so a row whose key already exists
    // takes on the state's values.
    for (const QString& c : s)
        update << QStringLiteral("%1 = VALUES(%1)").arg(q(c));
    // Rows of the year group that are absent from the state are left as they are; nothing is
    // deleted here.
    exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s%5 ON DUPLICATE KEY UPDATE %6")
             .arg(qt(m_jahrgangDB, tabelle), liste(s), liste(s, QStringLiteral("s")), qt(quelle, tabelle),
                  verletzt.isEmpty() ? QString() : QStringLiteral(" WHERE NOT (%1)").arg(verletzt),
                  update.join(QStringLiteral(", "))));
}

QStringList TKWPlanungsstand::Laden(const QString& datenbank, const std::function<void(const QString&)>& fortschritt)
{
    if (!datenbank.startsWith(m_prefix, Qt::CaseInsensitive))
        throw EDBError(QStringLiteral("%1 ist kein Planungsstand dieses Jahrgangs.").arg(datenbank));
    DbNames::checkDatabaseName(datenbank);
    verbinden();
    if (!Existiert(datenbank))
        throw EDBError(QStringLiteral("Der Planungsstand %1 existiert nicht.").arg(datenbank));
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    // Taken before the try block: if the lock cannot be had, there is nothing to release and no
    // data has been touched.
    TKWServerSperre::Nehmen(db);
    QStringList meldungen;
    try {
        if (fortschritt)
            fortschritt(QStringLiteral("Übertragen der Daten"));
        // Lives inside the try block, so it has ended, committed or not, before the lock is
        // released on either path.
        Transaction t(db);
        for (const QString& tabelle : LadeTabellen())
            ladeTabelle(datenbank, tabelle, meldungen);
        t.commit();
    } catch (const Exception& e) {
        TKWServerSperre::Freigeben(db);
        // The messages gathered up to the failure travel with the error, so the caller can still
        // show which rows were rejected.
        throw EKWPlanLadeFehler(e.message(), meldungen);
    }
    TKWServerSperre::Freigeben(db);
    return meldungen;
}

} // namespace orvik
