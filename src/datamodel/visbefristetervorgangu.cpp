// Visitors of the pupils' time-limited events, the textbook-loan kinds and
// the special needs of a year record.
#include "datamodel/applicationdata.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/befristetervorgang.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/schueler.h"
#include "datamodel/sonderpaedliste.h"
#include "datamodel/visitorutils.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Reads and writes time-limited events, textbook-loan kinds and the links between a year record
// and its special needs. Visitors select objects by class and state; the map and bind helpers keep
// the columns of events and loan kinds the same across their statements. Loan kinds are only
// flagged as deleted, whereas events and links are removed from their tables. Lists that belong to
// a pupil or a year record take their key from the owner and are read only in certain walks. For
// events there is also a bulk path, BefristeteVorgaengeVorladen, which fills the lists of many
// pupils without a visitor.
QVariant ownerId(const TtiObject& o)
{
    const TtiObject* owner = o.Owner();
    return owner ? owner->OID().AsVariant() : TtiOID().AsVariant();
}

// --- events ------------------------------------------------------------------

void mapVorgang(TVisQuery& q, TBefristeterVorgang& v)
{
    // Used by the single read, the list read and the bulk load, so a column added here must be
    // added to three SELECTs.
    v.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    v.SetVorgang(q.FieldAsString(QStringLiteral("Vorgang")));
    v.SetVon(q.FieldAsDateTime(QStringLiteral("Von")));
    v.SetBis(q.FieldAsDateTime(QStringLiteral("Bis")));
}

// Binds only what INSERT and UPDATE have in common. Identifier, counter and pupil are left to the
// callers, because the UPDATE has no :SchuelerId parameter.
void bindVorgang(TVisQuery& q, const TBefristeterVorgang& v)
{
    q.SetParamString(QStringLiteral("Vorgang"), v.Vorgang());
    AssignDateOrNullParam(q, QStringLiteral("Von"), v.Von());
    AssignDateOrNullParam(q, QStringLiteral("Bis"), v.Bis());
}

class TVisBefristeterVorgang_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBefristeterVorgang>(o, posEmpty); }
    // False only for the object just read, whose content is already complete; other objects on the
    // way are still descended into.
    bool ContinueBelow(const TtiObject& o) const override { return &o != Visited; }
    QString SQL() const override { return QStringLiteral("SELECT   UpdateCount, Vorgang, Von, Bis FROM   befristetervorgang WHERE   Id = :Id "); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapVorgang(q, static_cast<TBefristeterVorgang&>(*Visited)); }
};

class TVisBefristeteVorgaengeListe_Read : public TVisOwnedQrySelect {
public:
    // Read only when the walk starts at this very list. A walk that starts at a pupil or higher
    // passes it by and leaves it posEmpty, which avoids one query per pupil;
    // BefristeteVorgaengeVorladen fills such lists in bulk.
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBefristeteVorgaengeListe>(o, posEmpty) && WalkRoot() == &o; }
    bool ContinueBelow(const TtiObject& o) const override { return &o != Visited; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Vorgang, Von, Bis FROM   befristetervorgang WHERE   SchuelerId = :SchuelerId ");
    }

protected:
    // The list itself has no key of its own in the query; its owner's identifier selects the rows.
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("SchuelerId"), ownerId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* v = new TBefristeterVorgang;
        BeginItem(*v);
        v->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapVorgang(q, *v);
        AddItem(static_cast<TBefristeteVorgaengeListe&>(*Visited), v);
    }
};

class TVisBefristeterVorgang_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBefristeterVorgang>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO befristetervorgang ( Id, UpdateCount, Vorgang, Von, Bis, SchuelerId ) VALUES ( :Id, :UpdateCount, "
                              ":Vorgang, :Von, :Bis, :SchuelerId ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& v = static_cast<const TBefristeterVorgang&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), v.UpdateCount());
        bindVorgang(q, v);
        // Here the pupil is asked from the event, not from its direct owner as in the list read.
        // Without a pupil an empty identifier is bound.
        const TSchueler* s = v.Schueler();
        q.SetParam(QStringLiteral("SchuelerId"), s ? s->OID().AsVariant() : TtiOID().AsVariant());
    }
};

