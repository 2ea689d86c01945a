/*
 * Creates, anonymises and deletes whole year-group databases on the MySQL server. Creating from a
 * source and anonymising both close the open year group, copy a database to the new number and
 * switch to the copy, so that the rewriting statements hit the copy and not the source. When
 * copying fails, the previous year group is opened again. Problems are gathered in m_fehler, which
 * both operations empty at the start and the caller reads through Fehler() afterwards. Deleting
 * needs a Yes from the question hook.
 */
#include "data/jahrgangverwaltung.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/mysqldbtoolssevrano.h"
#include "data/usermessages.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/db/dbconnection.h"
#include "platform/db/dberror.h"
#include "platform/settings/sevranoinfodata.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

const char* const TJahrgangVerwaltung::ExistiertMessage = "Der Jahrgang exisitert bereits. Bitte löschen Sie diesen zuerst. ";
const char* const TJahrgangVerwaltung::FehlerWiederOeffnenMessage =
    "Wegen der bei der Erstellung des neuen Jahrgangs aufgetretenen Fehler\n\rwird nun der vorherige Jahrgang wieder "
    "geöffnet.";

namespace {

const QString kKopierFehler = QStringLiteral("Neuer Jahrgang konnte nicht erstellt werden. Kopieren der Tabelle fehlgeschlagen.");

// Builds the arguments for ELT. A quote inside a name is doubled, so O'Neil becomes 'O''Neil' and
// cannot end the SQL string early.
QString sqlList(const QStringList& names)
{
    QStringList q;
    for (QString n : names)
        q << u'\'' + n.replace(u'\'', QStringLiteral("''")) + u'\'';
    return q.join(QStringLiteral(", "));
}

} // namespace

TJahrgangVerwaltung::TJahrgangVerwaltung(TGlobalDM& global, Hooks hooks)
    : m_global(global)
    , m_hooks(std::move(hooks))
{
}

// Both name lists hold 100 entries, and the SQL functions built in anonymisiere draw positions up
// to 99. With fewer than 99 entries ELT would return NULL for the missing positions. A name listed
// twice, such as Sascha, is drawn about twice as often.
QStringList TJahrgangVerwaltung::Vornamen()
{
    return QStringLiteral(
               "Kim,Cato,Curly,Elisa,Frana,Friis,Ike,Isa,Joyce,Kaya,Luka,Luan,Mika,Uli,Ulli,Sascha,Yannie,Andrea,"
               "Alexis,Andi,Ash,Bente,Berny,Billy,Cassy,Charly,Chris,Conny,Danny,Deniz,Eike,Manou,Georgy,Ginger,Jacky,"
               "Kay,Lou,Luca,Manny,Maxi,Nat,Nicky,Nikita,Olly,Pat,Patty,Rezan,Robby,Ronny,Sal,Sam,Sammy,Senel,Terry,"
               "Theo,Tomke,Vic,Viv,Ying,Yu,Wladi,Vicky,Val,Tari,Toni,Erin,Jona,Jule,Adna,Robin,Sascha,Alex,Claude,"
               "Friedel,Marin,Maxime,Nici,Oli,Sydney,Sam,Jasmin,Joan,Jan,Juni,Fritzi,Dominique,Chris,Corry,Berlin,Bly,"
               "Elin,Erin,Berni,Angel,Alexis,Gabi,Grey,Elisa,Misha,Nici")
        .split(u',');
}

QStringList TJahrgangVerwaltung::Nachnamen()
{
    return QStringLiteral(
               "Müller,Schmidt,Schneider,Fischer,Weber,Meyer,Wagner,Becker,Schulz,Hoffmann,Schäfer,Thomas,Koch,Bauer,"
               "Richter,Martin,Klein,Garcia,Martinez,Robinson,Wolf,Schröder,Neumann,Schwarz,Zimmermann,Braun,Krüger,"
               "Hofmann,Hartmann,Lange,Schmitt,Werner,Schmitz,Krause,Meyer,Lehmann,Schmid,Schulze,Maier,Köhler,"
               "Herrmann,König,Walter,Mayer,Huber,Kaiser,Fuchs,Peters,Lang,Scholz,Möller,Weiß,Jung,Hahn,Schubert,Vogel,"
               "Friedrich,Keller,Günther,Frank,Berger,Winkler,Roth,Beck,Lorenz,Baumann,Franke,Albrecht,Schuster,Simon,"
               "Ludwig,Böhm,Winter,Kelly,Kraus,Schumacher,Krämer,Vogt,Stein,Jäger,Otto,Sommer,Groß,Seidel,Heinrich,"
               "Brandt,Haas,Schreiber,Graf,Schulte,Dietrich,Ziegler,Kuhn,Kühn,Pohl,Nowack,Noack,Pietsch,Yilmaz,Nguyen")
        .split(u',');
}

