// Visitors of the groups (table gruppe).
#include "datamodel/applicationdata.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Tests type and state together; the casts to TGruppe in the visitors below rely on it. Classes
// derived from TGruppe pass as well.
bool isGruppe(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const TGruppe*>(&o) && o.ObjectState() == s; }

// The columns after Id and UpdateCount, in the statements' order.
void mapGruppe(TVisQuery& q, TGruppe& g)
{
    // Columns are found by name, so both SELECT statements that feed this function must name all
    // thirteen. Id is missing because the single read already has it and does not select it.
    g.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    g.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    g.SetLehrer1Id(TtiOID::FromVariant(q.FieldValue(QStringLiteral("LehrerId1"))));
    g.SetLehrer2Id(TtiOID::FromVariant(q.FieldValue(QStringLiteral("LehrerId2"))));
    g.SetGanztagsunterricht(q.FieldAsBoolean(QStringLiteral("Ganztagsunterricht")));
    g.SetJahrgangsstufe(int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe"))));
    g.SetEingangsstufe(q.FieldAsBoolean(QStringLiteral("Eingangsstufe")));
    g.SetIntegrationsklasse(q.FieldAsBoolean(QStringLiteral("Integrationsklasse")));
    g.SetSprachlernklasse(q.FieldAsBoolean(QStringLiteral("Sprachlernklasse")));
    g.SetRaum(q.FieldAsString(QStringLiteral("Raum")));
    g.SetKombiklasse(q.FieldAsBoolean(QStringLiteral("Kombiklasse")));
    g.SetStandortID(TtiOID::FromVariant(q.FieldValue(QStringLiteral("StandortID"))));
    g.SetKlassenverbandart(TKlassenverbandArt(q.FieldAsInteger(QStringLiteral("Klassenverbandart"))));
}

// The fourteen columns by position, Id first (the report filter's rows).
void mapGruppeNachPosition(TVisQuery& q, TGruppe& g)
{
    // Position is the only link between column and setter. LehrerId1 is 3, LehrerId2 is 4 and
    // Klassenverbandart is 13; a column inserted in between would shift the later values into the
    // wrong setters, and the variant conversions would not report it.
    g.OID() = TtiOID::FromVariant(q.FieldValue(0));
    g.SetUpdateCount(q.FieldValue(1).toLongLong());
    g.SetBezeichnung(q.FieldValue(2).toString());
    g.SetLehrer1Id(TtiOID::FromVariant(q.FieldValue(3)));
    g.SetLehrer2Id(TtiOID::FromVariant(q.FieldValue(4)));
    g.SetGanztagsunterricht(q.FieldValue(5).toBool());
    g.SetJahrgangsstufe(q.FieldValue(6).toInt());
    g.SetEingangsstufe(q.FieldValue(7).toBool());
    g.SetIntegrationsklasse(q.FieldValue(8).toBool());
    g.SetSprachlernklasse(q.FieldValue(9).toBool());
    g.SetRaum(q.FieldValue(10).toString());
    g.SetKombiklasse(q.FieldValue(11).toBool());
    g.SetStandortID(TtiOID::FromVariant(q.FieldValue(12)));
    g.SetKlassenverbandart(TKlassenverbandArt(q.FieldValue(13).toInt()));
}

// Binds the twelve columns that insert and update share. The ids of teachers and site are written
// as held, without a lookup; SchulgliederungId is left to the insert.
void bindGruppe(TVisQuery& q, const TGruppe& g)
{
    q.SetParamString(QStringLiteral("Bezeichnung"), g.Bezeichnung());
    q.SetParam(QStringLiteral("LehrerId1"), g.Lehrer1Id().AsVariant());
    q.SetParam(QStringLiteral("LehrerId2"), g.Lehrer2Id().AsVariant());
    q.SetParamBoolean(QStringLiteral("Ganztagsunterricht"), g.Ganztagsunterricht());
    q.SetParamInteger(QStringLiteral("Jahrgangsstufe"), g.Jahrgangsstufe());
    q.SetParamBoolean(QStringLiteral("Eingangsstufe"), g.Eingangsstufe());
    q.SetParamBoolean(QStringLiteral("Integrationsklasse"), g.Integrationsklasse());
    q.SetParamBoolean(QStringLiteral("Sprachlernklasse"), g.Sprachlernklasse());
    q.SetParamString(QStringLiteral("Raum"), g.Raum());
    q.SetParamBoolean(QStringLiteral("Kombiklasse"), g.Kombiklasse());
    q.SetParam(QStringLiteral("StandortID"), g.StandortID().AsVariant());
    q.SetParamInteger(QStringLiteral("Klassenverbandart"), int(g.Klassenverbandart()));
}

// With the context's NachGruppeWeiter off the walk ends after the group read.
class TVisGruppe_Read : public TVisOwnedQrySelect {
public:
    // Once halted, no further group is accepted, even if the walk still offers one.
    bool AcceptVisitor(TtiObject& o) override { return !m_halt && isGruppe(o, posEmpty); }
    void Execute(TtiObject& o) override
    {
        TVisOwnedQrySelect::Execute(o);
        // Set after the read, so one group is loaded before the walk can halt. Once true it stays
        // true for this visitor, because AcceptVisitor then refuses and Execute is not called for
        // another group. If the read throws, the flag is unchanged.
        m_halt = !ApplicationData().NachGruppeWeiter;
    }
    // Ends the descent below the current object, while VisitBranch keeps the walk out of further
    // branches. Both have to ask the flag, since refusing in AcceptVisitor alone would not stop
    // the walk itself.
    bool ContinueBelow(const TtiObject& o) const override { return !m_halt && TVisOwnedQrySelect::ContinueBelow(o); }
    bool VisitBranch(const TtiObject& parent, const TtiObject& child) const override
    {
        return !m_halt && TVisOwnedQrySelect::VisitBranch(parent, child);
    }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Bezeichnung, LehrerId1, LehrerId2, Ganztagsunterricht, Jahrgangsstufe, Eingangsstufe, "
                              "Integrationsklasse, Sprachlernklasse, Raum, Kombiklasse, StandortID, Klassenverbandart FROM   gruppe WHERE Id = :Id ");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapGruppe(q, static_cast<TGruppe&>(*Visited)); }

