// Visitors of the rights table and of a user's rights.
#include "datamodel/benutzer.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Shared by both read visitors, so each SELECT must deliver these three columns under these names;
// FieldValue throws on a name it cannot find.
void mapRecht(TVisQuery& q, tRecht& r)
{
    r.OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
    r.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    r.SetBeschreibung(q.FieldAsString(QStringLiteral("Beschreibung")));
}

class TVisRecht_Read : public TVisOwnedQrySelect {
public:
    // A right is read when it is still empty or when it is in state posPK, and in both cases the
    // row is found by its Id.
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRecht*>(&o) && InState(o, {posEmpty, posPK}); }
    QString SQL() const override { return QStringLiteral("SELECT Id, Bezeichnung, Beschreibung FROM recht WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapRecht(q, static_cast<tRecht&>(*Visited)); }
};

// Collects the rights a user holds through the role: the joins go from benutzer by RolleID to
// rollerecht and on to recht. A user with RolleID 3 gets the rights whose rollerecht rows have
// IdRolle 3, and no rows come back when there are none.
class TVisRechteListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRechteListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT r.Id, r.Bezeichnung, r.Beschreibung FROM recht r "
                              "INNER JOIN rollerecht rr ON (rr.IdRecht = r.Id) "
                              "INNER JOIN benutzer b ON (b.RolleID = rr.IdRolle) "
                              "WHERE b.Id = :BenutzerID");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const TtiObject* owner = Visited->Owner();
        // The user is not taken from the list but from its owner, whose OID selects the row.
        // Without an owner a default TtiOID is bound, so the parameter is still set.
        q.SetParam(QStringLiteral("BenutzerID"), owner ? owner->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        // A new object per row, filled before AddItem passes it to the list.
        auto* r = new tRecht;
        BeginItem(*r);
        mapRecht(q, *r);
        AddItem(static_cast<tRechteListe&>(*Visited), r);
    }
};

class TVisRecht_Update : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRecht*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE recht SET Bezeichnung = :Bezeichnung, Beschreibung = :Beschreibung WHERE Id = :Id");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& r = static_cast<const tRecht&>(*Visited);
        q.SetParam(QStringLiteral("Id"), r.OID().AsVariant());
        q.SetParamString(QStringLiteral("Bezeichnung"), r.Bezeichnung());
        q.SetParamString(QStringLiteral("Beschreibung"), r.Beschreibung());
    }
};

// Inherits SetupParams from the update, which works because both statements use the same three
// parameters. A new column has to go into both SQL texts and into that binding.
class TVisRecht_Create : public TVisRecht_Update {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRecht*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO recht (Id, Bezeichnung, Beschreibung) VALUES (:Id, :Bezeichnung, :Beschreibung)");
    }
};

class TVisRecht_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRecht*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override { return QStringLiteral("DELETE FROM recht WHERE (Id = :Id)"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterVisRechtRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisRecht_Read>(m, "BenutzerTask_Read", "TVisRecht_Read");
    RegisterVisitorClass<TVisRechteListe_Read>(m, "BenutzerTask_Read", "TVisRechteListe_Read");
}

void RegisterVisRechtWrite(TPersistenceManager& m)
{
    // Delete, update and create accept different states, so an object in one state is taken by one
    // of them at most.
    RegisterVisitorClass<TVisRecht_Delete>(m, "BenutzerTask_Write", "TVisRecht_Delete");
    RegisterVisitorClass<TVisRecht_Update>(m, "BenutzerTask_Write", "TVisRecht_Update");
    RegisterVisitorClass<TVisRecht_Create>(m, "BenutzerTask_Write", "TVisRecht_Create");
}

} // namespace orvik
