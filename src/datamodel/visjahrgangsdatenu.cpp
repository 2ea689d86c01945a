// Visitors of the year records (table jahrgangsdaten).
#include "datamodel/applicationdata.h"
#include "datamodel/befristetevorgaenge.h"
#include "datamodel/foerderung.h"
#include "datamodel/gruppe.h"
#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/modelerrors.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/profil.h"
#include "datamodel/schueler.h"
#include "datamodel/schule.h"
#include "datamodel/schulform.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/visitorutils.h"
#include "datamodel/visteilobjekte.h"
#include "datamodel/visregistrierung.h"

namespace orvik {

namespace {

// Hands the raw variant to TtiOID, so a NULL column is dealt with by FromVariant and not here.
TtiOID oidFeld(const TVisQuery& q, const QString& name) { return TtiOID::FromVariant(q.FieldValue(name)); }

// Ends the load of a list when a row cannot be tied to a group as its mapping requires. As it
// never returns, callers need no branch after it.
[[noreturn]] void artUnbekannt(const QVariant& id)
{
    throw EModelError(QStringLiteral("Die Art der Jahrgangsdaten mit der Id %1 kann nicht eindeutig bestimmt werden.").arg(id.toString()));
}

// Kept apart from mapWerte because the office lists load these five columns without the rest.
// Every SELECT whose rows come here must name all five.
void mapAemter(TVisQuery& q, TJahrgangsdaten& j)
{
    j.SetKlassensprecher(int(q.FieldAsInteger(QStringLiteral("Klassensprecher"))));
    j.SetSchuelersprecher(int(q.FieldAsInteger(QStringLiteral("Schuelersprecher"))));
    j.SetStadtschuelerrat(int(q.FieldAsInteger(QStringLiteral("Stadtschuelerrat"))));
    j.SetKreisschuelerrat(int(q.FieldAsInteger(QStringLiteral("Kreisschuelerrat"))));
    j.SetLandesschuelerrat(q.FieldAsBoolean(QStringLiteral("Landesschuelerrat")));
}

// The change counter and the columns every load reads.
void mapWerte(TVisQuery& q, TJahrgangsdaten& j)
{
    j.SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
    // Keeps a second copy of the counter as loaded, taken from the value just set so that both
    // start out equal.
    j.SetUUpdateCount(j.UpdateCount());
    mapAemter(q, j);
    // References arrive as ids only; the objects behind them are not loaded here. Saving goes the
    // other way and takes the ids from the referenced objects, see bindWerte.
    j.SetFoerderungId(oidFeld(q, QStringLiteral("FoerderungId")));
    j.SetLehrmittelausleiheId(oidFeld(q, QStringLiteral("LehrmittelausleiheId")));
    j.SetLehrmittelBezahlt(q.FieldAsBoolean(QStringLiteral("LehrmittelBezahlt")));
    j.SetLehrmittelGezahlterBetrag(CurrencyAusDouble(q.FieldAsFloat(QStringLiteral("LehrmittelGezahlterBetrag"))));
    j.SetLehrmittelausleiheDatum(q.FieldAsDateTime(QStringLiteral("LehrmittelausleiheDatum")));
    j.SetFoerderungAb(q.FieldAsDateTime(QStringLiteral("FoerderungAb")));
    j.SetStatus(int(q.FieldAsInteger(QStringLiteral("Status"))));
    j.SetEndDatum(q.FieldAsDateTime(QStringLiteral("EndDatum")));
    j.SetFoerderbedarfDeutschAb(q.FieldAsDateTime(QStringLiteral("FoerderbedarfDeutschAb")));
    j.SetProfilId(oidFeld(q, QStringLiteral("ProfilID")));
    j.SetProfil2ID(oidFeld(q, QStringLiteral("Profil2ID")));
}

// Counterpart of mapAemter. It is shared by the insert and by both updates, so a parameter added
// here must appear in all three statements.
void bindAemter(TVisQuery& q, const TJahrgangsdaten& j)
{
    q.SetParamInteger(QStringLiteral("Klassensprecher"), int(j.Klassensprecher()));
    q.SetParamInteger(QStringLiteral("Schuelersprecher"), int(j.Schuelersprecher()));
    q.SetParamInteger(QStringLiteral("Stadtschuelerrat"), int(j.Stadtschuelerrat()));
    q.SetParamInteger(QStringLiteral("Kreisschuelerrat"), int(j.Kreisschuelerrat()));
    q.SetParamBoolean(QStringLiteral("Landesschuelerrat"), j.Landesschuelerrat());
}

// A missing object gives the variant of a default TtiOID, so the parameter is bound in either case
// and callers need no null check.
QVariant refId(const TtiObject* o) { return o ? o->OID().AsVariant() : TtiOID().AsVariant(); }

// Binds what the insert and the general update have in common. SchuelerId, GruppeId,
// Jahrgangsstufe and the school texts are left out: they are either not updated or depend on the
// kind of record, so the callers bind them.
void bindWerte(TVisQuery& q, const TJahrgangsdaten& j)
{
    bindAemter(q, j);
    q.SetParam(QStringLiteral("FoerderungId"), refId(j.Foerderung()));
    q.SetParam(QStringLiteral("LehrmittelausleiheId"), refId(j.Lehrmittelausleihe()));
    q.SetParam(QStringLiteral("ProfilID"), refId(j.Profil()));
    q.SetParam(QStringLiteral("Profil2ID"), refId(j.Profil2()));
    q.SetParamBoolean(QStringLiteral("LehrmittelBezahlt"), j.LehrmittelBezahlt());
    q.SetParamFloat(QStringLiteral("LehrmittelGezahlterBetrag"), CurrencyAlsDouble(j.LehrmittelGezahlterBetrag()));
    // The date helpers keep the day and drop the time; an invalid date is stored as NULL.
    AssignDateOrNullParam(q, QStringLiteral("LehrmittelausleiheDatum"), j.LehrmittelausleiheDatum());
    AssignDateOrNullParam(q, QStringLiteral("FoerderungAb"), j.FoerderungAb());
    q.SetParamInteger(QStringLiteral("Status"), int(j.Status()));
    AssignDateOrNullParam(q, QStringLiteral("EndDatum"), j.EndDatum());
    AssignDateOrNullParam(q, QStringLiteral("FoerderbedarfDeutschAb"), j.FoerderbedarfDeutschAb());
}

// The group of an active record, read first when below posCreate.
TGruppe* geleseneGruppe(const TAktiveJahrgangsdaten& a)
{
    TGruppe* g = a.Gruppe();
    // The test relies on the order of the state values: those before posCreate trigger a read,
    // while a new group, or one in a later state, is used as it is in memory. Without the read,
    // Kombiklasse and Eingangsstufe could be tested on a group that has not been loaded. Saving a
    // record can therefore cause a read of its group.
    if (g && g->ObjectState() < posCreate)
        g->Read();
    return g;
}

// Tells whether a record keeps a grade of its own beside that of its group. No group counts as no,
// which makes both writers store NULL as the grade.
bool mitKombiStufe(const TGruppe* g) { return g && (g->Kombiklasse() || g->Eingangsstufe()); }

// Used by the insert and by the single-row SELECT. The insert puts Id in front and lists its
// values by position, so a column added or moved here needs the same change in the VALUES list of
// TVisJahrgangsdaten_Create.
const char* const kSpalten = "  UpdateCount, SchuelerId, Klassensprecher,   Schuelersprecher, Stadtschuelerrat, Kreisschuelerrat,   FoerderungId, "
                             "LehrmittelausleiheId, LehrmittelBezahlt,   LehrmittelGezahlterBetrag, LehrmittelausleiheDatum, FoerderungAb,   GruppeId, "
                             "Schulname,   Schulgliederungbezeichnung, Gruppenbezeichnung, Jahrgangsstufe, Schulform,   Status, EndDatum, "
                             "FoerderbedarfDeutschAb, ProfilID, Profil2ID, Landesschuelerrat";

// Inserts either kind of record into the same table. A TSchuelerJahrgangsdaten brings school,
// division and group as text and stores no real group id; a TAktiveJahrgangsdaten stores the group
// id and leaves the texts NULL.
class TVisJahrgangsdaten_Create : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TJahrgangsdaten>(o, posCreate); }
    QString SQL() const override
    {
        return QStringLiteral("INSERT INTO jahrgangsdaten (  Id,%1 ) VALUES ( :Id, :UpdateCount, :SchuelerId, :Klassensprecher, "
                              ":Schuelersprecher, :Stadtschuelerrat, :Kreisschuelerrat, :FoerderungId, :LehrmittelausleiheId, "
                              ":LehrmittelBezahlt, :LehrmittelGezahlterBetrag, :LehrmittelausleiheDatum, :FoerderungAb, :GruppeId, "
                              ":Schulname, :Schulgliederungbezeichnung, :Gruppenbezeichnung, :Jahrgangsstufe, :Schulform, :Status, "
                              ":EndDatum, :FoerderbedarfDeutschAb, :ProfilID, :Profil2ID, :Landesschuelerrat )")
            .arg(QLatin1String(kSpalten));
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& j = static_cast<const TJahrgangsdaten&>(*Visited);
        BindId(q);
        // A new row takes the counter as it stands in the object; only the updates write a
        // separate new value.
        q.SetParamInteger(QStringLiteral("UpdateCount"), j.UpdateCount());
        q.SetParam(QStringLiteral("SchuelerId"), refId(j.Schueler()));
        bindWerte(q, j);
        if (const auto* s = dynamic_cast<const TSchuelerJahrgangsdaten*>(&j)) {
            q.SetParamString(QStringLiteral("Schulname"), s->Schulname());
            q.SetParamString(QStringLiteral("Schulgliederungbezeichnung"), s->Schulgliederungbezeichnung());
            q.SetParamString(QStringLiteral("Gruppenbezeichnung"), s->Gruppenbezeichnung());
            q.SetParamInteger(QStringLiteral("Jahrgangsstufe"), s->Jahrgangsstufe());
            const TSchulform* form = s->Schulform();
            // No school form is stored as 0, not as NULL, so TVisJahrgangsdaten_Read later finds a
            // value and sets the id from it.
            q.SetParam(QStringLiteral("Schulform"), form ? form->OID().AsVariant() : QVariant(qint64(0)));
            // Grade 0 together with an empty group name marks the record with group -1; anything
            // else gets NULL. Grade 0 with the name "5a" gives NULL, as does grade 7 without a
            // name. The pupil's list treats -1 and NULL alike as having no group.
            if (s->Jahrgangsstufe() == 0 && s->Gruppenbezeichnung().isEmpty())
                q.SetParamInteger(QStringLiteral("GruppeId"), -1);
            else
                q.SetParamNull(QStringLiteral("GruppeId"), QMetaType::LongLong);
        } else if (const auto* a = dynamic_cast<const TAktiveJahrgangsdaten*>(&j)) {
            // The texts stay empty because the pupil's list takes them from the application's
            // school and the joined tables when the record has a group. Stored copies would not
            // follow a renamed group.
            for (const char* p : {"Schulname", "Schulgliederungbezeichnung", "Gruppenbezeichnung"})
                q.SetParamNull(QString::fromLatin1(p));
            q.SetParamNull(QStringLiteral("Schulform"), QMetaType::LongLong);
            const TGruppe* g = geleseneGruppe(*a);
            q.SetParam(QStringLiteral("GruppeId"), refId(g));
            // Only in a combined or entry group does the record carry its own grade. Otherwise the
            // column stays NULL, and the pupil's list can fall back to the grade of the group.
            if (mitKombiStufe(g))
                q.SetParamInteger(QStringLiteral("Jahrgangsstufe"), a->JahrgangsstufeKombi());
            else
                q.SetParamNull(QStringLiteral("Jahrgangsstufe"), QMetaType::LongLong);
        } else {
            // Any other class is refused before the statement has all its parameters, as neither
            // group nor grade could be determined for it.
            throw EModelError(QStringLiteral("Unbekannte Jahrgangsdatenart %1.").arg(j.ClassName()));
        }
    }
};

