// Visitors of the attribute types and of the pupils' attribute values.
#include "datamodel/applicationdata.h"
#include "datamodel/attributtypenliste.h"
#include "datamodel/attributwerteliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Moves attribute types and the pupils' attribute values between their objects and the tables
// attributtyp and attributwert. A visitor picks its objects by class and object state, supplies
// the SQL, binds parameters from Visited and, when reading, copies the row into Visited or into
// new list items. Types are deleted in one of two ways, chosen by Datenschutz(): by a flag, or
// physically together with their values. The value list is built from the types rather than from
// the stored values, so it depends on the type objects being resolvable. The functions at the end
// file the visitors under the read or the save task.
bool isTyp(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const TAttributTyp*>(&o) && o.ObjectState() == s; }
bool isWert(const TtiObject& o, TPerObjectState s) { return dynamic_cast<const TAttributWert*>(&o) && o.ObjectState() == s; }

// Shared by the single and the list read, so both SELECTs have to deliver these four columns. Id
// and Deleted are left to the list read, as the single read does not select them.
void mapTyp(TVisQuery& q, TAttributTyp& t)
{
    t.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    t.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    t.SetTyp(int(q.FieldAsInteger(QStringLiteral("Typ"))));
    t.SetVorgabewert(q.FieldAsString(QStringLiteral("Vorgabewert")));
}

// A float default is written with a decimal comma.
void bindTyp(TVisQuery& q, const TAttributTyp& t)
{
    q.SetParamString(QStringLiteral("Bezeichnung"), t.Bezeichnung());
    q.SetParamInteger(QStringLiteral("Typ"), t.Typ());
    QString vorgabe = t.Vorgabewert();
    // Works on a copy, so the object keeps its own spelling: a default of 2.5 goes to the database
    // as 2,5 while Vorgabewert() still returns 2.5. Other types are written unchanged, points
    // included.
    if (t.Typ() == attFloat)
        vorgabe.replace(QLatin1Char('.'), QLatin1Char(','));
    q.SetParamString(QStringLiteral("Vorgabewert"), vorgabe);
}

// Fills a type of which only the identifier is known (posPK). It leaves the deletion flag out, so
// a type marked as deleted is read like any other.
class TVisAttributTyp_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isTyp(o, posPK); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Bezeichnung, Typ, Vorgabewert FROM   attributtyp WHERE   Id = :Id ORDER BY   Typ, Bezeichnung ");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapTyp(q, static_cast<TAttributTyp&>(*Visited)); }
};

class TVisAttributTypListe_Read : public TVisOwnedQrySelect {
public:
    // Only a list in state posEmpty is read; one that has left this state is not filled a second
    // time.
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TAttributTypenListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Bezeichnung, Typ, Vorgabewert FROM   attributtyp ORDER by Typ, Bezeichnung ");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* t = new TAttributTyp;
        BeginItem(*t);
        t->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapTyp(q, *t);
        // Types marked as deleted are not filtered out by the SQL. They join the list in state
        // posDeleted, so code that walks the list has to expect them.
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            SetFinalState(*t, posDeleted);
        AddItem(static_cast<TAttributTypenListe&>(*Visited), t);
    }
};

// The column Deleted is not named in the INSERT, so a new row gets whatever default the table
// defines for it.
class TVisAttributTyp_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isTyp(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("Insert into attributtyp ( Id, UpdateCount, Bezeichnung, Typ, Vorgabewert ) "
                              "Values ( :Id, :UpdateCount, :Bezeichnung, :Typ, :Vorgabewert ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& t = static_cast<const TAttributTyp&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), t.UpdateCount());
        bindTyp(q, t);
    }
};

// Optimistic locking: the row matches only while its UpdateCount is still the one the object was
// read with. If the object holds 4 and someone else has since saved the row as 5, the WHERE finds
// no row and nothing is overwritten. BindGuard has to supply the parameters that bindTyp leaves
// open: Id, UpdateCount and NewUpdateCount.
class TVisAttributTyp_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isTyp(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE attributtyp SET   UpdateCount = :NewUpdateCount, Bezeichnung = :Bezeichnung, Typ = :Typ, "
                              "Vorgabewert = :Vorgabewert WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindTyp(q, static_cast<const TAttributTyp&>(*Visited));
    }
};

// Only sets the flag, so the pupils' values stay in attributwert. The value list then no longer
// shows them, because its SQL skips deleted types.
class TVisAttributTyp_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // The cast relies on isTyp having checked the class first. This test and the one in
        // TVisAttributTyp_DeletePhysical are opposites, so a type in posDelete is accepted by
        // exactly one of the two; change them only together.
        return isTyp(o, posDelete) && !static_cast<const TAttributTyp&>(o).Datenschutz();
    }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE attributtyp SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

