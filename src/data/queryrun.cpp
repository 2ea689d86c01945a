/*
 * Turns the content of a query file into an opened TMultiQuery or into an executed change of data.
 * Both ways first fill the macros through TQueryMacros, then pass the finished text through
 * UserSqlConnection::singleStatement, and only then run it. open declares the columns before the
 * SQL runs and checks the lookup keys afterwards; execute asks for the right first and works
 * inside a transaction. An empty optional or false means that the user cancelled, while errors
 * arrive as exceptions.
 */
#include "data/queryrun.h"

#include "data/globaldm.h"
#include "data/multiquery.h"
#include "data/usersqlconnection.h"
#include "data/zeqrechte.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqltext.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QFileInfo>

namespace orvik {

TQueryMacros::TQueryMacros(std::optional<QString> filterCondition, Prompt prompt)
    : m_filter(filterCondition), m_prompt(std::move(prompt))
{
}

// Collects the values for this one text and substitutes them in a single step at the end, so a
// cancel leaves nothing half filled. Names are compared in lower case: &Jahr and &JAHR share one
// value and one question.
std::optional<QString> TQueryMacros::fill(const QString& text)
{
    QHash<QString, QString> values;
    for (const QString& name : SqlText::macroNames(text)) {
        const QString key = name.toLower();
        if (name.startsWith(u'_') || values.contains(key))
            continue;
        // The filter condition goes straight into this text's values and not into m_values, so it
        // is not mixed with the user's answers.
        if (m_filter && key == QLatin1String("schuelerfilter")) {
            values.insert(key, *m_filter);
            continue;
        }
        // Answers are kept in the object across texts and calls, so a macro used in several
        // statements of a query is asked once. Presence counts, not content: an empty answer is
        // kept as well. Without a prompt an open macro acts like a cancel.
        if (!m_values.contains(key)) {
            QString value;
            if (!m_prompt || !m_prompt(name, value))
                return std::nullopt;
            m_values.insert(key, value);
        }
        values.insert(key, m_values.value(key));
    }
    return SqlText::substituteMacros(text, values);
}

std::optional<QStringList> TQueryMacros::fill(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts) {
        const std::optional<QString> filled = fill(t);
        if (!filled)
            return std::nullopt;
        out << *filled;
    }
    return out;
}

// The numbers are ordinals of TQueryFile::fieldTypeNames, for example 3 for ftInteger, 25 for
// ftLargeint and 15 for ftBlob. Only the default case, a wide string, takes over the field's own
// size; Double alone gets a precision, here 15.
TQueryField TQueryRun::columnOf(const Field& f)
{
    switch (f.type()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        return TQueryField::data(f.name(), 3, 0);
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TQueryField::data(f.name(), 25, 0);
    case QMetaType::Double:
        return TQueryField::data(f.name(), 6, 0, 15);
    case QMetaType::Bool:
        return TQueryField::data(f.name(), 5, 0);
    case QMetaType::QDate:
        return TQueryField::data(f.name(), 9, 0);
    case QMetaType::QTime:
        return TQueryField::data(f.name(), 10, 0);
    case QMetaType::QDateTime:
        return TQueryField::data(f.name(), 11, 0);
    case QMetaType::QByteArray:
        return TQueryField::data(f.name(), 15, 0);
    default:
        return TQueryField::data(f.name(), 24, f.size());
    }
}

QStringList TQueryRun::statements(const TQueryFileContent& c)
{
    // Lines are joined with line breaks and not with blanks, so that an SQL comment starting with
    // two hyphens ends with its own line.
    if (c.kind != qkMehrschritt)
        return {c.sql.join(u'\n')};
    QStringList out{c.total.join(u'\n')};
    // An empty preparatory statement keeps its place as an empty text. Index 0 is the total
    // statement and 1 to 4 are Lines1 to Lines4, and open relies on these positions.
    for (const QStringList& sub : c.subSql)
        out << sub.join(u'\n');
    return out;
}

