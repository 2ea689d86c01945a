// Visitors of the simple lookup tables: generic ones that take their table
// from the class-to-table maps, and those of the origins.
#include "datamodel/bezeichnungtables.h"
#include "datamodel/herkuenfteliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// The maps of the name-only and of the code entries.
struct NameMap {
    // The class decides whether an entry belongs to this map and which table holds it. TVisGeneric
    // calls Is and Table with the class of an entry or the item class of a list.
    static bool Is(const TClassInfo& c) { return IsBezeichnungClass(c); }
    static QString Table(const TClassInfo& c) { return BezeichnungTableName(c); }
    static QStringList Tables()
    {
        // Has to name each table that Table can return, since Statements builds its texts from
        // this list and not from the classes.
        return {QStringLiteral("krankenkasse"), QStringLiteral("foerderung"), QStringLiteral("profil"), QStringLiteral("sonderpaed")};
    }
};
// Counterpart of NameMap with the same three functions, which is all TVisGeneric asks of a map.
// Its tables also have the columns Kennzahl and StatRel.
struct CodeMap {
    static bool Is(const TClassInfo& c) { return IsKennzahlBezeichnungClass(c); }
    static QString Table(const TClassInfo& c) { return KennzahlBezeichnungTableName(c); }
    static QStringList Tables()
    {
        return {QStringLiteral("land"), QStringLiteral("konfession"), QStringLiteral("sprache"),
                QStringLiteral("dienstbezeichnung"), QStringLiteral("abschlussart"), QStringLiteral("lehramt")};
    }
};

// The statement of a generic visitor for a table; the table of the visited
// entry, or of the visited list's item class.
template <class Map, class Base>
class TVisGeneric : public Base {
public:
    // Depends on m_table and so is meaningful only after Execute has chosen a table for the
    // current object.
    QString SQL() const override { return Text(m_table); }
    // Gives the text for each table of the map without a visited object and without touching
    // m_table, so it can be called before any Execute.
    QStringList Statements() const override
    {
        QStringList out;
        for (const QString& t : Map::Tables())
            out << Text(t);
        return out;
    }
    void Execute(TtiObject& o) override
    {
        const auto* list = dynamic_cast<const TBezeichnungenListe*>(&o);
        // The table must be set before the base class runs, because that asks SQL() for the text.
        // It is chosen anew for each object, so one visitor can meet entries of different tables
        // in one walk. A list has no table of its own, hence its item class.
        m_table = Map::Table(list ? list->GetItemClass() : o.ClassInfo());
        Base::Execute(o);
    }

protected:
    // The only part a concrete visitor has to write: its statement for a given table. SQL and
    // Statements both go through it, so they cannot differ.
    virtual QString Text(const QString& table) const = 0;
    static bool Entry(const TtiObject& o, TPerObjectState s)
    {
        // The cast alone would accept entries of either map; Map::Is keeps the name-only visitors
        // away from the code entries and the other way round.
        return dynamic_cast<const TBezeichnung*>(&o) && Map::Is(o.ClassInfo()) && o.ObjectState() == s;
    }
    static bool List(const TtiObject& o)
    {
        const auto* l = dynamic_cast<const TBezeichnungenListe*>(&o);
        // A list is judged by its item class, so an empty list without any items can still be
        // assigned to its map.
        return l && Map::Is(l->GetItemClass()) && o.ObjectState() == posEmpty;
    }

private:
    QString m_table;
};

void mapBezeichnung(TVisQuery& q, TBezeichnung& b)
{
    b.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    b.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    // Asks for the two extra columns only if the object is a code entry. A SELECT for such entries
    // must therefore return Kennzahl and StatRel, while those for name-only tables can do without
    // them.
    if (auto* k = dynamic_cast<TKennzahlBezeichnung*>(&b)) {
        k->SetKennzahl(q.FieldAsString(QStringLiteral("Kennzahl")));
        k->SetStatRel(q.FieldAsBoolean(QStringLiteral("StatRel")));
    }
}

