/*
 * Runs named tasks over a tree of model objects and keeps the objects in step with the database
 * when something fails. Visitor factories are registered under a task first; Execute then makes a
 * visitor from each, walks the object with it, commits and runs the final steps. Object states are
 * noted on the way, so a failure can put them back along with the rollback. RunInTransaction
 * widens this to several tasks: m_unit collects their snapshots and visitors until the work ends,
 * while m_depth tells Execute whether it is nested.
 */
#include "datamodel/persistencemanager.h"

#include "datamodel/baseobject.h"
#include "datamodel/modelerrors.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visquery.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QRegularExpression>

namespace orvik {

namespace {

// What restore puts back on an object. Both counters are 0 for objects that are not a TBaseObject,
// and restore leaves them out for those.
struct Snapshot {
    TPerObjectState state;
    qint64 updateCount;
    qint64 newUpdateCount;
};

// A database pattern of a grant ("kolvis\\_1234%") against a database name.
bool grantScopeMatches(const QString& scope, const QString& database)
{
    // Translates the pattern character by character: a\_b% becomes a_b.* and so matches a_b and
    // A_B2 but not axb2. A backslash at the very end counts as itself.
    QString rx;
    for (qsizetype i = 0; i < scope.size(); ++i) {
        const QChar c = scope[i];
        if (c == u'\\' && i + 1 < scope.size())
            rx += QRegularExpression::escape(QString(scope[++i]));
        else if (c == u'%')
            rx += QStringLiteral(".*");
        else if (c == u'_')
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::CaseInsensitiveOption)
        .match(database)
        .hasMatch();
}

} // namespace

TPersistenceManager& TPersistenceManager::Instance()
{
    static TPersistenceManager manager;
    return manager;
}

void TPersistenceManager::SetConnectionName(const QString& connectionName)
{
    m_connectionName = connectionName;
    // The cached answer belongs to the previous connection, so the next ConnectionWritable asks
    // again.
    m_writable.reset();
}

// The false keeps Qt from opening the connection by itself; Execute, RunInTransaction and
// ConnectionWritable test isOpen.
QSqlDatabase TPersistenceManager::Database() const { return QSqlDatabase::database(m_connectionName, false); }

void TPersistenceManager::RegisterVisitor(const QString& task, const QString& className, VisitorFactory factory)
{
    const QString key = task.toLower();
    Task& t = m_tasks[key];
    // The first registration fixes the spelling and the place of the task in Tasks(); later ones
    // find it by the lower-case key.
    if (t.name.isEmpty()) {
        t.name = task;
        m_taskOrder << task;
    }
    for (const Registration& r : t.visitors)
        if (r.className.compare(className, Qt::CaseInsensitive) == 0)
            throw EVisitorRegistryError(
                QStringLiteral("Die Besucherklasse %1 ist für die Aufgabe \"%2\" bereits registriert.").arg(className, task));
    t.visitors.push_back({className, std::move(factory)});
}

bool TPersistenceManager::IsRegistered(const QString& task) const { return m_tasks.contains(task.toLower()); }

QStringList TPersistenceManager::RegisteredClasses(const QString& task) const
{
    QStringList out;
    const auto it = m_tasks.constFind(task.toLower());
    if (it != m_tasks.constEnd())
        for (const Registration& r : it->visitors)
            out << r.className;
    return out;
}

QStringList TPersistenceManager::Tasks() const { return m_taskOrder; }

int TPersistenceManager::RegistrationCount() const
{
    int n = 0;
    for (const Task& t : m_tasks)
        n += int(t.visitors.size());
    return n;
}

// These visitors get neither a database nor an onReach callback; only Execute sets those.
std::vector<std::pair<QString, std::unique_ptr<TtiVisitor>>> TPersistenceManager::CreateVisitors(const QString& task) const
{
    std::vector<std::pair<QString, std::unique_ptr<TtiVisitor>>> out;
    const auto it = m_tasks.constFind(task.toLower());
    if (it != m_tasks.constEnd())
        for (const Registration& r : it->visitors)
            out.emplace_back(r.className, r.factory());
    return out;
}

namespace {

using Snapshots = QHash<TtiObject*, Snapshot>;

void restore(const Snapshots& before, std::vector<std::unique_ptr<TtiVisitor>>& visitors)
{
    // States first: Undo frees the items the readers added.
    for (auto s = before.begin(); s != before.end(); ++s) {
        s.key()->SetObjectState(s->state);
        if (auto* b = dynamic_cast<TBaseObject*>(s.key())) {
            b->SetUpdateCount(s->updateCount);
            b->SetNewUpdateCount(s->newUpdateCount);
        }
    }
    // Last visitor first, so that each one undoes its work before the visitors it followed.
    for (auto v = visitors.rbegin(); v != visitors.rend(); ++v)
        (*v)->Undo();
}

void runFinals(std::vector<std::unique_ptr<TtiVisitor>>& visitors)
{
    for (auto& v : visitors)
        for (TtiObject* o : v->Acted())
            v->Final(*o);
}

} // namespace

// What the tasks inside one RunInTransaction leave behind for a common restore. The snapshots are
// keyed by raw pointers, so the objects reached must live until the work ends.
struct TPersistenceManager::Unit {
    Snapshots before;
    std::vector<std::unique_ptr<TtiVisitor>> visitors;
};

void TPersistenceManager::Execute(const QString& task, TtiObject& object)
{
    const auto it = m_tasks.constFind(task.toLower());
    if (it == m_tasks.constEnd())
        throw EVisitorRegistryError(QStringLiteral("Für die Aufgabe \"%1\" sind keine Besucher registriert.").arg(task));
    QSqlDatabase db = Database();
    if (!db.isOpen())
        throw EModelDatabaseError(QStringLiteral("Keine Verbindung zur KolViS-Datenbank."));

    Snapshots before;
    const auto remember = [&before](TtiObject& o) {
        // Only the first reach counts: a later visitor of the same task may meet a state that an
        // earlier one has already changed.
        if (before.contains(&o))
            return;
        const auto* b = dynamic_cast<const TBaseObject*>(&o);
        before.insert(&o, {o.ObjectState(), b ? b->UpdateCount() : 0, b ? b->NewUpdateCount() : 0});
    };
    std::vector<std::unique_ptr<TtiVisitor>> visitors;
    // A task started while another runs (a getter that reads its list
    // first) joins the running transaction.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(m_depth);
    try {
        std::optional<Transaction> tx;
        // Only the outermost task outside a unit opens a transaction. Inside RunInTransaction
        // m_depth is 1 as well, so m_unit has to be tested too.
        if (!m_unit && m_depth == 1)
            tx.emplace(db);
        for (const Registration& r : it->visitors) {
            // Stored before the walk, so that a visitor failing halfway is among those undone.
            visitors.push_back(r.factory());
            TtiVisitor& v = *visitors.back();
            if (auto* q = dynamic_cast<TVisOwnedQry*>(&v))
                q->SetDatabase(db);
            v.onReach = remember;
            v.Walk(object);
        }
        if (tx)
            tx->commit();
    } catch (...) {
        // tx was declared inside the try block and is gone by now, so the database is rolled back
        // before the objects are restored.
        restore(before, visitors);
        throw;
    }
    // Outside the try block: an error from a final step is passed on without restoring the
    // objects.
    runFinals(visitors);
    if (m_unit) {
        // A later failure of the unit restores these objects too.
        for (auto s = before.begin(); s != before.end(); ++s)
            if (!m_unit->before.contains(s.key()))
                m_unit->before.insert(s.key(), s.value());
        for (auto& v : visitors)
            m_unit->visitors.push_back(std::move(v));
    }
}

void TPersistenceManager::RunInTransaction(const std::function<void()>& work)
{
    if (m_unit) {
        work();
        return;
    }
    QSqlDatabase db = Database();
    if (!db.isOpen())
        throw EModelDatabaseError(QStringLiteral("Keine Verbindung zur KolViS-Datenbank."));
    Unit unit;
    // Points to a local variable, so it must be cleared on both ways out of this method.
    m_unit = &unit;
    try {
        Transaction tx(db);
        work();
        tx.commit();
    } catch (...) {
        m_unit = nullptr;
        restore(unit.before, unit.visitors);
        throw;
    }
    m_unit = nullptr;
}

bool TPersistenceManager::ConnectionWritable()
{
    if (m_writable)
        return *m_writable;
    QSqlDatabase db = Database();
    // This false is not cached, so the question is asked again once the connection is open.
    if (!db.isOpen())
        return false;
    TVisQuery q(db, QStringLiteral("SHOW GRANTS"));
    q.Open();
    // A grant on all databases or on the connection's own database (also by
    // a pattern) that includes writing.
    static const QRegularExpression writeGrant(
        QStringLiteral("^GRANT (.*) ON (\\S+)\\.\\* TO"), QRegularExpression::CaseInsensitiveOption);
    bool writable = false;
    for (; !q.Eof() && !writable; q.Next()) {
        // Only grants on a whole database or on *.* fit the expression; a grant on a single table
        // does not count.
        const auto m = writeGrant.match(q.FieldValue(0).toString());
        if (!m.hasMatch())
            continue;
        const QString privs = m.captured(1).toUpper();
        if (!privs.contains(QLatin1String("ALL PRIVILEGES")) && !privs.contains(QLatin1String("UPDATE")))
            continue;
        QString scope = m.captured(2);
        // SHOW GRANTS puts the database name in backticks, which are not part of the pattern.
        scope.remove(QLatin1Char('`'));
        writable = scope == QLatin1String("*") || grantScopeMatches(scope, db.databaseName());
    }
    m_writable = writable;
    return writable;
}

void TPersistenceManager::CheckWritable()
{
    if (!ConnectionWritable())
        throw EBenutzerKeinSchreibrechtError(QStringLiteral(
            "Fehler: Die Verbindung zur KolViS-Datenbank erlaubt nur das Lesen. Änderungen können nicht gespeichert werden."));
}

} // namespace orvik