// Changes the row only while its UpdateCount equals the one in the object: an object read with 2
// no longer matches a row that has meanwhile been saved as 3. The pupil is not in the SET list, so
// an event stays with the pupil it was created for.
class TVisBefristeterVorgang_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBefristeterVorgang>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE befristetervorgang SET   UpdateCount = :NewUpdateCount,   Vorgang = :Vorgang,   Von = :Von,  Bis = :Bis "
                              "WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindVorgang(q, static_cast<const TBefristeterVorgang&>(*Visited));
    }
};

// Removes the row for good and without the counter check that the update makes, so a change saved
// by someone else in between does not stop it.
class TVisBefristeterVorgang_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TBefristeterVorgang>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM befristetervorgang WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// --- loan kinds --------------------------------------------------------------

void mapAusleihe(TVisQuery& q, TLehrmittelausleihe& l)
{
    // Deleted is not mapped here, because only the list read selects it.
    l.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    l.SetBezeichnung(q.FieldAsString(QStringLiteral("Bezeichnung")));
    l.SetProzent(q.FieldAsFloat(QStringLiteral("Prozent")));
    l.SetLeihtAus(q.FieldAsBoolean(QStringLiteral("LeihtAus")));
}

// The three columns shared by INSERT and UPDATE. The INSERT adds Id and UpdateCount itself, the
// UPDATE gets them from BindGuard.
void bindAusleihe(TVisQuery& q, const TLehrmittelausleihe& l)
{
    q.SetParamString(QStringLiteral("Bezeichnung"), l.Bezeichnung());
    q.SetParamFloat(QStringLiteral("Prozent"), l.Prozent());
    q.SetParamBoolean(QStringLiteral("LeihtAus"), l.LeihtAus());
}

class TVisLehrmittelausleihe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TLehrmittelausleihe>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   UpdateCount, Bezeichnung, Prozent, LeihtAus FROM   lehrmittelausleihe WHERE   Id = :Id ");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override { mapAusleihe(q, static_cast<TLehrmittelausleihe&>(*Visited)); }
};

// Loads the whole table; the SQL has no parameter, which is why SetupParams is not overridden.
class TVisLehrmittelausleihenListe_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TLehrmittelausleihenListe>(o, posEmpty); }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, Deleted, Bezeichnung, Prozent, LeihtAus FROM   lehrmittelausleihe");
    }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto* l = new TLehrmittelausleihe;
        BeginItem(*l);
        l->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        mapAusleihe(q, *l);
        // Loan kinds marked as deleted stay in the list in state posDeleted, so code offering a
        // choice from the list has to look at the state.
        if (q.FieldAsBoolean(QStringLiteral("Deleted")))
            SetFinalState(*l, posDeleted);
        AddItem(static_cast<TLehrmittelausleihenListe&>(*Visited), l);
    }
};

// Deleted is not set by the INSERT, so the default of the table applies to a new loan kind.
class TVisLehrmittelausleihe_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TLehrmittelausleihe>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO lehrmittelausleihe   ( Id, UpdateCount, Bezeichnung, Prozent, LeihtAus ) VALUES   ( :Id, "
                              ":UpdateCount, :Bezeichnung, :Prozent, :LeihtAus ) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& l = static_cast<const TLehrmittelausleihe&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), l.UpdateCount());
        bindAusleihe(q, l);
    }
};

class TVisLehrmittelausleihe_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TLehrmittelausleihe>(o, posUpdate); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE lehrmittelausleihe SET   UpdateCount = :NewUpdateCount,   Bezeichnung = :Bezeichnung,   Prozent = "
                              ":Prozent,   LeihtAus = :LeihtAus WHERE  (Id = :Id) AND (UpdateCount = :UpdateCount) ");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        BindGuard(q);
        bindAusleihe(q, static_cast<const TLehrmittelausleihe&>(*Visited));
    }
};