// Ends in a comma, so each statement built on it must add at least one more assignment before the
// WHERE clause. The new counter has its own parameter name because :UpdateCount is needed for the
// old one in the guard.
const char* const kAemterSet = "UPDATE jahrgangsdaten SET  UpdateCount = :NewUpdateCount,  Klassensprecher = :Klassensprecher,  "
                               "Schuelersprecher = :Schuelersprecher,  Stadtschuelerrat = :Stadtschuelerrat,  Kreisschuelerrat = "
                               ":Kreisschuelerrat, ";
// The row is found only while its counter still has the loaded value. If another save has raised
// it from 3 to 4, an update that still carries 3 matches no row and overwrites nothing.
const char* const kWhereGuard = "WHERE  (Id = :Id) AND (UpdateCount = :UpdateCount) ";

// Writes only the offices and the counter. TVisJGDListeBasis does not load support, lending or
// profile data into a TJGD, so the full update would replace those columns with values that were
// never read.
class TVisJGD_Update : public TVisOwnedQryUpdateCheck {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TJGD>(o, posUpdate); }
    QString SQL() const override
    {
        return QLatin1String(kAemterSet) + QStringLiteral(" Landesschuelerrat = :Landesschuelerrat ") + QLatin1String(kWhereGuard);
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        // The offices are bound separately, which leaves Id and the old and new counter of the
        // statement to BindGuard.
        BindGuard(q);
        bindAemter(q, static_cast<const TJahrgangsdaten&>(*Visited));
    }
};

