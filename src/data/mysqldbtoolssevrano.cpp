/*
 * Creates, copies, drops and upgrades the program's databases with SQL scripts embedded in the
 * executable. The names object turns a year group into a database name, and the base class does
 * the work on the server. Upgrading is a loop that reads the version stored in `info`, runs the
 * script for the next step and reads the version again. The schema methods take no database name,
 * so the connection must already be on the database that belongs to the track.
 */
#include "data/mysqldbtoolssevrano.h"

#include "platform/db/dberror.h"
#include "platform/db/dbnames.h"
#include "platform/db/sqlscript.h"
#include "sql/sqlresources.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

// Only a reference to names is stored, so that object must outlive this one.
tMySQLDBToolsSevrano::tMySQLDBToolsSevrano(const SevranoDatabaseNames& names, const QString& connectionName,
                                           bool autoConnect, int port, const QString& server,
                                           const QString& password, const QString& userName)
    : tMySQLDBToolsBase(connectionName, autoConnect, port, server, password, userName)
    , m_names(names)
{
    initSqlResources();
}

QString tMySQLDBToolsSevrano::LoadResourceString(const QString& name, const QString& type)
{
    // The static methods can be called before any object exists, so the resources are registered
    // here as well as in the constructor.
    initSqlResources();
    if (type.compare(QLatin1String("SQL"), Qt::CaseInsensitive) != 0)
        throw EDBError(QStringLiteral("Unbekannter Ressourcentyp \"%1\"").arg(type));
    return SqlScript::loadResource(name);
}

QString tMySQLDBToolsSevrano::GetSevranoCreateStatement()
{
    return LoadResourceString(QStringLiteral("create_jahrgang"));
}

QString tMySQLDBToolsSevrano::SevranoCreateAndInsertStatement()
{
    // The table script must come first, since the rows of the second script go into its tables.
    return GetSevranoCreateStatement() + QLatin1Char(' ')
        + LoadResourceString(QStringLiteral("insert_jahrgang_basedata"));
}

bool tMySQLDBToolsSevrano::createNewJahrgang(int jahrgang)
{
    return createDatabase(m_names.jahrgangDBName(jahrgang), SevranoCreateAndInsertStatement());
}

bool tMySQLDBToolsSevrano::createNewTestDatenJahrgang(int jahrgang)
{
    return createDatabase(m_names.jahrgangDBName(jahrgang),
                          GetSevranoCreateStatement() + QLatin1Char(' ')
                              + LoadResourceString(QStringLiteral("insert_jahrgang_1612_testdata")));
}

bool tMySQLDBToolsSevrano::copyJahrGang(int fromJahrgang, int toJahrgang)
{
    const QString to = m_names.jahrgangDBName(toJahrgang);
    // The target is created with its tables and starting rows before the copy begins. If that
    // fails, the source is not read at all.
    if (!createDatabase(to, SevranoCreateAndInsertStatement()))
        return false;
    return copyDatabase(m_names.jahrgangDBName(fromJahrgang), to);
}

bool tMySQLDBToolsSevrano::deleteJahrGang(int jahrgang)
{
    return dropDatabase(m_names.jahrgangDBName(jahrgang));
}

bool tMySQLDBToolsSevrano::existJahrgang(int jahrgang)
{
    return existDatabase(m_names.jahrgangDBName(jahrgang));
}

bool tMySQLDBToolsSevrano::existsSevranoBaseData()
{
    return existDatabase(m_names.baseDataDBName());
}

bool tMySQLDBToolsSevrano::existsSevranoAblageData()
{
    return existDatabase(m_names.ablageDBName());
}

bool tMySQLDBToolsSevrano::createSevranoBaseDB()
{
    // A false result is not final: if the database exists anyway, for instance because it was
    // there before, the call still counts as successful.
    if (createDatabase(m_names.baseDataDBName(), SevranoCreateAndInsertStatement()))
        return true;
    return existsSevranoBaseData();
}

bool tMySQLDBToolsSevrano::createSevranoAblageDB()
{
    // Unlike the base data, this database gets the tables only, without the starting rows.
    if (createDatabase(m_names.ablageDBName(), GetSevranoCreateStatement()))
        return true;
    return existsSevranoAblageData();
}