// The row remains and only gets its flag, so records that refer to the loan kind still find it.
// Being an UPDATE, it follows the same counter rule as a normal change: with an outdated
// UpdateCount no row matches and the flag is not set.
class TVisLehrmittelausleihe_Delete : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TLehrmittelausleihe>(o, posDelete); }
    QString SQL() const override
    {
        return QStringLiteral("UPDATE lehrmittelausleihe SET   UpdateCount = :NewUpdateCount, Deleted = True WHERE   (Id = :Id) AND "
                              "(UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override { BindGuard(q); }
};

// --- special needs of a year record ---------------------------------------

class TVisJGDSonderpaed_Create : public TVisOwnedQry {
public:
    // The link consists of two foreign keys and has no UpdateCount. There is no update visitor for
    // it here, so a different special need is stored as one link deleted and another created.
    bool AcceptVisitor(TtiObject& o) override { return isIn<TJGDSonderpaed>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO jgdsonderpaed (  Id, JahrgangsdatenId, SonderpaedID ) VALUES (  :Id, :JahrgangsdatenId, "
                              ":SonderpaedID )");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        auto& l = static_cast<TJGDSonderpaed&>(*Visited);
        BindId(q);
        // Both ends of the link are resolved to objects first; an end that is not found is bound
        // as an empty identifier.
        const TJahrgangsdaten* j = l.Jahrgangsdaten();
        q.SetParam(QStringLiteral("JahrgangsdatenId"), j ? j->OID().AsVariant() : TtiOID().AsVariant());
        const TSonderpaed* s = l.Sonderpaed();
        q.SetParam(QStringLiteral("SonderpaedID"), s ? s->OID().AsVariant() : TtiOID().AsVariant());
        l.SetObjectState(posClean);
    }
};

// No counter can be compared, as the table row is written without one; the identifier alone
// decides.
class TVisJGDSonderpaed_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TJGDSonderpaed>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM jgdsonderpaed WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

class TVisJGDSonderpaedListe_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // Two walks may fill the list: one that starts at the list itself, and one that starts at
        // the root returned by JahrgangsdatenVorabWurzel(). In any other walk the list stays
        // posEmpty and costs no query.
        return isIn<TJGDSonderpaedListe>(o, posEmpty) && (WalkRoot() == &o || WalkRoot() == JahrgangsdatenVorabWurzel());
    }
    QString SQL() const override
    {
        return QStringLiteral("SELECT I.Id, I.JahrgangsdatenID, I.SonderpaedID from jgdsonderpaed I WHERE  I.JahrgangsdatenID = "
                              ":JahrgangsdatenID ORDER By I.SonderpaedID");
    }
    QString PrefetchSQL(int keys) const override
    {
        // Same rows as SQL(), but for several year records at once. _Key tells which record a row
        // belongs to, and sorting by it first keeps the rows of a record together while the order
        // within it stays that of the single read.
        return QStringLiteral("SELECT I.JahrgangsdatenID AS _Key, I.Id, I.JahrgangsdatenID, I.SonderpaedID from jgdsonderpaed I WHERE  "
                              "I.JahrgangsdatenID") +
               InList(keys) + QStringLiteral(" ORDER By I.JahrgangsdatenID, I.SonderpaedID");
    }

protected:
    // Must yield the same value that _Key holds in the SQL, the identifier of the owning year
    // record. A list without an owner gets 0.
    qint64 PrefetchKey(const TtiObject& o) const override { return o.Owner() ? o.Owner()->OID().AsInteger() : 0; }
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("JahrgangsdatenID"), ownerId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* l = new TJGDSonderpaed;
        BeginItem(*l);
        l->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
        // The special need is looked up in the application's list. If SonderpaedID is 7 and the
        // list knows 7, the link gets that identifier; if the list or the entry is missing, it
        // gets an empty one. The link is added in each case, also when the column is null, so
        // callers must expect links without a special need.
        if (!q.FieldIsNull(QStringLiteral("SonderpaedID"))) {
            TSonderpaedListe* liste = ApplicationData().SonderpaedListe();
            const TSonderpaed* s = liste ? liste->Find(int(q.FieldAsInteger(QStringLiteral("SonderpaedID")))) : nullptr;
            l->SetSonderpaedId(s ? s->OID() : TtiOID());
        }
        AddItem(static_cast<TJGDSonderpaedListe&>(*Visited), l);
    }
};

} // namespace

