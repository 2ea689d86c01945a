// Visitors of the subjects (table fach, deleted softly), the subject
// presets of groups (fachvorgabe) and the teachers' hours (fachstunden).
#include "datamodel/applicationdata.h"
#include "datamodel/faecherliste.h"
#include "datamodel/fachstundenliste.h"
#include "datamodel/fachvorgabenliste.h"
#include "datamodel/lehrer.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schule.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Fills the eight columns that both subject reads select, looked up by name, so a column added
// here has to go into both SELECT lists. Id and Deleted are handled by the list read, which alone
// selects them.
void mapFach(TVisQuery& q, TFach& f)
{
    f.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    f.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    f.SetKennzahl(q.FieldAsString(QStringLiteral("Kennzahl")));
    f.SetKategorie(int(q.FieldAsInteger(QStringLiteral("Kategorie"))));
    f.SetAusgewaehlt(q.FieldAsBoolean(QStringLiteral("Ausgewaehlt")));
    f.SetStatRel(q.FieldAsBoolean(QStringLiteral("StatRel")));
    f.SetFachfolge(int(q.FieldAsInteger(QStringLiteral("Fachfolge"))));
    f.SetFachkonferenz(q.FieldAsBoolean(QStringLiteral("Fachkonferenz")));
}

// Binds the seven columns that insert and update share. Id, the counters and Deleted differ
// between the two statements, so the callers see to those themselves.
void bindFach(TVisQuery& q, const TFach& f)
{
    q.SetParamString(QStringLiteral("Bezeichnung"), f.Bezeichnung());
    q.SetParamString(QStringLiteral("Kennzahl"), f.Kennzahl());
    q.SetParamInteger(QStringLiteral("Kategorie"), int(f.Kategorie()));
    q.SetParamBoolean(QStringLiteral("Ausgewaehlt"), f.Ausgewaehlt());
    q.SetParamBoolean(QStringLiteral("StatRel"), f.StatRel());
    q.SetParamInteger(QStringLiteral("Fachfolge"), f.Fachfolge());
    q.SetParamBoolean(QStringLiteral("Fachkonferenz"), f.Fachkonferenz());
}

// Fills a subject that already stands in the tree: the row goes straight into Visited, with no new
// item and no AddItem. The static_cast rests on the type test in AcceptVisitor.
class TVisFach_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFach>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Bezeichnung, Kennzahl, Kategorie, Ausgewaehlt, StatRel, Fachfolge, Fachkonferenz "
                              "FROM   fach WHERE   Id = :Id ORDER BY   Bezeichnung");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapFach(q, static_cast<TFach&>(*Visited)); }
};

// Loads the whole subject table, soft-deleted rows included: the statement has no WHERE and so no
// parameters to set up. Nothing sorts the rows here, so their order is up to the database.
class TVisFachListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFaecherListe>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Bezeichnung, Kennzahl, Kategorie, Ausgewaehlt, StatRel, Fachfolge, "
                              "Fachkonferenz FROM   fach ");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        // One new item per row. AddItem comes last, so the list receives an item whose key,
        // columns and state are already set; after that nothing here deletes the pointer.
        auto* f = new TFach;
        BeginItem(*f);
        f->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapFach(q, *f);
        // A soft-deleted subject stays in the list in the state posDeleted. The save visitors
        // below ask for posCreate, posUpdate or posDelete, so they leave it alone.
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            SetFinalState(*f, posDeleted);
        AddItem(static_cast<TFaecherListe&>(*Visited), f);
    }
};

// Inserts the subject under the key and counter the object already carries; nothing is read back.
// Deleted is not in the column list, so a new row gets the table's default for it.
class TVisFach_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFach>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO fach (   Id, UpdateCount, Bezeichnung, Kennzahl, Kategorie, Ausgewaehlt, StatRel, Fachfolge, "
                              "Fachkonferenz ) VALUES (   :Id, :UpdateCount, :Bezeichnung, :Kennzahl, :Kategorie, :Ausgewaehlt, "
                              ":StatRel, :Fachfolge, :Fachkonferenz )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& f = static_cast<const TFach&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), f.UpdateCount());
        bindFach(q, f);
    }
};

