/*
 * Copies a pupil and the objects attached to it into the element tree of the exchange file. The
 * pupil mapper writes the person and the pupil's own values, then passes guardians, time-limited
 * events and year data on to the other mappers, so one call fills the whole subtree. The XML
 * arguments are const references and are still written through, since they act as handles on the
 * document. A reference that is null in the data model leaves its element untouched.
 */
#include "exchange/kolvisexport/schuelerxmlmapper.h"

#include "datamodel/abschlussart.h"
#include "datamodel/befristetervorgang.h"
#include "datamodel/herkunft.h"
#include "datamodel/konfession.h"
#include "datamodel/krankenkasse.h"
#include "datamodel/landiso.h"
#include "datamodel/nachbarschule.h"
#include "datamodel/schueler.h"
#include "datamodel/schulform.h"
#include "datamodel/sprache.h"
#include "datamodel/verantwortlicher.h"
#include "exchange/kolvisexport/jahrgangsdatenxmlmapper.h"
#include "exchange/kolvisexport/personxmlmapper.h"

namespace orvik {

namespace {

// Shared by Abschluss, Verkehrssprache and Konfession. The caller tests the pointer first, so k is
// an existing object here.
void kennzahltext(const TXMLKennzahltext& x, const TKennzahlBezeichnung& k)
{
    x.SetText(k.Bezeichnung());
    x.SetKennzahl(k.Kennzahl());
}

void nachbarschule(const tXMLNachbarSchule& x, const tNachbarschule& n)
{
    x.SetSchulformname(n.SchulFormName());
    x.SetVonnach(n.VonNach());
}

void verantwortlicheBisJahrgangsdaten(const TXMLSchueler& x, TSchueler& s)
{
    TSchuelerVerantwortlicherListe& links = s.Verantwortliche();
    // Both lists of this function go through LeseListeWennLeer before Count is taken; without it a
    // list not yet read would be exported as empty.
    LeseListeWennLeer(links);
    // Add is called only after the null check, so a link without a guardian leaves no empty entry
    // in the file.
    for (int i = 0; i < links.Count(); ++i)
        if (const TVerantwortlicher* v = links.GetItems(i)->Verantwortlicher())
            TVerantwortlicherXMLMapper::ObjToXML(x.Verantwortliche().Add(), v);
    // The event mapper reads its list itself, so no read call is needed before this one.
    TBefristeterVorgangXMLMapper::ObjToXML(x.Befristetevorgaenge(), &s.BefristeteVorgaenge());
    if (const THerkunft* h = s.Herkunft()) {
        x.Herkunft().SetKennzahl(h->Kennzahl());
        x.Herkunft().SetText(h->Bezeichnung());
    }
    if (const TSchulform* f = s.NachSchulform()) {
        x.Nachschulform().SetBezeichnung(f->Bezeichnung());
        x.Nachschulform().SetKennzahl(f->Kennzahl());
        x.Nachschulform().SetKuerzel(f->Kuerzel());
    }
    TSchuelerJahrgangsdatenListe& jgd = s.Jahrgangsdaten();
    LeseListeWennLeer(jgd);
    for (int i = 0; i < jgd.Count(); ++i)
        TJahrgangsdatenXMLMapper::ObjToXML(x.Jahrgangsdatenliste().Add(), jgd.GetItems(i));
}

} // namespace

// A null pupil writes nothing. The calls follow the element order of the file and
// verantwortlicheBisJahrgangsdaten continues it, so a new field belongs at its place in that
// order, not simply at the end.
void TSchuelerXMLMapper::ObjToXML(const TXMLSchueler& AXMLSchueler, TSchueler* ASchueler)
{
    if (!ASchueler)
        return;
    TSchueler& s = *ASchueler;
    const TXMLSchueler& x = AXMLSchueler;
    TPersonXMLMapper::ObjToXML(x.Person(), &s);
    x.SetIdentnummer(s.IdentNummer());
    x.SetFoerderbedarfab(KolvisDatum(s.FoerderbedarfAb()));
    x.SetAufnahmedatum(KolvisDatum(s.Aufnahmedatum()));
    x.SetAbgangsdatum(KolvisDatum(s.Abgangsdatum()));
    x.SetVonschule(s.VonSchule());
    x.SetNachschule(s.NachSchule());
    if (const TAbschlussArt* a = s.Abschluss())
        kennzahltext(x.Abschluss(), *a);
    x.SetBerufswunsch(s.Berufswunsch());
    // The target is unsigned: without the clamp a year of -1 would turn into 4294967295, with it
    // the element holds 0. The Zuzugsjahr below is treated the same way.
    x.SetErsteinschulJahr(std::uint32_t(std::max(0, s.ErstEinschulJahr())));
    if (const TKrankenkasse* k = s.Krankenkasse())
        x.SetKrankenkasse(k->Bezeichnung());
    if (const TLandIso* l = s.Geburtsland())
        TLandIsoXMLMapper::ObjToXML(x.Geburtslandiso(), l);
    x.SetZuzugsjahr(std::uint32_t(std::max(0, s.Zuzugsjahr())));
    if (const TSprache* v = s.Verkehrssprache())
        kennzahltext(x.Verkehrssprache(), *v);
    x.SetTrendempfehlung(s.TrendEmpfehlung());
    x.SetEmpfehlung(s.Empfehlung());
    if (const tNachbarschule* n = s.ElternEntscheidung())
        nachbarschule(x.Elternentscheidungneu(), *n);
    if (const tNachbarschule* n = s.ElternWunsch())
        nachbarschule(x.Elternwunschneu(), *n);
    if (const TKonfession* k = s.Konfession())
        kennzahltext(x.Konfession(), *k);
    x.SetGeburtsort(s.Geburtsort());
    x.SetVersbemerkung(s.Bemerkungen());
    if (const TLandIso* l = s.Staatsangehoerigkeit())
        TLandIsoXMLMapper::ObjToXML(x.Staatsangehoerigkeitiso(), l);
    verantwortlicheBisJahrgangsdaten(x, s);
}

// The person part goes through the same mapper as the pupil's, so a change there affects both
// kinds of element.
void TVerantwortlicherXMLMapper::ObjToXML(const TXMLVerantwortlicher& AXMLVerantwortlicher,
                                          const TVerantwortlicher* AVerantwortlicher)
{
    if (!AVerantwortlicher)
        return;
    TPersonXMLMapper::ObjToXML(AXMLVerantwortlicher.Person(), AVerantwortlicher);
    AXMLVerantwortlicher.SetErziehungsberechtigt(AVerantwortlicher->Erziehungsberechtigt());
    AXMLVerantwortlicher.SetUmgangsberechtigt(AVerantwortlicher->Umgangsberechtigt());
    AXMLVerantwortlicher.SetArt(AVerantwortlicher->Art());
}

// The list is passed as non-const because it may be read in here. An empty list adds no entries.
void TBefristeterVorgangXMLMapper::ObjToXML(const TXMLbefristetevorgaenge& AXMLBefristeteVorgaenge,
                                            TBefristeteVorgaengeListe* ABefristeteVorgaenge)
{
    if (!ABefristeteVorgaenge)
        return;
    LeseListeWennLeer(*ABefristeteVorgaenge);
    for (int i = 0; i < ABefristeteVorgaenge->Count(); ++i) {
        const TBefristeterVorgang* b = ABefristeteVorgaenge->GetItems(i);
        // The local is const, yet its setters fill the entry that Add has just created.
        const TXMLBefristeterVorgang x = AXMLBefristeteVorgaenge.Add();
        x.SetVorgang(b->Vorgang());
        x.SetVon(KolvisDatum(b->Von()));
        x.SetBis(KolvisDatum(b->Bis()));
    }
}

} // namespace orvik