QStringList TJahrgangVerwaltung::Kuerzel(const QList<QPair<QString, QString>>& lehrer)
{
    QStringList out;
    for (const auto& [nachname, vorname] : lehrer) {
        const QString basis = (nachname.left(1) + vorname.left(1)).toUpper();
        QString kandidat = basis;
        // Repeated initials get a number in the order of the input: Meyer Kaya becomes MK, Müller
        // Kim MK1 and a third one MK2. The search runs over the results so far, so each
        // abbreviation in the list is unique.
        for (int i = 1; out.contains(kandidat); ++i)
            kandidat = basis + QString::number(i);
        out << kandidat;
    }
    return out;
}

TJahrgangVerwaltung::Ergebnis TJahrgangVerwaltung::NeuerJahrgang(int n, bool kurskarteiBeibehalten,
                                                                 NotificationReceiver* ausser)
{
    m_fehler.clear();
    int quelle = 0;
    // The current year group wins over n - 1: with 2018 current and n = 2020 the copy comes from
    // 2018, even if 2019 exists. If there is no usable current one, n - 1 also becomes the current
    // number. A source of 0 means that empty tables are created.
    if (m_global.AktJahrgang() > 0 && m_global.existJahrgang(m_global.AktJahrgang())) {
        quelle = m_global.AktJahrgang();
    } else if (m_global.existJahrgang(n - 1)) {
        m_global.setAktJahrgang(n - 1);
        quelle = n - 1;
    }
    // From here on no year group is open, so each return below has to open one first, either the
    // old one or, through changeJahrgang, the new one.
    m_global.SchliesseJahrgang(ausser);
    tMySQLDBToolsSevrano& tools = m_global.GetSevranoDBTools();
    bool kopiert = false;
    try {
        if (quelle == 0) {
            if (!tools.createNewJahrgang(n))
                m_fehler << QStringList{QString::number(n), QStringLiteral("Neuer Jahrgang konnte nicht erstellt werden. "
                                                                           "Anlegen der Tabellen fehlgeschlagen.")};
        } else if (m_global.existJahrgang(n)) {
            userMessages().ShowWarning(QString(), QString::fromUtf8(ExistiertMessage));
            m_global.OeffneJahrgang(ausser);
            return Ergebnis::Existiert;
        } else if (tools.copyJahrGang(quelle, n)) {
            kopiert = true;
        } else {
            m_fehler << QStringList{QString::number(n), kKopierFehler};
        }
    } catch (const Exception& e) {
        // The exception text takes the first column, where the other rows have the number.
        m_fehler << QStringList{e.message(), kKopierFehler};
    }
    // the clean-up works on the new database only, and only after a good copy
    if (kopiert && m_fehler.isEmpty())
        bereinigeKopie(n, kurskarteiBeibehalten);
    // Checked after the clean-up, because bereinigeKopie adds its own rows and a failure there
    // counts as well.
    if (!m_fehler.isEmpty()) {
        userMessages().ShowInformation(QString(), QString::fromUtf8(FehlerWiederOeffnenMessage));
        m_global.OeffneJahrgang(ausser);
        return Ergebnis::Fehler;
    }
    // The switch must come before the time point is set below, which is meant for the open year
    // group.
    m_global.changeJahrgang(n, nullptr, true);
    // the year-group list shows the new one
    m_global.initJahrgangsInfoTable();
    if (TInfoDM* dm = m_global.infoDMModule())
        dm->LogActivity(logDatenbase, logAktCreate, QString::number(n), QStringLiteral("Jahrgang anlegen"));
    // The hook has priority; the info module is set directly only when there is no hook.
    if (m_hooks.changeAktZP)
        m_hooks.changeAktZP(0);
    else if (TInfoDM* dm = m_global.infoDMModule())
        dm->SetZeitpunkt(0);
    return Ergebnis::Ok;
}

