/*
 * Manages a teacher's blocks on bars and answers two separate questions about them. Gesperrt looks
 * at the stored blocks, while SperreOK looks at the lessons already planned in kw->gesLehrer.
 * AddSperre consults neither, so a caller has to ask beforehand.
 */
#include "planner/kwlehrer.h"

#include "planner/kw.h"
#include "planner/kwleiste.h"

#include <algorithm>

namespace orvik {

TKWLehrerSperre* TKWLehrer::AddSperre(TKWLeiste* leiste, int von, int bis)
{
    auto* s = new TKWLehrerSperre(this, leiste, von, bis);
    sperren.Add(s);
    return s;
}

void TKWLehrer::RemoveSperre(TKWLehrerSperre* sperre)
{
    if (sperren.IndexOf(sperre) >= 0)
        sperren.Erase(sperre);
}

TKWLehrerSperre* TKWLehrer::FindSperre(const TKWLeiste* leiste) const
{
    for (TKWLehrerSperre* s : sperren)
        if (s->leiste == leiste)
            return s;
    return nullptr;
}

// One block must cover a..e alone: blocks 1..2 and 3..4 together do not count as 1..4.
bool TKWLehrer::Gesperrt(const TKWLeiste* leiste, int a, int e) const
{
    for (TKWLehrerSperre* s : sperren)
        if (s->leiste == leiste && s->von <= a && s->bis >= e)
            return true;
    return false;
}

// Writes msg only on a clash, so the caller must pass it in empty. On jgsEPh bars the columns lie
// 2 lower, so 1..2 is looked up at -1..0.
void TKWLehrer::SperreOK(const TKWLeiste* leiste, int a, QString& msg, int e) const
{
    if (leiste->jahrg == jgsEPh) {
        a -= 2;
        e -= 2;
    }
    for (int s = a; s <= e; ++s) {
        const auto& zelle = kw->gesLehrer.at(leiste->Nummer(), s);
        if (std::find(zelle.begin(), zelle.end(), this) != zelle.end()) {
            msg = QStringLiteral("Lehrkraft zum ang. Zeitpunkt auf ang. Leiste bereits verplant");
            return;
        }
    }
}

} // namespace orvik
