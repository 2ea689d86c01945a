// Moving pupils' records: the memberships and parenthoods that go along,
// and the end dates of the memberships of a pupil who leaves.
#include "datamodel/elternschaftenliste.h"
#include "datamodel/fach.h"
#include "datamodel/gruppe.h"
#include "datamodel/konferenzteilnahmenliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schueler.h"
#include "datamodel/schuelerverantwortlicher.h"
#include "datamodel/schuelerverantwortlicherliste.h"
#include "datamodel/schulelternschaft.h"
#include "datamodel/schulelternschaftenliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/verantwortlicher.h"
#include "datamodel/versetzung.h"
#include "datamodel/versetzunghilfe.h"

#include <memory>

namespace orvik {

namespace {

// The pupil's guardians, read first when unread.
const TSchuelerVerantwortlicherListe& verantwortliche(const TSchueler& s)
{
    // Reading comes first because callers loop over Count() straight away, which would find
    // nothing in an unread list.
    leseWennLeer(s.Verantwortliche());
    return s.Verantwortliche();
}

// Looks for p by id among the pupil's guardians and gives the guardian object from the pupil's own
// list. The result is nullptr when p is null or no guardian of this pupil; the callers use it as a
// yes or no.
const TVerantwortlicher* alsVerantwortlicher(const TSchueler& s, const TPerson* p)
{
    if (!p)
        return nullptr;
    const TSchuelerVerantwortlicherListe& l = verantwortliche(s);
    for (int i = 0; i < l.Count(); ++i) {
        const TVerantwortlicher* v = l.GetItems(i)->Verantwortlicher();
        if (v && v->OID() == p->OID())
            return v;
    }
    return nullptr;
}

bool istSchueler(const TSchueler& s, const TPerson* p) { return p && p->OID() == s.OID(); }

// A missing person gives an empty name in quotes, so debug entries can be built without a check.
QString personText(const TPerson* p) { return inAnfuehrung(p ? p->Caption() : QString()); }

// Chooses the texts and, for gkFach, also a different reading order and a different rule for
// guardians in gremiumUebernehmen.
enum TGremium { gkGesamt, gkVorstand, gkFach };

// fehlt is the message of the exception for a row without a person. The others are the starts and
// ends of debug entries, with the person's name put between them.
struct TGremienTexte {
    const char* fehlt;
    const char* schueler;
    const char* schuelerVerworfen;
    const char* verantwortlicher;
    const char* verantwortlicherVerworfen;
};

// The tables are static, so the returned reference stays valid after the call.
const TGremienTexte& texte(TGremium g)
{
    static const TGremienTexte gesamt{"Ein Teilnehmer wurde aus der Gesamtkonferenz des Schulgliederungs gelöscht.",
                                      "Versetzung: Gesamtkonferenzteilnahme für Schüler ",
                                      " verworfen, weil der Schüler bereits teilnimmt.",
                                      "Versetzung: Gesamtkonferenzteilnahme für Verantwortlichen ",
                                      " verworfen, weil der Verantwortliche bereits teilnimmt."};
    static const TGremienTexte vorstand{"Ein Teilnehmer wurde aus dem Schulvorstand der Schulgliederung gelöscht.",
                                        "Versetzung: Mitgliedschaft im Schulvorstand für Schüler ",
                                        " verworfen. Der Schüler ist bereits Mitglied.",
                                        "Versetzung: Mitgliedschaft im Schulvorstand für Verantwortlichen ",
                                        " verworfen. Der Verantwortlichen ist bereits Mitglied."};
    // Only fehlt is filled for the subject conference, as anfang and verworfen build its entries
    // themselves and never read the empty parts.
    static const TGremienTexte fach{"Ein Teilnehmer wurde aus der Fachkonferenz des Schulgliederungs gelöscht.", "", "", "", ""};
    return g == gkGesamt ? gesamt : g == gkVorstand ? vorstand : fach;
}

// The start of a debug entry for the member; the subject conference names the subject.
QString anfang(TGremium g, const TKonferenzteilnahme& k, bool schueler)
{
    if (g != gkFach)
        return QString::fromUtf8(schueler ? texte(g).schueler : texte(g).verantwortlicher) + personText(k.Person());
    // Without a subject the entry is still written, with an empty subject name.
    const auto* f = dynamic_cast<const TFachkonferenzteilnahme*>(&k);
    const TFach* fach = f ? f->Fach() : nullptr;
    return QStringLiteral("Versetzung: Fachkonferenzteilnahme für Fach ") + (fach ? fach->Bezeichnung() : QString()) +
           (schueler ? QStringLiteral(" für Schüler ") : QStringLiteral(" für Verantwortlichen ")) + personText(k.Person());
}

// The subject conference takes its reason from the exception's message; the other two use a fixed
// ending.
QString verworfen(TGremium g, const TKonferenzteilnahme& k, bool schueler, const EPersonBereitsInKonferenz& e)
{
    if (g == gkFach)
        return (schueler ? QStringLiteral("Versetzung: Fachkonferenzteilnahme eines Schülers verworfen. ")
                         : QStringLiteral("Versetzung: Fachkonferenzteilnahme eines Verantwortlichen verworfen. ")) +
               e.message();
    return anfang(g, k, schueler) + QString::fromUtf8(schueler ? texte(g).schuelerVerworfen : texte(g).verantwortlicherVerworfen);
}

// Rows of a type without a group are left unchanged, so callers need not check the type.
void gruppeSetzen(TKonferenzteilnahme& k, const TGruppe& ziel)
{
    if (auto* mg = dynamic_cast<TKonferenzteilnahmeMitGruppe*>(&k)) {
        // The reference object is freed at the end of this block, so it serves only for the length
        // of the SetGruppeID call.
        std::unique_ptr<TGruppe> ref(ErzeugeGruppenReferenz(ziel));
        mg->SetGruppeID(ref.get());
    }
}

// A new row in the target list with the target group; a person who takes
// part already is dropped with a debug entry.
void kopieHinzufuegen(const TKonferenzteilnahme& k, TKonferenzteilnahmenListe& ziel, const TGruppe& zielGruppe, TGremium g, bool schueler)
{
    // The copy belongs to this pointer until the target list has taken it, so an exception in any
    // step before that frees it.
    std::unique_ptr<TKonferenzteilnahme> kopie(static_cast<TKonferenzteilnahme*>(ziel.CreateItem()));
    kopie->SetOwner(&ziel);
    kopie->Assign(k);
    // Comes after Assign so that the filled copy counts as a new record and not as the stored row
    // it was taken from.
    kopie->ForceAsCreate();
    gruppeSetzen(*kopie, zielGruppe);
    try {
        // Add throws when the person takes part already. release() runs only after Add has
        // succeeded; before that the list does not hold the row, and it is freed here.
        ziel.Add(kopie.get());
        kopie.release();
        versetzungDebug(anfang(g, k, schueler) + QStringLiteral(" übertragen."));
    } catch (const EPersonBereitsInKonferenz& e) {
        versetzungDebug(verworfen(g, k, schueler, e));
    }
}

// A row without a group, or of a type that has none, never matches.
bool gleicheGruppe(const TKonferenzteilnahme& k, const TGruppe& g)
{
    const auto* mg = dynamic_cast<const TKonferenzteilnahmeMitGruppe*>(&k);
    return mg && mg->GruppeID() && mg->GruppeID()->OID() == g.OID();
}

// Goes through the source list and takes over the rows of the pupil and of the pupil's guardians,
// each only when its two options are on. Depending on the committee and the target, a row is
// either switched to the new group in place or copied into the target list. The new record must
// already have its pupil and group.
void gremiumUebernehmen(TAktiveJahrgangsdaten& neu, TKonferenzteilnahmenListe& quelle, TKonferenzteilnahmenListe& ziel,
                        const TGruppe* quellGruppe, TVersetzungsOptionen o, TGremium g)
{
    const bool mitGremien = o.contains(voSchuelerGremien) || o.contains(voVerantwortlichenGremien);
    // The subject conference reads its source first, the others their target. The list read second
    // decides whether the method can end early.
    TKonferenzteilnahmenListe& zuerst = g == gkFach ? quelle : ziel;
    TKonferenzteilnahmenListe& danach = g == gkFach ? ziel : quelle;
    leseWennLeer(zuerst);
    // With neither committee option on, the method ends here if the second list has been read
    // before. If it is still unread, it is read and the rows are checked, but none is taken over.
    if (danach.ObjectState() != posEmpty && !mitGremien)
        return;
    leseWennLeer(danach);
    const TSchueler& s = *neu.Schueler();
    const TGruppe& zielGruppe = *neu.Gruppe();
    for (int i = 0; i < quelle.Count(); ++i) {
        TKonferenzteilnahme* k = quelle.GetItems(i);
        if (k->Deleted())
            continue;
        // The exception ends the whole walk; rows handled before it keep their changes.
        if (!k->Person())
            throw EModelError(QString::fromUtf8(texte(g).fehlt));
        const bool gleicheSg = o.contains(voZielGleicheSchulgliederung);
        // The pupil's own row needs both the option for functions and the one for committees. It
        // is tested before the guardians, so a row is handled in one way only.
        if (o.contains(voSchuelerfunktionenUebernehmen) && o.contains(voSchuelerGremien) && istSchueler(s, k->Person())) {
            // Within the same division the membership goes on, so the existing row just gets the
            // new group. In another division the source row stays as it is and a copy goes into
            // the target list.
            if (gleicheSg) {
                gruppeSetzen(*k, zielGruppe);
                versetzungDebug(anfang(g, *k, true) + QStringLiteral(" Gruppe angepasst."));
            } else
                kopieHinzufuegen(*k, ziel, zielGruppe, g, true);
        } else if (o.contains(voVerantwortlichenfunktionenUebernehmen) && o.contains(voVerantwortlichenGremien) &&
                   alsVerantwortlicher(s, k->Person())) {
            // A guardian's row is switched in place only in the subject conference, within the
            // same division, and when it stands for the group the pupil leaves. If that group has
            // id 5, a row for group 5 is switched; a row for group 7 stays and a copy is tried
            // instead.
            if (g == gkFach && gleicheSg && quellGruppe && gleicheGruppe(*k, *quellGruppe)) {
                gruppeSetzen(*k, zielGruppe);
                versetzungDebug(anfang(g, *k, false) + QStringLiteral(" Gruppe angepasst."));
            } else
                kopieHinzufuegen(*k, ziel, zielGruppe, g, false);
        }
    }
}

} // namespace

// No source group is passed, as only the subject conference compares groups. The target list is
// that of this record's division, which must be set beforehand.
void TAktiveJahrgangsdaten::GesamtkonferenzteilnahmenUebernehmen(TKonferenzteilnahmenListe& quellListe, TVersetzungsOptionen optionen)
{
    gremiumUebernehmen(*this, quellListe, Schulgliederung()->Gesamtkonferenzteilnahmen(), nullptr, optionen, gkGesamt);
}

void TAktiveJahrgangsdaten::SchulvorstandteilnahmenUebernehmen(TKonferenzteilnahmenListe& quellListe, TVersetzungsOptionen optionen)
{
    gremiumUebernehmen(*this, quellListe, Schulgliederung()->Schulvorstandteilnahmen(), nullptr, optionen, gkVorstand);
}

// The source group is needed here to tell the guardians' rows for the old group from those for
// other groups.
void TAktiveJahrgangsdaten::FachkonferenzteilnahmenUebernehmen(TKonferenzteilnahmenListe& quellListe, const TGruppe& quellGruppe,
                                                               TVersetzungsOptionen optionen)
{
    gremiumUebernehmen(*this, quellListe, Schulgliederung()->Fachkonferenzteilnahmen(), &quellGruppe, optionen, gkFach);
}

namespace {

// Does nothing when p is not in the source conference or is in the target already, so a guardian
// shared by two pupils is entered once.
void klassenkonferenzAufnehmen(const TPerson& p, const TKonferenzteilnahmenListe& quelle, TKlassenkonferenzTeilnahmenListe& ziel)
{
    const TKonferenzteilnahme* k = quelle.Finde(&p);
    if (!k || ziel.NimmtTeil(&p))
        return;
    // The target gets a fresh row with only the role carried over, not a copy of the source row.
    TKlassenkonferenzTeilnahme* neu = ziel.AddPerson(p);
    try {
        neu->SetFunktion(k->Funktion());
    } catch (const ERangeError&) {
        // The membership stays with its default role.
    }
}

} // namespace

// The pupil and guardians come from quelle, the record being left, and not from this record. Pupil
// and guardians each have their own option.
void TAktiveJahrgangsdaten::KlassenKonferenzTeilnahmenUebernehmen(TGruppe& quellGruppe, TKlassenkonferenzTeilnahmenListe& zielListe,
                                                                  TVersetzungsOptionen optionen, const TAktiveJahrgangsdaten& quelle)
{
    // Both lists are read before any search, since Finde and NimmtTeil would otherwise run on an
    // unread list.
    leseWennLeer(zielListe);
    TKlassenkonferenzTeilnahmenListe& q = quellGruppe.Klassenkonferenzteilnahmen();
    leseWennLeer(q);
    const TSchueler& s = *quelle.Schueler();
    if (optionen.contains(voKlassenkonferenzteilnahmenSchuelerUebernehmen))
        klassenkonferenzAufnehmen(s, q, zielListe);
    if (optionen.contains(voKlassenkonferenzteilnahmenVerantwortlicheUebernehmen)) {
        const TSchuelerVerantwortlicherListe& l = verantwortliche(s);
        for (int i = 0; i < l.Count(); ++i)
            if (const TVerantwortlicher* v = l.GetItems(i)->Verantwortlicher())
                klassenkonferenzAufnehmen(*v, q, zielListe);
    }
    q.Save();
}

namespace {

// Makes a new parenthood from e in the target list. zielGruppe is null for group parenthoods; for
// school parenthoods it is the group the copy will stand for.
void elternschaftKopieren(const TElternschaft& e, TElternschaftenListe& ziel, const TGruppe* zielGruppe, const TAktiveJahrgangsdaten& neu,
                          const QString& art)
{
    std::unique_ptr<TElternschaft> kopie(static_cast<TElternschaft*>(ziel.CreateItem()));
    kopie->SetOwner(&ziel);
    kopie->Assign(e);
    kopie->ForceAsCreate();
    // Assign has brought the source's dates along. They are cleared so that the copy starts open,
    // even if the source parenthood has already been given an end date.
    kopie->SetVon(QDateTime());
    kopie->SetBis(QDateTime());
    if (auto* se = dynamic_cast<TSchulelternschaft*>(kopie.get()); se && zielGruppe) {
        std::unique_ptr<TGruppe> ref(ErzeugeGruppenReferenz(*zielGruppe));
        se->SetGruppeID(ref.get());
    }
    try {
        // As with the conferences, the copy is released only once the list has taken it.
        ziel.Add(kopie.get());
        kopie.release();
        versetzungDebug(art + QLatin1Char(' ') + inAnfuehrung(e.Caption()) + QStringLiteral(" für Schüler ") + schuelerText(neu) +
                        QStringLiteral(" übertragen."));
    } catch (const EPersonBereitsInKonferenz&) {
        versetzungDebug(QStringLiteral("Versetzung: ") + art + QStringLiteral(" für ") + personText(e.Verantwortlicher()) +
                        QStringLiteral(" verworfen. Der Verantwortliche ist bereits Mitglied."));
    }
}

// Copies the parenthoods held by guardians of the new record's pupil. A given quellGruppe marks
// the school list and limits the copies to rows for that group; nullptr takes the rows without a
// look at the group.
void elternschaftenUebernehmen(TAktiveJahrgangsdaten& neu, TElternschaftenListe& quelle, TElternschaftenListe& ziel,
                               const TGruppe* quellGruppe, const QString& art)
{
    leseWennLeer(quelle);
    leseWennLeer(ziel);
    const TSchueler& s = *neu.Schueler();
    for (int i = 0; i < quelle.Count(); ++i) {
        const TElternschaft* e = quelle.GetItems(i);
        // The guardian test also drops rows without a guardian, so NimmtTeil is never asked about
        // a null person. Guardians already in the target are skipped without a debug entry.
        if (e->Deleted() || !alsVerantwortlicher(s, e->Verantwortlicher()) || ziel.NimmtTeil(e->Verantwortlicher()))
            continue;
        if (quellGruppe) {
            // A school parenthood for another group stays behind: when the pupil leaves group 11,
            // a row for group 12 is not copied.
            const auto* se = dynamic_cast<const TSchulelternschaft*>(e);
            if (!se || !se->GruppeID() || se->GruppeID()->OID() != quellGruppe->OID())
                continue;
        }
        elternschaftKopieren(*e, ziel, quellGruppe ? neu.Gruppe() : nullptr, neu, art);
    }
}

} // namespace

// quelle and optionen have no effect here, so whoever calls this must first decide whether
// parenthoods go along. The target is the list of this record's group.
void TAktiveJahrgangsdaten::GruppenelternschaftenUebernehmen(TElternschaftenListe& quellListe, const TAktiveJahrgangsdaten& quelle,
                                                             TVersetzungsOptionen optionen)
{
    Q_UNUSED(quelle);
    Q_UNUSED(optionen);
    elternschaftenUebernehmen(*this, quellListe, Gruppe()->Elternschaften(), nullptr, QStringLiteral("Gruppenelternschaft"));
}

// The rows for quellGruppe are copied into this record's division and then stand for its new
// group.
void TAktiveJahrgangsdaten::SchulelternschaftenUebernehmen(TElternschaftenListe& quellListe, const TGruppe& quellGruppe)
{
    elternschaftenUebernehmen(*this, quellListe, Schulgliederung()->Elternschaften(), &quellGruppe, QStringLiteral("Schulelternschaft"));
}

} // namespace orvik
