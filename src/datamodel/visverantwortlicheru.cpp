// Visitors of guardians (table verantwortlicher), of the links between
// pupils and guardians (table schuelerverantwortlicher) and of a guardian's
// reference lists.
#include "datamodel/applicationdata.h"
#include "datamodel/schueler.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Yields 0 for an object without an owner, so the list visitors below then bind id 0 instead of
// dereferencing a null owner.
qint64 ownerId(const TtiObject& o) { return o.Owner() ? o.Owner()->OID().AsInteger() : 0; }

// Fills a pupil's still empty link list, one TSchuelerVerantwortlicher per row. Each link gets a
// guardian object of its own that carries nothing but its id; the guardian's attributes come from
// TVisVerantwortlicher_Read, which is a separate visitor with its own conditions.
class TVisSchuelerVerantwortlicherListe_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TSchuelerVerantwortlicherListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        // The join to verantwortlicher serves the sorting by Art alone, and as a LEFT JOIN it
        // keeps links whose guardian row is missing. sv.Id settles ties, so guardians of equal Art
        // keep a stable order.
        return QStringLiteral("SELECT   sv.Id, sv.VerantwortlicherId FROM   schuelerverantwortlicher sv LEFT JOIN verantwortlicher v ON "
                              "(sv.VerantwortlicherID = v.ID) WHERE   sv.SchuelerId = :SchuelerId ORDER BY   v.Art, sv.Id");
    }
    QString PrefetchSQL(int keys) const override
    {
        // Has to deliver the same fields as SQL(), since MapRowToObject reads them by name, plus
        // the pupil's id as _Key. The WHERE stops at the bare column because InList(keys)
        // completes the condition. SchuelerId leads the sort, which keeps the rows of one pupil
        // together.
        return QStringLiteral("SELECT   sv.SchuelerId AS _Key, sv.Id, sv.VerantwortlicherId FROM   schuelerverantwortlicher sv LEFT JOIN "
                              "verantwortlicher v ON (sv.VerantwortlicherID = v.ID) WHERE   sv.SchuelerId") +
               InList(keys) + QStringLiteral(" ORDER BY   sv.SchuelerId, v.Art, sv.Id");
    }

protected:
    // Must be the value that PrefetchSQL returns as _Key: the list has no row of its own, so it is
    // identified by the pupil who owns it.
    qint64 PrefetchKey(const TtiObject& o) const override { return ownerId(o); }
    void SetupParams(TVisQuery& q) override { q.SetParamInteger(QStringLiteral("SchuelerId"), ownerId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* link = new TSchuelerVerantwortlicher;
        BeginItem(*link);
        link->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        auto* v = new TVerantwortlicher;
        // The id is taken from the link row and not from the joined table, so it is filled even
        // where the join found no guardian.
        v->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("VerantwortlicherId")));
        link->SetVerantwortlicher(v);
        AddItem(static_cast<TSchuelerVerantwortlicherListe&>(*Visited), link);
    }
};

// Loads the attributes of a guardian into the visited object itself, so unlike the list visitors
// it creates no items.
class TVisVerantwortlicher_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // posPK is accepted besides posEmpty, so a guardian of which only the key is known can
        // still be completed. While PersonEditable is off, nothing is read and the guardian's
        // attributes stay as they were.
        return dynamic_cast<TVerantwortlicher*>(&o) && InState(o, {posEmpty, posPK}) && ApplicationData().PersonEditable;
    }
    QString SQL() const override
    {
        return QStringLiteral("SELECT  Erziehungsberechtigt, Umgangsberechtigt, Art FROM  verantwortlicher WHERE  Id = :Id");
    }
    QString PrefetchSQL(int keys) const override
    {
        // Here _Key is the guardian's own id and not an owner's, which is why PrefetchKey below
        // returns the OID of the object.
        return QStringLiteral("SELECT  Id AS _Key, Erziehungsberechtigt, Umgangsberechtigt, Art FROM  verantwortlicher WHERE  Id") + InList(keys);
    }

protected:
    qint64 PrefetchKey(const TtiObject& o) const override { return o.OID().AsInteger(); }
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& v = static_cast<TVerantwortlicher&>(*Visited);
        v.SetErziehungsberechtigt(q.FieldAsBoolean(QStringLiteral("Erziehungsberechtigt")));
        v.SetUmgangsberechtigt(q.FieldAsBoolean(QStringLiteral("Umgangsberechtigt")));
        v.SetArt(int(q.FieldAsInteger(QStringLiteral("Art"))));
    }
};

