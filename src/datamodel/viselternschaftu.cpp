// Visitors of parenthood records (table elternschaft).
#include "datamodel/applicationdata.h"
#include "datamodel/gruppenelternschaftenliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schulelternschaftenliste.h"
#include "datamodel/visitorutils.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Shared by the single and the list read, so that mapElternschaft finds the same columns in both.
// The prefixes require each statement to name elternschaft e and gruppe g.
const QString kElternschaftSpalten = QStringLiteral("e.UpdateCount, e.Von, e.Bis, e.Funktion, e.VerantwortlicherId, e.GruppeID, e.Kreiselternrat, "
                                        "e.Stadtelternrat, e.Landeselternrat, g.Bezeichnung");

// Fills a record from a row of either reader. The id is not set here: the list reader takes it
// from the row, while for a single record it is known before.
void mapElternschaft(TVisQuery& q, TElternschaft& e)
{
    const auto datum = [&q](const char* n) { return q.FieldAsDateTime(QString::fromLatin1(n)); };
    e.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    e.SetVon(datum("Von"));
    e.SetBis(datum("Bis"));
    e.SetFunktion(int(q.FieldAsInteger(QStringLiteral("Funktion"))));
    e.SetKreiselternrat(q.FieldAsBoolean(QStringLiteral("Kreiselternrat")));
    e.SetStadtelternrat(q.FieldAsBoolean(QStringLiteral("Stadtelternrat")));
    e.SetLandeselternrat(q.FieldAsBoolean(QStringLiteral("Landeselternrat")));
    // Filled by the person and guardian readers later in the task.
    auto* v = new TVerantwortlicher;
    // The guardian starts as a new object with nothing but its id, which is enough to compare it
    // with others in the list.
    v->OID() = TtiOID::FromVariant(q.FieldValue(QStringLiteral("VerantwortlicherId")));
    e.SetVerantwortlicher(v);
    // Only a school parenthood keeps a group of its own, with id and name from the join. For a
    // group parenthood the group is the owner of its list, so the columns are passed over.
    if (auto* s = dynamic_cast<TSchulelternschaft*>(&e))
        s->LadeGruppe(TtiOID::FromVariant(q.FieldValue(QStringLiteral("GruppeID"))), q.FieldAsString(QStringLiteral("Bezeichnung")));
}

class TVisElternschaft_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TElternschaft*>(&o) && o.ObjectState() == posEmpty; }
    // No order: no writer fills a designation of the record.
    QString SQL() const override
    {
        // The outer join keeps records without a group; their Bezeichnung is then NULL.
        return QStringLiteral("SELECT   %1 FROM   elternschaft e LEFT OUTER JOIN gruppe g ON (g.id = GruppeID) WHERE   e.Id = :Id").arg(kElternschaftSpalten);
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapElternschaft(q, static_cast<TElternschaft&>(*Visited)); }
};

QString unbekannt(const TtiObject& liste) { return QStringLiteral("Unbekannte Elternschaftsart %1.").arg(liste.ClassName()); }

