// Visitors of the board and conference memberships, their references and
// the two summaries of a pupil and of a guardian.
#include "datamodel/applicationdata.h"
#include "datamodel/fach.h"
#include "datamodel/gruppe.h"
#include "datamodel/konferenzteilnahmenliste.h"
#include "datamodel/konferenzteilnahmeref.h"
#include "datamodel/lehrer.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schueler.h"
#include "datamodel/verantwortlicher.h"
#include "datamodel/visitorutils.h"
#include "datamodel/visregistrierung.h"
#include "datamodel/visteilobjekte.h"

namespace orvik {

namespace {

// What sets the four kinds apart.
struct TKonferenzArt {
    // Table and column names are pasted into the SQL text, since they cannot be bound as
    // parameters; they come from the constants below.
    const char* tabelle;
    // The same text also names the bind parameter, so the placeholder in the SQL and the name
    // given to SetParam agree by construction.
    const char* ebene;       // column of the holding division or group
    // With nullptr the select, insert and update leave the column out, and the casts to
    // TKonferenzteilnahmeMitGruppe are skipped.
    const char* gruppe;      // column of the group the person came through, or nullptr
    // When true, the FachId column is read and written and the membership is cast to
    // TFachkonferenzteilnahme without a check, so set it only for a kind whose class derives from
    // that one.
    bool fach;
};

// These constants are passed to the visitor templates by reference, which works because they have
// static storage. The flags must fit the class they are paired with: a kind with a group column
// needs a class derived from TKonferenzteilnahmeMitGruppe.
constexpr TKonferenzArt kFach{"fachkonferenzteilnahme", "SchulgliederungId", "GruppeID", true};
constexpr TKonferenzArt kGesamt{"gesamtkonferenz", "SchulgliederungId", "GruppeId", false};
constexpr TKonferenzArt kVorstand{"schulvorstand", "SchulgliederungId", "GruppeID", false};
// The group is itself the holding level here, so GruppeId stands in ebene and there is no second
// group column. TVisPersonRefs_Read also recognises this kind by its missing gruppe.
constexpr TKonferenzArt kKlasse{"klassenkonferenz", "GruppeId", nullptr, false};

// QStringLiteral accepts literals only, so names held in a TKonferenzArt are converted here at run
// time.
QString L(const char* s) { return QString::fromLatin1(s); }

// The person of a row: teacher, guardian or pupil with only its id.
std::unique_ptr<TPerson> personDerZeile(TVisQuery& q)
{
    // The row must come from a query built by spalten, whose three left joins deliver an id just
    // where the person exists in that table. The caller owns the result and deals with its object
    // state.
    std::unique_ptr<TPerson> p;
    // The first match wins: someone present in both lehrer and verantwortlicher becomes a TLehrer.
    // A null PersonId joins nothing and would end in the exception below, which is why both
    // callers test for it first.
    if (!q.FieldIsNull(QStringLiteral("LehrerId")))
        p = std::make_unique<TLehrer>();
    else if (!q.FieldIsNull(QStringLiteral("VerantwortlicherId")))
        p = std::make_unique<TVerantwortlicher>();
    else if (!q.FieldIsNull(QStringLiteral("SchuelerId")))
        p = std::make_unique<TSchueler>();
    else
        throw EModelError(QStringLiteral("Der Teilnehmer einer Konferenz mit der Id %1 ist nicht mehr vorhanden.")
                              .arg(q.FieldAsString(QStringLiteral("PersonId"))));
    // The joins compare with f.PersonId, so this id equals the one found in the matching table.
    p->OID() = TtiOID::FromVariant(q.FieldValue(QStringLiteral("PersonId")));
    return p;
}

void mapGemeinsam(TVisQuery& q, TKonferenzteilnahme& k)
{
    k.SetVon(q.FieldAsDateTime(QStringLiteral("Von")));
    k.SetBis(q.FieldAsDateTime(QStringLiteral("Bis")));
    k.SetFunktion(int(q.FieldAsInteger(QStringLiteral("Funktion"))));
}

// The casts are unchecked and rely on art belonging to the real class of k. Taking the base class
// lets one function serve all four kinds.
void mapEigene(TVisQuery& q, TKonferenzteilnahme& k, const TKonferenzArt& art)
{
    if (art.fach)
        static_cast<TFachkonferenzteilnahme&>(k).SetFachId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId"))));
    if (art.gruppe)
        static_cast<TKonferenzteilnahmeMitGruppe&>(k).SetGruppeIdWert(TtiOID::FromVariant(q.FieldValue(L(art.gruppe))));
}

// Builds the select shared by the single and the list read, up to the point where the caller
// appends its WHERE; the trailing space is needed for that. For kKlasse with mitId it begins
// "f.Id, f.UpdateCount UpdateCount, f.GruppeId, f.PersonId" and adds no further group column.
QString spalten(const TKonferenzArt& art, bool mitId)
{
    // The third selected column is FachId for the subject kind and the holding level for the
    // others.
    QString s = QStringLiteral("SELECT   %1f.UpdateCount UpdateCount,   f.%2, f.PersonId, f.Von, f.Bis, f.Funktion,   l.Id LehrerId, "
                               "v.Id VerantwortlicherId, s.Id SchuelerId")
                    .arg(mitId ? QStringLiteral("f.Id, ") : QString(), art.fach ? QStringLiteral("FachId") : L(art.ebene));
    if (art.gruppe)
        s += QStringLiteral(", f.") + L(art.gruppe);
    // Left joins keep a membership whose person is in none of the three tables, so that
    // personDerZeile can report it instead of the row silently dropping out.
    return s + QStringLiteral(" FROM   %1 f LEFT JOIN lehrer l ON (f.PersonId = l.Id) LEFT JOIN verantwortlicher v ON (f.PersonId = v.Id) "
                              "LEFT JOIN schueler s ON (f.PersonId = s.Id) ")
                   .arg(L(art.tabelle));
}

// Fills one membership that is still posEmpty, looked up by its own id; the id is therefore not
// selected again. The person gets just its id here and is passed to TeilZustand as posEmpty.
template <class T, const TKonferenzArt& Art>
class TVisTeilnahme_Read : public TVisSelectMitTeilobjekten {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<T>(o, posEmpty); }
    QString SQL() const override { return spalten(Art, false) + QStringLiteral("WHERE f.Id = :Id "); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& k = static_cast<T&>(*Visited);
        k.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        // A single membership without a person is an error, whereas the list read below accepts
        // such a row and leaves the person unset.
        if (q.FieldIsNull(QStringLiteral("PersonId")))
            throw EModelError(QStringLiteral("Der Teilnehmer einer Konferenz ist nicht mehr vorhanden."));
        std::unique_ptr<TPerson> p = personDerZeile(q);
        // The raw pointer is kept because it is needed once more after the person has been handed
        // to the membership.
        TPerson* roh = p.release();
        k.SetPerson(roh);
        TeilZustand(*roh, posEmpty);
        mapGemeinsam(q, k);
        mapEigene(q, k, Art);
    }
};

// Reads all memberships of one holding level into their list, one element per row. The level is
// the owner of the list, so the list must already hang below its division or group.
template <class T, class Liste, const TKonferenzArt& Art>
class TVisTeilnahmen_Read : public TVisSelectMitTeilobjekten {
public:
    // The list is read only when the walk started at it; a list reached while walking down from
    // some other object is left alone.
    bool AcceptVisitor(TtiObject& o) override { return isIn<Liste>(o, posEmpty) && WalkRoot() == &o; }
    // Both markers take the same name, for kKlasse "WHERE f.GruppeId = :GruppeId".
    QString SQL() const override { return spalten(Art, true) + QStringLiteral("WHERE f.%1 = :%1").arg(L(Art.ebene)); }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const TtiObject* ebene = Visited->Owner();
        q.SetParam(L(Art.ebene), ebene ? ebene->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& liste = static_cast<Liste&>(*Visited);
        // The smart pointer frees the element if the row is rejected or something throws before
        // AddItem takes it over.
        auto k = std::make_unique<T>();
        BeginItem(*k);
        // The owner is set before PruefeHinzufuegen runs, so the check sees an element that
        // already points to its list.
        k->SetOwner(&liste);
        k->OID() = TtiOID::FromVariant(q.FieldValue(QStringLiteral("Id")));
        k->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        TPerson* person = nullptr;
        // A null PersonId does not stop the load: the element stays in the list without a person.
        // An id found in none of the three person tables does throw, and that exception is not
        // caught here.
        if (!q.FieldIsNull(QStringLiteral("PersonId"))) {
            person = personDerZeile(q).release();
            k->SetPerson(person);
        }
        k->SetObjectState(posLoading);
        mapGemeinsam(q, *k);
        // A row refused with EPersonBereitsInKonferenz costs just that row: it is logged as a
        // warning, the element is destroyed on return and reading goes on with the next row. Other
        // exceptions pass through.
        try {
            liste.PruefeHinzufuegen(*k);
        } catch (const EPersonBereitsInKonferenz& e) {
            ApplicationData().Log().warn(e.message());
            return;
        }
        // Done after the check on purpose, so that TeilZustand is not given a person whose
        // membership has just been dropped.
        if (person)
            TeilZustand(*person, posEmpty);
        mapEigene(q, *k, Art);
        AddItem(liste, k.release());
    }
};

// Inserts a membership in state posCreate. The statement is derived from one column list, so
// columns and placeholders cannot drift apart, but SetupParams must bind a value for each of them.
template <class T, const TKonferenzArt& Art>
class TVisTeilnahme_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<T>(o, posCreate); }
    QString SQL() const override
    {
        // For kFach the list becomes Id, UpdateCount, FachId, PersonId, SchulgliederungId, Von,
        // Bis, Funktion, GruppeID; for kKlasse it is Id, UpdateCount, PersonId, GruppeId, Von,
        // Bis, Funktion.
        QStringList cols = {QStringLiteral("Id"), QStringLiteral("UpdateCount")};
        if (Art.fach)
            cols << QStringLiteral("FachId");
        cols << QStringLiteral("PersonId") << L(Art.ebene) << QStringLiteral("Von") << QStringLiteral("Bis") << QStringLiteral("Funktion");
        if (Art.gruppe)
            cols << L(Art.gruppe);
        QStringList params;
        // A placeholder is the column name with a colon in front, so the spelling in the
        // TKonferenzArt, GruppeID or GruppeId, is also the name to bind.
        for (const QString& c : cols)
            params << QLatin1Char(':') + c;
        return QStringLiteral("INSERT INTO %1 ( %2 ) VALUES ( %3 )").arg(L(Art.tabelle), cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& k = static_cast<const T&>(*Visited);
        BindId(q);
        q.SetParamInteger(QStringLiteral("UpdateCount"), k.UpdateCount());
        bindWerte(q, k);
        // The holding level is bound here and not in bindWerte because it is written on insert
        // only; the update statement has no placeholder for it.
        const TtiObject* ebene = k.ZuordnungsEbene();
        q.SetParam(L(Art.ebene), ebene ? ebene->OID().AsVariant() : TtiOID().AsVariant());
    }

public:
    // Binds the values that insert and update have in common; it is public and static so that
    // TVisTeilnahme_Update can call it. Id, UpdateCount and the holding level remain the caller's
    // job.
    static void bindWerte(TVisQuery& q, const TKonferenzteilnahme& k)
    {
        // A membership without a person binds the value of a default TtiOID.
        q.SetParam(QStringLiteral("PersonId"), k.Person() ? k.Person()->OID().AsVariant() : TtiOID().AsVariant());
        AssignDateOrNullParam(q, QStringLiteral("Von"), k.Von());
        AssignDateOrNullParam(q, QStringLiteral("Bis"), k.Bis());
        q.SetParamInteger(QStringLiteral("Funktion"), int(k.Funktion()));
        // This is an ordinary if, so the branch is compiled for all kinds. That works because k is
        // the common base class; with a T of another kind the cast would not compile.
        if (Art.fach)
            q.SetParam(QStringLiteral("FachId"), static_cast<const TFachkonferenzteilnahme&>(k).FachId().AsVariant());
        if (Art.gruppe) {
            // Reading stores the bare id through SetGruppeIdWert, but writing takes it from the
            // group object that GruppeID() returns. If that is null, the value of a default TtiOID
            // is written.
            const TGruppe* g = static_cast<const TKonferenzteilnahmeMitGruppe&>(k).GruppeID();
            q.SetParam(L(Art.gruppe), g ? g->OID().AsVariant() : TtiOID().AsVariant());
        }
    }
};