// Binds the three attributes that the insert and the update have in common. The names must match
// the placeholders in both statements; the id is left to BindId.
void bindVerantwortlicher(TVisQuery& q, const TVerantwortlicher& v)
{
    q.SetParamBoolean(QStringLiteral("Erziehungsberechtigt"), v.Erziehungsberechtigt());
    q.SetParamBoolean(QStringLiteral("Umgangsberechtigt"), v.Umgangsberechtigt());
    q.SetParamInteger(QStringLiteral("Art"), v.Art());
}

// Inserts a guardian in state posCreate. It is also the base of the update visitor, so a change to
// SetupParams affects both statements.
class TVisVerantwortlicher_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TVerantwortlicher>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO verantwortlicher (  Id, Erziehungsberechtigt, Umgangsberechtigt, Art ) VALUES (  :Id, "
                              ":Erziehungsberechtigt, :Umgangsberechtigt, :Art )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindId(q);
        bindVerantwortlicher(q, static_cast<const TVerantwortlicher&>(*Visited));
    }
};

// Inherits SetupParams from the insert because both statements use the same four parameters; :Id
// merely moves from the VALUES list to the WHERE clause. Only the accepted state and the SQL
// differ, and a new column has to be added to both statements and to bindVerantwortlicher.
class TVisVerantwortlicher_Update : public TVisVerantwortlicher_Create {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TVerantwortlicher>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE verantwortlicher SET   Erziehungsberechtigt = :Erziehungsberechtigt,   Umgangsberechtigt = "
                              ":Umgangsberechtigt,   Art = :Art WHERE   Id = :Id");
    }
};

class TVisVerantwortlicher_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TVerantwortlicher>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM verantwortlicher WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Stores the link between a pupil and a guardian as a row with an id of its own. The row holds
// just the two foreign keys, so the attributes of the guardian are saved separately by the
// guardian's visitors.
class TVisSchuelerVerantwortlicher_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TSchuelerVerantwortlicher>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO schuelerverantwortlicher (  Id, SchuelerId, VerantwortlicherId ) VALUES (  :Id, :SchuelerId, "
                              ":VerantwortlicherId )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& l = static_cast<const TSchuelerVerantwortlicher&>(*Visited);
        BindId(q);
        // A link whose pupil or guardian pointer is null binds the variant of a default TtiOID, so
        // the pointer is not dereferenced.
        q.SetParam(QStringLiteral("SchuelerId"), l.Schueler() ? l.Schueler()->OID().AsVariant() : TtiOID().AsVariant());
        q.SetParam(QStringLiteral("VerantwortlicherId"), l.Verantwortlicher() ? l.Verantwortlicher()->OID().AsVariant() : TtiOID().AsVariant());
    }
};

// Deletes the link by its own id. The statement names neither the pupil nor the guardian, so their
// rows are not touched by it.
class TVisSchuelerVerantwortlicher_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TSchuelerVerantwortlicher>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM schuelerverantwortlicher WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// The reference lists are read only by themselves, never with a bigger tree.
template <class L>
bool eigeneListe(const TtiVisitor& v, const TtiObject& o)
{
    // The last condition compares addresses: the list must be the very object the walk started
    // from. A walk that starts at the guardian meets the list with a different root, and the list
    // then stays in posEmpty.
    return dynamic_cast<const L*>(&o) && o.ObjectState() == posEmpty && v.WalkRoot() == &o;
}

// Lists the pupils linked to one guardian as light references with name parts and leaving date,
// without building full pupil objects.
class TVisVerantwortlicherSchuelerRefListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return eigeneListe<TVerantwortlicherSchuelerRefListe>(*this, o); }
    QString SQL() const override
    {
        // A pupil shares the id with its person row, so p.Id, s.ID and sv.SchuelerId are all the
        // same number. The inner joins drop a link that lacks either row. Without an ORDER BY the
        // sequence is up to the database, and a pupil linked twice to the guardian appears twice.
        return QStringLiteral("SELECT   p.Id, p.Nachname, p.Rufname, p.Namenszusatz, s.Abgangsdatum FROM   person p INNER JOIN "
                              "schuelerverantwortlicher sv ON (p.Id=sv.SchuelerId) INNER JOIN schueler s ON (s.ID = p.ID) WHERE   "
                              "sv.VerantwortlicherId = :VerantwortlicherId");
    }

