#pragma once

#include "check/datacomposer.h"

namespace orvik {

// Fills the pupil with the preliminary-course data.
class TVorkursDataComposer : public TDataComposer {
public:
    using TDataComposer::TDataComposer;

    virtual void DatenZusammenstellen(int zp);

protected:
    // weekly hours of the subject on which `faecher` stands
    virtual int FachStunden();
    virtual bool IstVorkurs() const { return true; }
    // names, flags and languages shared with the introductory phase
    void StammdatenLaden();
    // one row of `leistvorkurse` or `leistg11`
    virtual void LeistungZeileLaden(const TCheckZeile& z, int zp);
    // a normal course of the half-year with one valence in the subject on
    // which `faecher` stands
    TCheckKurs* HalbjahrKursAnlegen(int id, const QString& fach, int sem);
};

} // namespace orvik
