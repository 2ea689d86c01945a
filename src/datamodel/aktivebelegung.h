#pragma once

#include "datamodel/belegung.h"

namespace orvik {

class TKurs;

// An enrolment of a year record of the current structure: it points to a
// course of the group's division (not owned) or to a subject.
class TAktiveBelegung : public TBelegung {
    ORVIK_MODEL_CLASS(TAktiveBelegung, TBelegung)
public:
    using TBelegung::TBelegung;

    TKurs* Kurs() const { return FKurs; }
    // A new course passes on its half-years, subject, kind and level.
    void SetKurs(TKurs* kurs);
    // The course's subject when a course is set.
    TFach* Fach() const override;
    // A subject other than the course's drops the course.
    void SetFach(const TFach* fach) override;
    void SetBis(int v) override { TBelegung::SetBis(v); }
    void SetVon(int v) override { TBelegung::SetVon(v); }
    QString Kursbezeichnung() const override;
    // With the weekday.
    QString KursCaption() const override;
    // The abbreviation of the course's teacher.
    QString LehrerCaption() const override;

    bool IsEmpty() const;
    // Does not clear the list first.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignClassProps(const TtiObject& source) override;

private:
    TKurs* FKurs = nullptr;
};

} // namespace orvik