class TVisJahrgangsdaten_Update : public TVisOwnedQryUpdateCheck {
public:
    // Leaves TJGD to TVisJGD_Update. Both visitors run under the same task, and without the
    // exclusion a TJGD would be written twice in one save.
    bool AcceptVisitor(TtiObject& o) override { return isIn<TJahrgangsdaten>(o, posUpdate) && !dynamic_cast<TJGD*>(&o); }
    QString SQL() const override
    {
        // SchuelerId, GruppeId, Schulform and the three name columns are not part of the
        // statement; they keep what the insert stored.
        return QLatin1String(kAemterSet) +
               QStringLiteral(" FoerderungId = :FoerderungId,  LehrmittelausleiheId = :LehrmittelausleiheId,  LehrmittelBezahlt = "
                              ":LehrmittelBezahlt,  LehrmittelGezahlterBetrag = :LehrmittelGezahlterBetrag,  LehrmittelausleiheDatum = "
                              ":LehrmittelausleiheDatum,  FoerderungAb = :FoerderungAb,  Status = :Status,  EndDatum = :EndDatum,  "
                              "FoerderbedarfDeutschAb = :FoerderbedarfDeutschAb,  ProfilID = :ProfilID,  Profil2ID = :Profil2ID,  "
                              "Landesschuelerrat = :Landesschuelerrat , Jahrgangsstufe = :Jahrgangsstufe ") +
               QLatin1String(kWhereGuard);
    }

protected:
    void SetupParams(TVisQuery& q) override
    {
        const auto& j = static_cast<const TJahrgangsdaten&>(*Visited);
        BindGuard(q);
        bindWerte(q, j);
        // Stays empty when the grade column is to be NULL, so that both kinds of record share the
        // binding below.
        std::optional<int> stufe;
        if (const auto* s = dynamic_cast<const TSchuelerJahrgangsdaten*>(&j)) {
            // Jahrgangsstufe can hold the grade of the group when the record has none of its own.
            // JGStufeNull remembers that: a record with a NULL column that shows 7 from its group
            // is saved as NULL again and goes on following the group.
            if (!s->JGStufeNull)
                stufe = s->Jahrgangsstufe();
        } else if (const auto* a = dynamic_cast<const TAktiveJahrgangsdaten*>(&j)) {
            // May read the group first. If it is neither combined nor an entry group, a grade held
            // by the record is not stored.
            if (mitKombiStufe(geleseneGruppe(*a)))
                stufe = a->JahrgangsstufeKombi();
        }
        if (stufe)
            q.SetParamInteger(QStringLiteral("Jahrgangsstufe"), *stufe);
        else
            q.SetParamNull(QStringLiteral("Jahrgangsstufe"), QMetaType::LongLong);
    }
};