// Updates a membership in state posUpdate under an optimistic lock: the row must still carry the
// UpdateCount that was loaded. If another save has raised it in the meantime, the WHERE matches no
// row.
template <class T, const TKonferenzArt& Art>
class TVisTeilnahme_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<T>(o, posUpdate); }
    QString SQL() const override
    {
        // The holding level is not among the assignments, so an update cannot move a membership to
        // another division or group.
        QString s = QStringLiteral("UPDATE   %1 SET   UpdateCount = :NewUpdateCount, ").arg(L(Art.tabelle));
        if (Art.fach)
            s += QStringLiteral("  FachId = :FachId, ");
        s += QStringLiteral("  PersonId = :PersonId,   Von = :Von,  Bis = :Bis,  Funktion = :Funktion");
        if (Art.gruppe)
            s += QStringLiteral(",   %1 = :%1").arg(L(Art.gruppe));
        return s + QStringLiteral(" WHERE   (Id = :Id) AND (UpdateCount = :UpdateCount)");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // BindGuard has to cover :Id, :UpdateCount and :NewUpdateCount, the three placeholders
        // that bindWerte leaves open.
        BindGuard(q);
        TVisTeilnahme_Create<T, Art>::bindWerte(q, static_cast<const T&>(*Visited));
    }
};

