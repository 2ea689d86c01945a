/*
 * Records the SQL of report filters through a named database connection of its own and supplies
 * two SQL texts. The constructor registers the connection, opens it and looks for the table; the
 * flag it sets decides whether later saves do anything. When the table is found the connection
 * stays open until the first save, and each save closes it again at the end, so the next one
 * reconnects with the options valid then.
 */
#include "data/dataqueries.h"

#include "data/usermessages.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/dbconnection.h"
#include "platform/db/dberror.h"
#include "platform/settings/options.h"

#include <atomic>
#include <memory>

namespace orvik {

namespace {

// Gives each instance its own connection name, because addDatabase with a name already in use
// replaces that connection.
std::atomic<int> g_filterConnections{0};
std::unique_ptr<TdataQueries> g_instance;

} // namespace

TdataQueries::TdataQueries(QObject* parent)
    : QObject(parent), m_connection(QStringLiteral("orvik_kolvisfilter_%1").arg(++g_filterConnections))
{
    QSqlDatabase::addDatabase(QStringLiteral("QMARIADB"), m_connection);
    try {
        connect();
        // Letter case matters for the schema value only, as both sides of the table name are put
        // in upper case. COUNT(*) yields a row even for a missing table, so the number in it
        // decides.
        SqlDataset exist(conKolViSFilter(),
                         QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE UPPER(TABLE_Name) = "
                                        "UPPER(:tablename) AND TABLE_SCHEMA = :tableschema"));
        exist.setParam(QStringLiteral("tablename"), QStringLiteral("filterquery"));
        exist.setParam(QStringLiteral("tableschema"), conKolViSFilter().databaseName());
        exist.open();
        fFilterQueryExist = !exist.isEmpty() && exist.field(0).value().toLongLong() > 0;
    } catch (const Exception& e) {
        fFilterQueryExist = false;
        userMessages().ShowError(e.message());
    }
    if (!fFilterQueryExist)
        disconnect();
}

TdataQueries::~TdataQueries()
{
    // Closed first, and the local handle in disconnect() is gone by then: Qt warns when a
    // connection is removed while still in use.
    disconnect();
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase TdataQueries::conKolViSFilter() const
{
    // With false the lookup does not open the connection; connect() must set server and database
    // name before that.
    return QSqlDatabase::database(m_connection, false);
}

bool TdataQueries::isConnected() const
{
    return conKolViSFilter().isOpen();
}

void TdataQueries::connect()
{
    QSqlDatabase db = conKolViSFilter();
    // An open connection keeps its settings; the options are read again only after a disconnect.
    if (db.isOpen())
        return;
    const TOptions& o = GetOptions();
    DbServer server;
    server.host = o.ServerName();
    server.port = o.ServerPort();
    server.user = o.UserName();
    server.password = o.UserPassword();
    DbConnection::configure(db, server);
    db.setDatabaseName(o.DatabaseName());
    QString error;
    if (!DbConnection::open(db, &error))
        throw EDBError(error);
}

void TdataQueries::disconnect()
{
    QSqlDatabase db = conKolViSFilter();
    db.close();
}

void TdataQueries::SaveFilterQuery(const TFilterQueryData* filter)
{
    if (!fFilterQueryExist || !filter)
        return;
    try {
        connect();
        const TOptions& o = GetOptions();
        SqlDataset tbl(conKolViSFilter(), QString());
        tbl.setTable(QStringLiteral("filterquery"));
        tbl.open();
        // One row stands for a filter name and area, found without regard to case. The first save
        // inserts UpdateCount 0, the second makes it 1, so it counts the repeats.
        if (tbl.locate(QStringLiteral("FilterID;FilterBereich"), {o.FilterName(), filter->FilterBereich},
                       loCaseInsensitive)) {
            tbl.edit();
            tbl.setValue(QStringLiteral("UpdateCount"), tbl.fieldByName(QStringLiteral("UpdateCount")).value().toInt() + 1);
        } else {
            tbl.append();
            tbl.setValue(QStringLiteral("FilterID"), o.FilterName());
            tbl.setValue(QStringLiteral("UpdateCount"), 0);
        }
        tbl.setValue(QStringLiteral("FilterBereich"), filter->FilterBereich);
        tbl.setValue(QStringLiteral("SQLCode"), filter->SQLCode);
        tbl.setValue(QStringLiteral("Version"), o.GetKolViSDBVersionAsString());
        tbl.post();
        tbl.close();
    } catch (...) {
        // Releases the connection before the error goes on to the caller.
        disconnect();
        throw;
    }
    disconnect();
}

QString TdataQueries::qryGeschwisterCountSG()
{
    // The join leads from the pupil over the guardians to their pupils, the pupil included. IN
    // keeps a sibling sharing two guardians from counting twice.
    return QStringLiteral(
        "SELECT COUNT(jgd.SchuelerId) AS Anz\n"
        "FROM jahrgangsdaten jgd\n"
        "INNER JOIN gruppe g ON g.Id = jgd.GruppeId\n"
        "WHERE jgd.Status = 0\n"
        "  AND g.SchulgliederungId = (SELECT zg.SchulgliederungId FROM gruppe zg WHERE zg.Id = :Zielgruppe)\n"
        "  AND jgd.SchuelerId IN (SELECT sv2.SchuelerId FROM schuelerverantwortlicher sv1\n"
        "      INNER JOIN schuelerverantwortlicher sv2 ON sv2.VerantwortlicherId = sv1.VerantwortlicherId\n"
        "      WHERE sv1.SchuelerId = :schuelerid)");
}

QString TdataQueries::qryTeilnahmenSGDelete()
{
    const QString division =
        QStringLiteral("(SELECT zg.SchulgliederungId FROM gruppe zg WHERE zg.Id = :zielgruppe)");
    const QString guardians =
        QStringLiteral("(SELECT sv.VerantwortlicherId FROM schuelerverantwortlicher sv WHERE sv.SchuelerId = :schuelerid)");
    // GruppeId IS NULL spares memberships tied to a group. This table names the guardian
    // VerantwortlicherId, the three below PersonId. Both parameters occur in each statement.
    QString sql = QStringLiteral("DELETE FROM elternschaft WHERE GruppeId IS NULL AND SchulgliederungId = %1 "
                                 "AND VerantwortlicherId IN %2;\n")
                      .arg(division, guardians);
    for (const char* table : {"fachkonferenzteilnahme", "gesamtkonferenz", "schulvorstand"})
        sql += QStringLiteral("DELETE FROM %1 WHERE GruppeId IS NULL AND SchulgliederungId = %2 "
                              "AND PersonId IN %3;\n")
                   .arg(QString::fromLatin1(table), division, guardians);
    return sql;
}

TdataQueries& GetDataQueries()
{
    if (!g_instance)
        g_instance = std::make_unique<TdataQueries>();
    return *g_instance;
}

void FreeDataQueries()
{
    // A later GetDataQueries() builds a new instance, with a new connection name and a new table
    // test.
    g_instance.reset();
}

} // namespace orvik
