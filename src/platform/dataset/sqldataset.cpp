/*
 * Runs SQL text on a named connection, loads the result into dataset rows and writes posted row
 * changes back as single statements. Reads and writes alike go through runSql, which keeps
 * statements with bound values prepared for reuse. Writes also need the column list, primary key
 * and auto-increment column that loadTableInfo reads from information_schema; these decide which
 * fields are written and how whereKey names the row. Changing the connection or the update table
 * marks that information stale, and an open with an update table reads it again.
 */
#include "platform/dataset/sqldataset.h"

#include "platform/dataset/boundquery.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqltext.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orvik {

namespace {

// Reduces the driver's column types to the few that fields use. UInt goes to LongLong because a
// value such as 4294967295 does not fit an Int; types not listed become text.
QMetaType::Type columnType(const QSqlField& f)
{
    switch (f.metaType().id()) {
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int:
        return QMetaType::Int;
    case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong:
        return QMetaType::LongLong;
    case QMetaType::Float: case QMetaType::Double:
        return QMetaType::Double;
    case QMetaType::QDate:
        return QMetaType::QDate;
    case QMetaType::QTime:
        return QMetaType::QTime;
    case QMetaType::QDateTime:
        return QMetaType::QDateTime;
    case QMetaType::QByteArray:
        return QMetaType::QByteArray;
    case QMetaType::Bool:
        return QMetaType::Bool;
    default:
        return QMetaType::QString;
    }
}

QString trimRight(const QString& s)
{
    // Cuts trailing blanks only: " ab  " becomes " ab", and a text of nothing but blanks becomes
    // empty, not NULL. Tabs and leading blanks stay.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Prepared statements a dataset keeps at most.
constexpr int kPreparedLimit = 64;

// An error of the client library (its codes run from 2000 to 2999): the
// statement never reached the server.
bool clientError(const QSqlError& e)
{
    bool ok = false;
    // The native code is text, so an empty or non-numeric one leaves ok false and the range test
    // is skipped. 2006 counts as a client error, 1062 does not.
    const int code = e.nativeErrorCode().toInt(&ok);
    return e.type() == QSqlError::ConnectionError || (ok && code >= 2000 && code < 3000);
}

DatasetError sqlError(const QSqlQuery& q, const QString& sql)
{
    const QSqlError e = q.lastError();
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return DatasetError(text, e.nativeErrorCode(), sql);
}

} // namespace

SqlDataset::SqlDataset(QObject* parent) : Dataset(parent) {}

SqlDataset::SqlDataset(const QSqlDatabase& db, const QString& sql, QObject* parent)
    : Dataset(parent), m_connection(db.connectionName()), m_sql(sql)
{
}

void SqlDataset::setDatabase(const QSqlDatabase& db)
{
    // Only the name is kept; database() looks the connection up anew on each call and does not
    // open it, so runSql has to check isOpen itself.
    m_connection = db.connectionName();
    m_tableInfoLoaded = false;
}

QSqlDatabase SqlDataset::database() const { return QSqlDatabase::database(m_connection, false); }

void SqlDataset::setSql(const QString& sql) { m_sql = sql; }

void SqlDataset::setTable(const QString& table, const QString& orderFields)
{
    QString sql = QStringLiteral("SELECT * FROM ") + SqlText::quoteIdentifier(table);
    QStringList order;
    // "Nachname;Vorname" becomes two quoted names joined by a comma; empty parts are skipped, so a
    // trailing ';' does no harm.
    for (const QString& f : orderFields.split(u';', Qt::SkipEmptyParts))
        order << SqlText::quoteIdentifier(f.trimmed());
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    m_sql = sql;
    setUpdateTable(table);
}

QStringList SqlDataset::paramNames() const { return SqlText::paramNames(m_sql); }
QStringList SqlDataset::macroNames() const { return SqlText::macroNames(m_sql); }

void SqlDataset::setMacro(const QString& name, const QString& identifier)
{
    if (!identifier.isEmpty())
        SqlText::quoteIdentifier(identifier); // throws for an invalid one
    m_macros.insert(name.toLower(), identifier);
}

// Appends one value per entry of e.params, in that order, to match the positional binding in
// runSql. A parameter that was never set yields an invalid QVariant, which is bound as NULL.
QString SqlDataset::expandedSql(QVariantList& binds) const
{
    const SqlText::Expanded e = SqlText::expand(m_sql, m_macros);
    for (const QString& p : e.params)
        binds << m_params.value(p.toLower());
    return e.sql;
}

// Tries the cached statement first and falls through to a fresh prepare when there is none or the
// client lost it. bindFields holds display labels for the leading binds; reads pass none.
QSqlQuery SqlDataset::runSql(const QString& sql, const QVariantList& binds, const QStringList& bindFields) const
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw DatasetError(QStringLiteral("Keine Verbindung zur Datenbank (%1)").arg(objectName()));
    // Prepared statements belong to the connection they were made on, so a different connection
    // name empties the cache. A cache grown past the limit is also dropped whole, with no eviction
    // of single entries.
    if (m_preparedOn != db.connectionName() || m_prepared.size() > kPreparedLimit) {
        m_prepared.clear();
        m_preparedOn = db.connectionName();
    }
    if (!binds.isEmpty()) {
        if (auto it = m_prepared.find(sql); it != m_prepared.end()) {
            QSqlQuery& cached = *it;
            for (int i = 0; i < binds.size(); ++i)
                cached.bindValue(i, binds[i]);
            // The returned query shares its result with the cache entry, so running the same text
            // again replaces the rows of the earlier one. Callers must finish reading first.
            if (cached.exec())
                return cached;
            // A statement the client lost with its connection is prepared
            // again; what the server refused is not sent twice.
            const bool verloren = clientError(cached.lastError());
            // The copy keeps the error readable: erase destroys the entry that cached refers to.
            QSqlQuery failed = cached;
            m_prepared.erase(it);
            if (!verloren) {
                if (!textOutsideCharset(db, failed, sql, binds, bindFields))
                    throw sqlError(failed, sql);
                return failed;
            }
        }
    }
    QSqlQuery q(db);
    // Must be set before the statement runs. Rows are read once with next(), so the result need
    // not support moving backwards.
    q.setForwardOnly(true);
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& b : binds)
                q.addBindValue(b);
            ok = q.exec();
        }
        // Only a statement that has run successfully enters the cache; text without binds is
        // executed directly and not kept.
        if (ok)
            m_prepared.insert(sql, q);
    }
    if (!ok && !textOutsideCharset(db, q, sql, binds, bindFields))
        throw sqlError(q, sql);
    return q;
}