private:
    bool m_halt = false;
};

// Reads a division's groups only when the list itself is read.
class TVisGruppen_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // The comparison with the root keeps a walk that starts higher up, for instance at the
        // division, from loading its groups. Such a list is left in posEmpty by this visitor.
        return dynamic_cast<TGruppenListe*>(&o) && o.ObjectState() == posEmpty && WalkRoot() == &o;
    }
    void Execute(TtiObject& o) override
    {
        // Must be noted before any row arrives, because MapRowToObject chooses its way of mapping
        // by this flag.
        m_filter = ApplicationData().FilterAktiv();
        // The list's own statement runs only if FilterLauf returns false. The flag may still be
        // true then; mapping by position works all the same, as eigeneSQL gives its columns in
        // that very order.
        if (!FilterLauf(o, fbGruppe))
            TVisOwnedQrySelect::Execute(o);
    }
    // The report filter's script gives the same fourteen columns.
    QString SQL() const override { return eigeneSQL(); }
    QStringList Statements() const override { return {eigeneSQL()}; }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // The list hangs on its division, whose id selects the rows; a list without an owner binds
        // the empty id.
        const TtiObject* sg = Visited->Owner();
        q.SetParam(QStringLiteral("SchulgliederungId"), sg ? sg->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* g = new TGruppe;
        BeginItem(*g);
        // With a filter the rows are read by position, so its script is free in naming the columns
        // but bound to their order. Otherwise the names count, and Id is read here because
        // mapGruppe leaves it out.
        if (m_filter) {
            mapGruppeNachPosition(q, *g);
        } else {
            g->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
            mapGruppe(q, *g);
        }
        AddItem(static_cast<TGruppenListe&>(*Visited), g);
    }