// Deletes the row of a membership or of a reference that stands for one.
template <class T, class Ref, const TKonferenzArt& Art>
class TVisTeilnahme_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // The reference held by a subject is accepted by the kFach instance alone; without that
        // condition the visitors of the other three kinds would take it too and run its id against
        // their own tables.
        return o.ObjectState() == posDelete &&
               (dynamic_cast<T*>(&o) || dynamic_cast<Ref*>(&o) || (Art.fach && dynamic_cast<TFachFachkonferenzteilnahmeRef*>(&o)));
    }
    // Unlike the update, this compares no UpdateCount, so a row changed since it was loaded is
    // deleted as well. The id fits for references too, because they are loaded with the Id of the
    // membership row.
    QString SQL() const override { return QStringLiteral("DELETE FROM %1 WHERE Id = :Id").arg(L(Art.tabelle)); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Reads the memberships of one person as light references with display texts. The person is the
// owner of the list, and as with the membership lists the walk must have started at the list
// itself.
template <class Ref, class Liste, const TKonferenzArt& Art>
class TVisPersonRefs_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<Liste>(o, posEmpty) && WalkRoot() == &o; }
    // Picks one of three statements, all delivering the same column aliases so that MapRowToObject
    // can serve every kind. ZugehoerigkeitsEbeneBezeichnung is the group's name for class
    // conferences and the school year's name otherwise. The inner joins drop memberships whose
    // person, division or school year is missing.
    QString SQL() const override
    {
        if (Art.fach)
            return QStringLiteral("SELECT   fk.Id, fk.UpdateCount, f.Bezeichnung FachBezeichnung,   z.Bezeichnung "
                                  "ZugehoerigkeitsEbeneBezeichnung, p.Nachname, p.Rufname FROM   fachkonferenzteilnahme fk INNER JOIN fach f "
                                  "ON (fk.FachId=f.Id)                             INNER JOIN schulgliederung s ON "
                                  "(fk.SchulgliederungId=s.Id)                             INNER JOIN schuljahr z ON (s.SchuljahrId=z.Id)      "
                                  "                       INNER JOIN person p ON (fk.PersonId=p.Id) WHERE   fk.PersonId = :PersonId");
        // A missing group column marks the class conference, whose division is reached through the
        // group instead of directly.
        if (!Art.gruppe)
            return QStringLiteral("SELECT fk.Id, fk.UpdateCount, g.Bezeichnung ZugehoerigkeitsEbeneBezeichnung, p.Nachname, p.Rufname FROM "
                                  "klassenkonferenz fk INNER JOIN gruppe g ON (fk.GruppeId=g.Id) INNER JOIN schulgliederung s ON "
                                  "(g.SchulgliederungId=s.Id) INNER JOIN schuljahr z ON (s.SchuljahrId=z.Id) INNER JOIN person p ON "
                                  "(fk.PersonId=p.Id) WHERE fk.PersonId = :PersonId");
        return QStringLiteral("SELECT fk.Id, fk.UpdateCount, z.Bezeichnung ZugehoerigkeitsEbeneBezeichnung, p.Nachname, p.Rufname FROM %1 "
                              "fk INNER JOIN schulgliederung s ON (fk.SchulgliederungId=s.Id) INNER JOIN schuljahr z ON (s.SchuljahrId=z.Id) "
                              "INNER JOIN person p ON (fk.PersonId=p.Id) WHERE fk.PersonId = :PersonId")
            .arg(L(Art.tabelle));
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const TtiObject* person = Visited->Owner();
        q.SetParam(QStringLiteral("PersonId"), person ? person->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* r = new Ref;
        BeginItem(*r);
        // This is the id of the membership row, not of the person; TVisTeilnahme_Delete depends on
        // it when a reference is deleted.
        r->OID() = TtiOID::FromVariant(q.FieldValue(QStringLiteral("Id")));
        r->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        r->ZugehoerigkeitsEbeneBezeichnung = q.FieldAsString(QStringLiteral("ZugehoerigkeitsEbeneBezeichnung"));
        r->Nachname = q.FieldAsString(QStringLiteral("Nachname"));
        r->Rufname = q.FieldAsString(QStringLiteral("Rufname"));
        // Decided at compile time, so the other reference types need no FachBezeichnung member.
        // The column exists only in the statement for kFach, so this Ref has to be paired with
        // that constant.
        if constexpr (std::is_same_v<Ref, TPersonFachkonferenzteilnahmeRef>)
            r->FachBezeichnung = q.FieldAsString(QStringLiteral("FachBezeichnung"));
        AddItem(static_cast<Liste&>(*Visited), r);
    }
};

