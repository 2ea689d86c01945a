/*
 * Holds a group's own data and its dependent lists, and checks and copies them. The constructor
 * creates the lists with the group as owner, and Children hands them out as plain pointers.
 * Teachers and location are kept as OIDs and looked up when asked for, whereas the Schulgliederung
 * and its courses are reached through the chain of owners. The two assign methods split the
 * copying: one takes the plain fields, the other the references and two of the lists.
 */
#include "datamodel/gruppe.h"

#include "datamodel/applicationdata.h"
#include "datamodel/fach.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/kurseliste.h"
#include "datamodel/lehrerliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/standortliste.h"

namespace orvik {

TGruppe::TGruppe()
    : FElternschaften(std::make_unique<TGruppenelternschaftenListe>(this)),
      FFachVorgaben(std::make_unique<TFachVorgabenListe>(this)),
      FJahrgangsdaten(std::make_unique<TAktiveJahrgangsdatenListe>(this)),
      fJGDSListeForKlassensprecher(std::make_unique<TJGDSListeForKlassensprecher>(this)),
      FKlassenkonferenzteilnahmen(std::make_unique<TKlassenkonferenzTeilnahmenListe>(this))
{
    // Both lists keep their own copy of the kind, so they start with the field's initial value
    // even if the setter is never called.
    FJahrgangsdaten->Klassenverbandart = FKlassenverbandart;
    fJGDSListeForKlassensprecher->Klassenverbandart = FKlassenverbandart;
}

void TGruppe::SetKlassenverbandart(TKlassenverbandArt v)
{
    // The field and the copies in the two lists have to change together.
    SetField(FKlassenverbandart, v);
    FJahrgangsdaten->Klassenverbandart = v;
    fJGDSListeForKlassensprecher->Klassenverbandart = v;
}

TGruppe::~TGruppe() = default;

TLehrer* TGruppe::Lehrer1() const { return LehrerDerListe(FLehrer1Id); }
TLehrer* TGruppe::Lehrer2() const { return LehrerDerListe(FLehrer2Id); }
// Passing null clears the reference by storing an empty OID.
void TGruppe::SetLehrer1(const TLehrer* l) { SetField(FLehrer1Id, l ? l->OID() : TtiOID()); }
void TGruppe::SetLehrer2(const TLehrer* l) { SetField(FLehrer2Id, l ? l->OID() : TtiOID()); }

TStandort* TGruppe::Standort() const
{
    if (FStandortID.IsNull())
        return nullptr;
    // Any exception while getting or searching the list counts as no location, so callers only
    // have to test for null.
    try {
        TStandortListe* l = ApplicationData().StandortListe();
        return l ? l->Find(FStandortID) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void TGruppe::SetStandort(const TStandort* s) { SetField(FStandortID, s ? s->OID() : TtiOID()); }

TSchulgliederung* TGruppe::Schulgliederung() const
{
    // Two steps up: the group's owner is the list, and the list's owner is the Schulgliederung.
    // The result is null when the group has no owner or the second step leads to another type.
    const TtiObject* liste = Owner();
    return liste ? dynamic_cast<TSchulgliederung*>(liste->Owner()) : nullptr;
}

TKurseListe* TGruppe::Kurse() const
{
    const TSchulgliederung* sg = Schulgliederung();
    return sg ? &sg->Kurse() : nullptr;
}

void TGruppe::InitialisiereKlassenverbandart()
{
    const TSchulgliederung* sg = Schulgliederung();
    // Only a group in posCreate gets a default, and only below a Schulgliederung in posUpdate or
    // posClean; otherwise the present kind stays. For such a new group, IstSEK2() being true gives
    // kvaSEK2, otherwise kvaSEK1.
    if (ObjectState() != posCreate || !sg || (sg->ObjectState() != posUpdate && sg->ObjectState() != posClean))
        return;
    SetKlassenverbandart(sg->IstSEK2() ? kvaSEK2 : kvaSEK1);
}

void TGruppe::FachvorgabenUebernehmen(TGruppe& quellGruppe)
{
    TFachVorgabenListe& quelle = quellGruppe.FachVorgaben();
    // A list in posEmpty is read first, otherwise the loop would run over nothing.
    if (quelle.ObjectState() == posEmpty)
        quelle.Read();
    for (int i = 0; i < quelle.Count(); ++i) {
        const TFachVorgabe* v = quelle.GetItems(i);
        // The check asks the target list that this loop extends, so entries added in earlier
        // rounds are already part of it.
        if (v->Deleted() || FFachVorgaben->BeinhaltenFachVorgabe(*v))
            continue;
        // The group gets an object of its own; the source group keeps its entry.
        auto* kopie = TBaseObject::CreateNew<TFachVorgabe>(FFachVorgaben.get());
        kopie->AssignPublishedProps(*v);
        FFachVorgaben->Add(kopie);
        const TLogger& log = ApplicationData().Log();
        if (log.isDebugEnabled()) {
            const TFach* fach = kopie->Fach();
            log.debug(QStringLiteral("Versetzung: Fachvorgabe \"%1\" zur Gruppe \"%2\" hinzugefügt.")
                          .arg(fach ? fach->Bezeichnung() : QStringLiteral("<unbekanntes Fach>"), FBezeichnung));
        }
    }
}

bool TGruppe::IsValid(TtiObjectErrors& errors) const
{
    // Errors are collected rather than stopping at the first, and the result is true only if the
    // list is still empty at the end.
    errors.clear();
    if (!Deleted()) {
        if (FBezeichnung.trimmed().isEmpty())
            errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Gruppe: Es wurde keine Bezeichnung angegeben.")};
        if (FJahrgangsstufe < 0 || FJahrgangsstufe > kMaxJahrgangsstufe)
            errors << TtiObjectError{QStringLiteral("Jahrgangsstufe"),
                                     QStringLiteral("Gruppe: Die Jahrgangsstufe muss zwischen 0 und %1 liegen.").arg(kMaxJahrgangsstufe)};
    }
    // A separate list protects the errors found so far, since an IsValid may empty the list it is
    // given, as this one does.
    TtiObjectErrors vorgaben;
    FFachVorgaben->IsValid(vorgaben);
    errors += vorgaben;
    if (const auto* liste = dynamic_cast<const TGruppenListe*>(Owner()))
        for (int i = 0; i < liste->Count(); ++i) {
            const TGruppe* g = liste->GetItems(i);
            // The OID test keeps the group from clashing with itself. Names are compared exactly,
            // so "5a" and "5A" count as different.
            if (g->OID() != OID() && g->Bezeichnung() == FBezeichnung) {
                errors << TtiObjectError{QStringLiteral("Bezeichnung"), QStringLiteral("Gruppe: Eine Gruppe mit der Bezeichnung \"") +
                                                                            FBezeichnung + QStringLiteral("\" existiert bereits.")};
                // One message is enough, however many groups share the name.
                break;
            }
        }
    IsGruppenfunktionenValid(errors);
    return errors.isEmpty();
}

void TGruppe::Children(std::vector<TtiObject*>& out) const
{
    out.push_back(FJahrgangsdaten.get());
    out.push_back(FElternschaften.get());
    out.push_back(FKlassenkonferenzteilnahmen.get());
    out.push_back(FFachVorgaben.get());
    out.push_back(fJGDSListeForKlassensprecher.get());
}

void TGruppe::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* g = dynamic_cast<const TGruppe*>(&source)) {
        FBezeichnung = g->FBezeichnung;
        FGanztagsunterricht = g->FGanztagsunterricht;
        FJahrgangsstufe = g->FJahrgangsstufe;
        FEingangsstufe = g->FEingangsstufe;
        FKlassenverbandart = g->FKlassenverbandart;
        FIntegrationsklasse = g->FIntegrationsklasse;
        FSprachlernklasse = g->FSprachlernklasse;
        fRaum = g->fRaum;
        fKombiklasse = g->fKombiklasse;
    }
}

void TGruppe::AssignClassProps(const TtiObject& source)
{
    if (const auto* g = dynamic_cast<const TGruppe*>(&source)) {
        FLehrer1Id = g->FLehrer1Id;
        FLehrer2Id = g->FLehrer2Id;
        FStandortID = g->FStandortID;
        // The contents go into the group's existing list objects, so pointers handed out earlier
        // by Children remain valid.
        FFachVorgaben->Assign(*g->FFachVorgaben);
        FElternschaften->Assign(*g->FElternschaften);
    }
}

QVariant TGruppe::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    if (PropIs(name, "Jahrgangsstufe"))
        return FJahrgangsstufe;
    // The kind goes out as its number, not as a name.
    if (PropIs(name, "Klassenverbandart"))
        return int(FKlassenverbandart);
    if (PropIs(name, "Raum"))
        return fRaum;
    if (PropIs(name, "Ganztagsunterricht"))
        return FGanztagsunterricht;
    if (PropIs(name, "Eingangsstufe"))
        return FEingangsstufe;
    if (PropIs(name, "Integrationsklasse"))
        return FIntegrationsklasse;
    if (PropIs(name, "Sprachlernklasse"))
        return FSprachlernklasse;
    if (PropIs(name, "Kombiklasse"))
        return fKombiklasse;
    // Names not handled above are left to the base class.
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
