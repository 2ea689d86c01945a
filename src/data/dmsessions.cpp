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

// Exceptions of the platform carry their text as a QString and are asked for it directly; for
// others what() is read as UTF-8.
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

// Prepares the three comparison queries without opening them. The databases and macros of the
// first two are set in KolvisSynchronisation. This object owns them as their parent, and FDatasets
// makes them available by name.
void TDM::createDiffQueries()
{
    FDiffSevrano = new SqlDataset(this);
    FDiffSevrano->setObjectName(QStringLiteral("DiffDataSevranoQuery"));
    FDiffSevrano->setSql(KolvisAbgleichSql::DiffDataSevrano());
    FDiffSevrano->setReadOnly(true);
    // The query's rows carry their origin in DB; the filter leaves those of the Sevrano side.
    FDiffSevrano->setFilter(QStringLiteral("DB = 'Sevrano'"));
    FDiffSevrano->setFiltered(true);

    // Its tables are those of the KolViS connection's own database.
    FDiffKolvis = new SqlDataset(this);
    FDiffKolvis->setObjectName(QStringLiteral("DiffDataKolvisQuery"));
    FDiffKolvis->setSql(KolvisAbgleichSql::KolvisSeite(QString()));
    FDiffKolvis->setReadOnly(true);
    // The KolViS rows follow the current Sevrano row by date and place of birth, so moving in
    // FDiffSevrano changes what FDiffKolvis shows.
    FDiffKolvis->setMaster(FDiffSevrano, QStringLiteral("Geburtsdatum;Geburtsort"), QStringLiteral("Geburtsdatum;Geburtsort"));

    FDiffMain = new SqlDataset(this);
    FDiffMain->setObjectName(QStringLiteral("DiffDataMainQuery"));
    FDiffMain->setSql(QStringLiteral("SELECT s.*, p.id AS PersonId FROM &sevranodb.schueler s "
                                      "INNER JOIN &kolvisdb.person p ON p.guid = s.guid"));
    FDiffMain->setReadOnly(true);

    for (SqlDataset* d : {FDiffSevrano, FDiffKolvis, FDiffMain})
        FDatasets.insert(d->objectName(), d);
}

// The order matters. The session entry needs the open SessionsTable, and the synchronisation
// writes leaving dates directly in the database, so the tables are refreshed afterwards to show
// them. If a step fails, the tables are closed again and the caller gets the exception, so no year
// group stays half open.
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
    // Closed before the first return, so that rows of a previously opened year group do not linger
    // when the connection is switched off.
    FDiffKolvis->close();
    FDiffSevrano->close();
    if (!FContext.GetAllgInfoBoolean(QStringLiteral("KolvisDataConnectionIsActive"), false))
        return;
    const QSqlDatabase db = FContext.connectionJahrgangDB();
    const QString kolvisdb = FContext.KolvisDBName();
    const QString sevranodb = FContext.JahrgangDBName();

    // A failure here ends the opening of the year group.
    SqlDataset script(db, QString::fromUtf8(UpdateSevranoDataFromKolvis));
    script.setObjectName(QStringLiteral("UpdateSevranoDataFromKolvis"));
    script.setMacro(QStringLiteral("kolvisdb"), kolvisdb);
    script.setMacro(QStringLiteral("sevranodb"), sevranodb);
    script.execSql();

    // The leaving dates are already updated at this point; KolvisDataConnectionSyncData governs
    // just the comparison queries that follow.
    FContext.tiopfConnect();
    if (!FContext.GetAllgInfoBoolean(QStringLiteral("KolvisDataConnectionSyncData"), true))
        return;
    // Unlike the update above, a failure here does not stop the opening: both queries are closed,
    // the automatic comparison is switched off in the settings and the user is warned. The master
    // is opened before its detail, and each runs on its own connection.
    try {
        FDiffSevrano->setDatabase(db);
        FDiffSevrano->setMacro(QStringLiteral("kolvisdb"), kolvisdb);
        FDiffSevrano->setMacro(QStringLiteral("sevranodb"), sevranodb);
        FDiffSevrano->open();
        FDiffKolvis->setDatabase(FContext.connectionKolvisDB());
        FDiffKolvis->open();
    } catch (const std::exception& e) {
        FDiffKolvis->close();
        FDiffSevrano->close();
        FContext.SetAllgInfoBoolean(QStringLiteral("AutoKolvisAbgleich"), false);
        FContext.Warnung(QStringLiteral("Es ist ein Fehler beim Kolvis-Datenabgleich aufgetreten:") + fehlerText(e));
    }
}

void TDM::WriteSessionEntry()
{
    SqlDataset* s = table(QStringLiteral("SessionsTable"));
    if (!s || !s->isActive())
        return;
    // Reads the rows of other computers and earlier logins, so that locate finds an existing entry
    // and no second one is appended for the same ip and user.
    s->refresh();
    const QString ip = FContext.LocalIPAddress();
    const int userid = FContext.LoggedInUserID();
    // The server's clock, so that all computers compare against one time.
    QSqlQuery q = execBound(FContext.connectionJahrgangDB(), QStringLiteral("SELECT NOW()"));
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
        // Takes the dataset out of its edit or insert state before the error goes on, so the next
        // heartbeat does not start with a half-filled row.
        s->cancel();
        throw;
    }
}

// Tells whether a session other than this one is alive. The pair of user and address identifies
// the own entry, so the same user at another computer counts as another session. An entry written
// at 12:00:00 counts at 12:00:59 but no longer at 12:01:00. The comparison <=> also works with
// null, where = would yield null and drop the row.
bool TDM::IsSessionActive(bool)
{
    SqlDataset* s = table(QStringLiteral("SessionsTable"));
    if (!s || !s->isActive())
        return false;
    // Date-time arithmetic on the server's clock: fresh means written less
    // than 60 seconds ago.
    QSqlQuery q = execBound(FContext.connectionJahrgangDB(),
                           QStringLiteral("SELECT 1 FROM sessions WHERE NOT (userid <=> ? AND ip <=> ?) "
                                          "AND `timestamp` + INTERVAL 60 SECOND > NOW() LIMIT 1"),
                           {FContext.LoggedInUserID(), FContext.LocalIPAddress()});
    return q.next();
}

} // namespace orvik