// Writes only while the stored UpdateCount is still the one bound for the object. Example: the
// object was read with count 4 and another save has raised the row to 5; the WHERE then matches no
// row and the other user's values stay.
class TVisFach_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFach>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE fach SET   UpdateCount = :NewUpdateCount,   Bezeichnung = :Bezeichnung,  Kennzahl = :Kennzahl,  "
                              "StatRel = :StatRel,  Kategorie = :Kategorie,   Ausgewaehlt = :Ausgewaehlt,   Deleted = :Deleted,   "
                              "Fachfolge = :Fachfolge,   Fachkonferenz = :Fachkonferenz WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // Has to supply :Id, :UpdateCount and :NewUpdateCount, as the rest of this method binds
        // only the data columns and Deleted.
        BindGuard(q);
        bindFach(q, static_cast<const TFach&>(*Visited));
        // An update also clears the flag, so a soft-deleted subject that is saved in the state
        // posUpdate becomes active again.
        q.SetParamBoolean(QStringLiteral("Deleted"), false);
    }
};

// The soft delete.
class TVisFach_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFach>(o, posDelete); }
    // Changes only the counter and the flag, so other edits pending on the object are not written.
    // The row remains, and presets and hours that hold its Id in FachId still have a target.
    QString SQL() const override
    {
        return QStringLiteral("UPDATE fach SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

// Takes over the ids of subject and teacher as stored, without looking either up. A preset whose
// subject is missing can therefore be read; it is bindVorgabe that refuses to write it.
void mapVorgabe(TVisQuery& q, TFachVorgabe& v)
{
    v.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    v.SetFachId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId"))));
    v.SetLehrerId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("LehrerId"))));
    v.SetVon(int(q.FieldAsInteger(QStringLiteral("Von"))));
    v.SetBis(int(q.FieldAsInteger(QStringLiteral("Bis"))));
    v.SetFremdsprachenTyp(int(q.FieldAsInteger(QStringLiteral("FremdsprachenTyp"))));
}

// A preset is never written without its subject.
void bindVorgabe(TVisQuery& q, const TFachVorgabe& v)
{
    // Tests the resolved subject and not just the id: a FachId of 12 with no subject behind it
    // throws, and the message names that id. The exception leaves the calling SetupParams at this
    // point, before the remaining parameters are bound.
    const TFach* fach = v.Fach();
    if (!fach)
        throw EModelError(QStringLiteral("Fachvorgabe: Das Fach mit der Id %1 ist nicht vorhanden.").arg(v.FachId().AsString()));
    q.SetParam(QStringLiteral("FachId"), fach->OID().AsVariant());
    q.SetParamInteger(QStringLiteral("Von"), v.Von());
    q.SetParamInteger(QStringLiteral("Bis"), v.Bis());
    // The teacher is bound by id with no lookup, so a missing teacher does not stop the write as a
    // missing subject does.
    q.SetParam(QStringLiteral("LehrerId"), v.LehrerId().AsVariant());
    q.SetParamInteger(QStringLiteral("FremdsprachenTyp"), int(v.FremdsprachenTyp()));
}

// The group a preset or its list hangs on.
TtiOID gruppeVon(const TtiObject& listeOderVorgabe)
{
    // A list hangs on the group and a preset hangs on the list, so a preset first takes one extra
    // step up. From a preset the way is preset, list, group; from the list the first step is
    // skipped and its owner is the group.
    const TtiObject* o = &listeOderVorgabe;
    if (!dynamic_cast<const TFachVorgabenListe*>(o))
        o = o->Owner();
    // A preset without an owner makes o null here, and a list may have no owner either; both cases
    // give an empty id instead of following a null pointer.
    return o && o->Owner() ? o->Owner()->OID() : TtiOID();
}

// Reloads one preset in place. Unlike the list read below it does not ask for PersonEditable.
class TVisFachvorgabe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachVorgabe>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT    UpdateCount, FachId, Von, Bis, LehrerId, FremdsprachenTyp FROM   fachvorgabe WHERE   Id = :Id ");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapVorgabe(q, static_cast<TFachVorgabe&>(*Visited)); }
};

class TVisFachvorgaben_Read : public TVisOwnedQrySelect {
public:
    // While PersonEditable is off this visitor passes the list over and leaves its state at
    // posEmpty, so a later walk with the flag on can still read it.
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachVorgabenListe>(o, posEmpty) && ApplicationData().PersonEditable; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, FachId, Von, Bis, LehrerId, FremdsprachenTyp FROM   fachvorgabe WHERE   GruppeId = :GruppeId ");
    }

