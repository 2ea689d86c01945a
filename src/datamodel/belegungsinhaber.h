#pragma once

#include <QString>

namespace orvik {

class TKurseListe;

// What an owner of an enrolment list (a pupil's year record) tells its
// enrolments and their readers.
class TBelegungsInhaber {
public:
    virtual ~TBelegungsInhaber() = default;
    // The course list of the division of the record's group, or nothing.
    virtual TKurseListe* KurseDerGliederung() const = 0;
    // A historical record: its enrolments carry their course by name only.
    virtual bool HaeltGespeicherteBelegungen() const = 0;
    // The caption of the record's pupil.
    virtual QString SchuelerCaption() const = 0;
};

} // namespace orvik