QVariant tMySQLDBToolsSevrano::getValueFromTable(const QString& searchColumn, const QString& table,
                                                 const QVariant& value, const QString& resultColumn,
                                                 const QVariant& current)
{
    // Identifiers cannot be bound as parameters, so the three names are checked and quoted before
    // they enter the SQL text. The value is bound.
    DbNames::checkTableName(searchColumn);
    DbNames::checkTableName(table);
    DbNames::checkTableName(resultColumn);
    if (!connect())
        throw EDBError(connection().lastError().text());
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                  .arg(DbNames::quoteIdentifier(resultColumn), DbNames::quoteIdentifier(table),
                       DbNames::quoteIdentifier(searchColumn)));
    q.addBindValue(value);
    if (!q.exec())
        throw EDBError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    // A row whose result column is NULL yields a null QVariant, not `current`. A null search value
    // matches no row, because "= NULL" is never true in SQL, and so gives `current`.
    return q.next() ? q.value(0) : current;
}

bool tMySQLDBToolsSevrano::migrateBDEToMySQL(const QString& legacyDirectory, const QString& targetDatabase)
{
    Q_UNUSED(targetDatabase);
    throw EDBError(QStringLiteral("Jahrgänge im alten Tabellenformat (\"%1\") können mit dieser Version noch "
                                  "nicht übernommen werden. Es wurden keine Daten verändert.")
                       .arg(legacyDirectory));
}

QString tMySQLDBToolsSevrano::versionKey(SchemaTrack track)
{
    switch (track) {
    case SchemaTrack::Jahrgang: return QStringLiteral("DatenVersionMySQL");
    case SchemaTrack::BaseData: return QStringLiteral("DatenVersionBase");
    case SchemaTrack::Ablage: return QStringLiteral("DatenVersionAblage");
    }
    return {};
}

int tMySQLDBToolsSevrano::targetVersion(SchemaTrack track)
{
    // Each number must equal the end of the last embedded script of its track. Raising Ablage from
    // 14 to 15, for example, needs a script "update_ablage_db_14to15", or updateSchema fails on
    // databases at version 14.
    switch (track) {
    case SchemaTrack::Jahrgang: return 24;
    case SchemaTrack::BaseData: return 6;
    case SchemaTrack::Ablage: return 14;
    }
    return 0;
}

QString tMySQLDBToolsSevrano::updateScriptName(SchemaTrack track, int fromVersion)
{
    const char* kind = track == SchemaTrack::Jahrgang ? "jahrgang"
        : track == SchemaTrack::BaseData              ? "basedata"
                                                      : "ablage";
    // Track BaseData with fromVersion 5 gives "update_basedata_db_5to6".
    return QStringLiteral("update_%1_db_%2to%3").arg(QLatin1String(kind)).arg(fromVersion).arg(fromVersion + 1);
}

int tMySQLDBToolsSevrano::schemaVersion(SchemaTrack track)
{
    if (!connect())
        throw EDBError(connection().lastError().text());
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT `Memo1` FROM `info` WHERE `KeyValue` = ?"));
    q.addBindValue(versionKey(track));
    if (!q.exec())
        throw EDBError(q.lastError().databaseText(), q.lastError().nativeErrorCode());
    // A database without the key counts as version 1, so its first step is the script "1to2".
    if (!q.next())
        return 1;
    bool ok = false;
    const int v = q.value(0).toString().trimmed().toInt(&ok);
    // Unreadable text throws instead of falling back to 1, which would run old steps again on a
    // newer database.
    if (!ok)
        throw EDBError(QStringLiteral("Der Eintrag \"%1\" enthält keine Versionsnummer: \"%2\"")
                           .arg(versionKey(track), q.value(0).toString()));
    return v;
}

void tMySQLDBToolsSevrano::runUpdateStep(SchemaTrack track, int fromVersion)
{
    const QString name = updateScriptName(track, fromVersion);
    // The script is loaded before the connection is made, so an error in loading it comes before
    // any statement is sent.
    const QString script = LoadResourceString(name);
    if (!connect())
        throw EDBError(connection().lastError().text());
    SqlScript::run(connection(), script, name);
}

int tMySQLDBToolsSevrano::updateSchema(SchemaTrack track)
{
    int steps = 0;
    const int target = targetVersion(track);
    // An Ablage database at 12 runs "12to13" and "13to14" and returns 2. A version at or above the
    // target runs nothing and returns 0, so a newer database is left as it is.
    for (int v = schemaVersion(track); v < target; v = schemaVersion(track)) {
        runUpdateStep(track, v);
        // The version must have risen by exactly one. A script that does not write it would
        // otherwise be run again and again by this loop.
        if (schemaVersion(track) != v + 1)
            throw EDBError(QStringLiteral("Das Skript \"%1\" hat die Version nicht auf %2 gesetzt.")
                               .arg(updateScriptName(track, v))
                               .arg(v + 1));
        ++steps;
    }
    return steps;
}

} // namespace orvik