// Finds the row by Id alone, without the counter, so a record changed by someone else in the
// meantime is deleted all the same.
class TVisJahrgangsdaten_Delete : public TVisOwnedQry {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TJahrgangsdaten>(o, posDelete); }
    QString SQL() const override { return QStringLiteral("DELETE FROM jahrgangsdaten WHERE Id = :Id"); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// The single-row load of both read tasks.
class TVisJahrgangsdatenEinzeln : public TVisOwnedQrySelect {
public:
    // Id is not among the selected columns; the object keeps the OID it was asked for with. An
    // object without its OID set beforehand cannot find its row.
    QString SQL() const override { return QStringLiteral("SELECT %1 FROM jahrgangsdaten WHERE   Id = :Id").arg(QLatin1String(kSpalten)); }

protected:
    void SetupParams(TVisQuery& q) override { BindId(q); }
};

// Accepts every kind of year record and chooses the mapping by class in MapRowToObject. The common
// values are already set when an unknown class raises the exception.
class TVisJahrgangsdaten_Read : public TVisJahrgangsdatenEinzeln {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TJahrgangsdaten*>(&o) && InState(o, {posEmpty, posPK}); }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto& j = static_cast<TJahrgangsdaten&>(*Visited);
        mapWerte(q, j);
        if (auto* s = dynamic_cast<TSchuelerJahrgangsdaten*>(&j)) {
            s->SetSchulname(q.FieldAsString(QStringLiteral("Schulname")));
            s->SetSchulgliederungbezeichnung(q.FieldAsString(QStringLiteral("Schulgliederungbezeichnung")));
            s->SetGruppenbezeichnung(q.FieldAsString(QStringLiteral("Gruppenbezeichnung")));
            s->SetJahrgangsstufe(int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe"))));
            if (!q.FieldIsNull(QStringLiteral("Schulform")))
                s->SetSchulformId(oidFeld(q, QStringLiteral("Schulform")));
            // Keeps NULL distinct from a stored 0, which the integer setter above cannot express.
            // TVisJahrgangsdaten_Update depends on this flag to write NULL back.
            s->JGStufeNull = q.FieldIsNull(QStringLiteral("Jahrgangsstufe"));
        } else if (auto* a = dynamic_cast<TAktiveJahrgangsdaten*>(&j)) {
            // Sets only the id of the pupil through the returned reference; names and other data
            // are not loaded here. Schueler() must not be null.
            a->Schueler()->OID() = oidFeld(q, QStringLiteral("SchuelerId"));
            // A NULL column leaves the grade of the object untouched instead of overwriting it.
            if (!q.FieldIsNull(QStringLiteral("Jahrgangsstufe")))
                a->SetJahrgangsstufeKombi(int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe"))));
        } else {
            throw EModelError(QStringLiteral("Unbekannte Jahrgangsdatenart %1.").arg(j.ClassName()));
        }
    }
};

// Reads the same row as TVisJahrgangsdaten_Read but is registered under StandardTask_ReadThis and
// limited to active records. It sets the grade without testing for NULL, so an earlier value in
// the object does not survive the read.
class TVisAktiveJahrgangsdaten_ReadThis : public TVisJahrgangsdatenEinzeln {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TAktiveJahrgangsdaten*>(&o) && InState(o, {posEmpty, posPK}); }

protected:
    void MapRowToObject(TVisQuery& q) override
    {
        auto& a = static_cast<TAktiveJahrgangsdaten&>(*Visited);
        mapWerte(q, a);
        a.SetJahrgangsstufeKombi(int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe"))));
        a.Schueler()->OID() = oidFeld(q, QStringLiteral("SchuelerId"));
    }
};

// The office lists are excluded because they have visitors and SQL of their own further down;
// otherwise the group load would put plain TAktiveJahrgangsdaten into them.
bool istGruppenListe(const TtiObject& o)
{
    return dynamic_cast<const TAktiveJahrgangsdatenListe*>(&o) && !dynamic_cast<const TJGDListe*>(&o);
}

// The lists have no key of their own and are found through their owner: a group, a division or a
// pupil, depending on the query. Without an owner a default OID is bound, and no error is raised.
QVariant besitzerId(const TtiObject& o) { return o.Owner() ? o.Owner()->OID().AsVariant() : TtiOID().AsVariant(); }

// Fills the list of a group with complete records. It works only when the read was started on this
// very list; a list met further down in a larger walk is left alone.
class TVisSchulgliederungenKlassenJahrgangsdatenListe_Read : public TVisSelectMitTeilobjekten {
public:
    bool AcceptVisitor(TtiObject& o) override { return istGruppenListe(o) && o.ObjectState() == posEmpty && WalkRoot() == &o; }
    QString SQL() const override
    {
        return QStringLiteral("SELECT   Id, UpdateCount, SchuelerId, Klassensprecher,   Schuelersprecher, Stadtschuelerrat, Kreisschuelerrat,   "
                              "FoerderungId, LehrmittelausleiheId, LehrmittelBezahlt,   LehrmittelGezahlterBetrag, LehrmittelausleiheDatum, "
                              "FoerderungAb,   GruppeId, Schulname, Jahrgangsstufe,   Schulgliederungbezeichnung, Gruppenbezeichnung,   Status, "
                              "EndDatum, FoerderbedarfDeutschAb, ProfilID, Profil2ID, Landesschuelerrat FROM jahrgangsdaten WHERE   GruppeId = :Id ");
    }

protected:
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("Id"), besitzerId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        if (q.FieldIsNull(QStringLiteral("GruppeId")))
            artUnbekannt(q.FieldValue(QStringLiteral("Id")));
        auto* a = new TAktiveJahrgangsdaten;
        BeginItem(*a);
        a->OID() = oidFeld(q, QStringLiteral("Id"));
        a->Schueler()->OID() = oidFeld(q, QStringLiteral("SchuelerId"));
        // Set only if present, so a record without its own grade keeps the initial value of the
        // object.
        if (!q.FieldIsNull(QStringLiteral("Jahrgangsstufe")))
            a->SetJahrgangsstufeKombi(int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe"))));
        mapWerte(q, *a);
        // Only the id of the pupil is known at this point. The state posEmpty says so and keeps
        // the pupil from passing as loaded.
        TeilZustand(*a->Schueler(), posEmpty);
        AddItem(static_cast<TAktiveJahrgangsdatenListe&>(*Visited), a);
    }
};

// Both joins are inner ones, so a record whose person or group row is missing does not appear. The
// text ends with an open WHERE condition and a blank, which lets a further filter be appended
// directly.
QString eigeneNamenSQL()
{
    return QStringLiteral("SELECT   j.Id, j.Status, j.Jahrgangsstufe, g.Klassenverbandart,   p.Id PersonId, p.Rufname, p.Nachname, p.Titel AS "
                          "AdelsTitel, p.AkadTitel, p.NamensZusatz, p.Geschlecht FROM jahrgangsdaten j INNER JOIN person p ON "
                          "(j.SchuelerId=p.Id) INNER JOIN gruppe g on g.id = GruppeID WHERE   GruppeId = :Id ");
}

// Light load of a group's list for showing names. It reads neither the counter nor the offices, so
// its records end in posPK, a state that TVisJahrgangsdaten_Read accepts for the full load later.
// Unlike the full load, it does not ask for the list to be the root of the walk.
class TVisAktiveJahrgangsdatenListe_ReadPK : public TVisSelectMitTeilobjekten {
public:
    bool AcceptVisitor(TtiObject& o) override { return istGruppenListe(o) && o.ObjectState() == posEmpty; }
    void Execute(TtiObject& o) override
    {
        TApplicationData& ctx = ApplicationData();
        // The statement is built anew on every run, since the setting that hides leavers may have
        // changed. It must be ready before the base class executes, because SQL() only returns
        // this member.
        m_sql = eigeneNamenSQL() + (ctx.AbgaengerAusblenden() ? BuildFilterBefristeteVorgaenge_Gruppe() : QString());
        // The ordinary query runs only when FilterLauf returns false. The names passed are exactly
        // the columns that MapRowToObject reads, so a column added there belongs in this list too.
        if (!FilterLauf(o, fbJahrgangsdaten,
                        {QStringLiteral("Id"), QStringLiteral("Status"), QStringLiteral("Jahrgangsstufe"), QStringLiteral("Klassenverbandart"),
                         QStringLiteral("PersonId"), QStringLiteral("Rufname"), QStringLiteral("Nachname"), QStringLiteral("Geschlecht"),
                         QStringLiteral("AdelsTitel"), QStringLiteral("AkadTitel"), QStringLiteral("NamensZusatz")}))
            TVisSelectMitTeilobjekten::Execute(o);
    }
    QString SQL() const override { return m_sql; }
    // Names both forms of the statement, with and without the filter, whatever the current
    // setting. SQL() could not serve here, as it is empty until the first Execute.
    QStringList Statements() const override { return {eigeneNamenSQL(), eigeneNamenSQL() + BuildFilterBefristeteVorgaenge_Gruppe()}; }

protected:
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("Id"), besitzerId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        auto* a = new TAktiveJahrgangsdaten;
        BeginItem(*a);
        a->OID() = oidFeld(q, QStringLiteral("Id"));
        a->SetStatus(int(q.FieldAsInteger(QStringLiteral("Status"))));
        if (!q.FieldIsNull(QStringLiteral("Jahrgangsstufe")))
            a->SetJahrgangsstufeKombi(int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe"))));
        a->SetKlassenverbandart(TKlassenverbandArt(q.FieldAsInteger(QStringLiteral("Klassenverbandart"))));
        TSchueler& s = *a->Schueler();
        // The pupil is an object of its own inside the record and gets its loading state
        // separately: posLoading before the first value, posPK after the last.
        s.SetObjectState(posLoading);
        s.OID() = oidFeld(q, QStringLiteral("PersonId"));
        s.SetRufname(q.FieldAsString(QStringLiteral("Rufname")));
        s.SetNachname(q.FieldAsString(QStringLiteral("Nachname")));
        s.SetAdelsTitel(q.FieldAsString(QStringLiteral("AdelsTitel")));
        s.SetAkadTitel(q.FieldAsString(QStringLiteral("AkadTitel")));
        s.SetNamenszusatz(q.FieldAsString(QStringLiteral("NamensZusatz")));
        s.SetGeschlecht(GeschlechtFromText(q.FieldValue(QStringLiteral("Geschlecht"))));
        TeilZustand(s, posPK);
        // Like the pupil, the record is only partly filled, so it must not end up as fully loaded.
        SetFinalState(*a, posPK);
        AddItem(static_cast<TAktiveJahrgangsdatenListe&>(*Visited), a);
    }

private:
    // The statement of the latest Execute; empty before the first one.
    QString m_sql;
};

// Loads the year records of a pupil, for one list or for many at once through PrefetchSQL. School,
// division and group are resolved to text here, from the joined tables for a record with a group
// and from the record's own columns for one without.
class TVisSchuelerJahrgangsdatenListe_Read : public TVisPrefetchSelect {
public:
    bool AcceptVisitor(TtiObject& o) override
    {
        // The list is read when the task was started on it, or when the walk began at the object
        // that JahrgangsdatenVorladen has set. Any other walk that passes the list leaves it
        // empty.
        return isIn<TSchuelerJahrgangsdatenListe>(o, posEmpty) && (WalkRoot() == &o || WalkRoot() == JahrgangsdatenVorabWurzel());
    }
    // Keeps the walk from descending into the list it has just visited; all other objects are
    // walked as usual.
    bool ContinueBelow(const TtiObject& o) const override { return &o != Visited; }
    QString SQL() const override
    {
        // The left joins keep records without a group. For them g.Bezeichnung is NULL and a
        // comparison with :SKG is not true, so without the IS NULL test they would be lost.
        return QStringLiteral(
            "SELECT jahrgangsdaten.Id, jahrgangsdaten.UpdateCount, SchuelerId, Klassensprecher, Schuelersprecher, Stadtschuelerrat, "
            "Kreisschuelerrat, FoerderungId, LehrmittelausleiheId, LehrmittelBezahlt, LehrmittelGezahlterBetrag, LehrmittelausleiheDatum, "
            "FoerderungAb, Status, EndDatum, FoerderbedarfDeutschAb, GruppeId, g.Bezeichnung KBezeichnung, g.Jahrgangsstufe KJahrgangsstufe, "
            "g.Kombiklasse KKombiklasse, g.Eingangsstufe KEingangsstufe, g.SchulgliederungId KSchulgliederungId, sg.SchuljahrId "
            "SGSchuljahrId, zs.Bezeichnung ZSBezeichnung, sg.SchulformId SGSchulformId, jahrgangsdaten.Schulname, "
            "jahrgangsdaten.Schulgliederungbezeichnung, jahrgangsdaten.Gruppenbezeichnung, jahrgangsdaten.Jahrgangsstufe, "
            "jahrgangsdaten.Schulform, jahrgangsdaten.ProfilID, jahrgangsdaten.Profil2ID, jahrgangsdaten.Landesschuelerrat "
            "FROM jahrgangsdaten LEFT JOIN gruppe g ON (jahrgangsdaten.GruppeId = g.Id) LEFT JOIN schulgliederung sg ON "
            "(g.SchulgliederungId = sg.Id) LEFT JOIN schuljahr zs ON (sg.SchuljahrId = zs.Id) WHERE SchuelerId = :Id AND "
            "((g.Bezeichnung <> :SKG) OR (g.Bezeichnung IS NULL)) ORDER BY IFNULL(EndDatum, 999999)");
    }
    // Derives the query for many pupils from SQL() by replacing pieces of text. A piece that is no
    // longer found is skipped silently by replace, so any change to the wording or spacing of
    // SQL() must be repeated here. The added _Key column tells which pupil a row belongs to, and
    // sorting by SchuelerId first keeps the rows of each pupil together.
    QString PrefetchSQL(int keys) const override
    {
        QString sql = SQL();
        sql.replace(QStringLiteral("SELECT jahrgangsdaten.Id,"), QStringLiteral("SELECT jahrgangsdaten.SchuelerId AS _Key, jahrgangsdaten.Id,"));
        sql.replace(QStringLiteral("WHERE SchuelerId = :Id AND"), QStringLiteral("WHERE SchuelerId") + InList(keys) + QStringLiteral(" AND"));
        sql.replace(QStringLiteral(":SKG"), QStringLiteral("'0'"));
        sql.replace(QStringLiteral("ORDER BY IFNULL("), QStringLiteral("ORDER BY jahrgangsdaten.SchuelerId, IFNULL("));
        return sql;
    }

protected:
    // Must give the same value that the _Key column holds, the id of the pupil who owns the list.
    // A list without an owner has the key 0.
    qint64 PrefetchKey(const TtiObject& o) const override { return o.Owner() ? o.Owner()->OID().AsInteger() : 0; }
    void SetupParams(TVisQuery& q) override
    {
        q.SetParam(QStringLiteral("Id"), besitzerId(*Visited));
        // The same value stands as a literal in PrefetchSQL; both have to change together, or
        // single and joint loads would select different records.
        q.SetParamString(QStringLiteral("SKG"), QStringLiteral("0"));
    }
    void MapRowToObject(TVisQuery& q) override
    {
        // Held by a unique_ptr because artUnbekannt can throw before the record reaches the list.
        // Only the release at the end hands it over.
        auto j = std::make_unique<TSchuelerJahrgangsdaten>();
        BeginItem(*j);
        j->OID() = oidFeld(q, QStringLiteral("Id"));
        const QVariant gruppe = q.FieldValue(QStringLiteral("GruppeId"));
        // -1: a record of no group, written by the model itself.
        const bool ohneGruppe = gruppe.isNull() || gruppe.toLongLong() == -1;
        j->External = ohneGruppe;
        // A record with a group needs the whole chain of group, division and school year. If
        // GruppeId is 12 but no such group exists, the joined columns are NULL and the load ends
        // with the exception below.
        if (!ohneGruppe && !q.FieldIsNull(QStringLiteral("KSchulgliederungId")) && !q.FieldIsNull(QStringLiteral("SGSchuljahrId"))) {
            const TSchule* schule = ApplicationData().Schule();
            // For a record with a group, the school is the one the application holds, not the text
            // column of the row; without a school the name is empty.
            j->SetSchulname(schule ? schule->Name() : QString());
            j->SetSchulgliederungbezeichnung(q.FieldAsString(QStringLiteral("ZSBezeichnung")));
            j->SetGruppenbezeichnung(q.FieldAsString(QStringLiteral("KBezeichnung")));
            j->JGStufeNull = q.FieldIsNull(QStringLiteral("Jahrgangsstufe"));
            const int eigene = int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe")));
            // A stored 0 counts as no grade of its own: own 0 and group 7 give 7, own 8 and group
            // 7 give 8. JGStufeNull above still describes the record's own column, not the result.
            j->SetJahrgangsstufe(eigene != 0 ? eigene : int(q.FieldAsInteger(QStringLiteral("KJahrgangsstufe"))));
            j->SetSchulformId(oidFeld(q, QStringLiteral("SGSchulformId")));
        } else if (!ohneGruppe) {
            artUnbekannt(q.FieldValue(QStringLiteral("Id")));
        } else {
            j->SetSchulname(q.FieldAsString(QStringLiteral("Schulname")));
            j->SetSchulgliederungbezeichnung(q.FieldAsString(QStringLiteral("Schulgliederungbezeichnung")));
            j->SetGruppenbezeichnung(q.FieldAsString(QStringLiteral("Gruppenbezeichnung")));
            j->SetJahrgangsstufe(int(q.FieldAsInteger(QStringLiteral("Jahrgangsstufe"))));
            j->JGStufeNull = q.FieldIsNull(QStringLiteral("Jahrgangsstufe"));
            j->SetSchulformId(oidFeld(q, QStringLiteral("Schulform")));
        }
        mapWerte(q, *j);
        AddItem(static_cast<TSchuelerJahrgangsdatenListe&>(*Visited), j.release());
    }
};

// The office lists of a division and of a group.
class TVisJGDListeBasis : public TVisSelectMitTeilobjekten {
protected:
    // The subclass decides what the id means: in one WHERE clause it is that of a division, in the
    // other that of a group.
    void SetupParams(TVisQuery& q) override { q.SetParam(QStringLiteral("ID"), besitzerId(*Visited)); }
    void MapRowToObject(TVisQuery& q) override
    {
        if (q.FieldIsNull(QStringLiteral("GruppeId")))
            artUnbekannt(q.FieldValue(QStringLiteral("Id")));
        auto* j = new TJGD;
        BeginItem(*j);
        j->OID() = oidFeld(q, QStringLiteral("Id"));
        j->SetUpdateCount(q.FieldAsInteger(QStringLiteral("UpdateCount")));
        j->SetUUpdateCount(j->UpdateCount());
        // Only the offices are mapped, although the SELECT also returns support, lending and
        // profile columns. TVisJGD_Update is cut to match and leaves those columns alone.
        mapAemter(q, *j);
        TSchueler& s = *j->Schueler();
        s.SetObjectState(posLoading);
        s.OID() = oidFeld(q, QStringLiteral("SchuelerId"));
        s.SetNachname(q.FieldAsString(QStringLiteral("Nachname")));
        s.SetRufname(q.FieldAsString(QStringLiteral("Rufname")));
        TeilZustand(s, posClean);
        // Nothing was read for this part. In posClean it does not qualify for reads that ask for
        // posEmpty or posPK.
        TeilZustand(s.Verantwortliche(), posClean);
        // Only the query for a division selects the class name; the one for a group has no such
        // column, so it must be tested before it is read.
        if (q.HasField(QStringLiteral("Klassenbezeichnung")))
            j->SetGruppenbezeichnung(q.FieldAsString(QStringLiteral("Klassenbezeichnung")));
        j->SetKlassenverbandart(TKlassenverbandArt(q.FieldAsInteger(QStringLiteral("Klassenverbandart"))));
        // The grade comes from the group, not from the Jahrgangsstufe column of the record, which
        // this SELECT does not include.
        j->SetJGDStufe(int(q.FieldAsInteger(QStringLiteral("JGDStufe"))));
        j->SetStatus(int(q.FieldAsInteger(QStringLiteral("Status"))));
        AddItem(static_cast<TJGDListe&>(*Visited), j);
    }
    static QString spalten(bool mitKlasse)
    {
        // The placeholder stands directly before g.Klassenverbandart, so the inserted text needs
        // its own comma and blank, while an empty text leaves a valid list. The statement ends
        // after the joins, and each caller adds its WHERE clause.
        return QStringLiteral("SELECT p.Nachname, p.Rufname, j.Id, j.UpdateCount, j.SchuelerId, j.Klassensprecher, j.Schuelersprecher, "
                              "j.Stadtschuelerrat, j.Kreisschuelerrat, j.FoerderungId, j.LehrmittelausleiheId, j.LehrmittelBezahlt, "
                              "j.LehrmittelGezahlterBetrag, j.LehrmittelausleiheDatum, j.FoerderungAb, j.GruppeId, j.Schulname, "
                              "j.Schulgliederungbezeichnung, j.Gruppenbezeichnung, j.Status, j.EndDatum, j.FoerderbedarfDeutschAb, j.ProfilID, "
                              "j.Profil2ID, j.Landesschuelerrat, %1g.Klassenverbandart, g.Jahrgangsstufe JGDStufe FROM jahrgangsdaten j "
                              "INNER JOIN gruppe g ON (j.GruppeId = g.Id) INNER JOIN person p ON (j.SchuelerId = p.Id) ")
            .arg(mitKlasse ? QStringLiteral("g.Bezeichnung Klassenbezeichnung, ") : QString());
    }
};

// Collects the records of all groups in the owning division. The rows come from different groups,
// so each needs its class name. It also takes a list in posPK, which the group variant does not.
class TVisSchulgliederungenJGDListe_Read : public TVisJGDListeBasis {
public:
    bool AcceptVisitor(TtiObject& o) override { return dynamic_cast<TJGDSListeForFunktionen*>(&o) && InState(o, {posEmpty, posPK}) && WalkRoot() == &o; }
    QString SQL() const override { return spalten(true) + QStringLiteral("WHERE g.SchulgliederungID = :ID"); }
};

// All rows belong to the one owning group, so its name is not selected and the group name of the
// records is not set.
class TVisGruppenJGDListe_Read : public TVisJGDListeBasis {
public:
    bool AcceptVisitor(TtiObject& o) override { return isIn<TJGDSListeForKlassensprecher>(o, posEmpty) && WalkRoot() == &o; }
    QString SQL() const override { return spalten(false) + QStringLiteral("WHERE g.ID = :ID"); }
};

} // namespace

