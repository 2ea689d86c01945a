/*
 * Describes one valence of a course as a value filled by the constructor and read through const
 * getters. Themes and uses are held per half-year; the pupil's sport table takes its kinds from
 * Themen()[h].
 */
#pragma once

#include "planner/kwbasics.h"

#include <QString>

namespace orvik {

using TKWKursThemen = TKWSemArray<QString>;
using TKWValenzVerwendungen = TKWSemArray<Verwendungen>;

// One valence of a course: for which subject it counts, and how, per half-year.
class TKWValenz {
public:
    // Left-out themes are empty strings, which the sport table skips. The category falls back to
    // fkDeutsch, so pass it for subjects of another category.
    TKWValenz(const QString& fach, int anfang, int ende, const TKWValenzVerwendungen& verwend,
              const TKWKursThemen& themen = TKWKursThemen(), FachKategorien kat = fkDeutsch)
        : FFach(fach), FAnfang(anfang), FEnde(ende), FThemen(themen), FVerwend(verwend),
          FFachKategorie(kat)
    {
    }

    // The reference is valid only as long as the valence itself.
    const QString& Fach() const { return FFach; }
    int Anfang() const { return FAnfang; }
    int Ende() const { return FEnde; }
    const TKWKursThemen& Themen() const { return FThemen; }
    const TKWValenzVerwendungen& Verwend() const { return FVerwend; }
    FachKategorien FachKategorie() const { return FFachKategorie; }

private:
    QString FFach;
    int FAnfang;
    int FEnde;
    TKWKursThemen FThemen;
    TKWValenzVerwendungen FVerwend;
    FachKategorien FFachKategorie;
};

} // namespace orvik
