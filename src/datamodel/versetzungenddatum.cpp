// The end dates of the memberships of a pupil who leaves the group.
#include "datamodel/elternschaftenliste.h"
#include "datamodel/gruppe.h"
#include "datamodel/konferenzteilnahmenliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schueler.h"
#include "datamodel/schuelerverantwortlicher.h"
#include "datamodel/schuelerverantwortlicherliste.h"
#include "datamodel/schulelternschaftenliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/verantwortlicher.h"
#include "datamodel/versetzunghilfe.h"

#include <QSet>

namespace orvik {

namespace {

// An end date may be written only when voEndDatumBeiGremienSetzen is on and the pupil neither goes
// into the next school year nor stays in the same group. Lists kept by the division
// (gliederungsListe true) are also left alone when the division stays the same. With
// voEndDatumBeiGremienSetzen and voZielGleicheSchulgliederung set, the class conference is closed
// but the school board is not.
bool endDatumErlaubt(TVersetzungsOptionen o, bool gliederungsListe)
{
    return o.contains(voEndDatumBeiGremienSetzen) && !o.contains(voZielNaechstesSchuljahr) && !o.contains(voZielGleicheGruppe) &&
           !(gliederungsListe && o.contains(voZielGleicheSchulgliederung));
}

// The ids of the pupil's guardians (read when unread) and, when asked, the pupil's.
QSet<qint64> personen(const TSchueler& s, bool mitSchueler)
{
    QSet<qint64> ids;
    // Conferences can list the pupil in person, so their callers pass true; parenthoods are held
    // by guardians alone and pass false.
    if (mitSchueler)
        ids.insert(s.OID().AsInteger());
    TSchuelerVerantwortlicherListe& l = s.Verantwortliche();
    leseWennLeer(l);
    for (int i = 0; i < l.Count(); ++i)
        if (const TVerantwortlicher* v = l.GetItems(i)->Verantwortlicher())
            ids.insert(v->OID().AsInteger());
    return ids;
}

// An entry is closed only if it is not deleted and is open or ends later than ende, so a date is
// never moved back to a later day. With ende 31 July, an end of 31 January stays, while 31
// December or no end becomes 31 July.
bool schliessen(TBaseObject& o, const QDateTime& bis, const QDateTime& ende)
{
    return !o.Deleted() && (!bis.isValid() || bis > ende);
}

// Persons are matched by id, so the list may hold other objects for the same people. The dates
// change in memory; nothing is saved here.
void teilnahmenSchliessen(TKonferenzteilnahmenListe& l, const QSet<qint64>& ids, const QDateTime& ende)
{
    leseWennLeer(l);
    for (int i = 0; i < l.Count(); ++i) {
        TKonferenzteilnahme* k = l.GetItems(i);
        if (k->Person() && ids.contains(k->Person()->OID().AsInteger()) && schliessen(*k, k->Bis(), ende))
            k->SetBis(ende);
    }
}

// The same walk for parenthoods, matched by the guardian; entries without one are skipped.
void elternschaftenSchliessen(TElternschaftenListe& l, const QSet<qint64>& ids, const QDateTime& ende)
{
    leseWennLeer(l);
    for (int i = 0; i < l.Count(); ++i) {
        TElternschaft* e = l.GetItems(i);
        if (e->Verantwortlicher() && ids.contains(e->Verantwortlicher()->OID().AsInteger()) && schliessen(*e, e->Bis(), ende))
            e->SetBis(ende);
    }
}

// Callers check the options first, so a record without a division raises this error only when end
// dates are really to be set.
TSchulgliederung& gliederung(const TAktiveJahrgangsdaten& j)
{
    TSchulgliederung* sg = j.Schulgliederung();
    if (!sg)
        throw EModelError(QStringLiteral("Die Schulgliederung der Jahrgangsdaten ist nil."));
    return *sg;
}

TGruppe& gruppe(const TAktiveJahrgangsdaten& j)
{
    TGruppe* g = j.Gruppe();
    if (!g)
        throw EModelError(QStringLiteral("Die Gruppe der Jahrgangsdaten ist nil."));
    return *g;
}

// The literals hold umlauts, hence fromUtf8.
void gesetzt(const char* anfang, const TJahrgangsdaten& j, const char* ende)
{
    versetzungDebug(QString::fromUtf8(anfang) + schuelerText(j) + QString::fromUtf8(ende));
}

const char* const kUndVerantwortliche = " und dessen Verantwortlichen gesetzt.";

} // namespace

// EndDatum() of this record is what gets written, so it must be set before the call. The same
// holds for the methods below.
void TAktiveJahrgangsdaten::GesamtkonferenzEndDatumSetzen(TVersetzungsOptionen optionen)
{
    if (!endDatumErlaubt(optionen, true))
        return;
    teilnahmenSchliessen(gliederung(*this).Gesamtkonferenzteilnahmen(), personen(*Schueler(), true), EndDatum());
    gesetzt("Versetzung: Enddatum bei Gesamtkonferenzteilnahmen des Schülers ", *this, kUndVerantwortliche);
}

void TAktiveJahrgangsdaten::SchulvorstandEndDatumSetzen(TVersetzungsOptionen optionen)
{
    if (!endDatumErlaubt(optionen, true))
        return;
    teilnahmenSchliessen(gliederung(*this).Schulvorstandteilnahmen(), personen(*Schueler(), true), EndDatum());
    gesetzt("Versetzung: Enddatum bei Schulvorstandteilnahmen des Schülers ", *this, kUndVerantwortliche);
}

void TAktiveJahrgangsdaten::FachkonferenzenEndDatumSetzen(TVersetzungsOptionen optionen)
{
    if (!endDatumErlaubt(optionen, true))
        return;
    teilnahmenSchliessen(gliederung(*this).Fachkonferenzteilnahmen(), personen(*Schueler(), true), EndDatum());
    gesetzt("Versetzung: Enddatum bei Fachkonferenzteilnahmen des Schülers ", *this, kUndVerantwortliche);
}

// The class conference belongs to the group, so a move within the division still closes it.
void TAktiveJahrgangsdaten::KlassenkonferenzEndDatumSetzen(TVersetzungsOptionen optionen)
{
    if (!endDatumErlaubt(optionen, false))
        return;
    teilnahmenSchliessen(gruppe(*this).Klassenkonferenzteilnahmen(), personen(*Schueler(), true), EndDatum());
    gesetzt("Versetzung: Enddatum bei Klassenkonferenzteilnahme des Schülers ", *this, " und dessen Verantwortliche gesetzt.");
}

// Only the guardians' ids are collected, and the group's list is used, so staying in the division
// does not block this.
void TAktiveJahrgangsdaten::GruppenelternschaftenEndDatumSetzen(TVersetzungsOptionen optionen)
{
    if (!endDatumErlaubt(optionen, false))
        return;
    elternschaftenSchliessen(gruppe(*this).Elternschaften(), personen(*Schueler(), false), EndDatum());
    gesetzt("Versetzung: Enddatum bei Elternschaften der Verantwortlichen des Schülers ", *this, " gesetzt.");
}

// The division keeps this list, so it is left alone when the target lies in the same division.
void TAktiveJahrgangsdaten::SchulelternschaftenEndDatumSetzen(TVersetzungsOptionen optionen)
{
    if (!endDatumErlaubt(optionen, true))
        return;
    elternschaftenSchliessen(gliederung(*this).Elternschaften(), personen(*Schueler(), false), EndDatum());
    gesetzt("Versetzung: Enddatum bei Schulelternschaften  der Verantwortlichen des Schülers ", *this, " gesetzt.");
}

} // namespace orvik
