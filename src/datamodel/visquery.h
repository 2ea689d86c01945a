#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace orvik {

class SqlDataset;

// Rows taken from a statement: the field names and the values of each row.
struct TVisRows {
    QStringList Fields;
    std::vector<QVariantList> Rows;
};

// One statement of a visitor through the dataset layer: named parameters
// bound as typed values, rows read at open. Failures raise
// EModelDatabaseError naming the statement and its parameters (values of
// password parameters masked). Every run is counted.
class TVisQuery {
public:
    TVisQuery(const QSqlDatabase& db, const QString& sql);
    // Rows read before (a prefetch): Open runs no statement.
    TVisQuery(const TVisRows& rows, const QString& sql);
    ~TVisQuery();
    TVisQuery(const TVisQuery&) = delete;
    TVisQuery& operator=(const TVisQuery&) = delete;

    const QString& SQL() const { return m_sql; }

    void SetParam(const QString& name, const QVariant& value);
    void SetParamInteger(const QString& name, qint64 value) { SetParam(name, QVariant(value)); }
    void SetParamString(const QString& name, const QString& value) { SetParam(name, QVariant(value)); }
    void SetParamFloat(const QString& name, double value) { SetParam(name, QVariant(value)); }
    void SetParamBoolean(const QString& name, bool value) { SetParam(name, QVariant(value)); }
    void SetParamDateTime(const QString& name, const QDateTime& value);
    // A NULL of the given type.
    void SetParamNull(const QString& name, QMetaType::Type type = QMetaType::QString);
    QVariant Param(const QString& name) const;

    // Readers: runs the statement and moves to the first row.
    void Open();
    bool Eof() const;
    void Next();
    int RecordCount() const;
    // Writers: runs the statement; the number of rows it affected.
    int ExecSQL();

    int FieldCount() const;
    QString FieldName(int index) const;
    bool HasField(const QString& name) const;
    QVariant FieldValue(const QString& name) const;
    QVariant FieldValue(int index) const;
    bool FieldIsNull(const QString& name) const { return FieldValue(name).isNull(); }
    qint64 FieldAsInteger(const QString& name) const { return FieldValue(name).toLongLong(); }
    QString FieldAsString(const QString& name) const { return FieldValue(name).toString(); }
    double FieldAsFloat(const QString& name) const { return FieldValue(name).toDouble(); }
    bool FieldAsBoolean(const QString& name) const;
    QDateTime FieldAsDateTime(const QString& name) const;

    // The open statement's rows, grouped by the value of the key field;
    // the position moves to the end.
    QHash<qint64, TVisRows> TakeRowsBy(const QString& keyField);

    // Statements run through this class since the program started.
    static qint64 StatementCount();

private:
    [[noreturn]] void fail(const QString& serverText) const;

    int cachedIndex(const QString& name) const;

    QString m_sql;
    std::unique_ptr<SqlDataset> m_ds;
    const TVisRows* m_rows = nullptr;
    size_t m_row = 0;
};

} // namespace orvik
