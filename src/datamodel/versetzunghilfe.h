#pragma once

#include "datamodel/perobjectstate.h"

#include <QString>

namespace orvik {

class TGruppe;
class TJahrgangsdaten;
class TSchueler;
class TSchulgliederung;

struct TGruppenMerkmale {
    bool ganztagsunterricht = false;
    bool eingangsstufe = false;
    bool integrationsklasse = false;
    bool sprachlernklasse = false;
    bool kombiKlasse = false;
};

// A new group of the division (not yet in its list) with its kind set.
TGruppe* NeueGruppe(TSchulgliederung& sg, const QString& bezeichnung, int jahrgangsstufe, const TGruppenMerkmale& m);

// Reads a list or object that is still unread.
template <class L>
void leseWennLeer(L& o)
{
    if (o.ObjectState() == posEmpty)
        o.Read();
}

// Written to the model's logger only when its debug level is on.
void versetzungDebug(const QString& text);
QString inAnfuehrung(const QString& name);
// The record's pupil caption in double quotes.
QString schuelerText(const TJahrgangsdaten& jgd);
// The source's special needs (read when unread) into the new record.
void sonderpaedUebernehmenAus(TJahrgangsdaten& neu, const TJahrgangsdaten& quelle);
// The pupil into a record's fresh pupil object, read in full when the
// source is known by name only.
void SchuelerUebernehmen(TSchueler& kopie, const TSchueler& quelle);
// Textbook loan, support and profiles.
void festeWerteUebernehmen(TJahrgangsdaten& neu, const TJahrgangsdaten& quelle);

} // namespace orvik