// Mirror of mapBezeichnung for writing: the designation for each entry, code and StatRel only for
// code entries. Id, counters and the deleted mark are bound by the callers.
void bindBezeichnung(TVisQuery& q, const TBezeichnung& b)
{
    q.SetParamString(QStringLiteral("Bezeichnung"), b.Bezeichnung());
    if (const auto* k = dynamic_cast<const TKennzahlBezeichnung*>(&b)) {
        q.SetParamString(QStringLiteral("Kennzahl"), k->Kennzahl());
        q.SetParamBoolean(QStringLiteral("StatRel"), k->StatRel());
    }
}

// Reads one entry, or every row of a list (deleted rows as posDeleted).
template <class Map>
class TVisEntryRead : public TVisGeneric<Map, TVisOwnedQrySelect> {
protected:
    // The prefix this-> is needed because the base class depends on a template parameter; without
    // it the compiler would not look for BindId there.
    void SetupParams(TVisQuery& q) override { this->BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapBezeichnung(q, static_cast<TBezeichnung&>(*this->Visited)); }
};

template <class Map>
class TVisListRead : public TVisGeneric<Map, TVisOwnedQrySelect> {
protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto& list = static_cast<TBezeichnungenListe&>(*this->Visited);
        // The list creates the item, so its class fits the list and the cast in mapBezeichnung
        // finds the right fields. The visitor needs no knowledge of the concrete entry classes.
        auto* e = static_cast<TBezeichnung*>(list.CreateItem());
        this->BeginItem(*e);
        e->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapBezeichnung(q, *e);
        // Deleted rows stay in the list, so that records which still refer to them can find their
        // text. Only these get a state here; for the others it is left to the base class.
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            this->SetFinalState(*e, posDeleted);
        this->AddItem(list, e);
    }
};

template <class Map, class Base>
class TVisEntryWrite : public TVisGeneric<Map, Base> {
protected:
    // Binds the parameters of create, update and soft delete together, although each statement
    // uses only some: the INSERT has no NewUpdateCount, and MyDeleted occurs only in the update of
    // the code entries.
    void SetupParams(TVisQuery& q) override
    {
        const auto& b = static_cast<const TBezeichnung&>(*this->Visited);
        this->BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), b.UpdateCount());
        q.SetParamInteger(QStringLiteral("NewUpdateCount"), b.NewUpdateCount());
        bindBezeichnung(q, b);
        q.SetParamBoolean(QStringLiteral("MyDeleted"), false);
    }
};

// Joins the three parts for one name-only entry: the map chooses the table, TVisEntryRead maps the
// row, and this class gives the condition and the statement.
class TVisBezeichnung_Read : public TVisEntryRead<NameMap> {
public:
    bool AcceptVisitor(TtiObject& o) override { return Entry(o, posEmpty); }
    QString Text(const QString& t) const override
    {
        // A table name cannot be a bound parameter in SQL, so it is put into the text. It comes
        // from the class map; the id stays a parameter.
        return QStringLiteral("Select   UpdateCount, Bezeichnung From ") + t + QStringLiteral(" WHERE Id = :Id ORDER BY   Bezeichnung");
    }
};

