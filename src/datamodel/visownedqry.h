#pragma once

#include "datamodel/modellfilter.h"
#include "datamodel/tivisitor.h"
#include "datamodel/visquery.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>

#include <initializer_list>

namespace orvik {

class TtiObjectList;

// Whether the object is in one of the states (the acceptance tests).
inline bool InState(const TtiObject& o, std::initializer_list<TPerObjectState> states)
{
    for (TPerObjectState s : states)
        if (o.ObjectState() == s)
            return true;
    return false;
}

// Whether the object is a T (or derives from it) in the state.
template <class T>
bool isIn(const TtiObject& o, TPerObjectState s)
{
    return dynamic_cast<const T*>(&o) && o.ObjectState() == s;
}

// A visitor with one hand-written statement: SQL, a parameter step and,
// for writers, a check of the affected rows.
class TVisOwnedQry : public TtiVisitor {
public:
    void SetDatabase(const QSqlDatabase& db) { m_db = db; }
    QSqlDatabase Database() const { return m_db; }
    void Execute(TtiObject& object) override;
    // The statement text (public for the statement test).
    virtual QString SQL() const = 0;
    // Every statement text the visitor may run (for the statement test).
    virtual QStringList Statements() const { return {SQL()}; }

protected:
    virtual void SetupParams(TVisQuery& query) { Q_UNUSED(query); }
    virtual void AfterExecSQL(int rowsAffected) { Q_UNUSED(rowsAffected); }
    // Binds "Id" from the visited object's identifier.
    void BindId(TVisQuery& query) const { query.SetParam(QStringLiteral("Id"), Visited->OID().AsVariant()); }

    TtiObject* Visited = nullptr;

private:
    QSqlDatabase m_db;
};

// A reader: maps each result row. The visited object is in posLoading while
// its rows are mapped (setters leave it there); the final step, after the
// commit, gives it posClean or the state the row step chose.
class TVisOwnedQrySelect : public TVisOwnedQry {
public:
    void Execute(TtiObject& object) override;
    void Final(TtiObject& object) override;
    void Undo() override;

protected:
    virtual void MapRowToObject(TVisQuery& query) = 0;
    // While the report filter is active: runs its script for the area and
    // returns true. Every statement but the last runs on the task's
    // connection with the reader's parameters and the filter's values; the
    // last one's rows are mapped, under the names in `spalten` by position
    // when given.
    bool FilterLauf(TtiObject& object, TFilterBereich bereich, const QStringList& spalten = {});
    void ExecuteFilterScript(TtiObject& object, const QString& script, const QVariantMap& werte, const QStringList& spalten);
    // The state an object gets in the final step (default posClean).
    void SetFinalState(TtiObject& object, TPerObjectState state) { m_finalStates.insert(&object, state); }
    // A list reader's new item: in posLoading while filled, added to the
    // list at once (later visitors of the task see it), posClean in the final
    // step, taken out again when the task fails.
    void AddItem(TtiObjectList& list, TtiObject* item);
    void BeginItem(TtiObject& item) { item.SetObjectState(posLoading); }

private:
    QHash<TtiObject*, TPerObjectState> m_finalStates;
    std::vector<std::pair<TtiObjectList*, TtiObject*>> m_added;
};

// The root of a walk that also reads the pupils' year-data lists, their
// enrolments and special needs (JahrgangsdatenVorladen); null otherwise.
TtiObject*& JahrgangsdatenVorabWurzel();

// A reader that loads the rows of its unread siblings with the first of
// them: the objects at the same depth below the walk's root with the same
// class that it accepts, read with IN-list statements of at most 500 keys.
// Later visits in the task are served from that cache; an object without
// siblings runs the single statement.
class TVisPrefetchSelect : public TVisOwnedQrySelect {
public:
    void Execute(TtiObject& object) override;
    // The statement for n keys bound as :k0 .. :k<n-1> (public for the
    // statement test).
    virtual QString PrefetchSQL(int keys) const = 0;
    QStringList Statements() const override { return {SQL(), PrefetchSQL(2)}; }

    static constexpr int kBatch = 500;

protected:
    // The value the single statement binds for the object.
    virtual qint64 PrefetchKey(const TtiObject& object) const = 0;
    // The column of PrefetchSQL that carries the key.
    virtual QString PrefetchKeyField() const { return QStringLiteral("_Key"); }
    // " IN (:k0, :k1, ...)" for n keys.
    static QString InList(int keys);

private:
    void prefetch(TtiObject& object);

    QHash<qint64, TVisRows> m_cache;
    QSet<QString> m_collected; // class and depth already gathered
};

// A guarded writer: exactly one affected row, else
// EConcurrentDataModification; after the commit the counter advances.
class TVisOwnedQryUpdateCheck : public TVisOwnedQry {
public:
    void Final(TtiObject& object) override;

protected:
    void AfterExecSQL(int rowsAffected) override;
    // Binds "Id", "UpdateCount" and "NewUpdateCount" of the visited object.
    void BindGuard(TVisQuery& query) const;
};

} // namespace orvik
