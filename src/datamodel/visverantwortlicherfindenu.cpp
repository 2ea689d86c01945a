// Visitors of the two guardian finders.
#include "datamodel/verantwortlichefindenliste.h"
#include "datamodel/visownedqry.h"
#include "datamodel/visregistrierung.h"
#include "datamodel/vorhandenenverantwortlichenfindenliste.h"

namespace orvik {

namespace {

// A new guardian with the row's id, unless the list holds it already.
void neuerVerantwortlicher(TVisQuery& q, TPersonenListe& liste, const std::function<void(TtiObject*)>& add)
{
    // Runs once per row, and the joins of the first finder can repeat a person: a guardian with
    // two addresses and two of the pupils found comes in four rows. The first one creates the
    // object, the other three find its id in the list.
    const TtiOID id(q.FieldAsInteger(QStringLiteral("Id")));
    // Tested before the object is created, so a skipped row leaves nothing to free.
    if (liste.Find(id))
        return;
    auto* v = new TVerantwortlicher;
    v->OID() = id;
    // The callback runs within this call and is not kept, so the callers may capture their local
    // list by reference.
    add(v);
}

// Finds whole families. The innermost SELECT takes the guardians with the given Nachname, Strasse
// and PLZ, the middle one their pupils, the outer one all guardians of those pupils. If A and B
// are guardians of one pupil and the search fits A, the list gets both, whatever B's name and
// address. A guardian without a pupil is not found.
class TVisVerantwortlicherFinden_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TVerantwortlicheFindenListe*>(&o) && o.ObjectState() == posEmpty; }
    QString SQL() const override
    {
        // The IS NOT NULL tests make the joins of v3 and sv3 mandatory, while a3 and o3 stay
        // optional: a second guardian without an address still appears.
        return QStringLiteral(
            "SELECT   p3.Id, p3.Nachname, p3.Rufname, a3.Strasse, o3.PLZ FROM   person p3 LEFT JOIN adresse a3 ON (p3.Id = a3.PersonId) "
            "LEFT JOIN ort o3 ON (a3.OrtId = o3.Id) LEFT JOIN verantwortlicher v3 ON (p3.Id = v3.Id) "
            "LEFT JOIN schuelerverantwortlicher sv3 ON (p3.Id = sv3.VerantwortlicherId) "
            "WHERE   v3.Id IS NOT NULL AND sv3.Id IS NOT NULL AND sv3.SchuelerId IN ("
            "  SELECT   sv2.SchuelerId FROM   schuelerverantwortlicher sv2 INNER JOIN schueler s2 ON (s2.Id = sv2.SchuelerId) "
            "  WHERE   sv2.VerantwortlicherId IN ("
            "    SELECT   p1.Id FROM   person p1 INNER JOIN verantwortlicher v1 ON (p1.Id = v1.Id) INNER JOIN adresse a1 ON (p1.Id = a1.PersonId) "
            "    INNER JOIN ort o1 ON (a1.OrtId = o1.Id) WHERE   p1.Nachname = :Nachname AND a1.Strasse = :Strasse AND o1.PLZ = :PLZ))");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& l = static_cast<const TVerantwortlicheFindenListe&>(*Visited);
        q.SetParamString(QStringLiteral("Nachname"), l.Nachname);
        q.SetParamString(QStringLiteral("Strasse"), l.Strasse);
        q.SetParamString(QStringLiteral("PLZ"), l.PLZ);
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& liste = static_cast<TVerantwortlicheFindenListe&>(*Visited);
        neuerVerantwortlicher(q, liste, [&](TtiObject* v) {
            AddItem(liste, v);
            // The object has just its id so far; posEmpty leaves it marked as unread, the state in
            // which the readers take an object.
            SetFinalState(*v, posEmpty);
        });
    }
};

// Looks for one particular guardian, so all four values must match and at most one row comes back.
class TVisVorhandenenVerantwortlichenFinden_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        return dynamic_cast<TVorhandenenVerantwortlichenFindenListe*>(&o) && o.ObjectState() == posEmpty;
    }
    QString SQL() const override
    {
        // A comparison with NULL is not true in SQL, so despite the LEFT JOINs a guardian without
        // an address or place drops out in the WHERE.
        return QStringLiteral("SELECT   p.Id, p.Nachname, p.Rufname, a.Strasse, o.PLZ FROM   person p   INNER JOIN verantwortlicher v ON (p.Id=v.Id) "
                              "LEFT JOIN adresse a ON (p.Id=a.PersonId) LEFT JOIN ort o ON (a.OrtId=o.Id) WHERE   p.Nachname=:Nachname AND   "
                              "p.Rufname=:Rufname AND   a.Strasse=:Strasse AND   o.PLZ=:PLZ LIMIT 1");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& l = static_cast<const TVorhandenenVerantwortlichenFindenListe&>(*Visited);
        q.SetParamString(QStringLiteral("Nachname"), l.Nachname);
        q.SetParamString(QStringLiteral("Rufname"), l.Rufname);
        q.SetParamString(QStringLiteral("Strasse"), l.Strasse);
        q.SetParamString(QStringLiteral("PLZ"), l.PLZ);
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& liste = static_cast<TVorhandenenVerantwortlichenFindenListe&>(*Visited);
        neuerVerantwortlicher(q, liste, [&](TtiObject* v) { AddItem(liste, v); });
    }
};

} // namespace

void RegisterVisVerantwortlicherFindenRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisVerantwortlicherFinden_Read>(m, "StandardTask_Read", "TVisVerantwortlicherFinden_Read");
}

void RegisterVisVorhandenenVerantwortlichenFindenRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisVorhandenenVerantwortlichenFinden_Read>(m, "StandardTask_Read", "TVisVorhandenenVerantwortlichenFinden_Read");
}

} // namespace orvik
