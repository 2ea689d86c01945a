// Visitors of the school years (table schuljahr) and of their divisions
// (table schulgliederung).
#include "datamodel/schuljahrliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Pairs the class with the one state a visitor is responsible for, so that each year is taken by
// the read, create, update or delete visitor that fits its state, and by none of them in other
// states.
bool isSchuljahr(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const TSchuljahr*>(&o) && o.ObjectState() == s; }
bool isGliederung(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const TSchulgliederung*>(&o) && o.ObjectState() == s; }

// Reads by column name, for the single and the list read alike; both must select these three
// columns. The id is set by the list read alone, as the single read starts from an object that has
// one.
void mapSchuljahr(TVisQuery& q, TSchuljahr& j)
{
    j.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    j.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    j.SetAktuell(q.FieldAsBoolean(QStringLiteral("Aktuell")));
}

// Binds what insert and update have in common; id and counters are left to the callers.
void bindSchuljahr(TVisQuery& q, const TSchuljahr& j)
{
    q.SetParamString(QStringLiteral("Bezeichnung"), j.Bezeichnung());
    q.SetParamBoolean(QStringLiteral("Aktuell"), j.Aktuell());
}

class TVisSchuljahr_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchuljahr(o, posEmpty); }
    QString SQL() const override { return QStringLiteral("SELECT   UpdateCount, Bezeichnung, Aktuell FROM schuljahr WHERE Id = :Id "); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapSchuljahr(q, static_cast<TSchuljahr&>(*Visited)); }
};

// Creates one TSchuljahr per row in the empty list it visits. The years have no Deleted column in
// these statements, so there is no final state to set as with the school forms.
class TVisSchuljahrListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TSchuljahrListe*>(&o) && o.ObjectState() == posEmpty; }
    // The row with id -1 is kept out of the list, though the single read would still load it for
    // an object with that id.
    QString SQL() const override { return QStringLiteral("Select   Id, UpdateCount, Bezeichnung, Aktuell From schuljahr where id <> -1"); }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* j = new TSchuljahr;
        BeginItem(*j);
        j->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapSchuljahr(q, *j);
        AddItem(static_cast<TSchuljahrListe&>(*Visited), j);
    }
};

class TVisSchuljahr_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchuljahr(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("Insert into schuljahr ( Id, UpdateCount, Bezeichnung, Aktuell) Values ( :Id, :UpdateCount, :Bezeichnung, :Aktuell ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& j = static_cast<const TSchuljahr&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), j.UpdateCount());
        bindSchuljahr(q, j);
    }
};

// Writes only if the row still has the counter the object holds. With 2 in the object and 3 in the
// table the WHERE matches nothing, and the row stays as it is.
class TVisSchuljahr_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchuljahr(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("Update schuljahr set   UpdateCount = :NewUpdateCount,   Bezeichnung = :Bezeichnung,   Aktuell = :Aktuell "
                              "WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindSchuljahr(q, static_cast<const TSchuljahr&>(*Visited));
    }
};

// Removes the row for good, unlike the soft deletion of the school forms. It is found by Id alone,
// so BindId is enough and the counter plays no part.
class TVisSchuljahr_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isSchuljahr(o, posDelete); }
    QString SQL() const override { return QStringLiteral("Delete from schuljahr where Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Derives the kind from the division itself instead of from a column: kvaSEK2 if IstSEK2 says so,
// otherwise kvaSEK1.
void setzeArt(TSchulgliederung& g) { g.SetSGKlassenverbandart(g.IstSEK2() ? kvaSEK2 : kvaSEK1); }

class TVisSchulgliederung_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isGliederung(o, posEmpty); }
    QString SQL() const override { return QStringLiteral("SELECT   UpdateCount, SchulformId FROM schulgliederung WHERE Id = :Id "); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& g = static_cast<TSchulgliederung&>(*Visited);
        g.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        g.SetSchulformId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("SchulformId"))));
        // Comes after SetSchulformId, so that IstSEK2 is asked when the division already has its
        // school form.
        setzeArt(g);
    }
};