// Reads the memberships of one subject, the owner of the list, across all divisions and school
// years.
class TVisFachFachkonferenzteilnahmeRefs_Read : public TVisOwnedQrySelect {
public:
    // The object state is not tested, so the list is loaded afresh on each read that starts at it.
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TFachFachkonferenzteilnahmeRefListe*>(&o) && WalkRoot() == &o; }
    void Execute(TtiObject& o) override
    {
        // Because a filled list is accepted again, it has to be emptied first; otherwise a second
        // read would add every reference twice.
        static_cast<TFachFachkonferenzteilnahmeRefListe&>(o).Clear();
        TVisOwnedQrySelect::Execute(o);
    }
    QString SQL() const override
    {
        // The school form is joined with LEFT JOIN so that a division without one still delivers
        // its memberships. The text shown for the division is the Kuerzel of that form.
        return QStringLiteral("SELECT fk.Id, fk.UpdateCount, z.Bezeichnung SchuljahrBezeichnung, sf.Kuerzel SchulgliederungBezeichnung, "
                              "p.Nachname, p.Vornamen FROM fachkonferenzteilnahme fk INNER JOIN fach f ON (fk.FachId=f.Id) INNER JOIN "
                              "schulgliederung s ON (fk.SchulgliederungId=s.Id) INNER JOIN schuljahr z ON (s.SchuljahrId=z.Id) INNER JOIN "
                              "person p ON (fk.PersonId=p.Id) LEFT JOIN schulform sf ON (s.SchulformId=sf.Id) WHERE fk.FachId = :FachId");
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const TtiObject* fach = Visited->Owner();
        q.SetParam(QStringLiteral("FachId"), fach ? fach->OID().AsVariant() : TtiOID().AsVariant());
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* r = new TFachFachkonferenzteilnahmeRef;
        BeginItem(*r);
        r->OID() = TtiOID::FromVariant(q.FieldValue(QStringLiteral("Id")));
        r->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        r->Schuljahr = q.FieldAsString(QStringLiteral("SchuljahrBezeichnung"));
        r->Schulgliederung = q.FieldAsString(QStringLiteral("SchulgliederungBezeichnung"));
        r->Nachname = q.FieldAsString(QStringLiteral("Nachname"));
        r->Vornamen = q.FieldAsString(QStringLiteral("Vornamen"));
        AddItem(static_cast<TFachFachkonferenzteilnahmeRefListe&>(*Visited), r);
    }
};