void TJahrgangVerwaltung::bereinigeKopie(int n, bool kurskarteiBeibehalten)
{
    tSevranoInfoData& info = GetSevranoInfoData();
    const QString name = info.getMySQLDBNameFromJahrgangID(n);
    // Works on a separate connection. Qt uses a new database name only when the connection is
    // opened, hence the close first.
    QSqlDatabase db = m_global.conTemp();
    db.close();
    db.setDatabaseName(name);
    QString error;
    // The name is compared as well, because the statements below empty whole tables and must not
    // run against another database.
    if (!DbConnection::open(db, &error) || db.databaseName() != name) {
        m_fehler << QStringList{QString::number(n), error};
        return;
    }
    // A failure is noted and the next statement still runs, so one pass names all the tables that
    // cause trouble.
    const auto run = [&](const QString& sql, const QString& fehlerName) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            m_fehler << QStringList{fehlerName, q.lastError().text()};
            return false;
        }
        return true;
    };
    // Lets the tables be emptied in any order. The setting belongs to the session, so it has to be
    // made on this same connection.
    QSqlQuery(db).exec(QStringLiteral("SET FOREIGN_KEY_CHECKS=0;"));
    {
        Transaction t(db);
        for (const char* table : {"wahlinfo", "lehrersperren", "sld", "leistg11", "leistg11lehrer", "sprachen",
                                  "pkurse", "mfp", "belfaecher", "pgr"})
            run(QStringLiteral("DELETE FROM `%1` WHERE 1 = 1").arg(QLatin1String(table)), QLatin1String(table));
        // Kept courses lose what belonged to the old year: examination group, teacher and the
        // Leiste columns. Their valenzen rows stay too, whereas otherwise both tables are emptied.
        if (kurskarteiBeibehalten) {
            run(QStringLiteral("UPDATE kurse SET Pruefungsgruppe = NULL, Lehrer = NULL, Leiste1 = NULL, AnfLeiste1 = "
                               "NULL, Leiste2 = NULL, AnfLeiste2 = NULL"),
                QStringLiteral("Kurs-Tabelle"));
        } else {
            run(QStringLiteral("DELETE FROM valenzen WHERE 1 = 1"), QStringLiteral("valenzen"));
            run(QStringLiteral("DELETE FROM kurse WHERE 1 = 1"), QStringLiteral("kurse"));
        }
        for (const char* table : {"abgeschlfaecher", "schueler_punkte", "schueler"})
            run(QStringLiteral("DELETE FROM `%1` WHERE 1 = 1").arg(QLatin1String(table)), QLatin1String(table));
        // With the pupils gone, the stored LastSchuelerNr no longer fits the table.
        run(QStringLiteral("DELETE FROM info WHERE KeyValue = 'LastSchuelerNr'"), QStringLiteral("Info-Tabelle"));
        // The list was empty on entry, so any row in it comes from a statement above. One failed
        // statement is enough to skip the commit.
        if (m_fehler.isEmpty())
            t.commit();
    }
    QSqlQuery(db).exec(QStringLiteral("SET FOREIGN_KEY_CHECKS=1;"));
    db.close();
    // These files lie outside the database, so the transaction does not cover them.
    for (bool zusatz : {false, true}) {
        const QString file = info.PPlanJahrgFilename(zusatz, n);
        if (QFile::exists(file))
            QFile::remove(file);
    }
}