protected:
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("GruppeId"), gruppeVon(*Visited).AsVariant()); }
    void MapRowToObject(TVisQuery& q) override
    {
        // GruppeId is not selected, since the item learns its group from its place in the tree:
        // AddItem puts it into the visited list, and gruppeVon finds the group from there.
        auto* v = new TFachVorgabe;
        BeginItem(*v);
        v->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapVorgabe(q, *v);
        AddItem(static_cast<TFachVorgabenListe&>(*Visited), v);
    }
};

class TVisFachvorgabe_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachVorgabe>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO fachvorgabe ( Id, UpdateCount, FachId, Von, Bis, LehrerId, GruppeId, FremdsprachenTyp ) "
                              "Values ( :Id, :UpdateCount, :FachId, :Von, :Bis, :LehrerId, :GruppeId, :FremdsprachenTyp ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& v = static_cast<const TFachVorgabe&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), v.UpdateCount());
        // May throw if the subject is missing, in which case GruppeId below is no longer bound.
        bindVorgabe(q, v);
        // The preset must already hang in the list of its group; without owners it would be bound
        // with an empty GruppeId.
        q.SetParam(QStringLiteral("GruppeId"), gruppeVon(v).AsVariant());
    }
};

// Guarded by UpdateCount like the subject update. GruppeId is missing from the SET list, so saving
// a preset does not move its row to another group.
class TVisFachvorgabe_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachVorgabe>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE fachvorgabe SET   UpdateCount = :NewUpdateCount,   FachId = :FachId,  Von = :Von,  Bis = :Bis,   "
                              "LehrerId = :LehrerId,   FremdsprachenTyp = :FremdsprachenTyp WHERE  (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindVorgabe(q, static_cast<const TFachVorgabe&>(*Visited));
    }
};

// Removes the row itself, unlike the soft delete of subjects. The condition names only the Id, so
// a row whose UpdateCount has changed in the meantime is deleted too.
class TVisFachvorgabe_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachVorgabe>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM fachvorgabe WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Both references resolve at once: a stored id not in its list stays null.
void mapStunden(TVisQuery& q, TFachStunden& s)
{
    s.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    // Stores the id of the subject found, not the raw column value. If FachId holds 12 and no
    // subject 12 is found, the object keeps an empty id, and a later save writes that empty id
    // back.
    const TFach* fach = FachDerSchule(TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId"))));
    s.SetFachId(fach ? fach->OID() : TtiOID());
    const TtiOID vorgabe = TtiOID::FromVariant(q.FieldValue(QStringLiteral("SchulformVorgabeID")));
    // The id must be set before the test, because SchulformVorgabe() takes no argument and can
    // only go by what s holds. If it finds nothing, the id is cleared again.
    s.SetSchulformVorgabeID(vorgabe);
    if (!s.SchulformVorgabe())
        s.SetSchulformVorgabeID(TtiOID());
    s.SetStunden(q.FieldAsFloat(QStringLiteral("Stunden")));
}

// Unlike bindVorgabe this does not throw: a reference that cannot be resolved is written as an
// empty id, and the hours are saved all the same.
void bindStunden(TVisQuery& q, const TFachStunden& s)
{
    const TtiObject* fach = s.Fach();
    const TtiObject* vorgabe = s.SchulformVorgabe();
    q.SetParam(QStringLiteral("FachId"), fach ? fach->OID().AsVariant() : TtiOID().AsVariant());
    q.SetParamFloat(QStringLiteral("Stunden"), s.Stunden());
    q.SetParam(QStringLiteral("SchulformVorgabeID"), vorgabe ? vorgabe->OID().AsVariant() : TtiOID().AsVariant());
}

// Reloads one entry in place; a reference that no longer resolves is emptied by mapStunden here
// just as in the list read.
class TVisFachStunden_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachStunden>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, FachId, Stunden, SchulformvorgabeID FROM   fachstunden WHERE   Id = :Id ");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapStunden(q, static_cast<TFachStunden&>(*Visited)); }
};

