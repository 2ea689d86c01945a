// Visitors of the neighbouring schools (table nachbarschulen) and of the
// teachers' deployments (table einsatzin).
#include "datamodel/einsatzinliste.h"
#include "datamodel/nachbarschulenliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Acceptance test shared by the four visitors of a single school. The pointer form of dynamic_cast
// gives null for another class, so the state is compared only for schools. Each visitor passes a
// different state, so in one state a school is taken by just one of them.
bool isSchule(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const tNachbarschule*>(&o) && o.ObjectState() == s; }

// Shared by the single and the list reader, so both SELECTs must return these three columns under
// these names. The identifier is left out: the single reader's object already has it, and the list
// reader sets it itself.
void mapSchule(TVisQuery& q, tNachbarschule& n)
{
    n.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    n.SetSchulFormName(q.FieldAsString(QStringLiteral("Schulformname")));
    n.SetVonNach(q.FieldAsString(QStringLiteral("VonNach")));
}

// Binds only the columns the insert and the update have in common. Identifier and counter stay
// with the caller, because the insert binds one counter value and the update binds an old and a
// new one.
void bindSchule(TVisQuery& q, const tNachbarschule& n)
{
    q.SetParamString(QStringLiteral("Schulformname"), n.SchulFormName());
    q.SetParamString(QStringLiteral("VonNach"), n.VonNach());
}

// Fills an existing school in place. If no row has the Id, the mapping step never runs and the
// object keeps its former values, yet the final step still makes it posClean.
class TVisNachBarSchule_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchule(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Schulformname, VonNach FROM   nachbarschulen WHERE   Id = :Id ORDER BY   Schulformname");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapSchule(q, static_cast<tNachbarschule&>(*Visited)); }
};

class TVisNachBarSchuleListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TNachbarschulenListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Schulformname, VonNach FROM   nachbarschulen order by SchulformName ");
    }

protected:
    // A new school is put into posLoading before its setters run and joins the list only when it
    // is filled. The list statement has no placeholders, which is why this reader overrides no
    // SetupParams.
    void MapRowToObject(TVisQuery& q) override
    {
        auto* n = new tNachbarschule;
        BeginItem(*n);
        n->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapSchule(q, *n);
        AddItem(static_cast<TNachbarschulenListe&>(*Visited), n);
    }
};

// Derives from the unguarded writer: there is no earlier row to compare with, so the affected rows
// are not checked and the object's counter does not advance. The row stores the counter the object
// holds now, which the next guarded write has to match.
class TVisNachBarSchule_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchule(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO nachbarschulen (   Id, UpdateCount, Schulformname, VonNach ) "
                              "VALUES (   :Id, :UpdateCount, :Schulformname, :VonNach )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& n = static_cast<const tNachbarschule&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), n.UpdateCount());
        bindSchule(q, n);
    }
};

// The WHERE clause finds the row only while the stored counter still equals the one this object
// was read with. After another writer's update it matches no row, and the base class turns the
// count of 0 into EConcurrentDataModification instead of overwriting the newer data.
class TVisNachBarSchule_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchule(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE nachbarschulen SET   UpdateCount = :NewUpdateCount,   Schulformname = :Schulformname, "
                              " VonNach = :VonNach WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindSchule(q, static_cast<const tNachbarschule&>(*Visited));
    }
};