protected:
    void SetupParams(TVisQuery& q) override { q.SetParamInteger(QStringLiteral("VerantwortlicherId"), ownerId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* r = new TVerantwortlicherSchuelerRef;
        BeginItem(*r);
        r->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        r->Nachname = q.FieldAsString(QStringLiteral("Nachname"));
        r->Rufname = q.FieldAsString(QStringLiteral("Rufname"));
        r->Namenszusatz = q.FieldAsString(QStringLiteral("Namenszusatz"));
        r->Abgangsdatum = q.FieldAsDateTime(QStringLiteral("Abgangsdatum"));
        AddItem(static_cast<TVerantwortlicherSchuelerRefListe&>(*Visited), r);
    }
};

// Lists the elternschaft rows of one guardian, with the names of school branch and group already
// resolved for display.
class TVisVerantwortlicherElternschaftRefs_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return eigeneListe<TVerantwortlicherElternschaftRefListe>(*this, o); }
    QString SQL() const override
    {
        // The LEFT JOINs keep rows that have no branch or no group; the label concerned is then
        // NULL. Both labels come from a column called Bezeichnung, so the aliases are needed for
        // MapRowToObject to tell them apart.
        return QStringLiteral("SELECT   e.Id, e.UpdateCount, sf.Bezeichnung SchulgliederungBezeichnung, g.Bezeichnung GruppenBezeichnung "
                              "FROM   elternschaft e LEFT JOIN schulgliederung sgl ON (e.SchulgliederungId=sgl.Id) LEFT JOIN schulform sf ON "
                              "(sgl.SchulformId=sf.Id) LEFT JOIN gruppe g ON (e.GruppeId=g.Id) WHERE   e.VerantwortlicherId = :VerantwortlicherId");
    }

protected:
    void SetupParams(TVisQuery& q) override { q.SetParamInteger(QStringLiteral("VerantwortlicherId"), ownerId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* r = new TVerantwortlicherElternschaftRef;
        BeginItem(*r);
        r->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        // The pupil references above carry no update count; here it is taken over from the row
        // together with the id.
        r->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        r->SchulgliederungBezeichnung = q.FieldAsString(QStringLiteral("SchulgliederungBezeichnung"));
        r->GruppenBezeichnung = q.FieldAsString(QStringLiteral("GruppenBezeichnung"));
        AddItem(static_cast<TVerantwortlicherElternschaftRefListe&>(*Visited), r);
    }
};

} // namespace

// The visitor classes sit in an unnamed namespace, so other source files can reach them only
// through these functions. The reading visitors go under StandardTask_Read, the writing ones under
// StandardTask_Save.
void RegisterVisSchuelerVerantwortlicherRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchuelerVerantwortlicherListe_Read>(m, "StandardTask_Read", "TVisSchuelerVerantwortlicherListe_Read");
}

void RegisterVisVerantwortlicherRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisVerantwortlicher_Read>(m, "StandardTask_Read", "TVisVerantwortlicher_Read");
}

void RegisterVisVerantwortlicherRefsRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisVerantwortlicherElternschaftRefs_Read>(m, "StandardTask_Read", "TVisVerantwortlicherElternschaftRefs_Read");
}

void RegisterVisVerantwortlicherSchuelerRefsRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisVerantwortlicherSchuelerRefListe_Read>(m, "StandardTask_Read", "TVisVerantwortlicherSchuelerRefListe_Read");
}

// The guardian's insert is registered ahead of the link's, because the link row refers to the
// guardian's id.
void RegisterVisVerantwortlicherCreate(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisVerantwortlicher_Create>(m, "StandardTask_Save", "TVisVerantwortlicher_Create");
    RegisterVisitorClass<TVisSchuelerVerantwortlicher_Create>(m, "StandardTask_Save", "TVisSchuelerVerantwortlicher_Create");
}

void RegisterVisVerantwortlicherUpdate(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisVerantwortlicher_Update>(m, "StandardTask_Save", "TVisVerantwortlicher_Update");
}

// The reverse order of the inserts: the link goes first, so that no link row refers to a guardian
// already deleted.
void RegisterVisVerantwortlicherDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchuelerVerantwortlicher_Delete>(m, "StandardTask_Save", "TVisSchuelerVerantwortlicher_Delete");
    RegisterVisitorClass<TVisVerantwortlicher_Delete>(m, "StandardTask_Save", "TVisVerantwortlicher_Delete");
}

} // namespace orvik