class TVisFachStundenListe_Read : public TVisOwnedQrySelect {
public:
    // Same gate as for the presets: without PersonEditable the teacher's hours are not read by
    // this visitor.
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachStundenListe>(o, posEmpty) && ApplicationData().PersonEditable; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT Id, UpdateCount, FachId, Stunden, SchulformVorgabeID FROM fachstunden WHERE LehrerId = :LehrerId ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // The list hangs directly on the teacher, so its owner's id selects the rows. A list
        // without an owner binds the empty id.
        const TtiObject* lehrer = Visited->Owner();
        q.SetParam(QStringLiteral("LehrerId"), lehrer ? lehrer->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* s = new TFachStunden;
        // The key is set apart from mapStunden because the single read shares that function and
        // does not select Id.
        BeginItem(*s);
        s->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapStunden(q, *s);
        AddItem(static_cast<TFachStundenListe&>(*Visited), s);
    }
};

class TVisFachStunden_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachStunden>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO fachstunden ( Id, UpdateCount, FachId, Stunden, LehrerId, SchulFormVorgabeID ) "
                              "VALUES ( :Id, :UpdateCount, :FachId, :Stunden, :LehrerId, :SchulFormVorgabeID ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& s = static_cast<const TFachStunden&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), s.UpdateCount());
        bindStunden(q, s);
        // The teacher is bound on insert alone. The update leaves LehrerId out, so hours stay with
        // the teacher they were created under.
        const TtiObject* lehrer = s.Lehrer();
        q.SetParam(QStringLiteral("LehrerId"), lehrer ? lehrer->OID().AsVariant() : TtiOID().AsVariant());
    }
};

// Takes effect only while the stored UpdateCount matches, as with subjects. Both references are
// resolved anew at this moment, so one that has vanished since the read is written as empty.
class TVisFachStunden_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachStunden>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE fachstunden SET UpdateCount = :NewUpdateCount, FachId = :FachId, Stunden = :Stunden, "
                              "SchulformvorgabeID = :SchulformvorgabeID WHERE (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindStunden(q, static_cast<const TFachStunden&>(*Visited));
    }
};

// A hard delete by Id, without the counter test that the update makes.
class TVisFachStunden_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TFachStunden>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM fachstunden WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

// Kept apart from the reads of presets and hours, which refer to subjects. mapStunden looks a
// subject up while the row is being mapped and drops an id it cannot find, so the subjects have to
// be reachable by then.
void RegisterVisFachRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisFach_Read>(m, "StandardTask_Read", "TVisFach_Read");
    RegisterVisitorClass<TVisFachListe_Read>(m, "StandardTask_Read", "TVisFachListe_Read");
}

void RegisterVisFachZuordnungRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisFachStunden_Read>(m, "StandardTask_Read", "TVisFachStunden_Read");
    RegisterVisitorClass<TVisFachStundenListe_Read>(m, "StandardTask_Read", "TVisFachStundenListe_Read");
    RegisterVisitorClass<TVisFachvorgabe_Read>(m, "StandardTask_Read", "TVisFachvorgabe_Read");
    RegisterVisitorClass<TVisFachvorgaben_Read>(m, "StandardTask_Read", "TVisFachvorgaben_Read");
}

// Covers creating and changing only; the soft delete has a registration function of its own.
void RegisterVisFachSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisFach_Create>(m, "StandardTask_Save", "TVisFach_Create");
    RegisterVisitorClass<TVisFach_Update>(m, "StandardTask_Save", "TVisFach_Update");
}

void RegisterVisFachZuordnungSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisFachStunden_Create>(m, "StandardTask_Save", "TVisFachStunden_Create");
    RegisterVisitorClass<TVisFachStunden_Update>(m, "StandardTask_Save", "TVisFachStunden_Update");
    RegisterVisitorClass<TVisFachvorgabe_Create>(m, "StandardTask_Save", "TVisFachvorgabe_Create");
    RegisterVisitorClass<TVisFachvorgabe_Update>(m, "StandardTask_Save", "TVisFachvorgabe_Update");
}

// Deletes run within the save task as well. Within it the object's state picks the visitor:
// posDelete leads here, posCreate and posUpdate to the visitors registered above.
void RegisterVisFachDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisFach_Delete>(m, "StandardTask_Save", "TVisFach_Delete");
}

// Hours and presets have separate functions for their deletes, so a caller can place each
// independently of the subjects' delete.
void RegisterVisFachStundenDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisFachStunden_Delete>(m, "StandardTask_Save", "TVisFachStunden_Delete");
}

void RegisterVisFachvorgabeDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisFachvorgabe_Delete>(m, "StandardTask_Save", "TVisFachvorgabe_Delete");
}

} // namespace orvik
