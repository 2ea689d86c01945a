/*
 * Finds the course that fits an enrolment and copies courses from one half-year to the other. The
 * copying by half-year picks the courses and hands each to the overload for a single course, which
 * builds the copy, gives it a new identity without enrolments and adds it to this list.
 */
#include "datamodel/kurseliste.h"

#include "datamodel/aktivebelegung.h"
#include "datamodel/fach.h"
#include "datamodel/oidgenerator.h"

namespace orvik {

TKurs* TKurseListe::FindeKursFuerBelegung(const TAktiveBelegung& belegung) const
{
    const TKurs* gesucht = belegung.Kurs();
    if (!gesucht)
        return nullptr;
    const TFach* fach = belegung.Fach();
    const TtiOID fachId = fach ? fach->OID() : TtiOID();
    for (int i = 0; i < Count(); ++i) {
        TKurs* k = GetItems(i);
        const TFach* kf = k->Fach();
        const TtiOID kfId = kf ? kf->OID() : TtiOID();
        // The name is compared with regard to case. The course must cover the whole enrolment: one
        // for 1-2 fits an enrolment for 2-2, but one for 2-2 does not fit an enrolment for 1-2.
        if (k->Bezeichnung() == gesucht->Bezeichnung() && kfId == fachId && k->Von() <= belegung.Von() &&
            belegung.Bis() <= k->Bis())
            return k;
    }
    return nullptr;
}

void TKurseListe::HalbjahresKurseKopieren(int zielHalbjahr)
{
    // The count is taken before the loop because each copy is added to this same list.
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const TKurs* k = GetItems(i);
        // The argument is the half-year copied from: with 1, courses lying only in half-year 1 get
        // a copy in half-year 2.
        if (k->Von() == zielHalbjahr && k->Bis() == zielHalbjahr)
            HalbjahresKurseKopieren(*k);
    }
}

TKurs* TKurseListe::HalbjahresKurseKopieren(const TKurs& kurs)
{
    if (!kurs.Schulgliederung())
        return nullptr;
    auto* kopie = new TKurs;
    kopie->Assign(kurs);
    // Assign has also taken over enrolment count and references, so the new id, the create state
    // and the emptying must follow it. Both children are marked clean after their reset.
    kopie->OID() = TOIDGenerator::Instance().NextOID();
    kopie->SetObjectState(posCreate);
    kopie->SetBelegungszahl(0);
    kopie->BelegungCount().SetBelegungCount(0);
    kopie->BelegungCount().SetObjectState(posClean);
    kopie->BelegungsReferenzen().Clear();
    kopie->BelegungsReferenzen().SetObjectState(posClean);
    // The bound that widens the span moves first, so start never passes end: 1-1 becomes 1-2 and
    // then 2-2, while 2-2 becomes 1-2 and then 1-1.
    if (kurs.Bis() == 1) {
        kopie->SetBis(2);
        kopie->SetVon(2);
    } else {
        kopie->SetVon(1);
        kopie->SetBis(1);
    }
    Add(kopie);
    return kopie;
}

} // namespace orvik