// The values of the type first, then the type: two statements, each run and
// checked on its own, in the task's transaction.
class TVisAttributTyp_DeletePhysical : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        return isTyp(o, posDelete) && static_cast<const TAttributTyp&>(o).Datenschutz();
    }
    QString SQL() const override { return QStringLiteral("DELETE FROM attributtyp WHERE   (Id = :Id)"); }
    // The order matters: with the type deleted first, its values would for a moment point to a
    // missing row, which a foreign key would refuse.
    QStringList Statements() const override { return {WerteSQL(), SQL()}; }
    void Execute(TtiObject& o) override
    {
        // BindId receives only the query, so Visited must be set before the loop. The same
        // identifier serves both statements, as TypID in the first and as Id in the second.
        Visited = &o;
        for (const QString& text : Statements()) {
            TVisQuery q(Database(), text);
            BindId(q);
            q.ExecSQL();
        }
    }

private:
    static QString WerteSQL() { return QStringLiteral("DELETE FROM attributwert WHERE   (TypID = :Id);"); }
};

// Reads one value by its identifier. Unlike the list read it takes Wert as stored, without falling
// back to the type's default.
class TVisAttributWert_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isWert(o, posPK); }
    QString SQL() const override { return QStringLiteral("Select   UpdateCount, Wert, TypId FROM   attributwert WHERE   Id = :Id "); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& w = static_cast<TAttributWert&>(*Visited);
        w.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        w.SetWert(q.FieldAsString(QStringLiteral("Wert")));
        w.SetTypId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("TypId"))));
    }
};

// One value per type that is not deleted: the pupil's own, or the type's
// default without identifier. Values of unknown types are logged and left out.
class TVisAttributWertListe_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // posCreate is accepted as well, so that the list of a pupil not yet saved can be filled
        // with defaults.
        return dynamic_cast<TAttributWerteListe*>(&o) && InState(o, {posEmpty, posCreate});
    }
    QString SQL() const override
    {
        // The pupil is filtered inside the subselect and not in the outer WHERE, which would drop
        // the types without a value. With types 1, 2 and 3 and a stored value for type 2 only,
        // three rows come back, those for 1 and 3 with a null Id.
        return QStringLiteral(
            "SELECT   subSel.Id, subSel.UpdateCount, subSel.Wert, at.Id TypId, at.Vorgabewert Vorgabewert FROM   attributtyp at "
            "LEFT JOIN   (SELECT      aw.Id, aw.UpdateCount, aw.Wert, aw.TypId    FROM      attributwert aw "
            "   WHERE      aw.SchuelerId = :SchuelerId) subSel ON (at.Id = subSel.TypId)   WHERE      not at.Deleted");
    }
    // The keys as a derived table, so that new pupils get their types too.
    QString PrefetchSQL(int keys) const override
    {
        // Two keys give "SELECT :k0 AS Id UNION ALL SELECT :k1 AS Id". At least one key is needed,
        // since an empty derived table is not valid SQL.
        QStringList ids;
        for (int i = 0; i < keys; ++i)
            ids << QStringLiteral("SELECT :k%1 AS Id").arg(i);
        // _Key carries the pupil's identifier, which tells whose list a row belongs to; sorting by
        // s.Id first keeps the rows of one pupil together. The pupil condition sits in the ON
        // clause for the same reason as in SQL(): types without a value must survive the join.
        return QStringLiteral("SELECT   s.Id AS _Key, aw.Id, aw.UpdateCount, aw.Wert, at.Id TypId, at.Vorgabewert Vorgabewert FROM   (%1) s "
                              "CROSS JOIN attributtyp at LEFT JOIN attributwert aw ON (aw.TypId = at.Id AND aw.SchuelerId = s.Id) "
                              "WHERE   not at.Deleted ORDER BY   s.Id, at.Id, aw.Id")
            .arg(ids.join(QStringLiteral(" UNION ALL ")));
    }
    void Execute(TtiObject& o) override
    {
        // Noted before the base class runs, because MapRowToObject decides by this flag and does
        // not look at the list's state itself.
        m_neu = o.ObjectState() == posCreate;
        TVisPrefetchSelect::Execute(o);
    }

