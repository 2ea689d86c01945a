// Reading direction of the year-data mappers: a record with its enrolments
// and special-needs foci from a "jahrgangsdaten" element.

#include "datamodel/applicationdata.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/fach.h"
#include "datamodel/faecherliste.h"
#include "datamodel/foerderungenliste.h"
#include "datamodel/gespeichertebelegung.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/lehrmittelausleihe.h"
#include "datamodel/profilliste.h"
#include "datamodel/schule.h"
#include "datamodel/schulform.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/sonderpaed.h"
#include "datamodel/sonderpaedliste.h"
#include "exchange/kolvisexport/jahrgangsdatenxmlmapper.h"
#include "exchange/kolvisexport/personxmlmapper.h"
#include "exchange/kolvisread/leseoberflaeche.h"
#include "exchange/kolvisread/listfinder.h"

namespace orvik {

QDateTime LeseDatum(const QDate& d);

namespace {

// The cast is unchecked, so T must be the element type of the list passed in. A missing catalogue
// gives null, which the callers below hand on to the setter.
template <class T>
const T* katalogtext(const QString& text, TBezeichnungenListe* liste)
{
    return liste ? static_cast<const T*>(TListFinder::Find(QString(), text, *liste, true, nfoIgnore)) : nullptr;
}

// The school type stays as it was when the element, the catalogue or a matching entry is missing.
void schulform(TSchuelerJahrgangsdaten& j, const TXMLJahrgangsdaten& x)
{
    if (x.Schulform().isNull())
        return;
    TSchulformenListe* formen = ApplicationData().Schulformen();
    if (!formen)
        return;
    bool zahl = false;
    int kennzahl = x.Schulform().Kennzahl().toInt(&zahl);
    // A code that is not a number is looked up as 0, so it can still match a catalogue entry whose
    // Kennzahl is 0.
    if (!zahl)
        kennzahl = 0;
    for (int i = 0; i < formen->Count(); ++i)
        if (formen->GetItems(i)->Kennzahl() == kennzahl) {
            j.SetSchulform(formen->GetItems(i));
            return;
        }
}

void felder(TJahrgangsdaten& j, const TXMLJahrgangsdaten& x)
{
    // School name, type, group and year level exist only on the pupil's kind of record; any other
    // kind skips them and takes just the fields below.
    if (auto* s = dynamic_cast<TSchuelerJahrgangsdaten*>(&j)) {
        s->SetSchulname(x.Schulname());
        s->SetSchulgliederungbezeichnung(x.Schulgliederungsbezeichnung());
        schulform(*s, x);
        s->SetGruppenbezeichnung(x.Gruppenbezeichnung());
        s->SetJahrgangsstufe(int(x.Jahrgangsstufe()));
    }
    j.SetKlassensprecher(int(x.Jgdklassensprecher()));
    j.SetStadtschuelerrat(int(x.Jgdstadtschuelerrat()));
    j.SetSchuelersprecher(int(x.Jgdschuelersprecher()));
    j.SetKreisschuelerrat(int(x.Jgdkreisschuelerrat()));
    TLehrmittelausleihenListe* ausleihen = ApplicationData().Lehrmittelausleihen();
    // The setter is called even without a catalogue, so null then takes the place of an earlier
    // value.
    j.SetLehrmittelausleihe(ausleihen ? TListFinder::Find(x.Lehrmittelausleiheart(), *ausleihen, true, nfoIgnore)
                                      : nullptr);
    j.SetLehrmittelBezahlt(x.Lehrmittelbezahlt());
    j.SetLehrmittelGezahlterBetrag(x.Lehrmittelgezahlterbetrag());
    j.SetLehrmittelausleiheDatum(LeseDatum(x.LehrmittelausleiheDatum()));
    j.SetFoerderung(katalogtext<TFoerderung>(x.Foerderung(), ApplicationData().FoerderungenListe()));
    j.SetFoerderungAb(LeseDatum(x.Foerderungab()));
    j.SetProfil(katalogtext<TProfil>(x.Profil(), ApplicationData().ProfilListe()));
    j.SetProfil2(katalogtext<TProfil>(x.Profil2(), ApplicationData().ProfilListe()));
    const QDateTime ende = LeseDatum(x.Enddatum());
    // A record without a valid end date is treated as being in transition: the status in the
    // element is ignored and the end is set to the start of the day LeseHeute() returns. With a
    // valid date, both status and date come from the element.
    if (!ende.isValid()) {
        j.SetStatus(jgdsUebergang);
        j.SetEndDatum(LeseHeute().startOfDay());
    } else {
        j.SetStatus(int(x.Status()));
        j.SetEndDatum(ende);
    }
    j.SetFoerderbedarfDeutschAb(LeseDatum(x.Foerderbedarfdeutschab()));
}

// Finds the school's own subject for a coded text. The result points into the school's list, and
// null means that no subject matched or no school is set.
TFach* fachVon(const TXMLKennzahltext& x)
{
    if (x.isNull())
        return nullptr;
    TSchule* schule = ApplicationData().Schule();
    if (!schule)
        return nullptr;
    const TFaecherListe& faecher = schule->Faecher();
    // The codes of all subjects are tried before any name. For code "2" with text "Englisch", a
    // subject with code "2" wins even if one named "Englisch" stands earlier in the list; a single
    // combined loop would return that earlier one.
    for (int i = 0; i < faecher.Count(); ++i)
        if (faecher.GetItems(i)->Kennzahl() == x.Kennzahl())
            return faecher.GetItems(i);
    for (int i = 0; i < faecher.Count(); ++i)
        if (faecher.GetItems(i)->Bezeichnung() == x.Text())
            return faecher.GetItems(i);
    return nullptr;
}

// A missing grade element leaves the target as it is, so a new enrolment keeps its initial grade.
void bewertung(TBewertung& b, const TXMLBewertung& x)
{
    if (x.isNull())
        return;
    b.SetArt(int(x.Art()));
    b.SetWert(x.Wert());
}

} // namespace

// The flag switches between two uses: false overwrites the record's own fields and replaces its
// enrolments, true leaves the fields alone and only adds enrolments. The special-needs foci are
// read in both cases.
void TJahrgangsdatenXMLMapper::XMLToObj(TJahrgangsdaten* AJahrgangsdaten, const TXMLJahrgangsdaten& AXMLJahrgangsdaten,
                                        bool BelegungenZufuegen)
{
    if (!AJahrgangsdaten || AXMLJahrgangsdaten.isNull())
        return;
    if (!BelegungenZufuegen)
        felder(*AJahrgangsdaten, AXMLJahrgangsdaten);
    TBelegungenXMLMapper::XMLToObj(&AJahrgangsdaten->Belegungen(), AXMLJahrgangsdaten.Belegungen(),
                                   BelegungenZufuegen);
    TSonderpaedBedarfeXMLMapper::XMLToObj(&AJahrgangsdaten->JGDSonderpaedListe(),
                                          AXMLJahrgangsdaten.Sonderpaedbedarfe());
}

// A missing enrolments element returns before anything is marked, so existing enrolments survive;
// an element that is present but empty marks them all as deleted when not adding.
void TBelegungenXMLMapper::XMLToObj(TBelegungenListe* ABelegungen, const TXMLBelegungen& AXMLBelegungen,
                                    bool Zufuegen)
{
    if (!ABelegungen || AXMLBelegungen.isNull())
        return;
    // Comes before the marking so that whatever this call puts into the list is marked too.
    LeseListeWennLeer(*ABelegungen);
    // Old enrolments are only flagged and stay in the list. This has to happen before the loop
    // below, which would otherwise have its new entries flagged as well.
    if (!Zufuegen)
        for (int i = 0; i < ABelegungen->Count(); ++i)
            ABelegungen->GetItem(i)->SetDeleted(true);
    for (int i = 0; i < AXMLBelegungen.Count(); ++i) {
        const TXMLBelegung x = AXMLBelegungen.Items(i);
        TFach* fach = fachVon(x.Fach());
        // An enrolment whose subject the school does not have is left out without a message, and
        // the rest are still read.
        if (!fach)
            continue;
        // Held by a unique_ptr while the fields are set, so an exception from a setter frees the
        // object; release() then passes it to the list.
        std::unique_ptr<TGespeicherteBelegung> b(TBaseObject::CreateNew<TGespeicherteBelegung>(ABelegungen));
        b->SetFach(fach);
        b->SetKursBezeichnung(x.Kurs());
        b->SetNiveau(int(x.Niveau()));
        b->SetVon(int(x.Von()));
        b->SetBis(int(x.Bis()));
        b->SetArt(int(x.Belegungsart()));
        // Grades count from 0 in the object and from 1 in the file: index 0 takes Bewertung1 and
        // index 1 takes Bewertung2.
        bewertung(b->GetBewertung(0), x.Bewertung1());
        bewertung(b->GetBewertung(1), x.Bewertung2());
        b->SetFremdsprachenTyp(int(x.Fremdsprachentyp()));
        ABelegungen->Add(b.release());
    }
}

// Adds foci and removes none, unlike the enrolments above. Each text must equal a catalogue name
// exactly, including case; a text without a match is skipped.
void TSonderpaedBedarfeXMLMapper::XMLToObj(TJGDSonderpaedListe* AListe,
                                           const TXMLJahrgangsdaten_sonderpaedbedarfe& AXMLSonderpaedBedarfe)
{
    if (!AListe || AXMLSonderpaedBedarfe.isNull())
        return;
    LeseListeWennLeer(*AListe);
    TSonderpaedListe* foci = ApplicationData().SonderpaedListe();
    if (!foci)
        return;
    for (int i = 0; i < AXMLSonderpaedBedarfe.Count(); ++i) {
        const QString text = AXMLSonderpaedBedarfe.Items(i);
        for (int k = 0; k < foci->Count(); ++k)
            if (foci->GetItems(k)->Bezeichnung() == text) {
                AListe->AddSonderpaed(*foci->GetItems(k));
                // Stops at the first catalogue entry of that name, so one text in the file adds at
                // most one focus.
                break;
            }
    }
}

} // namespace orvik