// Fills the event lists of many pupils with one query per batch. The hash holds pointers into the
// pupils, so they must stay alive and in place during the call.
void BefristeteVorgaengeVorladen(const std::vector<TSchueler*>& schueler)
{
    QHash<qint64, TBefristeteVorgaengeListe*> listen;
    QList<qint64> keys;
    // Skips null pointers, pupils without an identifier and lists that are no longer posEmpty,
    // whose events would otherwise be added twice. If two objects share an identifier, only the
    // first gets its list filled; the second stays posEmpty.
    for (TSchueler* s : schueler)
        if (s && !s->OID().IsNull() && s->BefristeteVorgaenge().ObjectState() == posEmpty && !listen.contains(s->OID().AsInteger())) {
            listen.insert(s->OID().AsInteger(), &s->BefristeteVorgaenge());
            keys << s->OID().AsInteger();
        }
    const QSqlDatabase db = TPersistenceManager::Instance().Database();
    // The last batch may be shorter: with a batch size of 100, 250 keys would be read as 100, 100
    // and 50. Without keys the loop does not run and no query is sent.
    for (qsizetype start = 0; start < keys.size(); start += TVisPrefetchSelect::kBatch) {
        const qsizetype n = std::min<qsizetype>(TVisPrefetchSelect::kBatch, keys.size() - start);
        QStringList marken;
        // The markers are numbered from 0 in each batch and must match the names bound below; the
        // offset start applies to the keys only.
        for (qsizetype i = 0; i < n; ++i)
            marken << QStringLiteral(":k%1").arg(i);
        TVisQuery q(db, QStringLiteral("SELECT   Id, UpdateCount, Vorgang, Von, Bis, SchuelerId FROM   befristetervorgang WHERE   SchuelerId IN (") +
                            marken.join(QStringLiteral(", ")) + QLatin1Char(')'));
        for (qsizetype i = 0; i < n; ++i)
            q.SetParamInteger(QStringLiteral("k%1").arg(i), keys[start + i]);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // SchuelerId is selected to find the right list. The lookup cannot fail, because the
            // IN condition admits only keys that are in the hash; l is used without a null test on
            // that ground.
            TBefristeteVorgaengeListe* l = listen.value(q.FieldAsInteger(QStringLiteral("SchuelerId")));
            auto* v = new TBefristeterVorgang;
            v->SetObjectState(posLoading);
            v->OID() = TtiOID(q.FieldAsInteger(QStringLiteral("Id")));
            mapVorgang(q, *v);
            // Set after the setters, so that a freshly loaded event ends up unchanged and is not
            // picked up by the update visitor.
            v->SetObjectState(posClean);
            l->Add(v);
        }
        // Runs over the keys, not the rows, so that pupils without events are marked as loaded
        // too. Otherwise their lists would stay posEmpty and be queried again on the next call.
        for (qsizetype i = 0; i < n; ++i)
            listen.value(keys[start + i])->SetObjectState(posClean);
    }
}

void RegisterVisBefristeterVorgangRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBefristeterVorgang_Read>(m, "StandardTask_Read", "TVisBefristeterVorgang_Read");
    RegisterVisitorClass<TVisBefristeteVorgaengeListe_Read>(m, "StandardTask_Read", "TVisBefristeteVorgaengeListe_Read");
}

void RegisterVisLehrmittelausleiheRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLehrmittelausleihe_Read>(m, "StandardTask_Read", "TVisLehrmittelausleihe_Read");
    RegisterVisitorClass<TVisLehrmittelausleihenListe_Read>(m, "StandardTask_Read", "TVisLehrmittelausleihenListe_Read");
}

// Links have no single read; they are filled only as part of their list.
void RegisterVisJGDSonderpaedRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisJGDSonderpaedListe_Read>(m, "StandardTask_Read", "TVisJGDSonderpaedListe_Read");
}

void RegisterVisBefristeterVorgangSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBefristeterVorgang_Create>(m, "StandardTask_Save", "TVisBefristeterVorgang_Create");
    RegisterVisitorClass<TVisBefristeterVorgang_Update>(m, "StandardTask_Save", "TVisBefristeterVorgang_Update");
}

void RegisterVisLehrmittelausleiheSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLehrmittelausleihe_Create>(m, "StandardTask_Save", "TVisLehrmittelausleihe_Create");
    RegisterVisitorClass<TVisLehrmittelausleihe_Update>(m, "StandardTask_Save", "TVisLehrmittelausleihe_Update");
}

void RegisterVisJGDSonderpaedCreate(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisJGDSonderpaed_Create>(m, "StandardTask_Save", "TVisJGDSonderpaed_Create");
}

void RegisterVisJGDSonderpaedDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisJGDSonderpaed_Delete>(m, "StandardTask_Save", "TVisJGDSonderpaed_Delete");
}

void RegisterVisBefristeterVorgangDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisBefristeterVorgang_Delete>(m, "StandardTask_Save", "TVisBefristeterVorgang_Delete");
}

// Part of the save task although the row is kept: the visitor reacts to posDelete and turns it
// into the deletion flag.
void RegisterVisLehrmittelausleiheDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisLehrmittelausleihe_Delete>(m, "StandardTask_Save", "TVisLehrmittelausleihe_Delete");
}

} // namespace orvik