// Reads a division list only as the root of its own read, never below a
// school year that is being read.
class TVisSchulgliederungen_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // The first object offered is remembered as the root, whatever its class. If the read
        // starts at a year, the year becomes the root and its division list is refused; if it
        // starts at the list, the list is the root and is accepted while posEmpty. This needs the
        // walk to offer its starting object first, and one visitor instance per walk, as m_root is
        // not reset here.
        if (!m_root)
            m_root = &o;
        return &o == m_root && dynamic_cast<TSchulgliederungsListe*>(&o) && o.ObjectState() == posEmpty;
    }
    // The report filter's rows map by position like the own ones.
    void Execute(TtiObject& o) override
    {
        // A true result means the filter has done the read, so the own SELECT is skipped;
        // otherwise the normal read runs.
        if (!FilterLauf(o, fbSchulgliederung))
            TVisOwnedQrySelect::Execute(o);
    }
    QString SQL() const override
    {
        // The column order is fixed by MapRowToObject, which reads by position: Id is 0,
        // UpdateCount 1, SchulformId 2. Columns may be added behind these, but not between them.
        return QStringLiteral("Select   Id, UpdateCount, SchulformId From   schulgliederung WHERE   SchuljahrId = :SchuljahrId");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // The list's direct owner is taken as the year. A list without an owner binds the value of
        // a default TtiOID instead of following a null pointer.
        const TtiObject* owner = Visited->Owner();
        q.SetParam(QStringLiteral("SchuljahrId"), owner ? owner->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* g = new TSchulgliederung;
        BeginItem(*g);
        g->OID() = TtiOID::FromVariant(q.FieldValue(0));
        // QVariant::toLongLong gives 0 for a null value, so a row without a counter starts at 0.
        g->SetUpdateCount(q.FieldValue(1).toLongLong());
        g->SetSchulformId(TtiOID::FromVariant(q.FieldValue(2)));
        AddItem(static_cast<TSchulgliederungsListe&>(*Visited), g);
    }

private:
    // Serves for comparing addresses and is not dereferenced, so it does not matter here whether
    // the object still exists.
    const TtiObject* m_root = nullptr;
};

// Finds the year above a division, whether the division stands in a list or directly below the
// year. Without an owner, or with a list that has none, the result is null, and the caller must
// check for it.
const TtiObject* schuljahrVon(const TSchulgliederung& g)
{
    const TtiObject* parent = g.Owner();
    return parent && parent->IsList() ? parent->Owner() : parent;
}

// Inserts a new division. The link to its year is taken from the place in the tree, not from a
// field of the division, so the division must be hung below its year before the save.
class TVisSchulgliederung_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isGliederung(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("Insert into schulgliederung ( Id, UpdateCount, SchulformId, SchuljahrId) "
                              "Values ( :Id, :UpdateCount, :SchulformId, :SchuljahrId ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& g = static_cast<const TSchulgliederung&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), g.UpdateCount());
        q.SetParam(QStringLiteral("SchulformId"), g.SchulformId().AsVariant());
        const TtiObject* jahr = schuljahrVon(g);
        q.SetParam(QStringLiteral("SchuljahrId"), jahr ? jahr->OID().AsVariant() : TtiOID().AsVariant());
    }
};

// Changes the school form and the counter. SchuljahrId is not in the statement, so a division
// moved below another year keeps its stored year.
class TVisSchulgliederung_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isGliederung(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("Update schulgliederung set   UpdateCount = :NewUpdateCount,   SchulformId = :SchulformId "
                              "WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        q.SetParam(QStringLiteral("SchulformId"), static_cast<const TSchulgliederung&>(*Visited).SchulformId().AsVariant());
    }
};

class TVisSchulgliederung_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isGliederung(o, posDelete); }
    QString SQL() const override { return QStringLiteral("Delete from schulgliederung where Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterVisSchuljahrRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchuljahr_Read>(m, "StandardTask_Read", "TVisSchuljahr_Read");
    RegisterVisitorClass<TVisSchuljahrListe_Read>(m, "StandardTask_Read", "TVisSchuljahrListe_Read");
    RegisterVisitorClass<TVisSchulgliederung_Read>(m, "StandardTask_Read", "TVisSchulgliederung_Read");
    RegisterVisitorClass<TVisSchulgliederungen_Read>(m, "StandardTask_Read", "TVisSchulgliederungen_Read");
}

// The year's insert is registered ahead of the division's, whose row refers to the year through
// SchuljahrId.
void RegisterVisSchuljahrSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchuljahr_Create>(m, "StandardTask_Save", "TVisSchuljahr_Create");
    RegisterVisitorClass<TVisSchuljahr_Update>(m, "StandardTask_Save", "TVisSchuljahr_Update");
    RegisterVisitorClass<TVisSchulgliederung_Create>(m, "StandardTask_Save", "TVisSchulgliederung_Create");
    RegisterVisitorClass<TVisSchulgliederung_Update>(m, "StandardTask_Save", "TVisSchulgliederung_Update");
}

// The reverse of the save: the divisions come first, then the year their rows refer to. Keep this
// order when adding visitors for further dependent tables.
void RegisterVisSchuljahrDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchulgliederung_Delete>(m, "StandardTask_Save", "TVisSchulgliederung_Delete");
    RegisterVisitorClass<TVisSchuljahr_Delete>(m, "StandardTask_Save", "TVisSchuljahr_Delete");
}

} // namespace orvik