TJahrgangVerwaltung::Ergebnis TJahrgangVerwaltung::Anonymisieren(int n, NotificationReceiver* ausser)
{
    m_fehler.clear();
    // 3000 itself is refused, 3001 is accepted. The test comes before anything is closed, so there
    // is nothing to reopen.
    if (n <= 3000) {
        userMessages().ShowError(QStringLiteral("Bitte verwenden Sie für anonymisierte Jahrgänge eine Zahl größer als 3000"));
        return Ergebnis::Abgelehnt;
    }
    const int quelle = m_global.AktJahrgang();
    m_global.SchliesseJahrgang(ausser);
    try {
        if (m_global.existJahrgang(n)) {
            userMessages().ShowWarning(QString(), QString::fromUtf8(ExistiertMessage));
            m_global.OeffneJahrgang(ausser);
            return Ergebnis::Existiert;
        }
        if (!m_global.GetSevranoDBTools().copyJahrGang(quelle, n))
            m_fehler << QStringList{QString::number(n), kKopierFehler};
    } catch (const Exception& e) {
        m_fehler << QStringList{e.message(), kKopierFehler};
    }
    if (!m_fehler.isEmpty()) {
        userMessages().ShowInformation(QString(), QString::fromUtf8(FehlerWiederOeffnenMessage));
        m_global.OeffneJahrgang(ausser);
        return Ergebnis::Fehler;
    }
    // Must come before anonymisiere, which rewrites whatever database the year-group connection
    // points at. Without the switch the real names in the source would be overwritten.
    m_global.changeJahrgang(n, nullptr, false);
    try {
        anonymisiere();
    } catch (...) {
        // The rows were changed by direct SQL under an open year group, so it is closed and opened
        // again, here as on success, before the exception goes on to the caller.
        m_global.SchliesseJahrgang();
        m_global.OeffneJahrgang();
        throw;
    }
    m_global.SchliesseJahrgang();
    m_global.OeffneJahrgang();
    return Ergebnis::Ok;
}

void TJahrgangVerwaltung::anonymisiere()
{
    QSqlDatabase db = m_global.connectionJahrgangDB();
    const auto exec = [&db](const QString& sql) {
        SqlDataset q(db, sql);
        q.execSql();
    };
    // The copy may already contain the functions, and CREATE FUNCTION fails on an existing name.
    // In MySQL these statements commit implicitly, so they stand before the transaction.
    exec(QStringLiteral("DROP FUNCTION IF EXISTS generate_fname"));
    exec(QStringLiteral("DROP FUNCTION IF EXISTS generate_lname"));
    // positions 1 to 99: the last entry of each list is never drawn
    exec(QStringLiteral("CREATE FUNCTION generate_fname() RETURNS varchar(40) NOT DETERMINISTIC RETURN "
                        "ELT(FLOOR(1 + RAND() * 99), %1)")
             .arg(sqlList(Vornamen())));
    exec(QStringLiteral("CREATE FUNCTION generate_lname() RETURNS varchar(40) NOT DETERMINISTIC RETURN "
                        "ELT(FLOOR(1 + RAND() * 99), %1)")
             .arg(sqlList(Nachnamen())));
    {
        Transaction t(db);
        QStringList set = {QStringLiteral("nachname = generate_lname()"), QStringLiteral("vorname = generate_fname()")};
        // Both %1 take the column name. RAND() = 0.41 gives FLOOR(42) = 42, so the street becomes
        // Strasse42; the numbers run from 1 to 100.
        for (const char* c : {"Strasse", "PLZ", "Wohnort", "Geburtsort", "Telefon", "TelefonMobil", "EMail"})
            set << QStringLiteral("`%1` = CONCAT('%1', FLOOR(1 + RAND() * 100))").arg(QLatin1String(c));
        set << QStringLiteral("erziehungsberechtigt = generate_fname()");
        for (const char* c : {"AbiZeugnisBemerkungen", "AbiZusatzBemerkungen", "InfoText", "FArbeitThema", "Bemerkungen"})
            set << QStringLiteral("`%1` = ''").arg(QLatin1String(c));
        // Moves the date 1 to 100 days later, so it never stays the same; NULL stays NULL.
        set << QStringLiteral("Geburtsdatum = DATE_ADD(Geburtsdatum, INTERVAL FLOOR(1 + RAND() * 100) DAY)");
        exec(QStringLiteral("UPDATE schueler SET ") + set.join(QStringLiteral(", ")));
        // Copies the first name just drawn; calling generate_fname again would draw a different
        // one.
        exec(QStringLiteral("UPDATE schueler SET ZeugnisVorname = vorname"));
        exec(QStringLiteral("UPDATE lehrer SET nachname = generate_lname(), vorname = generate_fname()"));
        t.commit();
    }
    // new abbreviations in surname order; dependent rows follow the keys
    SqlDataset q(db, QStringLiteral("SELECT Kuerzel, nachname, vorname FROM lehrer ORDER BY nachname, vorname"));
    q.open();
    QList<QPair<QString, QString>> namen;
    QStringList alt;
    for (q.first(); !q.eof(); q.next()) {
        alt << q.value(QStringLiteral("Kuerzel")).toString();
        namen << qMakePair(q.value(QStringLiteral("nachname")).toString(), q.value(QStringLiteral("vorname")).toString());
    }
    const QStringList neu = Kuerzel(namen);
    // One transaction spans both loops, so the placeholders are not committed on their own.
    Transaction t(db);
    // first to placeholders, so that no new abbreviation meets an old one
    for (int i = 0; i < alt.size(); ++i) {
        SqlDataset u(db, QStringLiteral("UPDATE lehrer SET Kuerzel = :neu WHERE Kuerzel = :alt"));
        // If AB is to become CD and CD is to become AB, the rows go through ~0 and ~1. A direct
        // update would give two teachers CD for a moment, and the next update would then match
        // both.
        u.setParam(QStringLiteral("neu"), QStringLiteral("~%1").arg(i));
        u.setParam(QStringLiteral("alt"), alt[i]);
        u.execSql();
    }
    for (int i = 0; i < alt.size(); ++i) {
        SqlDataset u(db, QStringLiteral("UPDATE lehrer SET Kuerzel = :neu WHERE Kuerzel = :alt"));
        u.setParam(QStringLiteral("neu"), neu[i]);
        u.setParam(QStringLiteral("alt"), QStringLiteral("~%1").arg(i));
        u.execSql();
    }
    t.commit();
}