void SqlDataset::doOpen()
{
    if (m_sql.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("Keine SQL-Anweisung angegeben (%1)").arg(objectName()));
    QVariantList binds;
    const QString sql = expandedSql(binds);
    QSqlQuery q = runSql(sql, binds);
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int c = 0; c < rec.count(); ++c)
        names << rec.fieldName(c).toLower();
    // Fields created by an earlier query and absent from this one are dropped, so the SQL can
    // change between opens. On an active dataset the fields stay, and the check below throws if
    // one has lost its column.
    if (!isActive())
        removeFields([&](const Field& f) {
            return f.kind() == Field::Data && f.isAutoCreated() && !names.contains(f.name().toLower());
        });
    // Maps result column to field index, since the two orders can differ: columns B, A over fields
    // A (0), B (1) give slot {1, 0}.
    std::vector<int> slot(size_t(rec.count()));
    for (int c = 0; c < rec.count(); ++c) {
        Field& f = storageField(rec.fieldName(c), columnType(rec.field(c)));
        slot[size_t(c)] = f.index();
    }
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i).kind() == Field::Data && !names.contains(field(i).name().toLower()))
            throw DatasetError(QStringLiteral("Feld '%1' nicht gefunden").arg(field(i).name()));
    std::vector<Field*> fields;
    for (int c = 0; c < rec.count(); ++c)
        fields.push_back(&field(slot[size_t(c)]));
    while (q.next()) {
        // Starts with an invalid QVariant for every field. SQL NULLs and fields without a column
        // keep it, so NULL has one form in loaded rows.
        std::vector<QVariant> v(static_cast<size_t>(fieldCount()));
        for (int c = 0; c < rec.count(); ++c) {
            QVariant x = q.value(c);
            if (x.isNull()) {
                continue;
            }
            Field& f = *fields[size_t(c)];
            if (m_trimStrings && x.typeId() == QMetaType::QString)
                x = trimRight(x.toString());
            v[size_t(slot[size_t(c)])] = f.type() == QMetaType::QString && x.typeId() == QMetaType::QString ? x : f.coerce(x);
        }
        addLoadedRow(std::move(v));
    }
    // Loading here rather than at the first write makes a missing update table fail the open.
    // Without an update table no lookup is needed.
    if (!m_updateTable.isEmpty()) {
        m_tableInfoLoaded = false; // the table may have changed since the last open
        loadTableInfo();
    }
}