// Reads the pupils' year lists anywhere below the given object in one walk.
// TVisSchuelerJahrgangsdatenListe_Read compares the root of the walk with the pointer set here, so
// the marker must be in place before Execute starts.
void JahrgangsdatenVorladen(TtiObject& wurzel)
{
    TtiObject*& vorab = JahrgangsdatenVorabWurzel();
    // Puts the former root back when the function is left, also by an exception, so that later
    // reads do not load these lists unasked. The old pointer is copied before the new one is
    // assigned, which also lets a nested call return to the root of the outer one.
    struct Zurueck {
        TtiObject*& ziel;
        TtiObject* alt;
        ~Zurueck() { ziel = alt; }
    } zurueck{vorab, vorab};
    vorab = &wurzel;
    TPersistenceManager::Instance().Execute(QStringLiteral("StandardTask_Read"), wurzel);
}

void RegisterVisSchuelerJahrgangsdatenListeRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchuelerJahrgangsdatenListe_Read>(m, "StandardTask_Read", "TVisSchuelerJahrgangsdatenListe_Read");
}

// Both visitors share the task; one accepts single records, the other the list of a group.
void RegisterVisJahrgangsdatenRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisJahrgangsdaten_Read>(m, "StandardTask_Read", "TVisJahrgangsdaten_Read");
    RegisterVisitorClass<TVisSchulgliederungenKlassenJahrgangsdatenListe_Read>(m, "StandardTask_Read",
                                                                               "TVisSchulgliederungenKlassenJahrgangsdatenListe_Read");
}

