// Visitors of the ISO countries (table landiso). Update and soft delete
// are guarded by the change counter like every other table.
#include "datamodel/applicationdata.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/laenderliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Each visitor passes its own states, and these do not overlap between read, create, update and
// delete, so a country in a given state is taken by at most one of them.
bool isLandIso(const TtiObject& o, std::initializer_list<TPerObjectState> s)
{
    return dynamic_cast<const TLandIso*>(&o) && InState(o, s);
}

// Copies just the columns that both readers treat alike. Id, LandId and Deleted are not touched
// here.
void mapLandIso(TVisQuery& q, TLandIso& l)
{
    l.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    l.SetCode(q.FieldAsString(QStringLiteral("Code")));
    l.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    l.SetBezeichnung2(q.FieldAsString(QStringLiteral("Bezeichnung2")));
}

void bindLandIso(TVisQuery& q, const TLandIso& l)
{
    // Resolved in the country list when it is read (no read inside a task).
    const TLaenderListe* laender = ApplicationData().LaenderGelesen();
    const TLand* land = laender ? laender->Find(l.LandID()) : nullptr;
    // The empty OID is written only if the list has been read and does not contain the country.
    // With LandID 12, a list without 12 leads to the empty OID, while an unread list leaves 12 as
    // it is, because nothing can be said about it yet.
    q.SetParam(QStringLiteral("LandId"), laender && !land ? TtiOID().AsVariant() : l.LandID().AsVariant());
    q.SetParamString(QStringLiteral("Code"), l.Code());
    q.SetParamString(QStringLiteral("Bezeichnung"), l.Bezeichnung());
    q.SetParamString(QStringLiteral("Bezeichnung2"), l.Bezeichnung2());
}

// Accepts posPK as well as posEmpty, so a country of which no more than the key is loaded can be
// completed here.
class TVisLandIso_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isLandIso(o, {posEmpty, posPK}); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT  LandId, UpdateCount, Deleted, Code, Bezeichnung, Bezeichnung2\nFROM  landiso WHERE  Id = :Id");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        mapLandIso(q, static_cast<TLandIso&>(*Visited));
        // The Deleted column is turned into the object's state: a soft-deleted row ends as
        // posDeleted, any other as posClean.
        SetFinalState(*Visited, q.FieldAsBoolean(QStringLiteral("Deleted")) ? posDeleted : posClean);
    }
};

// Reads the whole table without a condition, so soft-deleted countries come into the list too and
// are told apart by their state. There are no placeholders, hence no SetupParams.
class TVisLaenderIsoListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TLaenderIsoListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT  Id, LandId, UpdateCount, Deleted, Code, Bezeichnung, Bezeichnung2\nFROM  landiso; ");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* l = new TLandIso;
        BeginItem(*l);
        l->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapLandIso(q, *l);
        // The context reads the countries before this list.
        const TLaenderListe* laender = ApplicationData().LaenderGelesen();
        // A NULL LandId leads to the entry from GetUngeklaert(), and any other value is looked up
        // by id. If the country list is unread or the lookup finds nothing, land is null and the
        // next step sets the empty OID.
        const TLand* land = !laender ? nullptr
                          : q.FieldIsNull(QStringLiteral("LandId"))
                              ? laender->GetUngeklaert()
                              : laender->Find(TtiOID(q.FieldAsInteger(QStringLiteral("LandId"))));
        l->SetLandID(land ? land->OID() : TtiOID());
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            SetFinalState(*l, posDeleted);
        AddItem(static_cast<TLaenderIsoListe&>(*Visited), l);
    }
};

// The insert writes no change counter (the column keeps its default).
class TVisLandIso_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isLandIso(o, {posCreate}); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO landiso (   Id, LandId, Code, Bezeichnung, Bezeichnung2) "
                              "VALUES (   :Id, :LandId, :Code, :Bezeichnung, :Bezeichnung2 )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // Binds the Id, and bindLandIso covers the remaining four placeholders; a counter
        // parameter would have no place in this INSERT.
        BindId(q);
        bindLandIso(q, static_cast<const TLandIso&>(*Visited));
    }
};

// The SET list leaves out Deleted, so an update neither deletes a country nor brings it back.
class TVisLandIso_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isLandIso(o, {posUpdate}); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE landiso SET   UpdateCount = :NewUpdateCount,   LandId = :LandId,   Code = :Code, "
                              "  Bezeichnung = :Bezeichnung,   Bezeichnung2 = :Bezeichnung2 "
                              "WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindLandIso(q, static_cast<const TLandIso&>(*Visited));
    }
};

// Keeps the row and sets its Deleted flag, so both readers still return it, as posDeleted. Writing
// the new counter along with it makes a later save from an older copy miss the row: after a delete
// that moves 3 to 4, an update still holding 3 matches nothing.
class TVisLandIso_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isLandIso(o, {posDelete}); }
    QString SQL() const override
    {
        return QStringLiteral("Update landiso SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    // No field values are written, so the guard alone has to fill all three placeholders.
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

} // namespace

void RegisterVisLandIsoRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLandIso_Read>(m, "StandardTask_Read", "TVisLandIso_Read");
    RegisterVisitorClass<TVisLaenderIsoListe_Read>(m, "StandardTask_Read", "TVisLaenderIsoListe_Read");
}

void RegisterVisLandIsoSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLandIso_Create>(m, "StandardTask_Save", "TVisLandIso_Create");
    RegisterVisitorClass<TVisLandIso_Update>(m, "StandardTask_Save", "TVisLandIso_Update");
}

// The soft delete runs in the save task, next to create and update, and is picked by the state
// posDelete.
void RegisterVisLandIsoDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLandIso_Delete>(m, "StandardTask_Save", "TVisLandIso_Delete");
}

} // namespace orvik