// Shared by both summaries, so both unions must deliver the aliases FachId and FachBezeichnung.
// The entry goes in through Add instead of AddItem, and its state is set by hand beforehand.
void fachHinzu(TFachRefListe& liste, TVisQuery& q)
{
    auto* f = new TFachRef;
    f->SetFachId(TtiOID::FromVariant(q.FieldValue(QStringLiteral("FachId"))));
    f->Bezeichnung = q.FieldAsString(QStringLiteral("FachBezeichnung"));
    f->SetObjectState(posClean);
    liste.Add(f);
}

// Condenses a pupil's memberships, seen from one group, into three flags and a list of subjects.
// Many rows map to the one visited object: each row sets a flag or adds a subject, told apart by
// KonferenzTyp.
class TVisSchuelerKonferenzteilnamen_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TSchuelerKonferenzteilnahmen>(o, posEmpty); }
    // Stops the walk below the summary that was just read; other objects are still descended into.
    bool ContinueBelow(const TtiObject& o) const override { return &o != Visited; }
    void Execute(TtiObject& o) override
    {
        auto& s = static_cast<TSchuelerKonferenzteilnahmen&>(o);
        // Rows can only switch a flag on, so everything is cleared before the query runs. A
        // conference without a row thus ends up false.
        s.Klassenkonferenz = s.Gesamtkonferenz = s.Schulvorstand = false;
        s.Fachkonferenz().Clear();
        TVisOwnedQrySelect::Execute(o);
    }
    QString SQL() const override
    {
        // Common tail for the conferences held at a division: the division must contain the given
        // group, and the pupil must have a jahrgangsdaten row in that group. The class conference
        // needs neither join, as it stores the group itself.
        const QString sg = QStringLiteral(" INNER JOIN gruppe g ON (g.SchulgliederungId = t.SchulgliederungId) INNER JOIN jahrgangsdaten j ON "
                                          "(j.GruppeId = g.Id AND j.SchuelerId = t.PersonId) WHERE t.PersonId = :PersonId AND j.GruppeId = :GruppeId");
        // The first select names the columns for the whole union, and the numbers 0 to 3 must
        // match the cases in MapRowToObject. UNION removes equal rows, so two memberships in the
        // same subject give one entry. Von and Bis are not looked at, so a membership that has
        // ended still counts.
        return QStringLiteral("SELECT NULL FachId, NULL FachBezeichnung, :Klassenkonferenz KonferenzTyp FROM klassenkonferenz t WHERE "
                              "t.PersonId = :PersonId AND t.GruppeId = :GruppeId UNION SELECT NULL, NULL, 1 FROM gesamtkonferenz t") +
               sg + QStringLiteral(" UNION SELECT NULL, NULL, 2 FROM schulvorstand t") + sg +
               QStringLiteral(" UNION SELECT t.FachId, fa.Bezeichnung, 3 FROM fachkonferenzteilnahme t INNER JOIN fach fa ON (fa.Id = t.FachId)") + sg;
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& s = static_cast<const TSchuelerKonferenzteilnahmen&>(*Visited);
        q.SetParam(QStringLiteral("PersonId"), s.PersonId.AsVariant());
        // Without a group an empty QVariant is bound; as SQL NULL it equals nothing, so no row
        // comes back and the summary stays empty.
        q.SetParam(QStringLiteral("GruppeId"), s.Gruppe() ? s.Gruppe()->OID().AsVariant() : QVariant());
        q.SetParamInteger(QStringLiteral("Klassenkonferenz"), 0);
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& s = static_cast<TSchuelerKonferenzteilnahmen&>(*Visited);
        switch (q.FieldAsInteger(QStringLiteral("KonferenzTyp"))) {
        case 0: s.Klassenkonferenz = true; break;
        case 1: s.Gesamtkonferenz = true; break;
        case 2: s.Schulvorstand = true; break;
        case 3: fachHinzu(s.Fachkonferenz(), q); break;
        default: break;
        }
    }
};

