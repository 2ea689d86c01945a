/*
 * Checks a bar's number and answers questions about the courses on it. The bar keeps no list of
 * its courses, so StundenOK and AnyKursOnLeiste walk kw->kursliste and compare both bar slots by
 * pointer. Their cost therefore grows with the number of courses.
 */
#include "planner/kwleiste.h"

#include "planner/kw.h"
#include "planner/kwkurs.h"

namespace orvik {

TKWLeiste::TKWLeiste(TKW* nkw) : kw(nkw) {}

TKWLeiste::TKWLeiste(TKW* nkw, const QString& nkuerzel, TJahrgangsstufe njahrg, int nnummer,
                     int nstunden, OptGruppen ngruppe, const QString& nhauptleiste)
    : kuerzel(nkuerzel), jahrg(njahrg), optgruppe(ngruppe), kw(nkw), FHauptleiste(nhauptleiste),
      FStunden(nstunden)
{
    SetNummer(nnummer);
}

// The number serves as a bit index and a grid index, and searches run from 1 to KWMaxLeistenNr, so
// a value outside that range must never be stored.
void TKWLeiste::SetNummer(int n)
{
    if (n < 1 || n > KWMaxLeistenNr)
        throw EKWRangeError(QStringLiteral("Leistennummer %1").arg(n));
    FNummer = n;
}

bool TKWLeiste::SuitableForOpt(int ojs) const
{
    switch (ojs) {
    case 1:
        return jahrg == jgsEPh;
    case 2:
    case 6:
        return jahrg == jgsQPh1;
    case 4:
        return jahrg == jgsQPh2;
    default:
        throw EKWError(QStringLiteral("Falsche OJS-Angabe in SuitableForOpt"));
    }
}

// Slot 1 is measured against stunden12 and slot 2 against stunden13. With a course of stunden12 4
// in slot 1, n = 3 fails and n = 4 passes; a bar without courses accepts any n.
bool TKWLeiste::StundenOK(int n) const
{
    for (TKWKurs* k : kw->kursliste) {
        if (k->GetLeiste(1) == this && n < k->stunden12)
            return false;
        if (k->GetLeiste(2) == this && n < k->stunden13)
            return false;
    }
    return true;
}

bool TKWLeiste::AnyKursOnLeiste() const
{
    for (TKWKurs* k : kw->kursliste)
        if (k->GetLeiste(1) == this || k->GetLeiste(2) == this)
            return true;
    return false;
}

} // namespace orvik
