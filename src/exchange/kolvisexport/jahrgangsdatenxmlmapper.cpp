/*
 * Copies one pupil's year-data record into its XML element. TJahrgangsdatenXMLMapper writes the
 * plain fields itself, leaves the offices and the lending, support and profile fields to local
 * helpers, and then hands the two nested lists to their own mappers. Those call LeseListeWennLeer
 * before walking a list, so mapping can load data into the model object it is given. A null object
 * or list ends the call with nothing written.
 */
#include "exchange/kolvisexport/jahrgangsdatenxmlmapper.h"

#include "datamodel/belegung.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/fach.h"
#include "datamodel/foerderung.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/profil.h"
#include "datamodel/schulform.h"
#include "datamodel/sonderpaed.h"
#include "exchange/kolvisexport/personxmlmapper.h"

namespace orvik {

namespace {

void funktionen(const TXMLJahrgangsdaten& x, const TJahrgangsdaten& j)
{
    // The four offices go out twice: as a flag that is true for one enum value, and as the raw
    // value in the Jgd fields. Other values therefore read as false in the flag while staying
    // distinguishable in the second field.
    x.SetKlassensprecher(j.Klassensprecher() == jgkKlassensprecher);
    x.SetStadtschuelerrat(j.Stadtschuelerrat() == jssrStadtschuelerrat);
    x.SetSchuelersprecher(j.Schuelersprecher() == jssSchuelersprecher);
    x.SetKreisschuelerrat(j.Kreisschuelerrat() == jskrKreisschuelerrat);
    x.SetJgdklassensprecher(j.Klassensprecher());
    x.SetJgdstadtschuelerrat(j.Stadtschuelerrat());
    x.SetJgdschuelersprecher(j.Schuelersprecher());
    x.SetJgdkreisschuelerrat(j.Kreisschuelerrat());
}

void lehrmittelUndFoerderung(const TXMLJahrgangsdaten& x, const TJahrgangsdaten& j)
{
    const TLehrmittelausleihe* l = j.Lehrmittelausleihe();
    // Lending fields depend on LeihtAus(), so an amount stored beside a kind that lends nothing is
    // not exported.
    if (l && l->LeihtAus()) {
        x.SetLehrmittelausleiheart(l->Bezeichnung());
        x.SetLehrmittelbezahlt(j.LehrmittelBezahlt());
        x.SetLehrmittelgezahlterbetrag(j.LehrmittelGezahlterBetrag());
        x.SetLehrmittelausleiheDatum(KolvisDatum(j.LehrmittelausleiheDatum()));
    }
    if (const TFoerderung* f = j.Foerderung()) {
        x.SetFoerderung(f->Bezeichnung());
        x.SetFoerderungab(KolvisDatum(j.FoerderungAb()));
    }
    if (const TProfil* p = j.Profil())
        x.SetProfil(p->Bezeichnung());
    if (const TProfil* p = j.Profil2())
        x.SetProfil2(p->Bezeichnung());
}

void bewertung(const TXMLBewertung& x, const TBewertung& b)
{
    x.SetArt(b.Art());
    x.SetWert(b.Wert());
}

} // namespace

void TJahrgangsdatenXMLMapper::ObjToXML(const TXMLJahrgangsdaten& AXMLJahrgangsdaten,
                                        TJahrgangsdaten* AJahrgangsdaten)
{
    if (!AJahrgangsdaten)
        return;
    const TXMLJahrgangsdaten& x = AXMLJahrgangsdaten;
    TJahrgangsdaten& j = *AJahrgangsdaten;
    x.SetSchulname(j.Schulname());
    x.SetSchulgliederungsbezeichnung(j.Schulgliederungbezeichnung());
    if (const TSchulform* f = j.Schulform()) {
        x.Schulform().SetKennzahl(QString::number(f->Kennzahl()));
        x.Schulform().SetText(f->Bezeichnung());
    }
    x.SetGruppenbezeichnung(j.Gruppenbezeichnung());
    // Clamped before the cast: a level of -1 would otherwise turn into 4294967295; here it becomes
    // 0.
    x.SetJahrgangsstufe(std::uint32_t(std::max(0, j.Jahrgangsstufe())));
    funktionen(x, j);
    lehrmittelUndFoerderung(x, j);
    x.SetStatus(j.Status());
    x.SetEnddatum(KolvisDatum(j.EndDatum()));
    x.SetFoerderbedarfdeutschab(KolvisDatum(j.FoerderbedarfDeutschAb()));
    TBelegungenXMLMapper::ObjToXML(x.Belegungen(), &j.Belegungen());
    TSonderpaedBedarfeXMLMapper::ObjToXML(x.Sonderpaedbedarfe(), &j.JGDSonderpaedListe());
}

void TBelegungenXMLMapper::ObjToXML(const TXMLBelegungen& AXMLBelegungen, TBelegungenListe* ABelegungen)
{
    if (!ABelegungen)
        return;
    // Has to run before Count(), or a list not yet read would export as having no enrolments.
    LeseListeWennLeer(*ABelegungen);
    for (int i = 0; i < ABelegungen->Count(); ++i) {
        const TBelegung* b = ABelegungen->GetItems(i);
        const TXMLBelegung x = AXMLBelegungen.Add();
        // Without a subject object the free text stands in, and no Kennzahl is set.
        if (const TFach* f = b->Fach()) {
            x.Fach().SetKennzahl(f->Kennzahl());
            x.Fach().SetText(f->Bezeichnung());
        } else {
            x.Fach().SetText(b->Fachbezeichnung());
        }
        x.SetKurs(b->Kursbezeichnung());
        x.SetNiveau(b->Niveau());
        x.SetVon(std::uint32_t(std::max(0, b->Von())));
        x.SetBis(std::uint32_t(std::max(0, b->Bis())));
        x.SetBelegungsart(b->Art());
        // Slot 0 maps to Bewertung1 and slot 1 to Bewertung2; noteVon takes the language grade
        // from the second, so swapping them would change the derived grades.
        bewertung(x.Bewertung1(), b->GetBewertung(0));
        bewertung(x.Bewertung2(), b->GetBewertung(1));
        x.SetFremdsprachentyp(b->FremdsprachenTyp());
    }
}

void TSonderpaedBedarfeXMLMapper::ObjToXML(const TXMLJahrgangsdaten_sonderpaedbedarfe& AXMLSonderpaedBedarfe,
                                           TJGDSonderpaedListe* AListe)
{
    if (!AListe)
        return;
    LeseListeWennLeer(*AListe);
    // Entries without a Sonderpaed object are skipped, so the element may hold fewer items than
    // the list.
    for (int i = 0; i < AListe->Count(); ++i)
        if (const TSonderpaed* s = AListe->GetItems(i)->Sonderpaed())
            AXMLSonderpaedBedarfe.Add(s->Bezeichnung());
}

} // namespace orvik
