// Visitors of the addresses (table adresse) and contacts (table kontakt)
// of a person.
#include "datamodel/applicationdata.h"
#include "datamodel/lehrer.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// The id of the person owning the visited item's list (or the list).
QVariant ownerPersonId(const TtiObject& o)
{
    // A list is owned by the person directly, an item by its list, so an item has to go up two
    // steps. Without an owner the result is the variant of a default id.
    const TtiObject* p = o.IsList() ? o.Owner() : (o.Owner() ? o.Owner()->Owner() : nullptr);
    return p ? p->OID().AsVariant() : TtiOID().AsVariant();
}

// Columns are found by name, so each SELECT that ends up here must name all five. The id is not
// among them: the single read knows it already and the list read sets it itself.
void mapAdresse(TVisQuery& q, TAdresse& a)
{
    a.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    a.SetStrasse(q.FieldAsString(QStringLiteral("Strasse")));
    // The column Hauptwohnsitz holds the number of the residence, not a yes or no.
    a.SetWohnsitzNr(int(q.FieldAsInteger(QStringLiteral("Hauptwohnsitz"))));
    a.SetOPNV(q.FieldAsString(QStringLiteral("OPNV")));
    a.SetOrtId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("OrtId"))));
}

// Binds just the columns that insert and update share. UpdateCount is left to the callers, since
// an insert stores it while an update also compares it.
void bindAdresse(TVisQuery& q, const TAdresse& a)
{
    q.SetParamString(QStringLiteral("Strasse"), a.Strasse());
    q.SetParamInteger(QStringLiteral("Hauptwohnsitz"), a.WohnsitzNr());
    q.SetParamString(QStringLiteral("OPNV"), a.OPNV());
    q.SetParam(QStringLiteral("OrtId"), a.OrtId().AsVariant());
}

// Fills an address that is known by its id only; the object must exist and be unread.
class TVisAdresse_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TAdresse>(o, posEmpty); }
    QString SQL() const override { return QStringLiteral("SELECT   UpdateCount, Strasse, Hauptwohnsitz, OPNV, OrtId FROM   adresse WHERE  Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapAdresse(q, static_cast<TAdresse&>(*Visited)); }
};

// The person's id as a number, the form in which prefetched rows are matched to their list.
qint64 ownerKey(const TtiObject& o) { return ownerPersonId(o).toLongLong(); }

// Reads the addresses of one person with SQL, or of several persons in one query with PrefetchSQL.
// Both end in MapRowToObject, so their columns must stay alike apart from _Key.
class TVisAdressenListe_Read : public TVisPrefetchSelect {
public:
    // A teacher's addresses only when the list itself is read.
    bool AcceptVisitor(TtiObject& o) override
    {
        // A walk that starts at a teacher passes the list by and leaves it unread; a walk that
        // starts at the list itself reads it. With AdressenKontakte off, no address list is read
        // at all.
        return isIn<TAdressenListe>(o, posEmpty) && ApplicationData().AdressenKontakte &&
               !(dynamic_cast<const TLehrer*>(o.Owner()) && WalkRoot() != &o);
    }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Strasse, Hauptwohnsitz, OPNV, OrtId FROM adresse WHERE   PersonId = :PersonId ");
    }
    QString PrefetchSQL(int keys) const override
    {
        // _Key tells which person a row belongs to, and the order by PersonId keeps the rows of
        // one person together. InList follows directly on the column name.
        return QStringLiteral("SELECT   PersonId AS _Key, Id, UpdateCount, Strasse, Hauptwohnsitz, OPNV, OrtId FROM adresse WHERE   PersonId") +
               InList(keys) + QStringLiteral(" ORDER BY   PersonId, Id");
    }

protected:
    // Must give the same value as _Key in PrefetchSQL, or rows would not find their list.
    qint64 PrefetchKey(const TtiObject& o) const override { return ownerKey(o); }
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("PersonId"), ownerPersonId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* a = new TAdresse;
        // BeginItem comes before the fields are set, and AddItem hands the item to the list only
        // when it is complete.
        BeginItem(*a);
        a->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapAdresse(q, *a);
        AddItem(static_cast<TAdressenListe&>(*Visited), a);
    }
};

