// The sessions heartbeat and the comparison with the KolViS database.
#include "data/dm.h"
#include "data/kolvisabgleichsql.h"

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
// date: a missing link says nothing about leaving. An empty guid links
// nobody.
const char* const UpdateSevranoDataFromKolvis =
    "UPDATE &sevranodb.schueler s "
    "INNER JOIN &kolvisdb.person p ON p.guid = s.guid "
    "INNER JOIN &kolvisdb.schueler ks ON ks.id = p.id "
    "SET s.Abgangsdatum = ks.Abgangsdatum WHERE s.guid <> ''";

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
    m_diffSevrano->setSql(KolvisAbgleichSql::DiffDataSevrano());
    m_diffSevrano->setReadOnly(true);
    m_diffSevrano->setFilter(QStringLiteral("DB = 'Sevrano'"));
    m_diffSevrano->setFiltered(true);

    // Its tables are those of the KolViS connection's own database.
    m_diffKolvis = new SqlDataset(this);
    m_diffKolvis->setObjectName(QStringLiteral("DiffDataKolvisQuery"));
    m_diffKolvis->setSql(KolvisAbgleichSql::KolvisSeite(QString()));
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
