// The sessions heartbeat and the comparison with the KolViS database.
#include "data/dm.h"

#include "platform/dataset/boundquery.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqldataset.h"
#include "platform/files/systemhelpers.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

// The year-group pupils get the leaving date of the KolViS pupil whose
// person has the same guid. A pupil without such a counterpart keeps its
// date: a missing link says nothing about leaving.
const char* const UpdateSevranoDataFromKolvis =
    "UPDATE &sevranodb.schueler s "
    "INNER JOIN &kolvisdb.person p ON p.guid = s.guid "
    "INNER JOIN &kolvisdb.schueler ks ON ks.id = p.id "
    "SET s.Abgangsdatum = ks.Abgangsdatum";

// A pupil of the year group and a KolViS person are the same when born on
// the same day at the same place, or by ident number, or by guid.
const char* const Uebereinstimmung =
    "((s.Geburtsdatum = p.Geburtsdatum AND s.Geburtsort = p.Geburtsort) "
    "OR s.SibankIdent = p.IdentNummer OR s.guid = p.guid)";

// The KolViS pupils with an address, in the columns of the comparison;
// `k` is the prefix of the KolViS tables ("&kolvisdb." or empty).
QString kolvisSeite(const QString& k)
{
    const QString kontakt = QStringLiteral("(SELECT t.Adresse FROM ") + k + QStringLiteral("kontakt t WHERE t.personId = p.id AND t.Art = ");
    return QStringLiteral("SELECT p.Rufname AS Vorname, p.Nachname AS Nachname, p.Geburtsdatum AS Geburtsdatum, "
                          "UPPER(p.Geschlecht) AS Geschlecht, p.Geburtsort AS Geburtsort, a.Strasse AS Strasse, "
                          "o.plz AS PLZ, o.name AS Wohnort, ")
        // the first telephone number that is not a mobile one
        + kontakt + QStringLiteral("0 AND t.Adresse NOT LIKE '01%' ORDER BY t.id LIMIT 1) AS Telefon, ")
        // the first mobile number, else the second number when it is one
        + QStringLiteral("COALESCE(") + kontakt + QStringLiteral("0 AND t.Adresse LIKE '01%' ORDER BY t.id LIMIT 1), ")
        + kontakt + QStringLiteral("0 AND t.Adresse REGEXP '^[+-]?[0-9]+$' AND CAST(t.Adresse AS SIGNED) <> 0 "
                                   "AND (SELECT COUNT(*) FROM ") + k
        + QStringLiteral("kontakt u WHERE u.personId = p.id AND u.Art = 0 AND u.id < t.id) = 1 LIMIT 1)) AS TelefonMobil, ")
        + kontakt + QStringLiteral("1 ORDER BY t.id LIMIT 1) AS EMail, "
                                   "p.id AS SchuelerNr, p.IdentNummer AS SibankIdent, p.lastmodified AS lastmodified, "
                                   "p.guid AS guid, 'Kolvis' AS DB FROM ")
        + k + QStringLiteral("person p INNER JOIN ") + k + QStringLiteral("schueler ks ON ks.id = p.id INNER JOIN ") + k
        + QStringLiteral("adresse a ON a.personId = p.id INNER JOIN ") + k + QStringLiteral("ort o ON o.id = a.ortid");
}

// Year-group pupils whose compared data have no identical row on the other
// side, and KolViS pupils likewise; the client filter keeps the former.
QString diffSevranoSql()
{
    const QString k = QStringLiteral("&kolvisdb.");
    const QString kolvis = kolvisSeite(k) + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM &sevranodb.schueler s WHERE ")
        + QString::fromUtf8(Uebereinstimmung) + QStringLiteral(")");
    const QString sevrano =
        QStringLiteral("SELECT s.Vorname, s.Nachname, s.Geburtsdatum, UPPER(s.Geschlecht), s.Geburtsort, s.Strasse, s.PLZ, "
                       "s.Wohnort, COALESCE(s.Telefon, ''), COALESCE(s.TelefonMobil, ''), COALESCE(s.EMail, ''), "
                       "s.SchuelerNr, s.SibankIdent, s.lastmodified, s.guid, 'Sevrano' "
                       "FROM &sevranodb.schueler s WHERE EXISTS (SELECT 1 FROM ")
        + k + QStringLiteral("person p WHERE ") + QString::fromUtf8(Uebereinstimmung) + QStringLiteral(")");
    QStringList text, group;
    for (const char* c : {"Vorname", "Nachname", "Geburtsdatum", "Geschlecht", "Geburtsort", "Strasse", "PLZ", "Wohnort",
                          "Telefon", "TelefonMobil", "EMail"}) {
        const QString col = QString::fromUtf8(c);
        const QString expr = col == QLatin1String("Geburtsdatum") ? QStringLiteral("d.Geburtsdatum")
                                                                   : QStringLiteral("COALESCE(d.%1, '')").arg(col);
        text << expr + QStringLiteral(" AS ") + col;
        group << expr;
    }
    for (const char* c : {"SchuelerNr", "SibankIdent", "lastmodified", "guid", "DB"})
        text << QStringLiteral("MIN(d.%1) AS %1").arg(QString::fromUtf8(c));
    return QStringLiteral("SELECT ") + text.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + kolvis
        + QStringLiteral(" UNION ") + sevrano + QStringLiteral(") d GROUP BY ") + group.join(QStringLiteral(", "))
        + QStringLiteral(" HAVING COUNT(*) = 1 ORDER BY Nachname");
}

QString fehlerText(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

} // namespace

