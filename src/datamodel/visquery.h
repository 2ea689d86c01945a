#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

namespace orvik {

class SqlDataset;

// One statement of a visitor through the dataset layer: named parameters
// bound as typed values, rows read at open. Failures raise
// EModelDatabaseError naming the statement and its parameters (values of
// password parameters masked). Every run is counted.
class TVisQuery {
public:
    TVisQuery(const QSqlDatabase& db, const QString& sql);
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

    // Statements run through this class since the program started.
    static qint64 StatementCount();

private:
    [[noreturn]] void fail(const QString& serverText) const;

    QString m_sql;
    std::unique_ptr<SqlDataset> m_ds;
};

} // namespace orvik
