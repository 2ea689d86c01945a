#pragma once

#include "platform/dataset/dataset.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

// A dataset over a MariaDB query or table (Qt Sql). Reads all rows at
// open; writes each posted change at once as one INSERT, UPDATE or DELETE
// on the update table, the row named by its key fields (default: the
// table's primary key) with bound values. Parameters ":name" are bound as
// values; macros "&name" take identifiers only (checked, back-quoted).
class SqlDataset : public Dataset {
    Q_OBJECT
public:
    explicit SqlDataset(QObject* parent = nullptr);
    SqlDataset(const QSqlDatabase& db, const QString& sql, QObject* parent = nullptr);

    void setDatabase(const QSqlDatabase& db);
    QSqlDatabase database() const;

    // A free SELECT (or any statement for execSql).
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    // A whole table, ordered by fields ("Nachname;Vorname"); the update
    // table becomes this table.
    void setTable(const QString& table, const QString& orderFields = {});
    // Table that posts write to (empty: read only).
    void setUpdateTable(const QString& table) { m_updateTable = table; m_tableInfoLoaded = false; }
    QString updateTable() const { return m_updateTable; }

    void setParam(const QString& name, const QVariant& value) { m_params.insert(name.toLower(), value); }
    QVariant param(const QString& name) const { return m_params.value(name.toLower()); }
    QStringList paramNames() const;
    // Throws DatasetError when identifier is not a valid identifier; an
    // empty identifier drops the macro and a following '.'.
    void setMacro(const QString& name, const QString& identifier);
    QStringList macroNames() const;

    // Options of the year-group tables.
    void setTrimStrings(bool on) { m_trimStrings = on; }
    void setEmptyAsNull(bool on) { m_emptyAsNull = on; }
    void setRefreshAfterInsert(bool on) { m_refreshAfterInsert = on; }

    // Runs the text as a statement (not as a dataset); returns the number of
    // affected rows.
    int execSql();

    // The effective key fields for writes.
    QStringList updateKeyFields();

protected:
    void doOpen() override;
    void doClose() override { m_prepared.clear(); }
    void doInsertRow(std::vector<QVariant>& values, const std::vector<bool>& assigned) override;
    void doUpdateRow(const std::vector<QVariant>& oldValues, std::vector<QVariant>& values,
                     const std::vector<bool>& changed) override;
    void doDeleteRow(const std::vector<QVariant>& values) override;
    QStringList identityFields() override { return m_updateTable.isEmpty() ? keyFields() : updateKeyFields(); }

private:
    QSqlQuery runSql(const QString& sql, const QVariantList& binds, const QStringList& bindFields = {}) const;
    QString expandedSql(QVariantList& binds) const;
    void loadTableInfo();
    bool isWritable(const Field& f) const;
    QString whereKey(const std::vector<QVariant>& values, QVariantList& binds);
    void checkUpdatable() const;

    QString m_connection;
    // Statements with parameters prepared once and executed again with new
    // values (by their text, on the connection named with them).
    mutable QHash<QString, QSqlQuery> m_prepared;
    mutable QString m_preparedOn;
    QString m_sql;
    QString m_updateTable;
    QHash<QString, QVariant> m_params;
    QHash<QString, QString> m_macros;
    bool m_refreshAfterInsert = false;

    bool m_tableInfoLoaded = false;
    QStringList m_tableColumns;     // lower-case
    QStringList m_primaryKey;
    QString m_autoIncrement;
};

} // namespace orvik