// Inserts an address marked as new. The id is bound and not made by the database, so the object
// needs one before saving.
class TVisAdresse_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TAdresse>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO adresse (  Id, UpdateCount, Strasse, Hauptwohnsitz, OPNV, OrtId, PersonId ) VALUES (  :Id, "
                              ":UpdateCount, :Strasse, :Hauptwohnsitz, :OPNV, :OrtId, :PersonId )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& a = static_cast<const TAdresse&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), a.UpdateCount());
        bindAdresse(q, a);
        // The person's id is taken from the owners, so the address must still be in the person's
        // list when it is saved.
        q.SetParam(QStringLiteral("PersonId"), ownerPersonId(a));
    }
};

// The WHERE clause compares UpdateCount with the value that was read. If an address was read with
// 3 and someone else's save has since raised it, no row matches and the other change is not
// overwritten. PersonId is not written, so an address cannot change its person this way.
class TVisAdresse_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TAdresse>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE adresse SET   UpdateCount = :NewUpdateCount,   Strasse = :Strasse,   Hauptwohnsitz = :Hauptwohnsitz, "
                              "  OPNV = :OPNV,   OrtId = :OrtId WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // Supplies the parameters that bindAdresse leaves out: the id and the old and new
        // UpdateCount.
        BindGuard(q);
        bindAdresse(q, static_cast<const TAdresse&>(*Visited));
    }
};

// Deletes by id alone, without comparing UpdateCount, so a row changed by someone else in the
// meantime is removed as well.
class TVisAdresse_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TAdresse>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM adresse WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Art is not set here, because the kind of a contact is fixed when its object is made.
void mapKontakt(TVisQuery& q, TKontakt& k)
{
    k.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    k.SetAdresse(q.FieldAsString(QStringLiteral("Adresse")));
    k.SetBerichtsstufe(int(q.FieldAsInteger(QStringLiteral("Berichtsstufe"))));
    k.SetNurIntern(q.FieldAsBoolean(QStringLiteral("NurIntern")));
    k.SetHauptkontakt(q.FieldAsBoolean(QStringLiteral("Hauptkontakt")));
}

// Art is left out as well: the insert binds it itself, and an update does not change it.
void bindKontakt(TVisQuery& q, const TKontakt& k)
{
    q.SetParamString(QStringLiteral("Adresse"), k.Adresse());
    q.SetParamInteger(QStringLiteral("Berichtsstufe"), k.Berichtsstufe());
    q.SetParamBoolean(QStringLiteral("NurIntern"), k.NurIntern());
    q.SetParamBoolean(QStringLiteral("Hauptkontakt"), k.Hauptkontakt());
}

// Needs no Art column, as the contact object already exists with its kind.
class TVisKontakt_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKontakt>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT  UpdateCount, Adresse, Berichtsstufe, NurIntern, Hauptkontakt FROM  kontakt WHERE  Id = :Id");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapKontakt(q, static_cast<TKontakt&>(*Visited)); }
};

// Reads the contacts of one or several persons, in the same two ways as the address list.
class TVisKontakte_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // Both switches must be on; otherwise the list stays unread, which is not the same as a
        // person without contacts.
        return isIn<TKontakteListe>(o, posEmpty) && ApplicationData().PersonEditable && ApplicationData().AdressenKontakte;
    }
    QString SQL() const override
    {
        // The rows are added in the order they arrive, so this sorting gives the order of the
        // list.
        return QStringLiteral("SELECT  Id, UpdateCount, Art, Adresse, Berichtsstufe, NurIntern, Hauptkontakt FROM kontakt WHERE  "
                              "PersonId = :PersonId ORDER BY   Berichtsstufe ");
    }
    QString PrefetchSQL(int keys) const override
    {
        // Sorts by person first to keep each list's rows together, then by Berichtsstufe as in the
        // single read. Id settles the order of equal values.
        return QStringLiteral("SELECT  PersonId AS _Key, Id, UpdateCount, Art, Adresse, Berichtsstufe, NurIntern, Hauptkontakt FROM kontakt WHERE  "
                              "PersonId") +
               InList(keys) + QStringLiteral(" ORDER BY   PersonId, Berichtsstufe, Id");
    }

