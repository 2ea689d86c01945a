/*
 * Wraps one SQLite prepared statement from compiling to finalizing, and converts between QVariant
 * and SQLite's storage types in both directions. bind() sets the values, next() moves to a row and
 * value() reads the columns of that row. Errors from preparing, binding and stepping go through
 * fail(), which throws. The connection is only borrowed, so the statement has to be destroyed
 * before the connection is closed.
 */
#include "platform/gradefile/gradestatement.h"

#include "platform/gradefile/gradefileerror.h"
#include "platform/gradefile/sqlitetext.h"

#include <QDateTime>

#include <sqlcipher/sqlite3.h>

namespace orvik {

namespace {
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString GradeFileDateTimeText(const QDateTime& dt)
{
    // The format has no milliseconds, so they are cut off, not rounded: 23:59:58.700 becomes
    // 23:59:58.
    return dt.toString(kDateTimeFormat);
}

QDateTime GradeFileDateTime(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    QDateTime dt = QDateTime::fromString(stored.toString(), kDateTimeFormat);
    // The ISO form is the second try, for text with a "T" between date and time or with a date
    // alone. Text that fits neither gives an invalid QDateTime, not an exception.
    if (!dt.isValid())
        dt = QDateTime::fromString(stored.toString(), Qt::ISODate);
    return dt;
}

GradeStatement::GradeStatement(sqlite3* db, const QString& sql)
    : m_db(db)
    , m_sql(sql)
{
    const QByteArray text = sql.toUtf8();
    // On an error SQLite leaves m_stmt null, so nothing leaks although the destructor does not run
    // after a throwing constructor.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("vorbereiten"));
}

GradeStatement::~GradeStatement()
{
    sqlite3_finalize(m_stmt);
}

void GradeStatement::fail(const QString& what) const
{
    // The message is read from the connection, so fail() has to come before any further SQLite
    // call on it.
    throw EGradeFileError(QStringLiteral("Notendatei: Fehler beim %1 von \"%2\": %3")
                              .arg(what, m_sql, SqliteText::german(m_db)));
}

void GradeStatement::bind(const QVariantList& values)
{
    // SQLite refuses to bind to a statement that has been stepped and not reset. Clearing then
    // makes placeholders without a new value NULL; a reset alone would keep the old values.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            // SQLite counts parameters from 1, the list from 0.
            rc = sqlite3_bind_null(m_stmt, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
                break;
            case QMetaType::QDateTime: {
                const QByteArray t = GradeFileDateTimeText(v.toDateTime()).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because t is gone
                // before the statement is stepped.
                rc = sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
                rc = sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("Binden"));
    }
}

bool GradeStatement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(QStringLiteral("Ausführen"));
}

void GradeStatement::run(const QVariantList& values)
{
    bind(values);
    // Rows the statement may return are dropped; stepping goes on until SQLite reports the end.
    while (next()) {
    }
    reset();
}

void GradeStatement::reset()
{
    sqlite3_reset(m_stmt);
}

int GradeStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString GradeStatement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QVariant GradeStatement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, i));
    default:
        // Blobs take this branch as well and arrive as a QString; the explicit length keeps
        // embedded zero bytes.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                 sqlite3_column_bytes(m_stmt, i));
    }
}

} // namespace orvik
