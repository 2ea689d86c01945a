#pragma once

#include <QList>

#include <array>

namespace orvik {

class TDM;
class TKW;
class TKWKurs;
class TKWKursWahl;
class TKWSchueler;

// The planner objects behind the current rows of the year-group module:
// the pupil of the current `schueler` row and the choice of the current
// `sld` row (null while the planner is off or without a row).
TKWSchueler* KarteiAktSchueler(TDM& dm);
TKWKursWahl* KarteiAktWahl(TDM& dm);

// The weekly hours per half-year 1 to 4 of the pupil's placed choices of
// one phase: for each half-year from `von` to `bis` (within 1 to 4), the
// course's first-year hours in 1 and 2, its second-year hours in 3 and 4.
std::array<int, 4> KarteiStunden(const TKWSchueler* s, bool elfer);

// The courses of the pupil's placed choices.
QList<TKWKurs*> KarteiGesKurse(const TKWSchueler* s);

} // namespace orvik