namespace {

// The defined columns as the fields of q, in their order.
void declareFields(TMultiQuery& q, const QList<TQueryField>& fields, const TQueryRun::LookupTables& lookups)
{
    // Removes the fields of an earlier query from q first. With an empty list q is not limited to
    // declared fields and shows the whole result.
    q.clearFields();
    q.setDeclaredFieldsOnly(!fields.isEmpty());
    for (const TQueryField& f : fields) {
        if (!f.lookup) {
            q.addDataField(f.name, QMetaType::UnknownType, f.size);
            continue;
        }
        // A null table has two meanings. If lookups were passed, the table is unknown and the
        // column is refused before any SQL runs; if not, the column becomes a calculated field
        // that only holds the place.
        Dataset* table = lookups ? lookups(f.lookupTable) : nullptr;
        if (lookups && (!table || f.keyFields.trimmed().isEmpty()))
            throw Exception(QStringLiteral("Für die Klartext-Spalte '%1' fehlen das Schlüsselfeld oder die "
                                           "Schlüsseltabelle.")
                                .arg(f.name));
        Field& field = table ? q.addLookupField(f.name, table, QStringLiteral("ID"), QStringLiteral("Bezeichnung"),
                                                f.keyFields)
                             : q.addCalcField(f.name);
        field.setSize(f.size);
    }
}

// The key fields of the lookup columns must be in the result.
void checkLookupKeys(const TMultiQuery& q, const QList<TQueryField>& fields)
{
    // A lookup column may name several keys separated by semicolons: A; B checks the fields A and
    // B. Data columns yield an empty list and are passed over.
    for (const TQueryField& f : fields)
        for (const QString& key : f.lookup ? f.keyFields.split(u';', Qt::SkipEmptyParts) : QStringList())
            if (!q.findField(key.trimmed()))
                throw Exception(QStringLiteral("Feld '%1' nicht gefunden").arg(key.trimmed()));
}

} // namespace

TQueryRun::LookupTables TQueryRun::lookupTablesOf(const TGlobalDM& g)
{
    // The returned function keeps a reference to g, so it must not be used after g is gone. A name
    // has to be in the module's list, with the same case, and also belong to a direct child;
    // otherwise the result is nullptr.
    return [&g](const QString& name) -> Dataset* {
        QStringList names;
        g.FillSchluesselTabellen(names);
        return names.contains(name) ? g.findChild<MemoryTable*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    };
}

bool TQueryRun::open(TMultiQuery& q, const TQueryFileContent& content, const QSqlDatabase& jahrgang,
                     TQueryMacros& macros, const LookupTables& lookups)
{
    // Closing comes first so that q is closed on a cancel as well. The macros are filled before
    // the fields are declared, so a cancel leaves q's field definitions and SQL as they were.
    q.close();
    const std::optional<QStringList> filled = macros.fill(statements(content));
    if (!filled)
        return false;
    declareFields(q, content.fields, lookups);
    q.setDatabase(UserSqlConnection::connectionFor(jahrgang));
    // the filled text is checked, so a pasted value cannot add a statement
    q.setSql(UserSqlConnection::singleStatement(filled->first()));
    // All slots are set on every open. A query of kind 0 has only index 0, so its remaining slots
    // are emptied and no preparatory statement of an earlier query stays in q.
    for (int n = 1; n <= TMultiQuery::SubQueryCount; ++n) {
        const QString sub = n < filled->size() ? filled->at(n) : QString();
        q.setSubSQL(n, sub.trimmed().isEmpty() ? QStringList() : QStringList{UserSqlConnection::singleStatement(sub)});
    }
    q.open();
    // The key fields can only be looked up once the result is open. If one is missing, q is closed
    // again before the error goes on to the caller.
    try {
        checkLookupKeys(q, content.fields);
    } catch (...) {
        q.close();
        throw;
    }
    return true;
}

const QString& TQueryRun::changeRightElement()
{
    static const QString element = QStringLiteral("DatenveraenderndeAbfragen");
    return element;
}

void TQueryRun::checkChangeRight()
{
    if (!GetZeqRechte().HatRechtRegistriert(changeRightElement()))
        throw Exception(QStringLiteral("Sie haben nicht die nötigen Rechte, um Abfragen auszuführen, die Daten "
                                       "verändern."));
}

std::optional<int> TQueryRun::execute(const QStringList& sql, const QSqlDatabase& jahrgang, TQueryMacros& macros)
{
    checkChangeRight();
    const std::optional<QString> filled = macros.fill(sql.join(u'\n'));
    if (!filled)
        return std::nullopt;
    // The text is checked before the connection is fetched and the transaction begins, so a
    // refused text leaves the database untouched.
    const QString statement = UserSqlConnection::singleStatement(*filled);
    const QSqlDatabase db = UserSqlConnection::changeConnectionFor(jahrgang);
    // Leaving the function by an exception before commit ends the transaction without keeping the
    // change.
    Transaction t(db);
    TAbiQuery q(db, statement);
    TAbiQuery::bindConstants(q);
    const int rows = q.execSql();
    t.commit();
    return rows;
}

QString TQueryRun::confirmText(const QString& fileName)
{
    // completeBaseName drops the folder and only the last suffix, so Alt.Neu.xml is shown as
    // Alt.Neu.
    return QStringLiteral("Die Abfrage \"%1\" verändert Daten des Jahrgangs.\nSoll sie ausgeführt werden?")
        .arg(QFileInfo(fileName).completeBaseName());
}

} // namespace orvik