QList<QPair<QString, int>> TJahrgangVerwaltung::LoeschListe()
{
    QStringList all;
    {
        tMySQLDBToolsSevrano& tools = m_global.GetSevranoDBTools();
        const bool wasOpen = m_global.connectionJahrgangDB().isOpen();
        if (!wasOpen)
            m_global.existJahrgang(0); // points the closed connection at a database that exists
        tools.getAllDBNames(all);
        // Leaves the connection as it was found: closed again only if it was closed before.
        if (!wasOpen)
            tools.disconnect();
    }
    const QString prefix = GetSevranoInfoData().getJahrgangDBPrefix();
    QList<QPair<QString, int>> out;
    for (const QString& name : all) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = name.mid(prefix.size());
        bool ok = false;
        const int n = rest.toInt(&ok);
        // toInt also accepts a sign, so the first character must be a digit: 2019 after the prefix
        // is listed, while -5, a name with letters or the bare prefix is skipped.
        if (!ok || rest.isEmpty() || !rest.front().isDigit())
            continue;
        out << qMakePair(QStringLiteral("Eintrittsjahr ") + QString::asprintf("%4d", n), n);
    }
    return out;
}

bool TJahrgangVerwaltung::JahrgangLoeschen(int n, NotificationReceiver* ausser)
{
    // Without a question hook this gives false, so nothing is deleted.
    const auto ask = [this](const QString& t) { return m_hooks.question && m_hooks.question(t); };
    if (!ask(QStringLiteral("Wollen Sie wirklich den gesamten Jahrgang %1 löschen?").arg(n)))
        return false;
    if (n == m_global.AktJahrgang()) {
        // the open year group is dropped only after a Yes
        if (!ask(QStringLiteral("Soll der aktuelle Jahrgang geschlossen und gelöscht werden?")))
            return false;
        m_global.SchliesseJahrgang(ausser);
    }
    // Called for its effect and not for its answer: as in LoeschListe, it points a closed
    // connection at a database that exists, so that the drop can be sent.
    m_global.existJahrgang(n);
    m_global.GetSevranoDBTools().deleteJahrGang(n);
    // While another year group is open, the connection must stay up for it.
    if (!m_global.isJahrgOffen())
        m_global.GetSevranoDBTools().disconnect();
    m_global.initJahrgangsInfoTable();
    if (TInfoDM* dm = m_global.infoDMModule())
        dm->LogActivity(logDatenbase, logAktDelete, QString::number(n), QStringLiteral("Jahrgang loeschen"));
    userMessages().ShowInformation(QStringLiteral("Löschenvorgang"), QStringLiteral("Jahrgang erfolgreich gelöscht"));
    return true;
}

} // namespace orvik
