// Visitors of the school forms (table schulform) and of their presets
// (table schulformvorgaben); both deleted softly.
#include "datamodel/schulformenliste.h"
#include "datamodel/schulformvorgabensliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// School forms below a teacher (its deployments) are not theirs.
bool unterLehrer(const TtiObject& o)
{
    // The climb takes at most two steps: from an object in a list to the list and on to the list's
    // owner, or from an object straight to its direct owner. A form in a list owned by a TLehrer
    // gives true; a form in a list that has no owner gives false.
    const TtiObject* parent = o.Owner();
    if (parent && parent->IsList())
        parent = parent->Owner();
    // The null test comes first because the owner may be missing at either step; an object without
    // an owner thus counts as not below a teacher.
    return parent && parent->ClassInfo().InheritsFrom(QStringLiteral("TLehrer"));
}

// Joins three tests for the read, create and update visitors: the class, the state that visitor
// handles, and the place in the tree. The cast yields null for an object of another class, so the
// other two tests run on forms alone.
bool isSchulform(const TtiObject& o, TPerObjectState s)
{
    return dynamic_cast<const TSchulform*>(&o) && o.ObjectState() == s && !unterLehrer(o);
}

// Copies by column name, so the order of the columns in a SELECT is free, but both reads have to
// deliver these five names. Id and Deleted are left to the list read, since the single read
// selects neither.
void mapSchulform(TVisQuery& q, TSchulform& s)
{
    s.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    s.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    s.SetKennzahl(int(q.FieldAsInteger(QStringLiteral("Kennzahl"))));
    s.SetKuerzel(q.FieldAsString(QStringLiteral("Kuerzel")));
    s.SetStatRel(q.FieldAsBoolean(QStringLiteral("StatRel")));
}

// Binds the data columns that insert and update share. Id and the counters are bound by the
// callers, because the two statements treat them differently: BindId and UpdateCount for the
// insert, BindGuard for the update.
void bindSchulform(TVisQuery& q, const TSchulform& s)
{
    q.SetParamString(QStringLiteral("Bezeichnung"), s.Bezeichnung());
    q.SetParamInteger(QStringLiteral("Kennzahl"), s.Kennzahl());
    q.SetParamString(QStringLiteral("Kuerzel"), s.Kuerzel());
    q.SetParamBoolean(QStringLiteral("StatRel"), s.StatRel());
    q.SetParamBoolean(QStringLiteral("Deleted"), s.Deleted());
}

// Fills a form that already stands in the tree in state posEmpty. The row goes into Visited
// itself, found by its id, so no object is created.
class TVisSchulform_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchulform(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Bezeichnung, Kennzahl, Kuerzel, StatRel FROM   schulform WHERE   Id = :Id ORDER BY   Bezeichnung");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapSchulform(q, static_cast<TSchulform&>(*Visited)); }
};

// Fills an empty list with one new TSchulform per row. The SELECT has no WHERE and so brings the
// softly deleted forms too; that is why it fetches Deleted, which the single read does not.
class TVisSchulformListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        return dynamic_cast<TSchulformenListe*>(&o) && o.ObjectState() == posEmpty && !unterLehrer(o);
    }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Bezeichnung, Kennzahl, Kuerzel, StatRel FROM   schulform ");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* s = new TSchulform;
        BeginItem(*s);
        // The new object has no id of its own yet, so it must come from the row; the later update
        // and delete find the row by it.
        s->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapSchulform(q, *s);
        // A row flagged as deleted still becomes a list item, but ends in posDeleted. The save
        // visitors of the forms accept posCreate, posUpdate and posDelete, so an item left in this
        // state is not written again.
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            SetFinalState(*s, posDeleted);
        AddItem(static_cast<TSchulformenListe&>(*Visited), s);
    }
};

