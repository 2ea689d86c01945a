// Visitors of the roles table.
#include "datamodel/rechteliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Both reads of roles pass through here, so their SELECTs must keep delivering Id and Bezeichnung.
void mapRolle(TVisQuery& q, tRolle& r)
{
    r.OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
    r.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
}

class TVisRolle_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRolle*>(&o) && InState(o, {posEmpty, posPK}); }
    QString SQL() const override { return QStringLiteral("SELECT Id, Bezeichnung FROM rolle WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapRolle(q, static_cast<tRolle&>(*Visited)); }
};

// Loads all roles without a condition, so there are no parameters to bind. The statement has no
// ORDER BY, and the roles are added in whatever order the database returns them.
class TVisRollenListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRollenListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override { return QStringLiteral("SELECT Id, Bezeichnung FROM rolle"); }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* r = new tRolle;
        // BeginItem comes before the mapping and AddItem after it, so the list gets a role that is
        // already filled.
        BeginItem(*r);
        mapRolle(q, *r);
        AddItem(static_cast<tRollenListe&>(*Visited), r);
    }
};

class TVisRolle_Update : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRolle*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override { return QStringLiteral("UPDATE rolle SET Bezeichnung = :Bezeichnung WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // Id serves as the condition in the UPDATE and as the stored value in the INSERT of the
        // derived class.
        BindId(q);
        q.SetParamString(QStringLiteral("Bezeichnung"), static_cast<const tRolle&>(*Visited).Bezeichnung());
    }
};

// Changes the accepted state and the SQL; the two parameters bound by the update fit the INSERT as
// well.
class TVisRolle_Create : public TVisRolle_Update {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRolle*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override { return QStringLiteral("INSERT INTO rolle (Id, Bezeichnung) VALUES (:Id, :Bezeichnung)"); }
};

// A deleted role goes with its grants of rights; users keep the identifier
// and then have no role.
class TVisRolle_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<tRolle*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override { return QStringLiteral("DELETE FROM rolle WHERE (Id = :Id)"); }
    void Execute(TtiObject& object) override
    {
        // The grants go first, so an exception here means that the delete of the role itself is
        // not reached. The parameter :Id holds the role's identifier, compared with IdRolle. A
        // role without grants deletes zero rows, which is not an error, and the count is ignored.
        TVisQuery grants(Database(), QStringLiteral("DELETE FROM rollerecht WHERE (IdRolle = :Id)"));
        grants.SetParam(QStringLiteral("Id"), object.OID().AsVariant());
        grants.ExecSQL();
        TVisOwnedQry::Execute(object);
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterVisRolleRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisRolle_Read>(m, "BenutzerTask_Read", "TVisRolle_Read");
    RegisterVisitorClass<TVisRollenListe_Read>(m, "BenutzerTask_Read", "TVisRollenListe_Read");
}

void RegisterVisRolleWrite(TPersistenceManager& m)
{
    // An object in state posDelete is for the first, posUpdate for the second and posCreate for
    // the third.
    RegisterVisitorClass<TVisRolle_Delete>(m, "BenutzerTask_Write", "TVisRolle_Delete");
    RegisterVisitorClass<TVisRolle_Update>(m, "BenutzerTask_Write", "TVisRolle_Update");
    RegisterVisitorClass<TVisRolle_Create>(m, "BenutzerTask_Write", "TVisRolle_Create");
}

} // namespace orvik