// Counterpart for a guardian: it records the function held in each body instead of a flag, and
// also covers the elternschaft table. Seven selects are joined by UNION and told apart by
// KonferenzTyp.
class TVisVerantwortlicheKonferenzteilnamen_Read : public TVisOwnedQrySelect {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TVerantwortlicheKonferenzteilnahmen>(o, posEmpty); }
    bool ContinueBelow(const TtiObject& o) const override { return &o != Visited; }
    void Execute(TtiObject& o) override
    {
        auto& v = static_cast<TVerantwortlicheKonferenzteilnahmen&>(o);
        // A body without a row keeps efKeine, since MapRowToObject touches just the field its row
        // belongs to.
        v.Klassenelternschaft = v.Klassenkonferenz = v.Gesamtkonferenz = v.Schulelternschaft = v.Schulvorstand = efKeine;
        v.Fachkonferenz().Clear();
        TVisOwnedQrySelect::Execute(o);
    }
    QString SQL() const override
    {
        // Common head of the first six selects: %1 and %2 are the subject columns, %3 the type
        // number, %4 the table and %5 its person column, which is VerantwortlicherId in
        // elternschaft and PersonId in the conference tables. The three zeros hold the places of
        // the columns that the last select fills.
        const QString kopf = QStringLiteral("SELECT 0 Kreiselternrat, 0 Stadtelternrat, 0 Landeselternrat, %1 FachId, %2 FachBezeichnung, "
                                            "t.Funktion Funktion, %3 KonferenzTyp, t.GruppeId GruppeID FROM %4 t INNER JOIN verantwortlicher v "
                                            "ON (v.Id = t.%5)");
        // Tail for rows held at a division: it keeps those whose division contains the given
        // group.
        const QString inSG = QStringLiteral(" INNER JOIN gruppe g ON (g.SchulgliederungId = t.SchulgliederungId) WHERE v.Id = :PersonId AND "
                                            "g.Id = :GruppeId");
        QStringList teile;
        // The table elternschaft serves two levels. A row with a null SchulgliederungId belongs to
        // the group and gets type 4 here; the join in inSG can never match such a row, so it does
        // not also appear as type 5.
        teile << kopf.arg(QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral(":Klassenelternschaft"), QStringLiteral("elternschaft"),
                          QStringLiteral("VerantwortlicherId")) +
                     QStringLiteral(" WHERE v.Id = :PersonId AND t.GruppeId = :GruppeId AND t.SchulgliederungId IS NULL");
        teile << kopf.arg(QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("0"), QStringLiteral("klassenkonferenz"),
                          QStringLiteral("PersonId")) +
                     QStringLiteral(" WHERE v.Id = :PersonId AND t.GruppeId = :GruppeId");
        teile << kopf.arg(QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("5"), QStringLiteral("elternschaft"),
                          QStringLiteral("VerantwortlicherId")) +
                     inSG;
        teile << kopf.arg(QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("1"), QStringLiteral("gesamtkonferenz"),
                          QStringLiteral("PersonId")) +
                     inSG;
        teile << kopf.arg(QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("2"), QStringLiteral("schulvorstand"),
                          QStringLiteral("PersonId")) +
                     inSG;
        // The head refers to fa.Bezeichnung, so the join to fach is spliced in before the one to
        // verantwortlicher. The search text must match the wording in kopf exactly; if that is
        // changed alone, nothing is replaced and fa is unknown to the statement.
        teile << kopf.arg(QStringLiteral("t.FachId"), QStringLiteral("fa.Bezeichnung"), QStringLiteral("3"), QStringLiteral("fachkonferenzteilnahme"),
                          QStringLiteral("PersonId"))
                         .replace(QStringLiteral(" INNER JOIN verantwortlicher"), QStringLiteral(" INNER JOIN fach fa ON (fa.Id = t.FachId) INNER JOIN verantwortlicher")) +
                     inSG;
        // UNION matches columns by position, so these eight must keep the order of kopf: three
        // flags, FachId, FachBezeichnung, Funktion, KonferenzTyp, GruppeID. An elternschaft row of
        // a division therefore arrives twice, as type 5 with its function and as type 6 with its
        // flags.
        teile << QStringLiteral("SELECT t.Kreiselternrat, t.Stadtelternrat, t.Landeselternrat, NULL, NULL, NULL, :ExterneElternfunktionen, "
                                ":GruppeID FROM elternschaft t INNER JOIN verantwortlicher v ON (v.Id = t.VerantwortlicherId)") +
                     inSG;
        return teile.join(QStringLiteral(" UNION "));
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& v = static_cast<const TVerantwortlicheKonferenzteilnahmen&>(*Visited);
        q.SetParam(QStringLiteral("PersonId"), v.PersonId.AsVariant());
        q.SetParam(QStringLiteral("GruppeId"), v.GruppeId.AsVariant());
        // GruppeID is a separate placeholder from GruppeId: it supplies the group column of the
        // last select, while the other one filters. Both carry the same value.
        q.SetParam(QStringLiteral("GruppeID"), v.GruppeId.AsVariant());
        // The 4 here and the 6 below must stay equal to the case labels in MapRowToObject; the
        // other type numbers are written directly in the SQL.
        q.SetParamInteger(QStringLiteral("Klassenelternschaft"), 4);
        q.SetParamInteger(QStringLiteral("ExterneElternfunktionen"), 6);
    }
    void MapRowToObject(TVisQuery& q) override
    {
        auto& v = static_cast<TVerantwortlicheKonferenzteilnahmen&>(*Visited);
        // Types 3 and 6 make no use of this value; in rows of type 6 the column is NULL.
        const auto funktion = TZuordnungsListenFunktion(q.FieldAsInteger(QStringLiteral("Funktion")));
        switch (q.FieldAsInteger(QStringLiteral("KonferenzTyp"))) {
        case 0: v.Klassenkonferenz = funktion; break;
        case 1: v.Gesamtkonferenz = funktion; break;
        case 2: v.Schulvorstand = funktion; break;
        case 3: fachHinzu(v.Fachkonferenz(), q); break;
        case 4: v.Klassenelternschaft = funktion; break;
        case 5: v.Schulelternschaft = funktion; break;
        // The three flags are taken from rows of this type alone, because the other selects
        // deliver constant zeros for them.
        case 6:
            v.Kreiselternrat = q.FieldAsBoolean(QStringLiteral("Kreiselternrat"));
            v.Stadtelternrat = q.FieldAsBoolean(QStringLiteral("Stadtelternrat"));
            v.Landeselternrat = q.FieldAsBoolean(QStringLiteral("Landeselternrat"));
            break;
        default: break;
        }
        v.GruppeId = TtiOID::FromVariant(q.FieldValue(QStringLiteral("GruppeID")));
    }
};