protected:
    qint64 PrefetchKey(const TtiObject& o) const override { return o.Owner() ? o.Owner()->OID().AsInteger() : 0; }
    void SetupParams(TVisQuery& q) override
    {
        const TtiObject* owner = Visited->Owner();
        // The pupil is the owner of the list. Without an owner an empty identifier is bound
        // instead of following a null pointer.
        q.SetParam(QStringLiteral("SchuelerId"), owner ? owner->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        if (q.FieldIsNull(QStringLiteral("TypId")))
            return;
        auto* w = new TAttributWert;
        BeginItem(*w);
        // For a new pupil the identifier is not taken from the row. It stays null, and that makes
        // the default apply further down.
        if (m_neu) {
            w->SetUpdateCount(0);
        } else {
            w->OID() = TtiOID::FromVariant(q.FieldValue(QStringLiteral("Id")));
            w->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        }
        w->SetTypId(TtiOID(q.FieldAsInteger(QStringLiteral("TypId"))));
        // Typ() can only be asked after SetTypId, as the type is found through that identifier.
        const TAttributTyp* typ = w->Typ();
        if (!typ) {
            ApplicationData().Log().error(
                QStringLiteral("attributwert (Id%1) wurde ignoriert, weil der Typ (Id%2) nicht gefunden werden konnte.")
                    .arg(w->OID().AsString(), w->TypId().AsString()));
            // The value has not been handed to the list yet, so it must be freed here.
            delete w;
            return;
        }
        // The identifier decides, not the content: a row with Id 57 and an empty Wert stays empty,
        // while a row without Id gets the default of its type.
        w->SetWert(w->OID().IsNull() ? typ->Vorgabewert() : q.FieldAsString(QStringLiteral("Wert")));
        AddItem(static_cast<TAttributWerteListe&>(*Visited), w);
    }

private:
    bool m_neu = false;
};

class TVisAttributWert_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isWert(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO attributwert   ( Id, UpdateCount, Wert, TypId, SchuelerId ) "
                              "VALUES   ( :Id,  :UpdateCount, :Wert, :TypId, :SchuelerId ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& w = static_cast<const TAttributWert&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), w.UpdateCount());
        q.SetParamString(QStringLiteral("Wert"), w.Wert());
        // The identifier comes from the resolved type object, not from TypId(). If no type is
        // found, an empty identifier is bound.
        const TAttributTyp* typ = w.Typ();
        q.SetParam(QStringLiteral("TypId"), typ ? typ->OID().AsVariant() : TtiOID().AsVariant());
        const TtiObject* schueler = w.Schueler();
        q.SetParam(QStringLiteral("SchuelerId"), schueler ? schueler->OID().AsVariant() : TtiOID().AsVariant());
    }
};

// SchuelerId is not part of the SET list, so a saved value cannot move to another pupil this way.
// The UpdateCount condition works as for the types.
class TVisAttributWert_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isWert(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE   attributwert SET   UpdateCount = :NewUpdateCount, Wert = :Wert, TypId = :TypId "
                              "WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& w = static_cast<const TAttributWert&>(*Visited);
        BindGuard(q);
        q.SetParamString(QStringLiteral("Wert"), w.Wert());
        const TAttributTyp* typ = w.Typ();
        q.SetParam(QStringLiteral("TypId"), typ ? typ->OID().AsVariant() : TtiOID().AsVariant());
    }
};

// Values are removed physically and without comparing UpdateCount, so the row goes even if it was
// changed since it was read.
class TVisAttributWert_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isWert(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM attributwert WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

} // namespace

void RegisterVisAttributTypRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAttributTyp_Read>(m, "StandardTask_Read", "TVisAttributTyp_Read");
    RegisterVisitorClass<TVisAttributTypListe_Read>(m, "StandardTask_Read", "TVisAttributTypListe_Read");
}

void RegisterVisAttributTypSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAttributTyp_Update>(m, "StandardTask_Save", "TVisAttributTyp_Update");
    RegisterVisitorClass<TVisAttributTyp_Create>(m, "StandardTask_Save", "TVisAttributTyp_Create");
}

// Deletions run within the save task. Both classes have to be registered: without one of them,
// types with the matching Datenschutz() value would stay in posDelete without any statement being
// run for them here.
void RegisterVisAttributTypDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAttributTyp_Delete>(m, "StandardTask_Save", "TVisAttributTyp_Delete");
    RegisterVisitorClass<TVisAttributTyp_DeletePhysical>(m, "StandardTask_Save", "TVisAttributTyp_DeletePhysical");
}

void RegisterVisAttributWertRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAttributWert_Read>(m, "StandardTask_Read", "TVisAttributWert_Read");
    RegisterVisitorClass<TVisAttributWertListe_Read>(m, "StandardTask_Read", "TVisAttributWertListe_Read");
}

void RegisterVisAttributWertSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAttributWert_Create>(m, "StandardTask_Save", "TVisAttributWert_Create");
    RegisterVisitorClass<TVisAttributWert_Update>(m, "StandardTask_Save", "TVisAttributWert_Update");
}

// As with the types, deleting belongs to the save task, so a value set to posDelete disappears
// when its changes are saved.
void RegisterVisAttributWertDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAttributWert_Delete>(m, "StandardTask_Save", "TVisAttributWert_Delete");
}

} // namespace orvik
