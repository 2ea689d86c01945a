#pragma once

namespace orvik {

class TKWLehrer;
class TKWLeiste;

// A teacher's block on a bar for half-years von..bis (1..4 as stored).
class TKWLehrerSperre {
public:
    TKWLehrerSperre(TKWLehrer* nlehrer, TKWLeiste* nleiste, int nvon, int nbis)
        : leiste(nleiste), von(nvon), bis(nbis), lehrer(nlehrer)
    {
    }
    TKWLeiste* leiste;
    int von;
    int bis;
    TKWLehrer* lehrer;
};

} // namespace orvik
