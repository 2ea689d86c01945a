// Reading direction of the pupil mapper: one "schueler" element with its
// guardians, time-limited events and year data into a pupil, then saved.

#include "datamodel/abschlussartenliste.h"
#include "datamodel/applicationdata.h"
#include "datamodel/adressenliste.h"
#include "datamodel/befristetervorgang.h"
#include "datamodel/herkuenfteliste.h"
#include "datamodel/identfactory.h"
#include "datamodel/ident.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/konfession.h"
#include "datamodel/konfessionenliste.h"
#include "datamodel/krankenkassenliste.h"
#include "datamodel/laenderisoliste.h"
#include "datamodel/landiso.h"
#include "datamodel/nachbarschule.h"
#include "datamodel/nachbarschulenliste.h"
#include "datamodel/ort.h"
#include "datamodel/schueler.h"
#include "datamodel/schuelerverantwortlicher.h"
#include "datamodel/schulform.h"
#include "datamodel/schulformenliste.h"
#include "datamodel/sprachenliste.h"
#include "datamodel/verantwortlicher.h"
#include "datamodel/vorhandenenverantwortlichenfindenliste.h"
#include "exchange/kolvisexport/jahrgangsdatenxmlmapper.h"
#include "exchange/kolvisexport/personxmlmapper.h"
#include "exchange/kolvisexport/schuelerxmlmapper.h"
#include "exchange/kolvisread/leseoberflaeche.h"
#include "exchange/kolvisread/listfinder.h"