// A hard delete under the counter guard.
class TVisNachBarSchule_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchule(o, posDelete); }
    QString SQL() const override
    {
        return QStringLiteral("Delete from nachbarschulen WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    // BindGuard also passes NewUpdateCount, for which this statement has no placeholder, so the
    // query class has to put up with names the text does not contain.
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

// Tests the direct owner only, by class name, so classes derived from TLehrer count too. An object
// without an owner gives false, which lets SetupParams below use the owner without a null test.
bool unterLehrer(const TtiObject& o)
{
    const TtiObject* parent = o.Owner();
    return parent && parent->ClassInfo().InheritsFrom(QStringLiteral("TLehrer"));
}

// Reads the first deployment list of the walk below a teacher.
class TVisEinsatzInListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        return !m_gelesen && dynamic_cast<TEinsatzInListe*>(&o) && o.ObjectState() == posEmpty && unterLehrer(o);
    }
    void Execute(TtiObject& o) override
    {
        // Set before the statement runs, so further lists met by this visitor instance are refused
        // from here on, even if this read fails.
        m_gelesen = true;
        TVisOwnedQrySelect::Execute(o);
    }
    QString SQL() const override { return QStringLiteral("Select ID, SchulformID from einsatzin where ID = :ID"); }

protected:
    // The ID column of einsatzin holds the teacher's identifier, so the key comes from the list's
    // owner and not from the list.
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("ID"), Visited->Owner()->OID().AsVariant()); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* e = new TEinsatzIn;
        BeginItem(*e);
        // Each item takes the teacher's identifier as its own. A teacher 7 with the SchulformID
        // values 2 and 3 gives two items that both have OID 7, so only SchulformID tells them
        // apart.
        e->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("ID")));
        e->SetSchulformID(TtiOID::FromVariant(q.FieldValue(QStringLiteral("SchulformID"))));
        AddItem(static_cast<TEinsatzInListe&>(*Visited), e);
    }

private:
    bool m_gelesen = false;
};

class TVisEinsatzIn_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TEinsatzIn*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override { return QStringLiteral("INSERT INTO einsatzin (   Id, SchulformID ) VALUES (   :Id, :SchulformID )"); }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& e = static_cast<const TEinsatzIn&>(*Visited);
        const TtiObject* lehrer = e.Lehrer();
        // The teacher above the deployment supplies the key. Only a deployment without a teacher
        // falls back on its own identifier, which for items from the reader is the same number.
        q.SetParam(QStringLiteral("Id"), lehrer ? lehrer->OID().AsVariant() : e.OID().AsVariant());
        q.SetParam(QStringLiteral("SchulformID"), e.SchulformID().AsVariant());
    }
};

// Reuses the insert's SetupParams, since both statements take the same two values. SchulformID has
// to be in the WHERE clause: with ID alone, removing one deployment would remove all those of the
// teacher.
class TVisEinsatzIn_Delete : public TVisEinsatzIn_Create {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TEinsatzIn*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override { return QStringLiteral("Delete from einsatzin where ID = :ID and SchulformID = :SchulformID"); }
};

} // namespace

void RegisterVisNachbarschuleRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisNachBarSchule_Read>(m, "StandardTask_Read", "TVisNachBarSchule_Read");
    RegisterVisitorClass<TVisNachBarSchuleListe_Read>(m, "StandardTask_Read", "TVisNachBarSchuleListe_Read");
}

// The three writers accept different states, so they can share one task: each school is picked up
// by the writer that fits its state.
void RegisterVisNachbarschuleWrite(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisNachBarSchule_Delete>(m, "StandardTask_Save", "TVisNachBarSchule_Delete");
    RegisterVisitorClass<TVisNachBarSchule_Update>(m, "StandardTask_Save", "TVisNachBarSchule_Update");
    RegisterVisitorClass<TVisNachBarSchule_Create>(m, "StandardTask_Save", "TVisNachBarSchule_Create");
}

void RegisterVisEinsatzInRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisEinsatzInListe_Read>(m, "StandardTask_Read", "TVisEinsatzInListe_Read");
}

void RegisterVisEinsatzInCreate(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisEinsatzIn_Create>(m, "StandardTask_Save", "TVisEinsatzIn_Create");
}

// Kept apart from the registration of the insert, so the caller decides which of the two is
// registered first.
void RegisterVisEinsatzInDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisEinsatzIn_Delete>(m, "StandardTask_Save", "TVisEinsatzIn_Delete");
}

} // namespace orvik