void SqlDataset::loadTableInfo()
{
    if (m_tableInfoLoaded)
        return;
    QString schema, table = m_updateTable;
    // "lager.artikel" is split into schema "lager" and table "artikel"; without a dot the
    // connection's current database is searched.
    if (const qsizetype dot = table.indexOf(u'.'); dot >= 0) {
        schema = table.left(dot);
        table = table.mid(dot + 1);
    }
    SqlText::quoteIdentifier(m_updateTable);
    const QString sql = schema.isEmpty()
        ? QStringLiteral("SELECT COLUMN_NAME, COLUMN_KEY, EXTRA FROM information_schema.COLUMNS "
                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION")
        : QStringLiteral("SELECT COLUMN_NAME, COLUMN_KEY, EXTRA FROM information_schema.COLUMNS "
                         "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION");
    QVariantList binds;
    if (!schema.isEmpty())
        binds << schema;
    binds << table;
    QSqlQuery q = runSql(sql, binds);
    m_tableColumns.clear();
    m_primaryKey.clear();
    m_autoIncrement.clear();
    while (q.next()) {
        const QString col = q.value(0).toString();
        m_tableColumns << col.toLower();
        // A composite key adds several columns here, in table order.
        if (q.value(1).toString() == QLatin1String("PRI"))
            m_primaryKey << col;
        if (q.value(2).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
            m_autoIncrement = col;
    }
    if (m_tableColumns.isEmpty())
        throw DatasetError(QStringLiteral("Tabelle '%1' nicht gefunden").arg(m_updateTable));
    // Set last, so that a failed query or an unknown table leaves the information unloaded and the
    // next call tries again.
    m_tableInfoLoaded = true;
}

// Needs loadTableInfo to have run: with an empty column list no field is writable. Calculated
// fields and columns joined from other tables drop out here unless their name also exists in the
// update table.
bool SqlDataset::isWritable(const Field& f) const
{
    return f.kind() == Field::Data && m_tableColumns.contains(f.name().toLower());
}

// Key fields set on the dataset take precedence over the primary key. The result is empty when the
// table has neither, and whereKey then compares all writable fields.
QStringList SqlDataset::updateKeyFields()
{
    if (!keyFields().isEmpty())
        return keyFields();
    if (!m_updateTable.isEmpty())
        loadTableInfo();
    return m_primaryKey;
}

void SqlDataset::checkUpdatable() const
{
    // Callers check this before loadTableInfo, which would otherwise look up a table with an empty
    // name.
    if (m_updateTable.isEmpty())
        throw DatasetError(QStringLiteral("Die Datenmenge kann nicht geändert werden (%1)").arg(objectName()));
}

// Appends its values to binds, so the caller must have bound all earlier placeholders already.
// Keys Jahr and Nr with values 2 and 7 give WHERE `Jahr` <=> ? AND `Nr` <=> ? and append 2, 7.
QString SqlDataset::whereKey(const std::vector<QVariant>& values, QVariantList& binds)
{
    QStringList keys = updateKeyFields();
    const bool byAll = keys.isEmpty();
    if (byAll)
        for (int i = 0; i < fieldCount(); ++i)
            if (isWritable(field(i)))
                keys << field(i).name();
    QStringList parts;
    for (const QString& k : keys) {
        const Field& f = fieldByName(k);
        // The operator <=> also matches NULL with NULL; with = a row holding a NULL in a compared
        // column would never be found.
        parts << SqlText::quoteIdentifier(f.name()) + QStringLiteral(" <=> ?");
        binds << values[size_t(f.index())];
    }
    QString where = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    // Without a key, identical rows cannot be told apart; the limit keeps an UPDATE or DELETE to
    // one of them.
    if (byAll)
        where += QStringLiteral(" LIMIT 1");
    return where;
}

void SqlDataset::doInsertRow(std::vector<QVariant>& values, const std::vector<bool>& assigned)
{
    checkUpdatable();
    loadTableInfo();
    QStringList cols, marks, names;
    QVariantList binds;
    for (int i = 0; i < fieldCount(); ++i) {
        const Field& f = field(i);
        // Columns nobody assigned are left out instead of sent as NULL, so the server applies
        // their defaults.
        if (!assigned[size_t(i)] || !isWritable(f))
            continue;
        cols << SqlText::quoteIdentifier(f.name());
        marks << QStringLiteral("?");
        binds << values[size_t(i)];
        names << f.displayLabel();
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(SqlText::quoteIdentifier(m_updateTable), cols.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));
    QSqlQuery q = runSql(sql, binds, names);
    if (!m_autoIncrement.isEmpty()) {
        // A key the caller supplied is kept; only a null one takes the generated id. This has to
        // happen before the reread, which finds the row by its key.
        if (Field* ai = findField(m_autoIncrement); ai && values[size_t(ai->index())].isNull()) {
            const QVariant id = q.lastInsertId();
            if (id.isValid())
                values[size_t(ai->index())] = ai->coerce(id);
        }
    }
    if (!m_refreshAfterInsert)
        return;
    const QStringList keys = updateKeyFields();
    if (keys.isEmpty())
        return;
    // A key still null would not identify the new row, so the posted values stay as they are.
    for (const QString& k : keys)
        if (values[size_t(fieldByName(k).index())].isNull())
            return;
    QVariantList kb;
    const QString reread = QStringLiteral("SELECT * FROM ") + SqlText::quoteIdentifier(m_updateTable) + whereKey(values, kb);
    QSqlQuery r = runSql(reread, kb);
    if (!r.next())
        return;
    const QSqlRecord rec = r.record();
    for (int c = 0; c < rec.count(); ++c) {
        // Overwrites the posted values with what the server stored, including defaults. Fields the
        // table does not return keep their values.
        if (Field* f = findField(rec.fieldName(c)); f && f->kind() == Field::Data) {
            QVariant x = r.value(c);
            if (!x.isNull() && m_trimStrings && x.typeId() == QMetaType::QString)
                x = trimRight(x.toString());
            values[size_t(f->index())] = x.isNull() ? QVariant() : f->coerce(x);
        }
    }
}

void SqlDataset::doUpdateRow(const std::vector<QVariant>& oldValues, std::vector<QVariant>& values,
                             const std::vector<bool>& changed)
{
    checkUpdatable();
    loadTableInfo();
    QStringList sets, names;
    QVariantList binds;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!changed[size_t(i)] || !isWritable(field(i)))
            continue;
        sets << SqlText::quoteIdentifier(field(i).name()) + QStringLiteral(" = ?");
        binds << values[size_t(i)];
        names << field(i).displayLabel();
    }
    // Only fields outside the update table changed, so there is nothing to send.
    if (sets.isEmpty())
        return;
    // Built from the old values, so the row is found even when a key field itself changes. It
    // comes after the SET values because its placeholders follow theirs.
    const QString where = whereKey(oldValues, binds);
    const QString sql = QStringLiteral("UPDATE %1 SET %2").arg(SqlText::quoteIdentifier(m_updateTable), sets.join(QStringLiteral(", "))) + where;
    QSqlQuery q = runSql(sql, binds, names);
    // Zero need not mean a missing row: MariaDB can report only rows whose content really changed.
    // Counting by the old key tells the two cases apart, and only a count of 0 raises the error.
    if (q.numRowsAffected() == 0) {
        QVariantList kb;
        QSqlQuery c = runSql(QStringLiteral("SELECT COUNT(*) FROM ") + SqlText::quoteIdentifier(m_updateTable)
                                 + whereKey(oldValues, kb).remove(QStringLiteral(" LIMIT 1")),
                             kb);
        if (!c.next() || c.value(0).toLongLong() == 0)
            throw DatasetError(QStringLiteral("Der Datensatz wurde nicht gefunden; er wurde möglicherweise von einem "
                                              "anderen Benutzer geändert oder gelöscht."));
    }
}

void SqlDataset::doDeleteRow(const std::vector<QVariant>& values)
{
    checkUpdatable();
    loadTableInfo();
    QVariantList binds;
    const QString where = whereKey(values, binds);
    // The affected rows are not checked, so deleting a row that is already gone raises no error.
    runSql(QStringLiteral("DELETE FROM ") + SqlText::quoteIdentifier(m_updateTable) + where, binds);
}

int SqlDataset::execSql()
{
    QVariantList binds;
    const QString sql = expandedSql(binds);
    QSqlQuery q = runSql(sql, binds);
    // Qt returns -1 here when the number cannot be determined.
    return q.numRowsAffected();
}

} // namespace orvik