namespace orvik {

// Defined in personxmllesen.cpp and declared again here. Both signatures must stay the same,
// otherwise the program no longer links.
QDateTime LeseDatum(const QDate& d);

namespace {

// Turns a missing object into an empty id, which clears the reference it is assigned to.
TtiOID idVon(const TtiObject* o) { return o ? o->OID() : TtiOID(); }

// The id of a catalogue entry named in the file. It is empty when the list or the element is
// missing, and also when the finder neither finds nor creates the entry.
TtiOID katalog(const TXMLKennzahltext& x, TBezeichnungenListe* liste, TNotFoundOptions art)
{
    if (!liste || x.isNull())
        return {};
    return idVon(TListFinder::Find(x, *liste, true, art));
}

// Geburtsland and Staatsangehoerigkeit by the code number of the country.
TLandIso* landNachKennzahl(const TXMLKennzahltext& x, TLandIso* bisher)
{
    // No number in the file keeps the present country. A number that is given but unknown yields
    // nullptr, so the reference is cleared.
    if (x.isNull() || x.Kennzahl().isEmpty())
        return bisher;
    TLaenderIsoListe* l = ApplicationData().LaenderIso();
    return l ? l->FindByLandKennzahl(x.Kennzahl()) : nullptr;
}

// Looks a neighbouring school up by name without ever creating one. An empty name or an exception
// during the search keeps the present school; a name not in the list clears it if the search
// returns nullptr.
tNachbarschule* nachbarschule(const tXMLNachbarSchule& x, tNachbarschule* bisher)
{
    try {
        const QString name = x.isNull() ? QString() : x.Schulformname();
        if (name.isEmpty())
            return bisher;
        TNachbarschulenListe* l = ApplicationData().NachbarschulenListe();
        return l ? l->FindeBySchulformName(name) : nullptr;
    } catch (const Exception&) {
        return bisher;
    }
}

// Country of birth: the ISO element is used if it carries a code, otherwise the older style code
// number decides.
void laender(TSchueler& s, const TXMLSchueler& x)
{
    const TXMLLandIso geb = x.Geburtslandiso();
    if (!geb.isNull() && !geb.Code().isEmpty()) {
        // Starting from the present country means that an unsuccessful ISO search keeps it.
        TLandIso* l = s.Geburtsland();
        TLandIsoXMLMapper::XMLToObj(l, geb);
        s.SetGeburtslandId(idVon(l));
    } else {
        s.SetGeburtslandId(idVon(landNachKennzahl(x.Geburtsland(), s.Geburtsland())));
    }
}

// Nationality, with the ISO element before the code number. Unlike the country of birth, what
// counts is whether the resulting country has a code, not whether the file's element has one.
void staatsangehoerigkeit(TSchueler& s, const TXMLSchueler& x)
{
    const TXMLLandIso st = x.Staatsangehoerigkeitiso();
    if (!st.isNull()) {
        TLandIso* l = s.Staatsangehoerigkeit();
        TLandIsoXMLMapper::XMLToObj(l, st);
        if (l && !l->Code().isEmpty()) {
            s.SetStaatsangehoerigkeit(l);
            return;
        }
    }
    s.SetStaatsangehoerigkeit(landNachKennzahl(x.Staatsangehoerigkeit(), s.Staatsangehoerigkeit()));
}

// Tries each address of the person in turn, together with the name, and returns the first guardian
// found. Without an address there is nothing to tell people of the same name apart, so no search
// is made.
std::unique_ptr<TVerantwortlicher> findeVerantwortlichen(const TXMLPerson& p)
{
    const TXMLAdressen adressen = p.Adressen();
    if (adressen.isNull())
        return nullptr;
    for (int i = 0; i < adressen.Count(); ++i) {
        const TXMLAdresse a = adressen.Items(i);
        const QString plz = a.Ort().isNull() ? QString() : a.Ort().Plz();
        if (auto v = TVorhandenenVerantwortlichenFindenListe::Finden(p.Nachname(), p.Rufname(), a.Strasse(), plz))
            return v;
    }
    return nullptr;
}

// Links marked as deleted do not count, so a guardian removed earlier can be linked again.
bool schonVerbunden(const TSchuelerVerantwortlicherListe& links, const TtiOID& id)
{
    for (int i = 0; i < links.Count(); ++i) {
        const TSchuelerVerantwortlicher* l = links.GetItems(i);
        if (!l->Deleted() && l->Verantwortlicher() && l->Verantwortlicher()->OID() == id)
            return true;
    }
    return false;
}

// Links the guardians of the file to the pupil, reusing stored ones. Links already there are kept
// even if the file does not mention them.
void verantwortliche(TSchueler& s, const TXMLSchueler& x)
{
    TSchuelerVerantwortlicherListe& links = s.Verantwortliche();
    // The stored links must be loaded before schonVerbunden can recognise them.
    LeseListeWennLeer(links);
    const TXMLVerantwortliche liste = x.Verantwortliche();
    if (liste.isNull())
        return;
    for (int i = 0; i < liste.Count(); ++i) {
        const TXMLVerantwortlicher xv = liste.Items(i);
        std::unique_ptr<TVerantwortlicher> v = findeVerantwortlichen(xv.Person());
        const bool gefunden = v != nullptr;
        if (!v)
            v.reset(TBaseObject::CreateNew<TVerantwortlicher>(nullptr));
        // For a guardian found in the database, gefunden selects the merging mode; a new one is
        // filled completely.
        TVerantwortlicherXMLMapper::XMLToObj(v.get(), xv, gefunden);
        // The comparison is by id, so the same guardian appearing twice in the file gets a single
        // link if the search finds one stored record for both.
        if (schonVerbunden(links, v->OID()))
            continue;
        auto* link = TBaseObject::CreateNew<TSchuelerVerantwortlicher>(&links);
        // From here on the link holds the guardian; v is empty afterwards.
        link->SetVerantwortlicher(v.release());
        links.Add(link);
    }
}

// Fills the master data, which XMLToObj leaves out when the user wants year data only. An ident
// number is returned in uebernommeneIdent just when it was really taken over, because the number
// sequence is to be adjusted after saving.
void stammdaten(TSchueler& s, const TXMLSchueler& x, bool identUebernehmen, QString& uebernommeneIdent)
{
    TPersonXMLMapper::XMLToObj(&s, x.Person(), false);
    // An invalid ident number is ignored and the pupil keeps the one already there.
    if (identUebernehmen && TIdentFactory::IsValidIdentNummer(x.Identnummer())) {
        s.SetIdentNummer(x.Identnummer());
        uebernommeneIdent = x.Identnummer();
    }
    s.SetFoerderbedarfAb(LeseDatum(x.Foerderbedarfab()));
    s.SetAufnahmedatum(LeseDatum(x.Aufnahmedatum()));
    s.SetAbgangsdatum(LeseDatum(x.Abgangsdatum()));
    // The previous school is the school name of the last year-data record in the file: with 3
    // records the one at index 2. Without records the present value stays.
    const TXMLJahrgangsdatenliste jgd = x.Jahrgangsdatenliste();
    if (!jgd.isNull() && jgd.Count() > 0)
        s.SetVonSchule(jgd.Items(jgd.Count() - 1).Schulname());
    s.SetNachSchule(x.Nachschule());
    s.SetAbschlussId(katalog(x.Abschluss(), ApplicationData().Abschlussarten(), nfoAskUser));
    s.SetBerufswunsch(x.Berufswunsch());
    s.SetErstEinschulJahr(int(x.ErsteinschulJahr()));
    TBezeichnungenListe* kassen = ApplicationData().Krankenkassen();
    // With an empty code number the finder compares names alone and returns before creating
    // anything, so an unknown insurer gives an empty id.
    s.SetKrankenkasseId(kassen ? idVon(TListFinder::Find(QString(), x.Krankenkasse(), *kassen, true, nfoCreate))
                               : TtiOID());
    laender(s, x);
    s.SetZuzugsjahr(int(x.Zuzugsjahr()));
    const TXMLKennzahltext sprache = x.Verkehrssprache();
    // A missing language or the number "000" leaves the present language as it is.
    if (!sprache.isNull() && sprache.Kennzahl() != QLatin1String("000"))
        s.SetVerkehrsspracheId(katalog(sprache, ApplicationData().Sprachen(), nfoCreate));
    s.SetTrendEmpfehlung(int(x.Trendempfehlung()));
    // Vorschuleempf steps in when Empfehlung is empfKeine.
    s.SetEmpfehlung(int(x.Empfehlung() != empfKeine ? x.Empfehlung() : x.Vorschuleempf()));
    s.SetElternEntscheidungID(idVon(nachbarschule(x.Elternentscheidungneu(), s.ElternEntscheidung())));
    s.SetElternwunschID(idVon(nachbarschule(x.Elternwunschneu(), s.ElternWunsch())));
    s.SetKonfessionId(katalog(x.Konfession(), ApplicationData().Konfessionen(), nfoAskUser));
    s.SetGeburtsort(x.Geburtsort());
    s.SetBemerkungen(x.Versbemerkung());
    staatsangehoerigkeit(s, x);
    verantwortliche(s, x);
}

// The special-needs entries of the last filled record into the new one.
void sonderpaedKopieren(const TJahrgangsdaten* quelle, TJahrgangsdaten& ziel)
{
    // Null when no year-data record was taken over, either because the file had none or because
    // all were skipped.
    if (!quelle)
        return;
    const TJGDSonderpaedListe& l = quelle->JGDSonderpaedListe();
    for (int i = 0; i < l.Count(); ++i)
        if (!l.GetItems(i)->Deleted())
            if (const TSonderpaed* sp = l.GetItems(i)->Sonderpaed())
                ziel.JGDSonderpaedListe().AddSonderpaed(*sp);
}

// Takes over the year-data records, asking for each that matches a stored one, and finally creates
// a further record that receives the special-needs entries of the last one taken over. If the file
// has no list element, no further record is created here.
void jahrgangsdaten(TSchueler& s, const TXMLSchueler& x)
{
    TSchuelerJahrgangsdatenListe& liste = s.Jahrgangsdaten();
    LeseListeWennLeer(liste);
    const TXMLJahrgangsdatenliste xl = x.Jahrgangsdatenliste();
    if (xl.isNull())
        return;
    // Limits the search to records present before the loop. With 2 stored records just indexes 0
    // and 1 are compared, so two similar records in the same file are not taken for each other.
    const int vorher = liste.Count();
    const TJahrgangsdaten* zuletzt = nullptr;
    for (int i = 0; i < xl.Count(); ++i) {
        const TXMLJahrgangsdaten xj = xl.Items(i);
        TSchuelerJahrgangsdaten* j = TSchuelerXMLMapper::SucheJahrgangsdaten(xj, liste, vorher);
        // A record without a stored counterpart is added without a question.
        TJahrgangsdatenBehandlung antwort = jdZusaetzlich;
        if (j)
            antwort = LeseOberflaeche().JahrgangsdatenVorhanden(*j);
        if (antwort == jdUeberspringen)
            continue;
        if (antwort == jdZusaetzlich) {
            // Filled before it joins the list: if the mapper throws, the unique_ptr frees the
            // record and the list holds no half-filled one.
            std::unique_ptr<TSchuelerJahrgangsdaten> neu(TBaseObject::CreateNew<TSchuelerJahrgangsdaten>(&liste));
            TJahrgangsdatenXMLMapper::XMLToObj(neu.get(), xj, false);
            j = neu.release();
            liste.Add(j);
        } else {
            // The last argument restricts the mapper when the user chose jdNurBelegungen; with
            // jdUeberschreiben it is false and the stored record is filled like a new one.
            TJahrgangsdatenXMLMapper::XMLToObj(j, xj, antwort == jdNurBelegungen);
        }
        // Skipped records do not get here, so the special-needs entries come from the last record
        // really written, whether new or stored.
        zuletzt = j;
    }
    // Has to follow the loop, since zuletzt is not final before its end.
    TSchuelerJahrgangsdaten* neu = s.CreateNewJGD();
    sonderpaedKopieren(zuletzt, *neu);
}

} // namespace

// The first record with the same Schulgliederung and the same group, both compared exactly.
// MaxEntries may exceed the size of the list; the smaller value counts. The returned pointer still
// belongs to the list.
TSchuelerJahrgangsdaten* TSchuelerXMLMapper::SucheJahrgangsdaten(const TXMLJahrgangsdaten& AXMLJahrgangsdaten,
                                                                 TSchuelerJahrgangsdatenListe& AJahrgangsdatenListe,
                                                                 int MaxEntries)
{
    const int n = std::min(MaxEntries, AJahrgangsdatenListe.Count());
    for (int i = 0; i < n; ++i) {
        TSchuelerJahrgangsdaten* j = AJahrgangsdatenListe.GetItems(i);
        if (j->Schulgliederungbezeichnung() == AXMLJahrgangsdaten.Schulgliederungsbezeichnung() &&
            j->Gruppenbezeichnung() == AXMLJahrgangsdaten.Gruppenbezeichnung())
            return j;
    }
    return nullptr;
}

// Maps one pupil and saves it. Master data depend on cStammdaten, while events, origin, next
// school form and year data are imported in either case. Does nothing for a null pupil or a
// missing element.
void TSchuelerXMLMapper::XMLToObj(TSchueler* ASchueler, const TXMLSchueler& AXMLSchueler, bool cStammdaten,
                                  bool bIdentUebernehmen)
{
    if (!ASchueler || AXMLSchueler.isNull())
        return;
    TSchueler& s = *ASchueler;
    const TXMLSchueler& x = AXMLSchueler;
    // Stays empty unless stammdaten takes a number over, which also keeps the sequence below
    // untouched.
    QString ident;
    if (cStammdaten)
        stammdaten(s, x, bIdentUebernehmen, ident);
    TBefristeterVorgangXMLMapper::XMLToObj(&s.BefristeteVorgaenge(), x.Befristetevorgaenge());
    // An absent element keeps the present origin; one that is present but unknown clears it, as
    // nfoIgnore neither asks nor creates. The next school form below follows the same rule.
    if (!x.Herkunft().isNull())
        s.SetHerkunftId(katalog(x.Herkunft(), ApplicationData().Herkuenfte(), nfoIgnore));
    if (!x.Nachschulform().isNull()) {
        TSchulformenListe* formen = ApplicationData().Schulformen();
        s.SetNachSchulformId(formen ? idVon(TListFinder::Find(x.Nachschulform(), *formen, true, nfoIgnore)) : TtiOID());
    }
    jahrgangsdaten(s, x);
    // Comes after all parts have been mapped, so an exception in one of them leaves this pupil
    // unsaved.
    s.Save(TSchueler::cWithNewJGDIfNotExist);
    // Done after Save, so that the sequence does not move for a pupil whose saving failed with an
    // exception.
    if (!ident.isEmpty())
        TIdent::UpdateSequenceByIdentnummer(ident);
}

// bAppend affects the person part alone. The two rights and Art are taken from the file in both
// modes.
void TVerantwortlicherXMLMapper::XMLToObj(TVerantwortlicher* AVerantwortlicher,
                                          const TXMLVerantwortlicher& AXMLVerantwortlicher, bool bAppend)
{
    if (!AVerantwortlicher || AXMLVerantwortlicher.isNull())
        return;
    TPersonXMLMapper::XMLToObj(AVerantwortlicher, AXMLVerantwortlicher.Person(), bAppend);
    AVerantwortlicher->SetErziehungsberechtigt(AXMLVerantwortlicher.Erziehungsberechtigt());
    AVerantwortlicher->SetUmgangsberechtigt(AXMLVerantwortlicher.Umgangsberechtigt());
    AVerantwortlicher->SetArt(int(AXMLVerantwortlicher.Art()));
}

// Appends the events of the file to those already there, which are neither compared nor marked as
// deleted. A missing or empty date becomes an empty one in the model.
void TBefristeterVorgangXMLMapper::XMLToObj(TBefristeteVorgaengeListe* ABefristeteVorgaenge,
                                            const TXMLbefristetevorgaenge& AXMLBefristeteVorgaenge)
{
    if (!ABefristeteVorgaenge || AXMLBefristeteVorgaenge.isNull())
        return;
    LeseListeWennLeer(*ABefristeteVorgaenge);
    for (int i = 0; i < AXMLBefristeteVorgaenge.Count(); ++i) {
        const TXMLBefristeterVorgang x = AXMLBefristeteVorgaenge.Items(i);
        auto* b = TBaseObject::CreateNew<TBefristeterVorgang>(ABefristeteVorgaenge);
        b->SetVon(LeseDatum(x.Von()));
        b->SetBis(LeseDatum(x.Bis()));
        b->SetVorgang(x.Vorgang());
        ABefristeteVorgaenge->Add(b);
    }
}

} // namespace orvik