using FachRead = TVisTeilnahme_Read<TFachkonferenzteilnahme, kFach>;
using FachListRead = TVisTeilnahmen_Read<TFachkonferenzteilnahme, TFachkonferenzteilnahmenListe, kFach>;
using GesamtRead = TVisTeilnahme_Read<TGesamtkonferenzTeilnahme, kGesamt>;
using GesamtListRead = TVisTeilnahmen_Read<TGesamtkonferenzTeilnahme, TGesamtkonferenzTeilnahmenListe, kGesamt>;
using VorstandRead = TVisTeilnahme_Read<TSchulvorstandTeilnahme, kVorstand>;
using VorstandListRead = TVisTeilnahmen_Read<TSchulvorstandTeilnahme, TSchulvorstandTeilnahmenListe, kVorstand>;
using KlasseRead = TVisTeilnahme_Read<TKlassenkonferenzTeilnahme, kKlasse>;
using KlasseListRead = TVisTeilnahmen_Read<TKlassenkonferenzTeilnahme, TKlassenkonferenzTeilnahmenListe, kKlasse>;

} // namespace

// Registers the single and the list read of all four kinds plus both summaries. They can share one
// task because AcceptVisitor picks by class and state.
void RegisterVisKonferenzteilnahmeRead(TPersistenceManager& m)
{
    const char* t = "StandardTask_Read";
    RegisterVisitorClass<FachRead>(m, t, "TVisFachkonferenzteilnahme_Read");
    RegisterVisitorClass<FachListRead>(m, t, "TVisFachkonferenzteilnahmen_Read");
    RegisterVisitorClass<GesamtRead>(m, t, "TVisGesamtkonferenzteilnahme_Read");
    RegisterVisitorClass<GesamtListRead>(m, t, "TVisGesamtkonferenzTeilnahmen_Read");
    RegisterVisitorClass<TVisSchuelerKonferenzteilnamen_Read>(m, t, "TVisSchuelerKonferenzteilnamen_Read");
    RegisterVisitorClass<TVisVerantwortlicheKonferenzteilnamen_Read>(m, t, "TVisVerantwortlicheKonferenzteilnamen_Read");
    RegisterVisitorClass<VorstandRead>(m, t, "TVisSchulvorstandteilnahme_Read");
    RegisterVisitorClass<VorstandListRead>(m, t, "TVisSchulvorstandTeilnahmen_Read");
    RegisterVisitorClass<KlasseRead>(m, t, "TVisKlassenkonferenzteilnahme_Read");
    RegisterVisitorClass<KlasseListRead>(m, t, "TVisKlassenkonferenzTeilnahmen_Read");
}