class TVisBezeichnungen_Read : public TVisListRead<NameMap> {
public:
    bool AcceptVisitor(TtiObject& o) override { return List(o); }
    // Has no condition on Deleted but returns the column, which TVisListRead needs to mark the
    // deleted rows.
    QString Text(const QString& t) const override { return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Bezeichnung FROM ") + t; }
};

class TVisBezeichnung_Create : public TVisEntryWrite<NameMap, TVisOwnedQry> {
public:
    bool AcceptVisitor(TtiObject& o) override { return Entry(o, posCreate); }
    QString Text(const QString& t) const override
    {
        // Deleted is not named, so a new row gets the default of the table.
        return QStringLiteral("INSERT INTO ") + t + QStringLiteral(" ( Id, UpdateCount, Bezeichnung ) VALUES ( :Id, :UpdateCount, :Bezeichnung ) ");
    }
};

class TVisBezeichnung_Update : public TVisEntryWrite<NameMap, TVisOwnedQryUpdateCheck> {
public:
    bool AcceptVisitor(TtiObject& o) override { return Entry(o, posUpdate); }
    QString Text(const QString& t) const override
    {
        // The old count in the condition protects changes made elsewhere: if another save has
        // raised it from 3 to 4, an update still holding 3 finds no row. Deleted is left as it is.
        return QStringLiteral("UPDATE ") + t
             + QStringLiteral(" SET   UpdateCount = :NewUpdateCount,   Bezeichnung = :Bezeichnung "
                              "WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }
};

// Deletes by marking, so rows that refer to the entry keep their target. It is guarded by the
// count like an update, and one template serves both maps.
template <class Map>
class TVisSoftDelete : public TVisEntryWrite<Map, TVisOwnedQryUpdateCheck> {
public:
    // Entry must be qualified here, since the base is a template that depends on Map. The visitors
    // that fix their map can call it by its plain name.
    bool AcceptVisitor(TtiObject& o) override { return TVisGeneric<Map, TVisOwnedQryUpdateCheck>::Entry(o, posDelete); }
    QString Text(const QString& t) const override
    {
        return QStringLiteral("UPDATE ") + t
             + QStringLiteral(" SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }
};

// Needs no body: the map supplies the tables, the template the test for posDelete and the
// statement.
class TVisBezeichnung_Delete : public TVisSoftDelete<NameMap> {};

class TVisKennzahlBezeichnung_Read : public TVisEntryRead<CodeMap> {
public:
    bool AcceptVisitor(TtiObject& o) override { return Entry(o, posEmpty); }
    QString Text(const QString& t) const override
    {
        // Kennzahl and StatRel have to be selected, because mapBezeichnung fetches them for each
        // code entry.
        return QStringLiteral("SELECT   UpdateCount, Bezeichnung, Kennzahl, StatRel FROM ") + t
             + QStringLiteral(" WHERE Id = :Id ORDER BY   Bezeichnung");
    }
};

class TVisKennzahlBezeichnungen_Read : public TVisListRead<CodeMap> {
public:
    bool AcceptVisitor(TtiObject& o) override { return List(o); }
    QString Text(const QString& t) const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Bezeichnung, Kennzahl, StatRel FROM ") + t;
    }
};

class TVisKennzahlBezeichnung_Create : public TVisEntryWrite<CodeMap, TVisOwnedQry> {
public:
    bool AcceptVisitor(TtiObject& o) override { return Entry(o, posCreate); }
    QString Text(const QString& t) const override
    {
        // StatRel and Kennzahl are bound by bindBezeichnung because the visited entry is a
        // TKennzahlBezeichnung.
        return QStringLiteral("INSERT INTO ") + t
             + QStringLiteral(" ( Id, UpdateCount, Bezeichnung, Kennzahl, StatRel ) VALUES  ( :Id, :UpdateCount, :Bezeichnung, :Kennzahl, :StatRel ) ");
    }
};

// Always writes Deleted false.
class TVisKennzahlBezeichnung_Update : public TVisEntryWrite<CodeMap, TVisOwnedQryUpdateCheck> {
public:
    bool AcceptVisitor(TtiObject& o) override { return Entry(o, posUpdate); }
    QString Text(const QString& t) const override
    {
        // MyDeleted is bound as false by TVisEntryWrite, so saving an entry that was marked
        // deleted brings it back. The update of the name-only entries does not do this.
        return QStringLiteral("UPDATE ") + t
             + QStringLiteral(" SET  UpdateCount = :NewUpdateCount,   Bezeichnung = :Bezeichnung,   Kennzahl = :Kennzahl, "
                              "  Deleted = :MyDeleted,   StatRel = :StatRel "
                              "WHERE  (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }
};

class TVisKennzahlBezeichnung_Delete : public TVisSoftDelete<CodeMap> {};

// Origins: table herkunft, in code order.
bool isHerkunft(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const THerkunft*>(&o) && o.ObjectState() == s; }

class TVisHerkunft_Read : public TVisOwnedQrySelect {
public:
    // Only the state separates this reader from the create and update visitors, which use the same
    // helper with posCreate and posUpdate.
    bool AcceptVisitor(TtiObject& o) override { return isHerkunft(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Kennzahl, Bezeichnung, StatRel FROM   herkunft WHERE   Id = :Id ORDER BY   Kennzahl");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    // Works with the shared mapping because an origin is a TBezeichnung; its code and StatRel are
    // filled if the cast there succeeds.
    void MapRowToObject(TVisQuery& q) override { mapBezeichnung(q, static_cast<TBezeichnung&>(*Visited)); }
};

class TVisHerkuenfteListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<THerkuenfteListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        // Sorted by the database, so the items enter the list in code order. Deleted origins are
        // included.
        return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Kennzahl, Bezeichnung, StatRel FROM   herkunft order by Kennzahl");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* h = new THerkunft;
        BeginItem(*h);
        h->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapBezeichnung(q, *h);
        // Follows the mapping and comes before AddItem, so the origin is complete and has its
        // deleted state when the list receives it.
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            SetFinalState(*h, posDeleted);
        AddItem(static_cast<THerkuenfteListe&>(*Visited), h);
    }
};

class TVisHerkunft_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isHerkunft(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO herkunft (   Id, UpdateCount, Bezeichnung, Kennzahl, StatRel ) "
                              "VALUES (   :Id, :UpdateCount, :Bezeichnung, :Kennzahl, :StatRel )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& h = static_cast<const THerkunft&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), h.UpdateCount());
        // Adds designation, code and StatRel to the id and count bound above, which completes the
        // five parameters of the INSERT.
        bindBezeichnung(q, h);
    }
};

class TVisHerkunft_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isHerkunft(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE herkunft SET   UpdateCount = :NewUpdateCount,   Bezeichnung = :Bezeichnung,  Kennzahl = :Kennzahl, "
                              " StatRel  = :StatRel,   Deleted = :Deleted WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // Supplies the id and both counts; without them the condition on UpdateCount could not
        // detect a row changed in the meantime.
        BindGuard(q);
        bindBezeichnung(q, static_cast<const THerkunft&>(*Visited));
        // Saving an origin clears its deleted mark, as the update of the code entries does through
        // MyDeleted.
        q.SetParamBoolean(QStringLiteral("Deleted"), false);
    }
};

} // namespace

void RegisterVisHerkunftRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisHerkunft_Read>(m, "StandardTask_Read", "TVisHerkunft_Read");
    RegisterVisitorClass<TVisHerkuenfteListe_Read>(m, "StandardTask_Read", "TVisHerkuenfteListe_Read");
}

void RegisterVisHerkunftSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisHerkunft_Create>(m, "StandardTask_Save", "TVisHerkunft_Create");
    RegisterVisitorClass<TVisHerkunft_Update>(m, "StandardTask_Save", "TVisHerkunft_Update");
}

void RegisterVisBezeichnungDelete(TPersistenceManager& m)
{
    // The name-only entries are marked deleted in StandardTask_Save, whereas their create and
    // update run in BezeichnungTask_Save.
    RegisterVisitorClass<TVisBezeichnung_Delete>(m, "StandardTask_Save", "TVisBezeichnung_Delete");
}

void RegisterVisBezeichnungTasks(TPersistenceManager& m)
{
    // The same list reader serves two tasks, so origins can be loaded with the other lookup tables
    // as well as in StandardTask_Read.
    RegisterVisitorClass<TVisHerkuenfteListe_Read>(m, "BezeichnungTask_Read", "TVisHerkuenfteListe_Read");
    RegisterVisitorClass<TVisKennzahlBezeichnung_Read>(m, "BezeichnungTask_Read", "TVisKennzahlBezeichnung_Read");
    RegisterVisitorClass<TVisKennzahlBezeichnungen_Read>(m, "BezeichnungTask_Read", "TVisKennzahlBezeichnungen_Read");
    RegisterVisitorClass<TVisBezeichnung_Read>(m, "BezeichnungTask_Read", "TVisBezeichnung_Read");
    RegisterVisitorClass<TVisBezeichnungen_Read>(m, "BezeichnungTask_Read", "TVisBezeichnungen_Read");
    RegisterVisitorClass<TVisKennzahlBezeichnung_Create>(m, "BezeichnungTask_Save", "TVisKennzahlBezeichnung_Create");
    RegisterVisitorClass<TVisKennzahlBezeichnung_Update>(m, "BezeichnungTask_Save", "TVisKennzahlBezeichnung_Update");
    RegisterVisitorClass<TVisBezeichnung_Create>(m, "BezeichnungTask_Save", "TVisBezeichnung_Create");
    RegisterVisitorClass<TVisBezeichnung_Update>(m, "BezeichnungTask_Save", "TVisBezeichnung_Update");
    RegisterVisitorClass<TVisKennzahlBezeichnung_Delete>(m, "BezeichnungTask_Save", "TVisKennzahlBezeichnung_Delete");
}

} // namespace orvik
