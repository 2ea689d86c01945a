/*
 * Reads and saves the test entities through one visitor class for each kind of SQL statement.
 * RegisterTestVisitors enters them under a read task and a save task, whose names the entities
 * return from ReadTaskName and SaveTaskName, so it has to run before a test reads or saves them. A
 * visitor accepts an object by its type and its object state, binds the parameters and, when
 * reading, maps each row. Entries are updated and deleted under a guard on UpdateCount, while
 * positions are removed without one.
 */
#include "testeintrag.h"

#include "datamodel/persistencemanager.h"
#include "datamodel/visitorutils.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik::test {

// The position in the list is the value of TTestArt: index 0 is the empty name for taKeine, and
// "B" at index 2 stands for taB. A new enum value needs its name at the same place. The list is
// static because callers get a reference to it.
const QStringList& TestArtNamen()
{
    static const QStringList n{QString(), QStringLiteral("A"), QStringLiteral("B")};
    return n;
}

// Id has no automatic value, so each insert must supply one. Deleted defaults to 0, which lets the
// insert of an entry leave that column out.
QStringList TestTablesSql()
{
    return {QStringLiteral("CREATE TABLE testeintrag (Id int NOT NULL, UpdateCount bigint NOT NULL DEFAULT 0, "
                           "Deleted tinyint(1) NOT NULL DEFAULT 0, Name varchar(50), Betrag double, Art varchar(5), "
                           "PRIMARY KEY (Id))"),
            QStringLiteral("CREATE TABLE testposition (Id int NOT NULL, UpdateCount bigint NOT NULL DEFAULT 0, "
                           "EintragId int NOT NULL, Text varchar(50), PRIMARY KEY (Id), KEY (EintragId))")};
}

namespace {

// Shared by the single read and the list read, so both SELECTs must deliver these five columns
// under the same names.
void mapEintrag(TVisQuery& q, TTestEintrag& e)
{
    e.OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
    e.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    e.SetName(q.FieldAsString(QStringLiteral("Name")));
    e.SetBetrag(q.FieldAsFloat(QStringLiteral("Betrag")));
    e.SetArt(TTestArt(EnumFromFieldByName(q, QStringLiteral("Art"), TestArtNamen())));
}

class TVisTestEintrag_Read : public TVisOwnedQrySelect {
public:
    // Only an object still in posEmpty is read; one that is already loaded or changed is passed
    // over, which keeps its pending values.
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TTestEintrag*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT Id, UpdateCount, Name, Betrag, Art FROM testeintrag WHERE Id = :Id");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapEintrag(q, static_cast<TTestEintrag&>(*Visited)); }
};

class TVisTestEintraege_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TTestEintraege*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        // Entries marked as deleted are left out of the list. The single read above has no such
        // condition and still finds them by Id.
        return QStringLiteral("SELECT Id, UpdateCount, Name, Betrag, Art FROM testeintrag WHERE Deleted = 0 ORDER BY Id");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* e = new TTestEintrag;
        // Called before the mapping, whose setters each mark the entry dirty. The entry joins the
        // list only after all its fields are filled.
        BeginItem(*e);
        mapEintrag(q, *e);
        AddItem(static_cast<TTestEintraege&>(*Visited), e);
    }
};

class TVisTestPositionen_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TTestPositionen*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT Id, UpdateCount, Text FROM testposition WHERE EintragId = :EintragId ORDER BY Id");
    }

protected:
    // The list holds no key of its own. It takes the Id of the entry that owns it, so a list
    // without an owner cannot be read this way.
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("EintragId"), Visited->Owner()->OID().AsVariant()); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* p = new TTestPosition;
        BeginItem(*p);
        p->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        p->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        p->SetText(q.FieldAsString(QStringLiteral("Text")));
        AddItem(static_cast<TTestPositionen&>(*Visited), p);
    }
};