protected:
    qint64 PrefetchKey(const TtiObject& o) const override { return ownerKey(o); }
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("PersonId"), ownerPersonId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        // Art and address have to be read before the object exists, as they decide what
        // CreateForArt makes. mapKontakt sets the address again with the other fields.
        TKontakt* k = TKontakt::CreateForArt(int(q.FieldAsInteger(QStringLiteral("Art"))), q.FieldAsString(QStringLiteral("Adresse")));
        BeginItem(*k);
        k->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        // Until AddItem the contact belongs to no list, so it is freed here when a column cannot
        // be read, and the error goes on to the caller.
        try {
            mapKontakt(q, *k);
        } catch (...) {
            delete k;
            throw;
        }
        AddItem(static_cast<TKontakteListe&>(*Visited), k);
    }
};

// The only statement that writes Art, so the kind stored here stays for the life of the row.
class TVisKontakt_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKontakt>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO kontakt (  Id, UpdateCount, Art, Adresse, PersonId, Berichtsstufe, NurIntern, Hauptkontakt ) "
                              "VALUES (  :Id, :UpdateCount, :Art, :Adresse, :PersonId, :Berichtsstufe, :NurIntern, :Hauptkontakt )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& k = static_cast<const TKontakt&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), k.UpdateCount());
        q.SetParamInteger(QStringLiteral("Art"), k.Art());
        // Comes from the owners, as for addresses: the contact must be in the person's list when
        // saved.
        q.SetParam(QStringLiteral("PersonId"), ownerPersonId(k));
        bindKontakt(q, k);
    }
};

// Guarded by UpdateCount in the same way as the address update. Neither Art nor PersonId is
// written.
class TVisKontakt_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKontakt>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE kontakt SET   UpdateCount = :NewUpdateCount,   Adresse = :Adresse,   Berichtsstufe = :Berichtsstufe, "
                              "  NurIntern = :NurIntern,   Hauptkontakt = :Hauptkontakt WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindKontakt(q, static_cast<const TKontakt&>(*Visited));
    }
};

// No check of UpdateCount here either; the id alone decides.
class TVisKontakt_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TKontakt>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM kontakt WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

// One read task serves single objects and lists alike; each visitor picks its own by type and by
// the unread state.
void RegisterVisAdresseRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAdresse_Read>(m, "StandardTask_Read", "TVisAdresse_Read");
    RegisterVisitorClass<TVisAdressenListe_Read>(m, "StandardTask_Read", "TVisAdressenListe_Read");
    RegisterVisitorClass<TVisKontakt_Read>(m, "StandardTask_Read", "TVisKontakt_Read");
    RegisterVisitorClass<TVisKontakte_Read>(m, "StandardTask_Read", "TVisKontakte_Read");
}

// An object has one state at a time, so a save walk either inserts or updates it, and unchanged
// objects are passed by.
void RegisterVisAdresseSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAdresse_Create>(m, "StandardTask_Save", "TVisAdresse_Create");
    RegisterVisitorClass<TVisAdresse_Update>(m, "StandardTask_Save", "TVisAdresse_Update");
    RegisterVisitorClass<TVisKontakt_Create>(m, "StandardTask_Save", "TVisKontakt_Create");
    RegisterVisitorClass<TVisKontakt_Update>(m, "StandardTask_Save", "TVisKontakt_Update");
}

// The deletes run under the save task too, so saving a person's list also removes the items marked
// as deleted. As this is a function of its own, the deletes can be registered at another point
// than the inserts and updates.
void RegisterVisAdresseDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAdresse_Delete>(m, "StandardTask_Save", "TVisAdresse_Delete");
    RegisterVisitorClass<TVisKontakt_Delete>(m, "StandardTask_Save", "TVisKontakt_Delete");
}

} // namespace orvik
