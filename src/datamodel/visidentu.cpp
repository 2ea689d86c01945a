// Visitors of the ident sequences (table ident, no change counter).
#include "datamodel/identfactory.h"
#include "datamodel/identliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Gets its number from the database function GetUniqueIdentCount, not from a column of ident. It
// takes a TIdentFactory in posEmpty only, and the factory must already hold its year, since the
// year is the one argument.
class TVisIdent_ReadNext : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TIdentFactory*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override { return QStringLiteral("SELECT   GetUniqueIdentCount(:Jahr) IdentCount "); }

protected:
    void SetupParams(TVisQuery& q) override
    {
        q.SetParamString(QStringLiteral("Jahr"), static_cast<const TIdentFactory&>(*Visited).Jahr());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        // Pads with zeros on the left to five characters, so 42 becomes "00042". A longer number
        // is not cut: 123456 keeps its six digits.
        static_cast<TIdentFactory&>(*Visited)
            .SetIdentCount(QString::number(q.FieldAsInteger(QStringLiteral("IdentCount"))).rightJustified(5, QLatin1Char('0')));
    }
};

// Loads the sequence of one year. The year is the search key and must be set before the read; the
// row gives back SEQUENZ alone.
class TVisIdent_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TIdent*>(&o) && InState(o, {posEmpty, posPK}); }
    QString SQL() const override { return QStringLiteral("SELECT SEQUENZ from ident WHERE JAHR= :JAHR"); }

protected:
    void SetupParams(TVisQuery& q) override { q.SetParamInteger(QStringLiteral("Jahr"), static_cast<const TIdent&>(*Visited).Jahr()); }
    void MapRowToObject(TVisQuery& q) override
    {
        static_cast<TIdent&>(*Visited).SetSequenz(int(q.FieldAsInteger(QStringLiteral("SEQUENZ"))));
    }
};

// Reads the whole table without parameters and appends one TIdent per row, so the list ends up in
// ascending order of year.
class TVisIdentListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TIdentListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override { return QStringLiteral("SELECT SEQUENZ, JAHR FROM ident ORDER BY JAHR"); }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* i = new TIdent;
        BeginItem(*i);
        i->SetSequenz(int(q.FieldAsInteger(QStringLiteral("SEQUENZ"))));
        i->SetJahr(int(q.FieldAsInteger(QStringLiteral("JAHR"))));
        AddItem(static_cast<TIdentListe&>(*Visited), i);
    }
};

// The year only selects the row and is never rewritten. An object whose year was changed after
// loading would address the row of the new year.
class TVisIdent_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TIdent*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override { return QStringLiteral("UPDATE ident SET SEQUENZ= :SEQUENZ WHERE JAHR = :JAHR"); }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& i = static_cast<const TIdent&>(*Visited);
        q.SetParamInteger(QStringLiteral("Sequenz"), i.Sequenz());
        q.SetParamInteger(QStringLiteral("Jahr"), i.Jahr());
    }
};

// Writes both columns from the object, so year and sequence must be set before the save.
class TVisIdent_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TIdent*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override { return QStringLiteral("INSERT INTO ident ( Sequenz, JAHR)  VALUES (:Sequenz, :Jahr)"); }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& i = static_cast<const TIdent&>(*Visited);
        q.SetParamInteger(QStringLiteral("Sequenz"), i.Sequenz());
        q.SetParamInteger(QStringLiteral("Jahr"), i.Jahr());
    }
};

} // namespace

// Visitors under the same task name are told apart by what they accept: the two reads by class,
// TIdent or TIdentListe, and the two writes by state, posUpdate or posCreate.
void RegisterVisIdent(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisIdent_ReadNext>(m, "IdentTask_ReadNext", "TVisIdent_ReadNext");
    RegisterVisitorClass<TVisIdent_Read>(m, "IdentTask_Read", "TVisIdent_Read");
    RegisterVisitorClass<TVisIdentListe_Read>(m, "IdentTask_Read", "TVisIdentListe_Read");
    RegisterVisitorClass<TVisIdent_Update>(m, "IdentTask_Write", "TVisIdent_Update");
    RegisterVisitorClass<TVisIdent_Create>(m, "IdentTask_Write", "TVisIdent_Create");
}

} // namespace orvik
