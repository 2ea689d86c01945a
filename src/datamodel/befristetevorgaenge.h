#pragma once

#include <QString>

namespace orvik {

// Fixed conditions a reader appends to its WHERE clause to hide pupils who
// are away today (exchange, abroad, absent, on leave). The aliases they
// expect: p person, ja/j year data, g group, sg division, sj school year.
QString BuildFilterBefristeteVorgaenge_Schuljahr();
QString BuildFilterBefristeteVorgaenge_SchulGliederung();
QString BuildFilterBefristeteVorgaenge_SchulGliederung_Gruppe();
QString BuildFilterBefristeteVorgaenge_Gruppe();
QString BuildFilterBefristeteVorgaenge_Kurs();
QString BuildFilterBefristeteVorgaenge_Kurs2();

} // namespace orvik
