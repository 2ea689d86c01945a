#pragma once

#include <QString>
#include <QVariantMap>

namespace orvik {

// Areas of the report filter that the list readers ask for.
enum TFilterBereich : int {
    fbAnzahlSchuelerOhneGruppe = 0,
    fbAnzahlSchuljahr = 1,
    fbAnzahlSchulGliederung = 2,
    fbSchulgliederung = 3,
    fbGruppe = 4,
    fbGruppeNull = 5,
    fbJahrgangsdaten = 6,
    fbSchuelerOhneGruppe = 7,
    fbKursJahrgangsdaten = 8,
    fbKursBelegungCount = 9,
    fbKursBelegungCount2 = 10,
    fbSchuelerFotoLoeschen = 11,
};

// The report filter as the model's readers see it: while it is active, a
// reader runs the filter's statement for its area instead of its own.
class TModellFilter {
public:
    virtual ~TModellFilter() = default;
    virtual bool Aktiv() const = 0;
    virtual void SetAktiv(bool aktiv) = 0;
    // The whole statement for the area; it names the reader's parameters.
    virtual QString BuildFilterSQL(TFilterBereich bereich) = 0;
    // The values the last statement names as parameters (":fw0", ...).
    virtual QVariantMap FilterWerte() const { return {}; }
};

} // namespace orvik