class TVisTestEintrag_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TTestEintrag*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO testeintrag (Id, UpdateCount, Name, Betrag, Art) "
                              "VALUES (:Id, :UpdateCount, :Name, :Betrag, :Art)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& e = static_cast<const TTestEintrag&>(*Visited);
        q.SetParam(QStringLiteral("Id"), e.OID().AsVariant());
        q.SetParamInteger(QStringLiteral("UpdateCount"), e.UpdateCount());
        q.SetParamString(QStringLiteral("Name"), e.Name());
        // Betrag may be NULL in the table, which this helper can write where a plain float
        // parameter could not.
        AssignFloatOrNullParam(q, QStringLiteral("Betrag"), e.Betrag());
        AssignEnumParam(q, QStringLiteral("Art"), TestArtNamen(), e.Art());
    }
};

class TVisTestEintrag_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TTestEintrag*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override
    {
        // The row is matched by Id and by the count that was read. If it was read with 0 and
        // another save has since made it 1, the condition matches no row and the foreign change is
        // not overwritten.
        return QStringLiteral("UPDATE testeintrag SET UpdateCount = :NewUpdateCount, Name = :Name, Betrag = :Betrag, "
                              "Art = :Art WHERE (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& e = static_cast<const TTestEintrag&>(*Visited);
        BindGuard(q);
        q.SetParamString(QStringLiteral("Name"), e.Name());
        AssignFloatOrNullParam(q, QStringLiteral("Betrag"), e.Betrag());
        AssignEnumParam(q, QStringLiteral("Art"), TestArtNamen(), e.Art());
    }
};

class TVisTestEintrag_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TTestEintrag*>(&o) && o.ObjectState() == posDelete; }
    QString SQL() const override
    {
        // The row stays in the table with Deleted set. It raises the count under the same guard as
        // an update, so an entry changed elsewhere in the meantime is not marked.
        return QStringLiteral("UPDATE testeintrag SET UpdateCount = :NewUpdateCount, Deleted = True "
                              "WHERE (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    // BindGuard supplies all three parameters of this statement: the new count, the Id and the old
    // count.
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

class TVisTestPosition_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TTestPosition*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO testposition (Id, UpdateCount, EintragId, Text) VALUES (:Id, :UpdateCount, :EintragId, :Text)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& p = static_cast<const TTestPosition&>(*Visited);
        q.SetParam(QStringLiteral("Id"), p.OID().AsVariant());
        q.SetParamInteger(QStringLiteral("UpdateCount"), p.UpdateCount());
        // The foreign key is taken from the owners at the moment of saving. It is 0 if the
        // position does not hang in the list of an entry.
        q.SetParamInteger(QStringLiteral("EintragId"), p.EintragId());
        q.SetParamString(QStringLiteral("Text"), p.Text());
    }
};

class TVisTestPosition_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TTestPosition*>(&o) && o.ObjectState() == posDelete; }
    // Removes the row for good and does not compare UpdateCount, unlike the delete of an entry.
    QString SQL() const override { return QStringLiteral("DELETE FROM testposition WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterTestVisitors()
{
    // The initialiser of a local static runs once, so each fixture may call this function without
    // registering the visitors twice.
    static const bool once = [] {
        TPersistenceManager& m = TPersistenceManager::Instance();
        RegisterVisitorClass<TVisTestEintrag_Read>(m, "TestTask_Read", "TVisTestEintrag_Read");
        RegisterVisitorClass<TVisTestEintraege_Read>(m, "TestTask_Read", "TVisTestEintraege_Read");
        RegisterVisitorClass<TVisTestPositionen_Read>(m, "TestTask_Read", "TVisTestPositionen_Read");
        RegisterVisitorClass<TVisTestEintrag_Create>(m, "TestTask_Save", "TVisTestEintrag_Create");
        RegisterVisitorClass<TVisTestEintrag_Update>(m, "TestTask_Save", "TVisTestEintrag_Update");
        RegisterVisitorClass<TVisTestPosition_Create>(m, "TestTask_Save", "TVisTestPosition_Create");
        // Positions are entered for deletion ahead of their entries, and further up entries for
        // creation ahead of their positions.
        RegisterVisitorClass<TVisTestPosition_Delete>(m, "TestTask_Save", "TVisTestPosition_Delete");
        RegisterVisitorClass<TVisTestEintrag_Delete>(m, "TestTask_Save", "TVisTestEintrag_Delete");
        return true;
    }();
    (void)once;
}

} // namespace orvik::test