void RegisterVisPersonKonferenzRefsRead(TPersistenceManager& m)
{
    const char* t = "StandardTask_Read";
    // Reference, list and constant must belong to the same kind: the constant selects the table
    // and the statement, the reference decides which columns are read.
    RegisterVisitorClass<TVisPersonRefs_Read<TPersonFachkonferenzteilnahmeRef, TPersonFachkonferenzteilnahmeRefListe, kFach>>(
        m, t, "TVisPersonFachkonferenzteilnahmeRefs_Read");
    RegisterVisitorClass<TVisFachFachkonferenzteilnahmeRefs_Read>(m, t, "TVisFachFachkonferenzteilnahmeRefs_Read");
    RegisterVisitorClass<TVisPersonRefs_Read<TPersonGesamtkonferenzteilnahmeRef, TPersonGesamtkonferenzteilnahmeRefListe, kGesamt>>(
        m, t, "TVisPersonGesamtkonferenzteilnahmeRefs_Read");
}

// Covers the two kinds that RegisterVisPersonKonferenzRefsRead leaves out, so both functions must
// be called to load all references of a person.
void RegisterVisPersonKonferenzRefsRead2(TPersistenceManager& m)
{
    const char* t = "StandardTask_Read";
    RegisterVisitorClass<TVisPersonRefs_Read<TPersonSchulvorstandteilnahmeRef, TPersonSchulvorstandteilnahmeRefListe, kVorstand>>(
        m, t, "TVisPersonSchulvorstandteilnahmeRefs_Read");
    RegisterVisitorClass<TVisPersonRefs_Read<TPersonKlassenkonferenzteilnahmeRef, TPersonKlassenkonferenzteilnahmeRefListe, kKlasse>>(
        m, t, "TVisPersonKlassenkonferenzteilnahmeRefs_Read");
}

// Create and update share the task but accept different states, posCreate and posUpdate, so one
// object is never taken by both.
void RegisterVisKonferenzteilnahmeSave(TPersistenceManager& m)
{
    const char* t = "StandardTask_Save";
    RegisterVisitorClass<TVisTeilnahme_Create<TFachkonferenzteilnahme, kFach>>(m, t, "TVisFachkonferenzteilnahme_Create");
    RegisterVisitorClass<TVisTeilnahme_Update<TFachkonferenzteilnahme, kFach>>(m, t, "TVisFachkonferenzteilnahme_Update");
    RegisterVisitorClass<TVisTeilnahme_Create<TGesamtkonferenzTeilnahme, kGesamt>>(m, t, "TVisGesamtkonferenzteilnahme_Create");
    RegisterVisitorClass<TVisTeilnahme_Update<TGesamtkonferenzTeilnahme, kGesamt>>(m, t, "TVisGesamtkonferenzteilnahme_Update");
    RegisterVisitorClass<TVisTeilnahme_Create<TSchulvorstandTeilnahme, kVorstand>>(m, t, "TVisSchulvorstandteilnahme_Create");
    RegisterVisitorClass<TVisTeilnahme_Update<TSchulvorstandTeilnahme, kVorstand>>(m, t, "TVisSchulvorstandteilnahme_Update");
    RegisterVisitorClass<TVisTeilnahme_Create<TKlassenkonferenzTeilnahme, kKlasse>>(m, t, "TVisKlassenkonferenzteilnahme_Create");
    RegisterVisitorClass<TVisTeilnahme_Update<TKlassenkonferenzTeilnahme, kKlasse>>(m, t, "TVisKlassenkonferenzteilnahme_Update");
}

// Deletes run under the save task too and are selected by posDelete. A wrong pairing of class and
// constant would still compile but send the id to another kind's table.
void RegisterVisKonferenzteilnahmeDelete(TPersistenceManager& m)
{
    const char* t = "StandardTask_Save";
    RegisterVisitorClass<TVisTeilnahme_Delete<TFachkonferenzteilnahme, TPersonFachkonferenzteilnahmeRef, kFach>>(
        m, t, "TVisFachkonferenzteilnahme_Delete");
    RegisterVisitorClass<TVisTeilnahme_Delete<TGesamtkonferenzTeilnahme, TPersonGesamtkonferenzteilnahmeRef, kGesamt>>(
        m, t, "TVisGesamtkonferenzteilnahme_Delete");
    RegisterVisitorClass<TVisTeilnahme_Delete<TSchulvorstandTeilnahme, TPersonSchulvorstandteilnahmeRef, kVorstand>>(
        m, t, "TVisSchulvorstandteilnahme_Delete");
    RegisterVisitorClass<TVisTeilnahme_Delete<TKlassenkonferenzTeilnahme, TPersonKlassenkonferenzteilnahmeRef, kKlasse>>(
        m, t, "TVisKlassenkonferenzteilnahme_Delete");
}

} // namespace orvik
