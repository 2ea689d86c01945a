#pragma once

#include "platform/db/mysqldbtoolsbase.h"

#include <QString>
#include <QVariant>

namespace orvik {

// The names of the program's databases of one installation (formed by the
// installation data; given to the tools from outside).
class SevranoDatabaseNames {
public:
    virtual ~SevranoDatabaseNames() = default;
    virtual QString jahrgangDBName(int jahrgang) const = 0;
    virtual QString baseDataDBName() const = 0;
    virtual QString ablageDBName() const = 0;
};

// The three databases with numbered schema steps, each with its version key
// in its table `info` and its script names "update_<kind>_db_<n>to<n+1>".
enum class SchemaTrack { Jahrgang, BaseData, Ablage };

// The server tools that know the program's databases and embedded scripts.
class tMySQLDBToolsSevrano : public tMySQLDBToolsBase {
public:
    tMySQLDBToolsSevrano(const SevranoDatabaseNames& names, const QString& connectionName, bool autoConnect,
                         int port, const QString& server, const QString& password, const QString& userName);

    // The embedded script of that name (only type "SQL" exists).
    static QString LoadResourceString(const QString& name, const QString& type = QStringLiteral("SQL"));
    static QString GetSevranoCreateStatement();
    static QString SevranoCreateAndInsertStatement();

    bool createNewJahrgang(int jahrgang);
    bool createNewTestDatenJahrgang(int jahrgang);
    bool copyJahrGang(int fromJahrgang, int toJahrgang);
    bool deleteJahrGang(int jahrgang);
    bool existJahrgang(int jahrgang);
    bool existsSevranoBaseData();
    bool existsSevranoAblageData();
    bool createSevranoBaseDB();
    bool createSevranoAblageDB();

    // The result column of the first row whose search column equals the
    // value; `current` when there is none. Names come from the program.
    QVariant getValueFromTable(const QString& searchColumn, const QString& table, const QVariant& value,
                               const QString& resultColumn, const QVariant& current = {});

    // Year groups of the earlier table format cannot be taken over yet: always
    // refuses with EDBError and changes nothing.
    bool migrateBDEToMySQL(const QString& legacyDirectory, const QString& targetDatabase);

    // Schema steps, on the connection's current database.
    static QString versionKey(SchemaTrack track);
    static int targetVersion(SchemaTrack track);
    static QString updateScriptName(SchemaTrack track, int fromVersion);
    // The stored version (1 when the key is missing).
    int schemaVersion(SchemaTrack track);
    // Runs the script of the step fromVersion -> fromVersion + 1; it writes
    // the new version as its last statement. A failing statement ends the
    // step before the version is written and throws EDBError.
    void runUpdateStep(SchemaTrack track, int fromVersion);
    // Runs every step from the stored version up to the target; returns the
    // number of steps run. Throws at the first failing step.
    int updateSchema(SchemaTrack track);

    const SevranoDatabaseNames& names() const { return m_names; }

private:
    const SevranoDatabaseNames& m_names;
};

} // namespace orvik
