#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/kurs.h"

namespace orvik {

class TAktiveBelegung;

// The courses of a division, with the open courses of the other divisions
// of its school year.
class TKurseListe : public TTypedList<TKurs, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TKurseListe, TBaseObjectList)
public:
    using TTypedList<TKurs, TBaseObjectList>::TTypedList;

    TKurs* Find(const TtiOID& oid) const { return oid.IsNull() ? nullptr : TTypedList::Find(oid); }
    // The first course with the enrolment's course name, its subject and
    // covering its half-years; nothing when the enrolment has no course.
    TKurs* FindeKursFuerBelegung(const TAktiveBelegung& belegung) const;
    // Copies every course lying only in that half-year into the other one.
    void HalbjahresKurseKopieren(int zielHalbjahr);
    // A new copy in the other half-year, added; nothing for a course without
    // division.
    TKurs* HalbjahresKurseKopieren(const TKurs& kurs);
};

} // namespace orvik