QString TDMContext::LocalIPAddress()
{
    return GetLocalIPAddress();
}

void TDM::createDiffQueries()
{
    m_diffSevrano = new SqlDataset(this);
    m_diffSevrano->setObjectName(QStringLiteral("DiffDataSevranoQuery"));
    m_diffSevrano->setSql(diffSevranoSql());
    m_diffSevrano->setReadOnly(true);
    m_diffSevrano->setFilter(QStringLiteral("DB = 'Sevrano'"));
    m_diffSevrano->setFiltered(true);

    // Its tables are those of the KolViS connection's own database.
    m_diffKolvis = new SqlDataset(this);
    m_diffKolvis->setObjectName(QStringLiteral("DiffDataKolvisQuery"));
    m_diffKolvis->setSql(kolvisSeite(QString()));
    m_diffKolvis->setReadOnly(true);
    m_diffKolvis->setMaster(m_diffSevrano, QStringLiteral("Geburtsdatum;Geburtsort"), QStringLiteral("Geburtsdatum;Geburtsort"));

    m_diffMain = new SqlDataset(this);
    m_diffMain->setObjectName(QStringLiteral("DiffDataMainQuery"));
    m_diffMain->setSql(QStringLiteral("SELECT s.*, p.id AS PersonId FROM &sevranodb.schueler s "
                                      "INNER JOIN &kolvisdb.person p ON p.guid = s.guid"));
    m_diffMain->setReadOnly(true);

    for (SqlDataset* d : {m_diffSevrano, m_diffKolvis, m_diffMain})
        m_datasets.insert(d->objectName(), d);
}

void TDM::OpenJahrgang()
{
    OpenTables();
    try {
        KolvisSynchronisation();
        WriteSessionEntry();
        RefreshAllTables();
    } catch (...) {
        CloseTables();
        throw;
    }
}

void TDM::KolvisSynchronisation()
{
    m_diffKolvis->close();
    m_diffSevrano->close();
    if (!m_ctx.GetAllgInfoBoolean(QStringLiteral("KolvisDataConnectionIsActive"), false))
        return;
    const QSqlDatabase db = m_ctx.connectionJahrgangDB();
    const QString kolvisdb = m_ctx.KolvisDBName();
    const QString sevranodb = m_ctx.JahrgangDBName();

    // A failure here ends the opening of the year group.
    SqlDataset script(db, QString::fromUtf8(UpdateSevranoDataFromKolvis));
    script.setObjectName(QStringLiteral("UpdateSevranoDataFromKolvis"));
    script.setMacro(QStringLiteral("kolvisdb"), kolvisdb);
    script.setMacro(QStringLiteral("sevranodb"), sevranodb);
    script.execSql();

    m_ctx.tiopfConnect();
    if (!m_ctx.GetAllgInfoBoolean(QStringLiteral("KolvisDataConnectionSyncData"), true))
        return;
    try {
        m_diffSevrano->setDatabase(db);
        m_diffSevrano->setMacro(QStringLiteral("kolvisdb"), kolvisdb);
        m_diffSevrano->setMacro(QStringLiteral("sevranodb"), sevranodb);
        m_diffSevrano->open();
        m_diffKolvis->setDatabase(m_ctx.connectionKolvisDB());
        m_diffKolvis->open();
    } catch (const std::exception& e) {
        m_diffKolvis->close();
        m_diffSevrano->close();
        m_ctx.SetAllgInfoBoolean(QStringLiteral("AutoKolvisAbgleich"), false);
        m_ctx.Warnung(QStringLiteral("Es ist ein Fehler beim Kolvis-Datenabgleich aufgetreten:") + fehlerText(e));
    }
}

void TDM::WriteSessionEntry()
{
    SqlDataset* s = table(QStringLiteral("SessionsTable"));
    if (!s || !s->isActive())
        return;
    s->refresh();
    const QString ip = m_ctx.LocalIPAddress();
    const int userid = m_ctx.LoggedInUserID();
    // The server's clock, so that all computers compare against one time.
    QSqlQuery q = execBound(m_ctx.connectionJahrgangDB(), QStringLiteral("SELECT NOW()"));
    const QVariant jetzt = q.next() ? q.value(0) : QVariant(QDateTime::currentDateTime());
    try {
        if (s->locate(QStringLiteral("ip;userid"), {ip, userid}, loCaseInsensitive)) {
            s->edit();
        } else {
            s->append();
            s->setValue(QStringLiteral("timestamp"), jetzt);
        }
        s->setValue(QStringLiteral("ip"), ip);
        s->setValue(QStringLiteral("userid"), userid);
        s->setValue(QStringLiteral("active"), true);
        s->setValue(QStringLiteral("timestamp"), jetzt);
        s->post();
    } catch (...) {
        s->cancel();
        throw;
    }
}

bool TDM::IsSessionActive(bool)
{
    SqlDataset* s = table(QStringLiteral("SessionsTable"));
    if (!s || !s->isActive())
        return false;
    // Date-time arithmetic on the server's clock: fresh means written less
    // than 60 seconds ago.
    QSqlQuery q = execBound(m_ctx.connectionJahrgangDB(),
                           QStringLiteral("SELECT 1 FROM sessions WHERE NOT (userid <=> ? AND ip <=> ?) "
                                          "AND `timestamp` + INTERVAL 60 SECOND > NOW() LIMIT 1"),
                           {m_ctx.LoggedInUserID(), m_ctx.LocalIPAddress()});
    return q.next();
}

} // namespace orvik
