/*
 * Runs one SQL statement, or replays rows already held in memory, behind one reading interface. A
 * constructor sets either m_ds or m_rows, and the reading methods branch on which one is there. A
 * caller binds parameters, then calls Open and loops with Next until Eof, or calls ExecSQL for a
 * write. Dataset errors caught in these two calls go through fail, which turns them into
 * EModelDatabaseError. TakeRowsBy yields groups that the second constructor can replay.
 */
#include "datamodel/visquery.h"

#include "datamodel/modelerrors.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/sqltext.h"
#include "platform/log/logger.h"

#include <QAtomicInteger>

namespace orvik {

namespace {

QAtomicInteger<qint64> g_statements;

bool isSecret(const QString& param)
{
    return param.contains(QLatin1String("passw"), Qt::CaseInsensitive);
}

const TLogger& modelLog()
{
    static const TLogger log(QString::fromLatin1(LoggerNames::ObjectModel));
    return log;
}

} // namespace

TVisQuery::TVisQuery(const QSqlDatabase& db, const QString& sql)
    : m_sql(sql), m_ds(std::make_unique<SqlDataset>(db, sql))
{
}

// Keeps the address of the rows, not a copy, so they must outlive this query.
TVisQuery::TVisQuery(const TVisRows& rows, const QString& sql) : m_sql(sql), m_rows(&rows) {}

// Defined here because deleting SqlDataset needs its full type, which the header merely forward
// declares.
TVisQuery::~TVisQuery() = default;

int TVisQuery::cachedIndex(const QString& name) const
{
    for (int i = 0; i < m_rows->Fields.size(); ++i)
        if (m_rows->Fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A NULL or non-numeric key falls into group 0. Keys 7, 9, 7 give two groups, with two rows under
// 7 in the order they were read.
QHash<qint64, TVisRows> TVisQuery::TakeRowsBy(const QString& keyField)
{
    QHash<qint64, TVisRows> out;
    QStringList fields;
    for (int i = 0; i < FieldCount(); ++i)
        fields << FieldName(i);
    for (; !Eof(); Next()) {
        const qint64 key = FieldValue(keyField).toLongLong();
        TVisRows& r = out[key];
        if (r.Fields.isEmpty())
            r.Fields = fields;
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << FieldValue(i);
        r.Rows.push_back(std::move(row));
    }
    return out;
}

// Without a dataset the value is dropped, since replayed rows are already selected.
void TVisQuery::SetParam(const QString& name, const QVariant& value)
{
    if (m_ds)
        m_ds->setParam(name, value);
}

void TVisQuery::SetParamDateTime(const QString& name, const QDateTime& value)
{
    if (value.isValid())
        SetParam(name, value);
    else
        SetParamNull(name, QMetaType::QDateTime);
}

void TVisQuery::SetParamNull(const QString& name, QMetaType::Type type)
{
    SetParam(name, QVariant(QMetaType(type)));
}

QVariant TVisQuery::Param(const QString& name) const { return m_ds ? m_ds->param(name) : QVariant(); }

void TVisQuery::fail(const QString& serverText) const
{
    QStringList params;
    for (const QString& p : SqlText::paramNames(m_sql)) {
        const QVariant v = m_ds->param(p);
        // The name is tested before the value, so a masked parameter does not even show that it is
        // NULL. Name and value go into one arg call, so a percent sign in the value is not taken
        // as a placeholder.
        params << QStringLiteral("%1=%2").arg(p, isSecret(p) ? QStringLiteral("***")
                                                    : v.isNull() ? QStringLiteral("NULL")
                                                                 : v.toString());
    }
    QString text = serverText + QStringLiteral("\nAnweisung: ") + m_sql.simplified();
    if (!params.isEmpty())
        text += QStringLiteral("\nParameter: ") + params.join(QStringLiteral(", "));
    if (modelLog().isErrorEnabled())
        modelLog().error(text);
    throw EModelDatabaseError(text);
}

void TVisQuery::Open()
{
    if (m_rows) {
        m_row = 0;
        return;
    }
    // Counted before the run, so a failing statement counts too; replayed rows have returned above
    // and do not.
    g_statements.fetchAndAddRelaxed(1);
    if (modelLog().isDebugEnabled())
        modelLog().debug(m_sql.simplified());
    try {
        m_ds->open();
        m_ds->first();
    } catch (const DatasetError& e) {
        fail(e.message());
    }
}

bool TVisQuery::Eof() const
{
    if (m_rows)
        return m_row >= m_rows->Rows.size();
    // A dataset that was not opened reads as finished, so a loop over it ends at once.
    return !m_ds->isActive() || m_ds->eof();
}

void TVisQuery::Next()
{
    if (m_rows)
        ++m_row;
    else
        m_ds->next();
}

int TVisQuery::RecordCount() const
{
    if (m_rows)
        return int(m_rows->Rows.size());
    return m_ds->isActive() ? m_ds->recordCount() : 0;
}

int TVisQuery::ExecSQL()
{
    g_statements.fetchAndAddRelaxed(1);
    if (modelLog().isDebugEnabled())
        modelLog().debug(m_sql.simplified());
    try {
        return m_ds->execSql();
    } catch (const DatasetError& e) {
        fail(e.message());
    }
}

int TVisQuery::FieldCount() const { return m_rows ? int(m_rows->Fields.size()) : m_ds->fieldCount(); }
QString TVisQuery::FieldName(int index) const { return m_rows ? m_rows->Fields.value(index) : m_ds->field(index).name(); }
bool TVisQuery::HasField(const QString& name) const { return m_rows ? cachedIndex(name) >= 0 : m_ds->findField(name) != nullptr; }

QVariant TVisQuery::FieldValue(const QString& name) const
{
    if (m_rows) {
        const int i = cachedIndex(name);
        // For replayed rows, reading past the last row fails like an unknown name, while the index
        // overload gives an empty QVariant there.
        if (i < 0 || Eof())
            throw EModelDatabaseError(QStringLiteral("Feld \"%1\" nicht gefunden\nAnweisung: %2").arg(name, m_sql.simplified()));
        return m_rows->Rows[m_row][i];
    }
    const Field* f = m_ds->findField(name);
    if (!f)
        throw EModelDatabaseError(QStringLiteral("Feld \"%1\" nicht gefunden\nAnweisung: %2").arg(name, m_sql.simplified()));
    return f->value();
}

QVariant TVisQuery::FieldValue(int index) const
{
    if (m_rows)
        return Eof() ? QVariant() : m_rows->Rows[m_row].value(index);
    return m_ds->field(index).value();
}

bool TVisQuery::FieldAsBoolean(const QString& name) const
{
    const QVariant v = FieldValue(name);
    if (v.typeId() == QMetaType::QString)
        return v.toString() != QLatin1String("0") && !v.toString().isEmpty();
    // toBool catches fractions: 0.4 rounds to 0 as an integer but is still true.
    return v.toLongLong() != 0 || v.toBool();
}

QDateTime TVisQuery::FieldAsDateTime(const QString& name) const
{
    const QVariant v = FieldValue(name);
    if (v.isNull())
        return {};
    // A plain date becomes the first moment of that day in local time.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

qint64 TVisQuery::StatementCount() { return g_statements.loadRelaxed(); }

} // namespace orvik
