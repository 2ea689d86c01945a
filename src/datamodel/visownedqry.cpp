/*
 * Runs one SQL statement per visited object, binding the parameters first and then either checking
 * the affected rows or mapping the result rows. Each Execute stores the object in Visited, which
 * the hooks read because they get only the query. Readers record added items and wanted end states
 * while mapping; Final applies them per object, and Undo takes the items out again. The
 * prefetching reader fills a key cache from the siblings of the first object and replays the
 * cached rows through the same mapping. Guarded writers compare an update counter and advance it
 * in Final.
 */
#include "datamodel/visownedqry.h"

#include "datamodel/applicationdata.h"
#include "datamodel/baseobject.h"
#include "datamodel/modelerrors.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/tiobjectlist.h"
#include "platform/dataset/sqltext.h"

namespace orvik {

void TVisOwnedQry::Execute(TtiObject& object)
{
    Visited = &object;
    TVisQuery q(m_db, SQL());
    SetupParams(q);
    AfterExecSQL(q.ExecSQL());
}

void TVisOwnedQrySelect::Execute(TtiObject& object)
{
    Visited = &object;
    TVisQuery q(Database(), SQL());
    SetupParams(q);
    q.Open();
    // A list keeps its state until Final, so another visitor of the same task that asks for an
    // empty list still accepts it.
    if (!object.IsList())
        object.SetObjectState(posLoading);
    for (; !q.Eof(); q.Next())
        MapRowToObject(q);
}

// Returns false before touching the object when no filter is active, so the caller can go on with
// its ordinary statement.
bool TVisOwnedQrySelect::FilterLauf(TtiObject& object, TFilterBereich bereich, const QStringList& spalten)
{
    TApplicationData& ad = ApplicationData();
    if (!ad.FilterAktiv())
        return false;
    const QString script = ad.FilterSQLFuerBereich(bereich);
    ExecuteFilterScript(object, script, ad.FilterWerte(), spalten);
    return true;
}

void TVisOwnedQrySelect::ExecuteFilterScript(TtiObject& object, const QString& script, const QVariantMap& werte, const QStringList& spalten)
{
    Visited = &object;
    const QList<SqlText::Statement> statements = SqlText::splitStatements(script);
    if (statements.isEmpty())
        throw EModelError(QStringLiteral("Der Berichtsfilter enthält keine Anweisung."));
    const auto vorbereiten = [&](TVisQuery& q) {
        SetupParams(q);
        for (auto it = werte.constBegin(); it != werte.constEnd(); ++it)
            q.SetParam(it.key(), it.value());
    };
    // one statement at a time: the driver reports only the first one's error
    for (qsizetype i = 0; i + 1 < statements.size(); ++i) {
        TVisQuery q(Database(), statements[i].text);
        vorbereiten(q);
        q.ExecSQL();
    }
    TVisQuery q(Database(), statements.last().text);
    vorbereiten(q);
    q.Open();
    if (!object.IsList())
        object.SetObjectState(posLoading);
    if (spalten.isEmpty()) {
        for (; !q.Eof(); q.Next())
            MapRowToObject(q);
        return;
    }
    // The names are assigned by position, so a differing count would put values under wrong names.
    // With three names and four result columns this throws before any row is mapped.
    if (q.FieldCount() != spalten.size())
        throw EModelError(QStringLiteral("Der Berichtsfilter liefert %1 statt %2 Spalten.").arg(q.FieldCount()).arg(spalten.size()));
    TVisRows rows;
    rows.Fields = spalten;
    for (; !q.Eof(); q.Next()) {
        QVariantList row;
        for (int i = 0; i < spalten.size(); ++i)
            row << q.FieldValue(i);
        rows.Rows.push_back(std::move(row));
    }
    // Replays the copied rows under the given names, so MapRowToObject finds its fields by name
    // whatever the script called its columns.
    TVisQuery zeilen(rows, q.SQL());
    zeilen.Open();
    for (; !zeilen.Eof(); zeilen.Next())
        MapRowToObject(zeilen);
}

void TVisOwnedQrySelect::Final(TtiObject& object)
{
    // m_added covers all lists this visitor filled, while Final runs per object, so only the items
    // of this list are settled now.
    for (const auto& [list, item] : m_added)
        if (list == &object)
            item->SetObjectState(m_finalStates.value(item, posClean));
    object.SetObjectState(m_finalStates.value(&object, posClean));
}

void TVisOwnedQrySelect::Undo()
{
    // Takes the items out in reverse order of adding. Clearing the record afterwards makes a
    // second call do nothing.
    for (auto it = m_added.rbegin(); it != m_added.rend(); ++it)
        it->first->Remove(it->second);
    m_added.clear();
}

void TVisOwnedQrySelect::AddItem(TtiObjectList& list, TtiObject* item)
{
    list.Add(item);
    m_added.emplace_back(&list, item);
}

TtiObject*& JahrgangsdatenVorabWurzel()
{
    static TtiObject* wurzel = nullptr;
    return wurzel;
}

// InList(3) gives " IN (:k0, :k1, :k2)". The names must match those prefetch binds.
QString TVisPrefetchSelect::InList(int keys)
{
    QStringList l;
    for (int i = 0; i < keys; ++i)
        l << QStringLiteral(":k%1").arg(i);
    return QStringLiteral(" IN (") + l.join(QStringLiteral(", ")) + QStringLiteral(")");
}

namespace {

// Depth of the object below the root (-1 when it is not below it).
int depthBelow(const TtiObject* root, const TtiObject* o)
{
    // The root itself has depth 0 and its direct children 1. A null root is never met on the way
    // up and gives -1.
    int d = 0;
    for (; o; o = o->Owner(), ++d)
        if (o == root)
            return d;
    return -1;
}

void collectAt(TtiObject& o, int depth, const TClassInfo& cls, std::vector<TtiObject*>& out)
{
    if (depth == 0) {
        if (&o.ClassInfo() == &cls)
            out.push_back(&o);
        return;
    }
    std::vector<TtiObject*> kids;
    // Children may also report objects owned elsewhere. Following only those owned by o keeps the
    // depth in line with the owner chain depthBelow counts.
    o.Children(kids);
    for (TtiObject* k : kids)
        if (k && k->Owner() == &o)
            collectAt(*k, depth - 1, cls, out);
}

} // namespace

void TVisPrefetchSelect::prefetch(TtiObject& object)
{
    const int depth = depthBelow(WalkRoot(), &object);
    const QString tag = object.ClassName() + QLatin1Char('/') + QString::number(depth);
    if (depth <= 0 || m_collected.contains(tag))
        return;
    // Marked before collecting, so each class and depth is gathered once per visitor, even when
    // nothing gets cached.
    m_collected.insert(tag);
    std::vector<TtiObject*> peers;
    collectAt(*WalkRoot(), depth, object.ClassInfo(), peers);
    QList<qint64> keys;
    QSet<qint64> seen;
    for (TtiObject* p : peers) {
        if (!AcceptVisitor(*p))
            continue;
        const qint64 k = PrefetchKey(*p);
        if (!m_cache.contains(k) && !seen.contains(k)) {
            seen.insert(k);
            keys << k;
        }
    }
    // A single key gains nothing from an IN list. It stays out of the cache, and Execute runs the
    // ordinary statement for it.
    if (keys.size() < 2)
        return;
    // With kBatch at 500, 1200 keys run as statements of 500, 500 and 200 keys.
    for (qsizetype from = 0; from < keys.size(); from += kBatch) {
        const int n = int(std::min<qsizetype>(kBatch, keys.size() - from));
        TVisQuery q(Database(), PrefetchSQL(n));
        for (int i = 0; i < n; ++i)
            q.SetParamInteger(QStringLiteral("k%1").arg(i), keys[from + i]);
        q.Open();
        QHash<qint64, TVisRows> rows = q.TakeRowsBy(PrefetchKeyField());
        // For a key without rows, take returns an empty set, and that is cached too. The object is
        // then served as having no rows instead of being queried again.
        for (int i = 0; i < n; ++i)
            m_cache.insert(keys[from + i], rows.take(keys[from + i]));
    }
}

void TVisPrefetchSelect::Execute(TtiObject& object)
{
    if (!TPersistenceManager::Instance().Prefetch()) {
        TVisOwnedQrySelect::Execute(object);
        return;
    }
    const qint64 key = PrefetchKey(object);
    if (!m_cache.contains(key))
        prefetch(object);
    // Looked up only after prefetch, which may have inserted entries. The key can still be
    // missing, for example for the root or an object without siblings.
    const auto it = m_cache.constFind(key);
    if (it == m_cache.constEnd()) {
        TVisOwnedQrySelect::Execute(object);
        return;
    }
    Visited = &object;
    TVisQuery q(*it, SQL());
    q.Open();
    if (!object.IsList())
        object.SetObjectState(posLoading);
    for (; !q.Eof(); q.Next())
        MapRowToObject(q);
}

void TVisOwnedQryUpdateCheck::AfterExecSQL(int rowsAffected)
{
    if (rowsAffected != 1)
        throw EConcurrentDataModification();
}

void TVisOwnedQryUpdateCheck::Final(TtiObject& object)
{
    TVisOwnedQry::Final(object);
    if (auto* b = dynamic_cast<TBaseObject*>(&object))
        b->SetUpdateCount(b->NewUpdateCount());
}

void TVisOwnedQryUpdateCheck::BindGuard(TVisQuery& query) const
{
    const auto* b = dynamic_cast<const TBaseObject*>(Visited);
    BindId(query);
    // An object that is no TBaseObject has no counter, so 0 and 1 are bound for it.
    query.SetParamInteger(QStringLiteral("UpdateCount"), b ? b->UpdateCount() : 0);
    query.SetParamInteger(QStringLiteral("NewUpdateCount"), b ? b->NewUpdateCount() : 1);
}

} // namespace orvik