class TVisElternschaften_Read : public TVisOwnedQrySelect {
public:
    // Only when the list itself is read, never with its group or division.
    bool AcceptVisitor(TtiObject& o) override
    {
        return dynamic_cast<TElternschaftenListe*>(&o) && o.ObjectState() == posEmpty && WalkRoot() == &o;
    }
    // Needs m_liste, which Execute sets, because the kind of list decides the condition.
    QString SQL() const override { return sqlFor(m_liste); }
    QStringList Statements() const override
    {
        // Empty lists are enough here, as sqlFor looks only at the class. A new kind of list has
        // to be added to this method as well as to sqlFor.
        TSchulelternschaftenListe s;
        TGruppenelternschaftenListe g;
        return {sqlFor(&s), sqlFor(&g)};
    }
    void Execute(TtiObject& o) override
    {
        // Must come before the inherited call, during which SQL() needs the list; sqlFor would
        // otherwise work on a null pointer.
        m_liste = &o;
        TVisOwnedQrySelect::Execute(o);
    }

protected:
    static QString sqlFor(const TtiObject* liste)
    {
        const QString kopf = QStringLiteral("SELECT   e.Id, %1 FROM   elternschaft e  left outer join gruppe g on g.id = e.GruppeID WHERE   ").arg(kElternschaftSpalten);
        // School parenthoods are found by their division, whether or not they also name a group.
        if (dynamic_cast<const TSchulelternschaftenListe*>(liste))
            return kopf + QStringLiteral("e.SchulgliederungId = :SchulgliederungId");
        // The null test keeps out school parenthoods that merely name the group. A row with
        // SchulgliederungId 5 and GruppeId 9 belongs to the list of division 5 and not to that of
        // group 9; with SchulgliederungId NULL it belongs to group 9.
        if (dynamic_cast<const TGruppenelternschaftenListe*>(liste))
            return kopf + QStringLiteral("( e.GruppeId = :GruppeId ) and (e.SchulgliederungID is null)");
        throw EModelError(unbekannt(*liste));
    }
    void SetupParams(TVisQuery& q) override
    {
        const TtiObject* owner = Visited->Owner();
        const QVariant id = owner ? owner->OID().AsVariant() : TtiOID().AsVariant();
        // The parameter name has to follow the same distinction as the condition in sqlFor. The id
        // is that of the list's owner, a division or a group.
        q.SetParam(dynamic_cast<TSchulelternschaftenListe*>(Visited) ? QStringLiteral("SchulgliederungId") : QStringLiteral("GruppeId"), id);
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& liste = static_cast<TElternschaftenListe&>(*Visited);
        TElternschaft* e = nullptr;
        // The class of the list also determines the class of the record, and with it whether
        // mapElternschaft loads a group.
        if (dynamic_cast<TSchulelternschaftenListe*>(&liste))
            e = new TSchulelternschaft;
        else if (dynamic_cast<TGruppenelternschaftenListe*>(&liste))
            e = new TGruppenelternschaft;
        else
            throw EModelError(unbekannt(liste));
        BeginItem(*e);
        e->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        try {
            mapElternschaft(q, *e);
            // A guardian already in the list is looked for before the record is added. The match
            // leads to Add, whose exception carries the message for the log.
            if (liste.Finde(e->Verantwortlicher())) {
                liste.Add(e); // raises the refusal
            }
        } catch (const EPersonBereitsInKonferenz& ex) {
            // A second record for the same person costs only that row: it is logged and dropped,
            // and since the method returns normally, reading can go on with the next row.
            ApplicationData().Log().warn(ex.message());
            delete e;
            return;
        } catch (...) {
            // Other errors are not swallowed. The record is in no list yet, so it is freed here
            // before the exception is passed on.
            delete e;
            throw;
        }
        // Stands outside the try block: from here on this method no longer deletes the record.
        AddItem(liste, e);
    }

private:
    TtiObject* m_liste = nullptr;
};

// Goes up two steps, from the record to its list and from there to the division or group. If
// either is missing, the result is an empty id.
QVariant ownerIdOf(const TElternschaft& e)
{
    const TtiObject* liste = e.Owner();
    const TtiObject* owner = liste ? liste->Owner() : nullptr;
    return owner ? owner->OID().AsVariant() : TtiOID().AsVariant();
}