// Inserts the forms in state posCreate. The statement returns nothing, so the id is not fetched
// from the database: the object must have it before the save.
class TVisSchulform_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchulform(o, posCreate); }
    QString SQL() const override
    {
        // Deleted is not in the column list, so a new row takes the table's default for it.
        return QStringLiteral("INSERT INTO schulform (   Id, UpdateCount, Bezeichnung, Kennzahl, Kuerzel, StatRel ) "
                              "VALUES (   :Id, :UpdateCount, :Bezeichnung, :Kennzahl, :Kuerzel, :StatRel )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& s = static_cast<const TSchulform&>(*Visited);
        BindId(q);
        // The counter is stored as the object holds it and is the value the first update or delete
        // of the row is compared with.
        q.SetParamInteger(QStringLiteral("UpdateCount"), s.UpdateCount());
        bindSchulform(q, s);
    }
};

// Writes a changed form under an optimistic lock. The WHERE compares the stored counter with the
// object's: if the object holds 4 and another save has moved the row on to 5, no row matches and
// the other change is not overwritten.
class TVisSchulform_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchulform(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE schulform SET   UpdateCount = :NewUpdateCount,   Bezeichnung = :Bezeichnung,  Kennzahl = :Kennzahl, "
                              " Kuerzel  = :Kuerzel,   StatRel  = :StatRel,   Deleted = :Deleted WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // Has to supply Id, UpdateCount and NewUpdateCount, the three placeholders that
        // bindSchulform leaves open.
        BindGuard(q);
        bindSchulform(q, static_cast<const TSchulform&>(*Visited));
    }
};

// Keeps the row and sets its flag, under the same counter check as the update. The counter is
// written along with the flag, so that a copy read before the deletion no longer matches when it
// is saved.
class TVisSchulform_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TSchulform*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE schulform SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

// Repeats a pattern for the numbers 1 to 13 and joins the results: "LAS%1, " becomes "LAS1, LAS2,
// " and so on up to "LAS13, ". The last piece keeps its comma too, so the SQL text must go on with
// another column.
QString rates(const QString& muster)
{
    QString out;
    // QString::replace changes the string it is called on, so each round works on a fresh copy of
    // the pattern.
    for (int i = 1; i <= 13; ++i)
        out += QString(muster).replace(QLatin1String("%1"), QString::number(i));
    return out;
}

// Serves both preset reads. The loop bound must agree with the one in rates() and in bindVorgaben:
// raised to 14 here alone, it would ask for a column LAS14 that the SELECT does not deliver.
void mapVorgaben(TVisQuery& q, TSchulformVorgaben& v)
{
    v.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    v.SetSchulformId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("Schulform"))));
    for (int i = 1; i <= 13; ++i)
        v.SetLehrmittelausleiheSatz(i, q.FieldAsFloat(QStringLiteral("LAS%1").arg(i)));
    v.SetStellVInSchulElternRat(q.FieldAsBoolean(QStringLiteral("StellVInSchulElternRat")));
    v.SetStellVInSchuelerRat(q.FieldAsBoolean(QStringLiteral("StellVInSchuelerRat")));
}

// Counterpart of mapVorgaben for insert and update. The parameter names are built like the
// placeholders from rates(), so for i = 3 the rate goes to :LAS3.
void bindVorgaben(TVisQuery& q, const TSchulformVorgaben& v)
{
    q.SetParam(QStringLiteral("Schulform"), v.SchulformId().AsVariant());
    for (int i = 1; i <= 13; ++i)
        q.SetParamFloat(QStringLiteral("LAS%1").arg(i), v.GetLehrmittelausleiheSatz(i));
    q.SetParamBoolean(QStringLiteral("StellVInSchulElternRat"), v.StellVInSchulElternRat());
    q.SetParamBoolean(QStringLiteral("StellVInSchuelerRat"), v.StellVInSchuelerRat());
    q.SetParamBoolean(QStringLiteral("Deleted"), v.Deleted());
}

// Unlike isSchulform it does not look at the owner: a preset is handled wherever it stands in the
// tree.
bool isVorgaben(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const TSchulformVorgaben*>(&o) && o.ObjectState() == s; }

class TVisSchulformVorgaben_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isVorgaben(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount,   Schulform, ") + rates(QStringLiteral("LAS%1, "))
             + QStringLiteral("StellVInSchulElternRat, StellVInSchuelerRat FROM   schulformvorgaben WHERE   Id = :Id ");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapVorgaben(q, static_cast<TSchulformVorgaben&>(*Visited)); }
};

