/*
 * Ties an enrolment to a course or, without one, to a subject. SetKurs copies the course's data
 * into the enrolment, while Fach and the captions ask the course itself on each call. FKurs is a
 * plain pointer that is not deleted here, so the course must outlive its use.
 */
#include "datamodel/aktivebelegung.h"

#include "datamodel/kurs.h"
#include "datamodel/lehrer.h"

namespace orvik {

void TAktiveBelegung::SetKurs(TKurs* kurs)
{
    if (kurs && kurs != FKurs) {
        // Widened first, so that the course's half-years are taken as they are.
        TBelegung::SetVon(1);
        TBelegung::SetBis(2);
        TBelegung::SetVon(kurs->Von());
        TBelegung::SetBis(kurs->Bis());
        if (kurs->FachId() != FachId())
            UebernehmeFachId(kurs->FachId());
        SetArt(kurs->Art());
        SetNiveau(kurs->Niveau());
    }
    // Null lands here too: it drops the course but keeps the half-years, subject, kind and level
    // already taken over.
    FKurs = kurs;
    SetDirty(true);
}

TFach* TAktiveBelegung::Fach() const { return FKurs ? FKurs->Fach() : TBelegung::Fach(); }

void TAktiveBelegung::SetFach(const TFach* fach)
{
    // The course goes first, because Fach() would otherwise keep answering with the course's
    // subject. A null subject leaves the course in place.
    if (fach && FKurs && fach->OID() != FKurs->FachId())
        SetKurs(nullptr);
    TBelegung::SetFach(fach);
}

QString TAktiveBelegung::Kursbezeichnung() const { return FKurs ? FKurs->Bezeichnung() : QString(); }

QString TAktiveBelegung::KursCaption() const { return FKurs ? FKurs->Caption() : QString(); }

QString TAktiveBelegung::LehrerCaption() const
{
    const TLehrer* l = FKurs ? FKurs->Lehrer() : nullptr;
    return l ? l->Kuerzel() : QString();
}

bool TAktiveBelegung::IsEmpty() const
{
    // One departure is enough: an enrolment that ends with half-year 1 is no longer empty, even
    // without subject or course.
    return Fachbezeichnung().trimmed().isEmpty() && Kursbezeichnung().trimmed().isEmpty() && Von() == 1 && Bis() == 2 &&
           Art() == baPflicht && GetBewertung(0).Wert() == 0 && GetBewertung(1).Wert() == 0 &&
           FremdsprachenTyp() == fstNichtZutreffend && Niveau() == knGrundlegend;
}

bool TAktiveBelegung::IsValid(TtiObjectErrors& errors) const
{
    if (Deleted())
        return errors.isEmpty();
    if (!Fach() && !FKurs) {
        const QString m = QStringLiteral("Belegung: Es wurde weder ein Fach, noch ein Kurs angegeben.");
        errors << TtiObjectError{QStringLiteral("Fach"), m} << TtiObjectError{QStringLiteral("Kurs"), m};
    } else if (FKurs) {
        const auto nichtAngeboten = [&](int halbjahr) {
            errors << TtiObjectError{QStringLiteral("Kurs"), QStringLiteral("Belegung: Der Kurs \"") + FKurs->Bezeichnung() +
                                                                 QStringLiteral("\" wird nicht zum %1. Halbjahr angeboten.").arg(halbjahr)};
        };
        // Both ends are checked separately: for a course running only in half-year 2, an enrolment
        // from 1 to 2 reports half-year 1.
        if (Von() < FKurs->Von())
            nichtAngeboten(Von());
        if (FKurs->Bis() < Bis())
            nichtAngeboten(Bis());
    }
    return errors.isEmpty();
}

void TAktiveBelegung::AssignClassProps(const TtiObject& source)
{
    TBelegung::AssignClassProps(source);
    if (const auto* b = dynamic_cast<const TAktiveBelegung*>(&source))
        FKurs = b->FKurs;
}

} // namespace orvik