// Binds what create and update have in common. The guardian is not included, since only the INSERT
// writes it.
void bindElternschaft(TVisQuery& q, const TElternschaft& e)
{
    AssignDateOrNullParam(q, QStringLiteral("Von"), e.Von());
    AssignDateOrNullParam(q, QStringLiteral("Bis"), e.Bis());
    q.SetParamInteger(QStringLiteral("Funktion"), e.Funktion());
    q.SetParamBoolean(QStringLiteral("Kreiselternrat"), e.Kreiselternrat());
    q.SetParamBoolean(QStringLiteral("Stadtelternrat"), e.Stadtelternrat());
    q.SetParamBoolean(QStringLiteral("Landeselternrat"), e.Landeselternrat());
    if (const auto* s = dynamic_cast<const TSchulelternschaft*>(&e)) {
        // The division comes from the owner of the list, the group from the record itself, so both
        // columns can be filled.
        q.SetParam(QStringLiteral("SchulgliederungId"), ownerIdOf(e));
        q.SetParam(QStringLiteral("GruppeId"), s->GruppeId().AsVariant());
    } else if (dynamic_cast<const TGruppenelternschaft*>(&e)) {
        // The reverse case: the group is the list's owner and the division stays NULL. The list
        // statement for groups relies on that NULL to recognise its records.
        q.SetParam(QStringLiteral("GruppeId"), ownerIdOf(e));
        q.SetParamNull(QStringLiteral("SchulgliederungId"), QMetaType::LongLong);
    } else {
        // A class of unknown kind would leave both owner columns unbound, so it is refused before
        // the statement runs.
        throw EModelError(QStringLiteral("Unbekannte Art \"%1\" der elternschaft mit der Id %2.").arg(e.ClassName(), e.OID().AsString()));
    }
}

class TVisElternschaft_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TElternschaft*>(&o) && o.ObjectState() == posCreate; }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO elternschaft (  Id, UpdateCount, Von, Bis, Funktion, VerantwortlicherId, SchulgliederungId, GruppeId, "
                              "Kreiselternrat, Stadtelternrat, Landeselternrat ) VALUES (  :Id, :UpdateCount, :Von, :Bis, :Funktion, "
                              ":VerantwortlicherId, :SchulgliederungId, :GruppeId, :Kreiselternrat, :Stadtelternrat, :Landeselternrat )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& e = static_cast<const TElternschaft&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), e.UpdateCount());
        // Written once, on creation. The guardian may be missing, in which case an empty id is
        // bound.
        q.SetParam(QStringLiteral("VerantwortlicherId"), e.Verantwortlicher() ? e.Verantwortlicher()->OID().AsVariant() : TtiOID().AsVariant());
        bindElternschaft(q, e);
    }
};

class TVisElternschaft_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TElternschaft*>(&o) && o.ObjectState() == posUpdate; }
    QString SQL() const override
    {
        // Neither guardian nor division is assigned, so an update cannot hand a record to another
        // person or division; the group can change. The count in the condition lets it miss a row
        // that was saved elsewhere in the meantime.
        return QStringLiteral("UPDATE elternschaft SET   UpdateCount = :NewUpdateCount,   Von = :Von,   Bis = :Bis,   Funktion = :Funktion, "
                              "  GruppeID = :GruppeId,   Kreiselternrat = :Kreiselternrat,   Stadtelternrat = :Stadtelternrat, "
                              "  Landeselternrat = :Landeselternrat WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindElternschaft(q, static_cast<const TElternschaft&>(*Visited));
    }
};

class TVisElternschaft_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // A guardian's reference can delete the record as well. It then has to carry the id of the
        // elternschaft row, since the statement knows no other key.
        return (dynamic_cast<TElternschaft*>(&o) || dynamic_cast<TVerantwortlicherElternschaftRef*>(&o)) && o.ObjectState() == posDelete;
    }
    // Removes the row for good and without comparing UpdateCount, so it also succeeds on a record
    // that was changed after it was read.
    QString SQL() const override { return QStringLiteral("DELETE FROM elternschaft WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterVisElternschaftRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisElternschaft_Read>(m, "StandardTask_Read", "TVisElternschaft_Read");
    RegisterVisitorClass<TVisElternschaften_Read>(m, "StandardTask_Read", "TVisElternschaften_Read");
}

void RegisterVisElternschaftSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisElternschaft_Create>(m, "StandardTask_Save", "TVisElternschaft_Create");
    RegisterVisitorClass<TVisElternschaft_Update>(m, "StandardTask_Save", "TVisElternschaft_Update");
}

// Runs within StandardTask_Save like create and update; being registered separately, it can be
// placed before or after them by the caller.
void RegisterVisElternschaftDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisElternschaft_Delete>(m, "StandardTask_Save", "TVisElternschaft_Delete");
}

} // namespace orvik
