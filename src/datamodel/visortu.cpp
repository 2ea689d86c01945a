// Visitors of the places (table ort, deleted softly).
#include "datamodel/orteliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Acceptance test for the visitors of a single place. Other classes fail the cast, and the state
// passed in separates reader, insert, update and delete.
bool isOrt(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const TOrt*>(&o) && o.ObjectState() == s; }

// Used by both readers, so a column added here must be added to both SELECTs. Deleted is not
// mapped here because only the list statement selects it.
void mapOrt(TVisQuery& q, TOrt& o)
{
    o.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    o.SetName(q.FieldAsString(QStringLiteral("Name")));
    o.SetOrtsteil(q.FieldAsString(QStringLiteral("Ortsteil")));
    o.SetPLZ(q.FieldAsString(QStringLiteral("PLZ")));
    o.SetLandkreis(q.FieldAsString(QStringLiteral("Landkreis")));
}

// Serves the insert and the update. The soft delete does not call it, so deleting leaves the
// stored name and address columns as they are.
void bindOrt(TVisQuery& q, const TOrt& o)
{
    q.SetParamString(QStringLiteral("Name"), o.Name());
    q.SetParamString(QStringLiteral("Ortsteil"), o.Ortsteil());
    q.SetParamString(QStringLiteral("PLZ"), o.PLZ());
    q.SetParamString(QStringLiteral("Landkreis"), o.Landkreis());
}

class TVisOrt_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isOrt(o, posEmpty); }
    QString SQL() const override { return QStringLiteral("SELECT   UpdateCount, Name, Ortsteil, PLZ, Landkreis FROM   ort WHERE   Id = :Id "); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapOrt(q, static_cast<TOrt&>(*Visited)); }
};

// The statement has no WHERE clause, so softly deleted places are loaded as well and must be
// marked row by row. It has no ORDER BY either, so callers cannot count on an order.
class TVisOrteListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TOrteListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override { return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Name, Ortsteil, PLZ, Landkreis FROM   ort "); }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* o = new TOrt;
        BeginItem(*o);
        o->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapOrt(q, *o);
        // The state is noted for the final step and not set at once, because Final gives posClean
        // to each item without a noted state. A row with Deleted set thus ends as posDeleted, the
        // others as posClean.
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            SetFinalState(*o, posDeleted);
        AddItem(static_cast<TOrteListe&>(*Visited), o);
    }
};

// Deleted is missing from the column list, so a new row gets the default the table defines for it.
class TVisOrt_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isOrt(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO ort (   Id, UpdateCount, Name, Ortsteil, PLZ, Landkreis ) "
                              "VALUES (   :Id, :UpdateCount, :Name, :Ortsteil, :PLZ, :Landkreis )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& o = static_cast<const TOrt&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), o.UpdateCount());
        bindOrt(q, o);
    }
};

// BindGuard supplies the old and the new counter, bindOrt the four data columns. Together they
// must cover each placeholder of the statement.
class TVisOrt_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isOrt(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE ort SET   UpdateCount = :NewUpdateCount,   Name = :Name,  Ortsteil = :Ortsteil,  PLZ = :PLZ, "
                              "  Landkreis = :Landkreis WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindOrt(q, static_cast<const TOrt&>(*Visited));
    }
};

// The row stays in the table and is only flagged, so references to its Id keep their target. The
// counter moves on as in a normal update, so someone still holding the place with the old counter
// gets EConcurrentDataModification on saving.
class TVisOrt_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isOrt(o, posDelete); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE ort SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

} // namespace

void RegisterVisOrtRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisOrt_Read>(m, "StandardTask_Read", "TVisOrt_Read");
    RegisterVisitorClass<TVisOrteListe_Read>(m, "StandardTask_Read", "TVisOrteListe_Read");
}

void RegisterVisOrtSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisOrt_Create>(m, "StandardTask_Save", "TVisOrt_Create");
    RegisterVisitorClass<TVisOrt_Update>(m, "StandardTask_Save", "TVisOrt_Update");
}

// The delete goes into the same save task as the insert and the update but has its own function,
// which leaves its place in the registration order to the caller.
void RegisterVisOrtDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisOrt_Delete>(m, "StandardTask_Save", "TVisOrt_Delete");
}

} // namespace orvik