private:
    // The column order is binding, from Id at 0 and UpdateCount at 1 to Klassenverbandart at 13:
    // mapGruppeNachPosition reads these rows too when the flag is set. Change both together.
    static QString eigeneSQL()
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Bezeichnung, LehrerId1, LehrerId2, Ganztagsunterricht, Jahrgangsstufe, Eingangsstufe, "
                              "Integrationsklasse, Sprachlernklasse, Raum, Kombiklasse, StandortID, Klassenverbandart FROM   gruppe "
                              "WHERE SchulgliederungId = :SchulgliederungId ");
    }

    bool m_filter = false;
};

class TVisGruppe_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isGruppe(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO gruppe ( Id, UpdateCount, Bezeichnung, LehrerId1, LehrerId2, Ganztagsunterricht, Jahrgangsstufe, "
                              "SchulgliederungId, Eingangsstufe, Integrationsklasse, Sprachlernklasse, Raum, Kombiklasse, StandortID, "
                              "Klassenverbandart ) VALUES ( :Id, :UpdateCount, :Bezeichnung, :LehrerId1, :LehrerId2, :Ganztagsunterricht, "
                              ":Jahrgangsstufe, :SchulgliederungId, :Eingangsstufe, :Integrationsklasse, :Sprachlernklasse, :Raum, "
                              ":Kombiklasse, :StandortID, :Klassenverbandart )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& g = static_cast<const TGruppe&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), g.UpdateCount());
        // The group should hang in its division by now. SchulgliederungId is written only on
        // insert, so an empty id bound here is not put right by a later update.
        const TSchulgliederung* sg = g.Schulgliederung();
        q.SetParam(QStringLiteral("SchulgliederungId"), sg ? sg->OID().AsVariant() : TtiOID().AsVariant());
        bindGruppe(q, g);
    }
};

// Changes the row only while its stored UpdateCount is the one bound by BindGuard. With 2 bound
// and 3 stored, no row matches and the newer values remain. The division is not in the SET list,
// so an update does not move a group.
class TVisGruppe_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isGruppe(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE gruppe SET UpdateCount = :NewUpdateCount, Bezeichnung = :Bezeichnung, LehrerId1 = :LehrerId1, "
                              "LehrerId2 = :LehrerId2, Ganztagsunterricht = :Ganztagsunterricht, Jahrgangsstufe = :Jahrgangsstufe, "
                              "Eingangsstufe = :Eingangsstufe, Integrationsklasse = :Integrationsklasse, Sprachlernklasse = :Sprachlernklasse, "
                              "Raum = :Raum, Kombiklasse = :Kombiklasse, StandortID = :StandortID, Klassenverbandart = :Klassenverbandart "
                              "WHERE (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindGruppe(q, static_cast<const TGruppe&>(*Visited));
    }
};

// Deletes the row itself by Id alone; unlike the update it does not compare UpdateCount, so a
// group changed in the meantime goes too.
class TVisGruppe_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isGruppe(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM gruppe WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterVisGruppeRead(TPersistenceManager& m)
{
    // The single read serves two tasks. GruppeTaskRead gets it without TVisGruppen_Read, so of the
    // two only the read of a single group takes part in that task.
    RegisterVisitorClass<TVisGruppe_Read>(m, "StandardTask_Read", "TVisGruppe_Read");
    RegisterVisitorClass<TVisGruppen_Read>(m, "StandardTask_Read", "TVisGruppen_Read");
    RegisterVisitorClass<TVisGruppe_Read>(m, "GruppeTaskRead", "TVisGruppe_Read");
}

// Creates and updates never compete for the same group, since isGruppe asks for one exact state in
// each.
void RegisterVisGruppeSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisGruppe_Create>(m, "StandardTask_Save", "TVisGruppe_Create");
    RegisterVisitorClass<TVisGruppe_Update>(m, "StandardTask_Save", "TVisGruppe_Update");
}

// The delete joins the save task, where the state posDelete selects it, but has its own function,
// so a caller can place it apart from creating and updating.
void RegisterVisGruppeDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisGruppe_Delete>(m, "StandardTask_Save", "TVisGruppe_Delete");
}

} // namespace orvik
