#pragma once

#include "domain/kolvistypes.h"

namespace orvik {

class TBelegung;

// The assessment of one half-year of an enrolment; no row of its own:
// changing it marks the enrolment changed.
class TBewertung {
public:
    explicit TBewertung(TBelegung* owner) : FOwner(owner) {}
    TBewertung(const TBewertung&) = delete;
    TBewertung& operator=(const TBewertung&) = delete;

    TBewertungsArt Art() const { return FArt; }
    // Ordinals above 3 raise ERangeError; no grade and exempt clear the value.
    void SetArt(int v);
    int Wert() const { return FWert; }
    void SetWert(int v);
    bool IsSet() const { return FArt != baKeine; }
    // Kind and value, nothing marked.
    void Assign(const TBewertung& source);
    TBelegung* Owner() const { return FOwner; }

private:
    TBewertungsArt FArt = baKeine;
    int FWert = 0;
    TBelegung* FOwner;
};

} // namespace orvik
