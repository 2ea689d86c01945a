#pragma once

#include "domain/abitypes.h"

namespace orvik {

// Subject categories always or never admissible as exam subject and as
// Leistungsfach, per regulation year (2002, 2005, 2007, 2008, 2012, 2016)
// and school kind; a category in none of them is decided by the subject row.
struct TKategorieSets {
    static FachKategorienSet PFImmer(int regelJahr, SchulArten schulart);
    static FachKategorienSet PFNie(int regelJahr, SchulArten schulart);
    static FachKategorienSet LFImmer(int regelJahr, SchulArten schulart);
    static FachKategorienSet LFNie(int regelJahr, SchulArten schulart);
};

} // namespace orvik