void RegisterVisJGDListenRead(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisSchulgliederungenJGDListe_Read>(m, "StandardTask_Read", "TVisSchulgliederungenJGDListe_Read");
    RegisterVisitorClass<TVisGruppenJGDListe_Read>(m, "StandardTask_Read", "TVisGruppenJGDListe_Read");
}

// Registered under its own task, so a caller chooses between names only and full records by the
// task it starts.
void RegisterVisJahrgangsdatenReadPK(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAktiveJahrgangsdatenListe_ReadPK>(m, "StandardTask_ReadPK", "TVisAktiveJahrgangsdatenListe_ReadPK");
}

void RegisterVisJahrgangsdatenReadThis(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisAktiveJahrgangsdaten_ReadThis>(m, "StandardTask_ReadThis", "TVisAktiveJahrgangsdaten_ReadThis");
}

// State and class decide who acts: the insert takes posCreate, while the two updates divide
// posUpdate between TJGD and all other records.
void RegisterVisJahrgangsdatenSave(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisJahrgangsdaten_Create>(m, "StandardTask_Save", "TVisJahrgangsdaten_Create");
    RegisterVisitorClass<TVisJGD_Update>(m, "StandardTask_Save", "TVisJGD_Update");
    RegisterVisitorClass<TVisJahrgangsdaten_Update>(m, "StandardTask_Save", "TVisJahrgangsdaten_Update");
}

// Deleting belongs to the same save task, so one save both writes records and removes those in
// posDelete. The separate function lets the caller choose its place among the registrations.
void RegisterVisJahrgangsdatenDelete(TPersistenceManager& m)
{
    RegisterVisitorClass<TVisJahrgangsdaten_Delete>(m, "StandardTask_Save", "TVisJahrgangsdaten_Delete");
}

} // namespace orvik
