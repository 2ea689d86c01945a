// Admitting pupils into a group.
#include "datamodel/aktivebelegung.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/gruppe.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/herkunft.h"
#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schuelerliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/versetzunghilfe.h"

#include <memory>

namespace orvik {

namespace {

// Levels are kept as text without duplicates, ready to be joined for SetWiederholer.
void stufeMerken(QStringList& stufen, int stufe)
{
    const QString s = QString::number(stufe);
    if (!stufen.contains(s))
        stufen << s;
}

bool istWiederholung(TJahrgangsdatenStatus s) { return s == jgdsNichtVersetzung || s == jgdsWiederholung || s == jgdsZuruecktreten; }

// An earlier normal record without a real group goes with its enrolments
// and special needs; saved at once.
void ohneGruppeLoeschen(TSchuelerJahrgangsdatenListe& liste, TSchuelerJahrgangsdaten& letzte)
{
    // Goes on only for a normal record that is in "OhneGruppe" or has level 0; a normal record of
    // level 5 in group "5a" stays.
    if (letzte.Status() != jgdsNormal || (letzte.Gruppenbezeichnung() != QLatin1String("OhneGruppe") && letzte.Jahrgangsstufe() != 0))
        return;
    // Both lists must be read before the marking, since the loops below reach only loaded entries.
    leseWennLeer(letzte.Belegungen());
    leseWennLeer(letzte.JGDSonderpaedListe());
    letzte.SetDeleted(true);
    for (int i = 0; i < letzte.Belegungen().Count(); ++i)
        letzte.Belegungen().GetItems(i)->SetDeleted(true);
    for (int i = 0; i < letzte.JGDSonderpaedListe().Count(); ++i)
        letzte.JGDSonderpaedListe().GetItems(i)->SetDeleted(true);
    letzte.Belegungen().Save();
    liste.Save();
}

// Copies from the last record and collects the repeated levels.
QStringList ausFruehererZeit(TAktiveJahrgangsdaten& neu, TSchuelerJahrgangsdatenListe& liste)
{
    QStringList stufen;
    // Without an earlier record there is nothing to copy, and the level list starts empty.
    TSchuelerJahrgangsdaten* letzte = liste.GetLast();
    if (!letzte)
        return stufen;
    festeWerteUebernehmen(neu, *letzte);
    sonderpaedUebernehmenAus(neu, *letzte);
    for (int i = 0; i < liste.Count(); ++i) {
        const TSchuelerJahrgangsdaten* j = liste.GetItems(i);
        if (!j->Deleted() && istWiederholung(j->Status()) && j->Jahrgangsstufe() > 0)
            stufeMerken(stufen, j->Jahrgangsstufe());
    }
    // Comes after the copying, because it marks the very record that the values are taken from as
    // deleted and saves that.
    ohneGruppeLoeschen(liste, *letzte);
    return stufen;
}

// Builds the new yearly record completely, pupil included, and puts it into the target group's
// list only at the end.
void aufnehmen(const TSchueler& quelle, TGruppe& ziel, const QDateTime& datum, const THerkunft* herkunft, int kombi)
{
    // The group's list is the owner from the start but does not contain the record yet; until Add
    // the unique_ptr frees it if a step throws.
    std::unique_ptr<TAktiveJahrgangsdaten> neu(TBaseObject::CreateNew<TAktiveJahrgangsdaten>(&ziel.Jahrgangsdaten()));
    TSchueler& s = *neu->Schueler();
    SchuelerUebernehmen(s, quelle);
    s.SetAufnahmedatum(datum);
    TSchuelerJahrgangsdatenListe& liste = s.Jahrgangsdaten();
    leseWennLeer(liste);
    QStringList stufen = ausFruehererZeit(*neu, liste);
    // An existing year is kept. Otherwise the admission date supplies it, so 1 August 2024 gives
    // 2024, except for a group named "0".
    if (ziel.Bezeichnung() != QLatin1String("0") && s.ErstEinschulJahr() == 0)
        s.SetErstEinschulJahr(datum.date().year());
    if (!herkunft)
        throw EModelError(QStringLiteral("Es wurde keine Herkunft angegeben."));
    s.SetHerkunftId(herkunft->OID());
    const QString code = herkunft->Kennzahl();
    // The codes are compared as text. With "12", a target level of 3 and at most one earlier
    // record in the list, "3" joins the repeated levels.
    if (code >= QLatin1String("11") && code <= QLatin1String("18") && liste.Count() <= 1)
        stufeMerken(stufen, ziel.Jahrgangsstufe());
    // This sorts text, not numbers: "10" comes before "9".
    stufen.sort();
    s.SetWiederholer(stufen.join(QLatin1Char(',')));
    // The pupil is admitted again, so leaving date, next school and its type from an earlier
    // departure are cleared.
    s.SetAbgangsdatum(QDateTime());
    s.SetNachSchule(QString());
    s.SetNachSchulformId(TtiOID());
    // Accepts 1 up to one level above the group's own: in a group of level 1 the values 1 and 2
    // pass, while 0 or 3 fall back to 1.
    if (ziel.Kombiklasse() || ziel.Eingangsstufe())
        neu->SetJahrgangsstufeKombi(kombi > 0 && kombi < ziel.Jahrgangsstufe() + 2 ? kombi : ziel.Jahrgangsstufe());
    ziel.Jahrgangsdaten().Add(neu.get());
    // Released only after Add has returned, so a throwing Add does not leak the record.
    neu.release();
    versetzungDebug(QStringLiteral("Versetzung: Jahrgangsdaten für Schüler ") + inAnfuehrung(s.Caption()) + QStringLiteral(" der Gruppe ") +
                    inAnfuehrung(ziel.Bezeichnung()) + QStringLiteral(" hinzugefügt."));
}

} // namespace

// Pupils are admitted one by one; an exception ends the loop, and those already added stay in the
// group's list.
void TSchuelerListe::Aufnahme(TSchuelerListe& schuelerListe, TGruppe& zielGruppe, const QDateTime& aufnahmeDatum, const THerkunft* herkunft,
                              int kombiJahrgangsstufe)
{
    for (int i = 0; i < schuelerListe.Count(); ++i)
        aufnehmen(*schuelerListe.GetItems(i), zielGruppe, aufnahmeDatum, herkunft, kombiJahrgangsstufe);
}

TGruppe* TSchuelerListe::Aufnahme(TSchuelerListe& schuelerListe, TSchulgliederung& zielSchulgliederung, const QString& bezeichnung,
                                  int jahrgangsstufe, bool ganztagsunterricht, bool eingangsstufe, bool integrationsklasse,
                                  bool sprachlernklasse, bool kombiKlasse, const QDateTime& aufnahmeDatum, const THerkunft* herkunft,
                                  int kombiJahrgangsstufe)
{
    std::unique_ptr<TGruppe> neu(NeueGruppe(zielSchulgliederung, bezeichnung, jahrgangsstufe,
                                            {ganztagsunterricht, eingangsstufe, integrationsklasse, sprachlernklasse, kombiKlasse}));
    // The group is filled before it joins the Schulgliederung. If an admission throws, the
    // unique_ptr destroys the group and the Schulgliederung never lists it.
    Aufnahme(schuelerListe, *neu, aufnahmeDatum, herkunft, kombiJahrgangsstufe);
    zielSchulgliederung.Gruppen().Add(neu.get());
    return neu.release();
}

} // namespace orvik
