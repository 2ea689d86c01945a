// Moving pupils' records into another group: the new record, its offices,
// enrolments and combined level, and the group's move operations.
#include "datamodel/versetzung.h"

#include "datamodel/aktivebelegung.h"
#include "datamodel/applicationdata.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/gruppe.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/kurs.h"
#include "datamodel/kurseliste.h"
#include "datamodel/schueler.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schuljahr.h"
#include "datamodel/versetzunghilfe.h"

#include <memory>

namespace orvik {

// The level test saves only the output; callers have already built the text by the time they get
// here.
void versetzungDebug(const QString& text)
{
    const TLogger& log = ApplicationData().Log();
    if (log.isDebugEnabled())
        log.debug(text);
}

QString inAnfuehrung(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString schuelerText(const TJahrgangsdaten& jgd)
{
    const TSchueler* s = jgd.Schueler();
    return inAnfuehrung(s ? s->Caption() : QString());
}

// The new group is handed to the caller, who holds it and adds it to the division's list, as
// TGruppe::Versetzung does at its very end.
TGruppe* NeueGruppe(TSchulgliederung& sg, const QString& bezeichnung, int jahrgangsstufe, const TGruppenMerkmale& m)
{
    auto* g = TBaseObject::CreateNew<TGruppe>(&sg.Gruppen());
    g->SetBezeichnung(bezeichnung);
    g->SetJahrgangsstufe(jahrgangsstufe);
    g->SetGanztagsunterricht(m.ganztagsunterricht);
    g->SetEingangsstufe(m.eingangsstufe);
    g->SetIntegrationsklasse(m.integrationsklasse);
    g->SetSprachlernklasse(m.sprachlernklasse);
    g->SetKombiklasse(m.kombiKlasse);
    // Runs last, once the level and all five features are in place.
    g->InitialisiereKlassenverbandart();
    return g;
}

void SchuelerUebernehmen(TSchueler& kopie, const TSchueler& quelle)
{
    // A pupil known by name only is read into the fresh copy: a blank copy
    // would blank the pupil's row when saved.
    if (quelle.ObjectState() == posEmpty || quelle.ObjectState() == posPK) {
        // The id must be there before Read, since nothing else about the pupil is known at this
        // point.
        kopie.OID() = quelle.OID();
        kopie.Read();
        return;
    }
    kopie.Assign(quelle);
    kopie.SetObjectState(posClean);
}

// Builds a light group object that carries just the owner and id of the target; the other fields
// keep their defaults. It is not put into the owner's list, so the caller has to free it.
TGruppe* ErzeugeGruppenReferenz(const TGruppe& zielGruppe)
{
    auto* g = new TGruppe;
    g->SetOwner(zielGruppe.Owner());
    g->OID() = zielGruppe.OID();
    // In the clean state it is not taken for an unread group; TGruppe::Versetzung, for one, would
    // call Read on a target in posEmpty or posPK.
    g->SetObjectState(posClean);
    return g;
}

void sonderpaedUebernehmenAus(TJahrgangsdaten& neu, const TJahrgangsdaten& quelle)
{
    TJGDSonderpaedListe& l = quelle.JGDSonderpaedListe();
    // Loaded first, because an unread list would look the same as a pupil without entries.
    leseWennLeer(l);
    for (int i = 0; i < l.Count(); ++i) {
        const TJGDSonderpaed* e = l.GetItems(i);
        // Entries marked as deleted and entries without a Sonderpaed object are passed over.
        if (const TSonderpaed* sp = e->Deleted() ? nullptr : e->Sonderpaed())
            neu.JGDSonderpaedListe().AddSonderpaed(*sp);
    }
}

// These values go along with every move; no option switches them off.
void festeWerteUebernehmen(TJahrgangsdaten& neu, const TJahrgangsdaten& quelle)
{
    neu.SetLehrmittelausleiheId(quelle.LehrmittelausleiheId());
    neu.SetLehrmittelausleiheDatum(quelle.LehrmittelausleiheDatum());
    neu.SetLehrmittelBezahlt(quelle.LehrmittelBezahlt());
    neu.SetLehrmittelGezahlterBetrag(quelle.LehrmittelGezahlterBetrag());
    neu.SetFoerderungId(quelle.FoerderungId());
    neu.SetFoerderungAb(quelle.FoerderungAb());
    neu.SetFoerderbedarfDeutschAb(quelle.FoerderbedarfDeutschAb());
    neu.SetProfilId(quelle.ProfilId());
    neu.SetProfil2ID(quelle.Profil2ID());
}

namespace {

bool gleichesSchuljahr(const TGruppe& a, const TGruppe& b)
{
    const TSchulgliederung* sa = a.Schulgliederung();
    const TSchulgliederung* sb = b.Schulgliederung();
    const TSchuljahr* ja = sa ? sa->Schuljahr() : nullptr;
    const TSchuljahr* jb = sb ? sb->Schuljahr() : nullptr;
    // A missing division or year on either side gives false, so an unknown year counts as a
    // different one.
    return ja && jb && ja->OID() == jb->OID();
}

// The combined level of the new record in a combined or entrance class.
int kombiStufe(const TAktiveJahrgangsdaten& quelle, const TGruppe& quellGruppe, const TGruppe& ziel, int status,
               TVersetzungsOptionen optionen)
{
    const int alt = quelle.JahrgangsstufeKombi();
    const bool gleich = gleichesSchuljahr(quellGruppe, ziel);
    // Worked with an old level of 2: skipping or moving up gives 4 in another school year and 3
    // within the same one, and any other status gives 3. This option is tested first, so it wins
    // when voNichtVersetzt is set as well.
    if (optionen.contains(voVersetzt)) {
        if (status == jgdsUeberspringen || status == jgdsAufruecken)
            return alt + 2 - (gleich ? 1 : 0);
        return alt + 1;
    }
    // Again from 2: not promoted or repeating stays at 2, and stepping back gives 1 within the
    // same school year but 2 in another one, where the year itself has already moved on.
    if (optionen.contains(voNichtVersetzt)) {
        if (status == jgdsNichtVersetzung || status == jgdsWiederholung)
            return alt;
        if (status == jgdsZuruecktreten)
            return gleich ? alt - 1 : alt;
    }
    // Reached when neither option is set, or when voNichtVersetzt comes with a status not handled
    // above.
    return 0;
}

void funktionenUebernehmen(TAktiveJahrgangsdaten& neu, const TAktiveJahrgangsdaten& quelle, TVersetzungsOptionen o)
{
    // This option is the master switch; the three below choose among the kinds of office and have
    // no effect without it.
    if (!o.contains(voSchuelerfunktionenUebernehmen))
        return;
    if (o.contains(voSchuelervertreterGruppe))
        neu.SchuelerfunktionenGruppeUebernehmen(quelle);
    if (o.contains(voSchuelervertreterSchulgliederung))
        neu.SchuelerfunktionenSchulgliederungUebernehmen(quelle);
    if (o.contains(voSchuelerfunktionAusserhalb))
        neu.SchuelerfunktionenAusserhalbUebernehmen(quelle);
    versetzungDebug(QStringLiteral("Versetzung: Funktionen für Schüler ") + schuelerText(neu) + QStringLiteral(" übertragen."));
}

void gremienUebernehmen(TAktiveJahrgangsdaten& neu, const TAktiveJahrgangsdaten& quelle, TGruppe& quellGruppe, TGruppe& ziel,
                        TVersetzungsOptionen o)
{
    TSchulgliederung* quellSg = quellGruppe.Schulgliederung();
    // These three bodies belong to a division, so they are carried over only if both groups have
    // one; the class conferences further down need just the groups.
    if (quellSg && ziel.Schulgliederung()) {
        neu.GesamtkonferenzteilnahmenUebernehmen(quellSg->Gesamtkonferenzteilnahmen(), o);
        neu.SchulvorstandteilnahmenUebernehmen(quellSg->Schulvorstandteilnahmen(), o);
        neu.FachkonferenzteilnahmenUebernehmen(quellSg->Fachkonferenzteilnahmen(),
                                               quellGruppe, o);
    }
    neu.KlassenKonferenzTeilnahmenUebernehmen(quellGruppe, ziel.Klassenkonferenzteilnahmen(), o, quelle);
    // Parents' offices need both options, because they rest on the parenthoods: without those
    // being carried over there is nothing to attach the offices to.
    if (!o.contains(voVerantwortlichenfunktionenUebernehmen) || !o.contains(voElternschaftenUebernehmen))
        return;
    TGruppenelternschaftenListe& ge = quellGruppe.Elternschaften();
    leseWennLeer(ge);
    // The division's parent offices are loaded here if still unread, since an unread list would
    // pass for an empty one in the transfer below.
    if (quellSg && quellSg->Elternschaften().ObjectState() == posEmpty)
        quellSg->Elternschaften().Read();
    neu.GruppenelternschaftenUebernehmen(ge, quelle, o);
    if (quellSg)
        neu.SchulelternschaftenUebernehmen(quellSg->Elternschaften(), quellGruppe);
    versetzungDebug(QStringLiteral("Versetzung: Elternschaften für Schüler ") + schuelerText(neu) + QStringLiteral(" übertragen."));
}

void belegungenUebernehmen(TAktiveJahrgangsdaten& neu, const TAktiveJahrgangsdaten& quelle, TGruppe& quellGruppe, TGruppe& ziel,
                           TVersetzungsOptionen o)
{
    // With neither option set nothing is read, which spares loading the enrolments and courses.
    if (!o.contains(voBelegungenKursUebernehmen) && !o.contains(voBelegungenOhneKursUebernehmen))
        return;
    if (quelle.Belegungen().ObjectState() == posEmpty) {
        // The group's courses are read before the enrolments, so they are already loaded when
        // enrolments refer to them. The course list may be absent.
        if (TKurseListe* k = quellGruppe.Kurse(); k && k->ObjectState() == posEmpty)
            k->Read();
        quelle.Belegungen().Read();
    }
    neu.BelegungenUebernehmen(quelle.Belegungen(), o);
    // Skipped when voFaechervorgabenInNeueGruppeUebernehmen is set, as the overload that creates a
    // group then copies them itself. Otherwise this runs for each moved record, so the call
    // repeats for the same pair of groups.
    if (o.contains(voBelegungenOhneKursUebernehmen) && !o.contains(voFaechervorgabenInNeueGruppeUebernehmen))
        ziel.FachvorgabenUebernehmen(quellGruppe);
}

} // namespace

// Builds the new record for one pupil without adding it to the target's list; the caller takes
// ownership and does that. The source record must have a pupil, as it is dereferenced unchecked.
// The target is not left untouched: copied courses and subject settings may already have been
// added to its side when this returns.
TAktiveJahrgangsdaten* ErzeugeVersetzteJahrgangsdaten(TAktiveJahrgangsdaten& quelle, TGruppe& zielGruppe, int status,
                                                      TVersetzungsOptionen optionen)
{
    TGruppe* quellGruppe = quelle.Gruppe();
    if (!quellGruppe)
        throw EModelError(QStringLiteral("Die Gruppe der Jahrgangsdaten ist nil."));
    // Held by a smart pointer until the end, so an exception in one of the transfer steps frees
    // the half-built record.
    std::unique_ptr<TAktiveJahrgangsdaten> neu(TBaseObject::CreateNew<TAktiveJahrgangsdaten>(&zielGruppe.Jahrgangsdaten()));
    SchuelerUebernehmen(*neu->Schueler(), *quelle.Schueler());
    versetzungDebug(QStringLiteral("Versetzung: Jahrgangsdaten für Schüler ") + schuelerText(*neu) + QStringLiteral(" erzeugt mit ID ") +
                    neu->OID().AsString() + QLatin1Char('.'));
    if (optionen.contains(voSonderPaedUebernehmen))
        sonderpaedUebernehmenAus(*neu, quelle);
    funktionenUebernehmen(*neu, quelle, optionen);
    festeWerteUebernehmen(*neu, quelle);
    gremienUebernehmen(*neu, quelle, *quellGruppe, zielGruppe, optionen);
    // In other classes the combined level is not calculated and keeps the value the new record was
    // created with.
    if (zielGruppe.Kombiklasse() || zielGruppe.Eingangsstufe())
        neu->SetJahrgangsstufeKombi(kombiStufe(quelle, *quellGruppe, zielGruppe, status, optionen));
    belegungenUebernehmen(*neu, quelle, *quellGruppe, zielGruppe, optionen);
    versetzungDebug(QStringLiteral("Versetzung: Jahrgangsdaten für Schüler ") + schuelerText(*neu) + QStringLiteral(" der Gruppe ") +
                    inAnfuehrung(zielGruppe.Bezeichnung()) + QStringLiteral(" hinzugefügt."));
    return neu.release();
}

// This method and the two after it overwrite the target's values with the source's, so an office
// not held in the source is cleared as well. They test no options; funktionenUebernehmen does that
// for them.
void TAktiveJahrgangsdaten::SchuelerfunktionenGruppeUebernehmen(const TJahrgangsdaten& quelle)
{
    SetKlassensprecher(quelle.Klassensprecher());
}

void TAktiveJahrgangsdaten::SchuelerfunktionenSchulgliederungUebernehmen(const TJahrgangsdaten& quelle)
{
    SetSchuelersprecher(quelle.Schuelersprecher());
}

void TAktiveJahrgangsdaten::SchuelerfunktionenAusserhalbUebernehmen(const TJahrgangsdaten& quelle)
{
    SetKreisschuelerrat(quelle.Kreisschuelerrat());
    SetStadtschuelerrat(quelle.Stadtschuelerrat());
}

namespace {

// The course of the target division for the enrolment; a copy of its
// course is added there when there is none.
TKurs* zielKurs(const TAktiveBelegung& b, TKurseListe& kurse, const TAktiveJahrgangsdaten& neu)
{
    // A matching course is shared, so a copy is made only if the lookup finds nothing. The
    // enrolment must have a course, which belegungNehmen checks before calling.
    if (TKurs* k = kurse.FindeKursFuerBelegung(b))
        return k;
    TKurs* kopie = b.Kurs()->Clone();
    kopie->SetOwner(&kurse);
    // Marks the clone as a new object, since it would otherwise still stand for the source's
    // stored course.
    kopie->ForceAsCreate();
    // Added to the list at once, so that the lookup for later enrolments also covers this course.
    kurse.Add(kopie);
    const TSchulgliederung* sg = neu.Schulgliederung();
    versetzungDebug(QStringLiteral("Versetzung: Kurs ") + kopie->Caption() + QStringLiteral(" in die Schulgliederung ") +
                    inAnfuehrung(sg ? sg->Caption() : QString()) + QStringLiteral(" kopiert, da von Schüler ") + schuelerText(neu) +
                    QStringLiteral(" belegt."));
    return kopie;
}

// Whether the copy goes along; its course is moved into the target division.
bool belegungNehmen(TBelegung& kopie, TKurseListe* kurse, const TAktiveJahrgangsdaten& neu, TVersetzungsOptionen o)
{
    // Enrolments of other classes go along whatever the options say.
    auto* b = dynamic_cast<TAktiveBelegung*>(&kopie);
    if (!b)
        return true;
    if (o.contains(voBelegungenKursUebernehmen) && b->Kurs()) {
        // A course without GrWechsel drops the enrolment altogether;
        // voBelegungenOhneKursUebernehmen does not bring it back, because it applies to enrolments
        // that had no course from the start.
        if (!b->Kurs()->GrWechsel())
            return false;
        // The subject is fetched while the old course is still set. If the target has no course
        // list, the course becomes null and the subject is set directly, so the enrolment does not
        // lose it.
        const TFach* fach = b->Fach();
        TKurs* k = kurse ? zielKurs(*b, *kurse, neu) : nullptr;
        b->SetKurs(k);
        if (!k)
            b->SetFach(fach);
        return true;
    }
    return o.contains(voBelegungenOhneKursUebernehmen) && !b->Kurs();
}

} // namespace

void TAktiveJahrgangsdaten::BelegungenUebernehmen(TBelegungenListe& quellListe, TVersetzungsOptionen optionen)
{
    TKurseListe* kurse = KurseDerGliederung();
    // The target's courses must be loaded before the search, or each course would seem to be
    // missing and be copied.
    if (kurse && kurse->ObjectState() == posEmpty)
        kurse->Read();
    leseWennLeer(quellListe);
    TBelegungenListe& ziel = Belegungen();
    for (int i = 0; i < quellListe.Count(); ++i) {
        const TBelegung* b = quellListe.GetItems(i);
        if (b->Deleted())
            continue;
        // An active enrolment is copied as one; for the rest the target list chooses the class
        // through CreateItem.
        std::unique_ptr<TBelegung> kopie(dynamic_cast<const TAktiveBelegung*>(b) ? new TAktiveBelegung : static_cast<TBelegung*>(ziel.CreateItem()));
        kopie->SetOwner(&ziel);
        kopie->Assign(*b);
        // Follows Assign, so that the copy is stored as a new enrolment and not as a change to the
        // source's.
        kopie->ForceAsCreate();
        // Needs the copy filled, as it looks at the course taken over from the source. A rejected
        // copy is freed by its smart pointer and never enters the target list.
        if (!belegungNehmen(*kopie, kurse, *this, optionen))
            continue;
        versetzungDebug(QStringLiteral("Belegung ") + inAnfuehrung(kopie->Caption()) + QStringLiteral(" für Schüler ") + schuelerText(*this) +
                        QStringLiteral(" übertragen."));
        ziel.Add(kopie.release());
    }
}

// Moves all listed records into an existing group. It has to be called on the group the pupils
// leave, since FBezeichnung below is read from this object and not from each record's group.
void TGruppe::Versetzung(TAktiveJahrgangsdatenListe& jahrgangsdatenListe, TGruppe& zielGruppe, TJahrgangsdatenStatus lStatus,
                         TVersetzungsOptionen optionen, int cJahrgangsstufeBeiKombi)
{
    if (zielGruppe.ObjectState() == posEmpty || zielGruppe.ObjectState() == posPK)
        zielGruppe.Read();
    // The records present now: a move within the same group adds to the list.
    const int anzahl = jahrgangsdatenListe.Count();
    for (int i = 0; i < anzahl; ++i) {
        TAktiveJahrgangsdaten* jgd = jahrgangsdatenListe.GetItems(i);
        if (jgd->ObjectState() == posEmpty || jgd->ObjectState() == posPK)
            jgd->Read();
        std::unique_ptr<TAktiveJahrgangsdaten> neu(ErzeugeVersetzteJahrgangsdaten(*jgd, zielGruppe, lStatus, optionen));
        TSchueler* s = neu->Schueler();
        // Fills in the year of first enrolment when a pupil leaves a group named "0" for one with
        // another name. A year other than 0 is kept, so an entered value is not overwritten.
        if (FBezeichnung == QLatin1String("0") && zielGruppe.Bezeichnung() != QLatin1String("0") && s->ErstEinschulJahr() == 0)
            s->SetErstEinschulJahr(ApplicationData().GlobalWechseldatum.date().year());
        // Comes after the record is built, so the given level replaces the one kombiStufe worked
        // out.
        if (optionen.contains(voJahrgangsstufeBeiKombiSetzen))
            neu->SetJahrgangsstufeKombi(cJahrgangsstufeBeiKombi);
        zielGruppe.Jahrgangsdaten().Add(neu.get(), true);
        // Ownership is given up only once Add has returned.
        neu.release();
    }
}

// Creates the target group first and then moves the records into it through the other overload.
// The group joins the division's list as the last step, so if the move throws, it is freed and the
// list never sees it.
TGruppe* TGruppe::Versetzung(TAktiveJahrgangsdatenListe& jahrgangsdatenListe, TSchulgliederung& zielSchulgliederung,
                             const QString& bezeichnung, TJahrgangsdatenStatus lStatus, int jahrgangsstufe, bool ganztagsunterricht,
                             bool eingangsstufe, bool integrationsklasse, bool sprachlernklasse, bool kombiKlasse,
                             TVersetzungsOptionen optionen, int cJahrgangsstufeBeiKombi)
{
    std::unique_ptr<TGruppe> neu(NeueGruppe(zielSchulgliederung, bezeichnung, jahrgangsstufe,
                                            {ganztagsunterricht, eingangsstufe, integrationsklasse, sprachlernklasse, kombiKlasse}));
    if (optionen.contains(voLehrkraftUebernehmen)) {
        // The teachers come from this group, the one being left.
        neu->SetLehrer1Id(FLehrer1Id);
        neu->SetLehrer2Id(FLehrer2Id);
    }
    // Copied once here for the whole group; belegungenUebernehmen tests the same option and then
    // leaves the subject settings alone.
    if (optionen.contains(voFaechervorgabenInNeueGruppeUebernehmen))
        neu->FachvorgabenUebernehmen(*this);
    Versetzung(jahrgangsdatenListe, *neu, lStatus, optionen, cJahrgangsstufeBeiKombi);
    zielSchulgliederung.Gruppen().Add(neu.get());
    // The returned pointer is for use only: the division's list holds the group from here on.
    return neu.release();
}

} // namespace orvik