// Creates one preset per row, deleted ones included, and gives those posDeleted as the list of
// forms does.
class TVisSchulformVorgabensListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TSchulformVorgabensListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Schulform, ") + rates(QStringLiteral("LAS%1, "))
             + QStringLiteral("StellVInSchulElternRat, StellVInSchuelerRat FROM   schulformvorgaben ");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* v = new TSchulformVorgaben;
        BeginItem(*v);
        v->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapVorgaben(q, *v);
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            SetFinalState(*v, posDeleted);
        AddItem(static_cast<TSchulformVorgabensListe&>(*Visited), v);
    }
};

class TVisSchulformVorgaben_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isVorgaben(o, posCreate); }
    QString SQL() const override
    {
        // Columns and values must run in the same order, 18 entries each: three leading ones,
        // thirteen rates and two flags. LAS1 is fourth in both; a new column needs its placeholder
        // at the same position.
        return QStringLiteral("INSERT INTO schulformvorgaben (   Id, UpdateCount, Schulform, ") + rates(QStringLiteral("LAS%1, "))
             + QStringLiteral("StellVInSchulElternRat, StellVInSchuelerRat ) VALUES (   :Id, :UpdateCount, :Schulform, ")
             + rates(QStringLiteral(":LAS%1, ")) + QStringLiteral(":StellVInSchulElternRat, :StellVInSchuelerRat )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& v = static_cast<const TSchulformVorgaben&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), v.UpdateCount());
        bindVorgaben(q, v);
    }
};

// Writes every changed preset of the walk.
class TVisSchulformVorgaben_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isVorgaben(o, posUpdate); }
    QString SQL() const override
    {
        // Both %1 of the pattern are replaced in one round, so i = 2 gives "LAS2 = :LAS2, ". The
        // rates must not come last in the SET part, or their final comma would stand directly
        // before WHERE.
        return QStringLiteral("UPDATE schulformvorgaben SET   UpdateCount = :NewUpdateCount,   Schulform = :Schulform,   Deleted = :Deleted, ")
             + rates(QStringLiteral("  LAS%1 = :LAS%1, "))
             + QStringLiteral("  StellVInSchulElternRat = :StellVInSchulElternRat,   StellVInSchuelerRat = :StellVInSchuelerRat "
                              "WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindVorgaben(q, static_cast<const TSchulformVorgaben&>(*Visited));
    }
};

class TVisSchulformVorgaben_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isVorgaben(o, posDelete); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE schulformvorgaben SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

} // namespace

void RegisterVisSchulformVorgabenRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchulformVorgabensListe_Read>(m, "StandardTask_Read", "TVisSchulformVorgabensListe_Read");
    RegisterVisitorClass<TVisSchulformVorgaben_Read>(m, "StandardTask_Read", "TVisSchulformVorgaben_Read");
}

void RegisterVisSchulformVorgabenSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchulformVorgaben_Create>(m, "StandardTask_Save", "TVisSchulformVorgaben_Create");
    RegisterVisitorClass<TVisSchulformVorgaben_Update>(m, "StandardTask_Save", "TVisSchulformVorgaben_Update");
}

// Deleting is part of the save task: a preset in state posDelete is flagged in the database when
// its tree is saved. Create and update do not accept that state, so without this registration they
// would pass it over.
void RegisterVisSchulformVorgabenDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchulformVorgaben_Delete>(m, "StandardTask_Save", "TVisSchulformVorgaben_Delete");
}

// Both readers run in the same task but divide the work by class: one takes single forms, the
// other whole lists.
void RegisterVisSchulformRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchulform_Read>(m, "StandardTask_Read", "TVisSchulform_Read");
    RegisterVisitorClass<TVisSchulformListe_Read>(m, "StandardTask_Read", "TVisSchulformListe_Read");
}

void RegisterVisSchulformSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchulform_Create>(m, "StandardTask_Save", "TVisSchulform_Create");
    RegisterVisitorClass<TVisSchulform_Update>(m, "StandardTask_Save", "TVisSchulform_Update");
}

void RegisterVisSchulformDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchulform_Delete>(m, "StandardTask_Save", "TVisSchulform_Delete");
}

} // namespace orvik
