/*
 * Leads from the current dataset rows to the planner's objects and sums up the choices of the
 * pupil found there. The lookup of the choice goes through the lookup of the pupil, so it is null
 * whenever that one is. The two summaries take the pupil pointer as it comes and give an empty
 * result for null.
 */
#include "ui/kartei/karteikw.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "platform/dataset/sqldataset.h"

namespace orvik {

TKWSchueler* KarteiAktSchueler(TDM& dm)
{
    Dataset* s = dm.SchuelerTable();
    if (!dm.aktkw || !s || !s->isActive() || s->isEmpty())
        return nullptr;
    return dm.aktkw->schuelerliste.FindSchueler(s->value(QStringLiteral("SchuelerNr")).toString());
}

TKWKursWahl* KarteiAktWahl(TDM& dm)
{
    TKWSchueler* s = KarteiAktSchueler(dm);
    Dataset* sld = dm.SLDTable();
    if (!s || !sld || !sld->isActive() || sld->isEmpty() || sld->state() == dsInsert)
        return nullptr;
    return s->kurswahlen.FindKurswahl(sld->value(QStringLiteral("ID")).toInt());
}

std::array<int, 4> KarteiStunden(const TKWSchueler* s, bool elfer)
{
    std::array<int, 4> h{};
    if (!s)
        return h;
    for (int i = 0; i < s->kurswahlen.Count(); ++i) {
        const TKWKursWahl* w = s->kurswahlen[i];
        const TKWKurs* k = w->Kurs();
        // Also keeps the index below inside the array's four places.
        if (w->elfer != elfer || !k || w->von < 1 || w->bis > 4 || w->von > w->bis)
            continue;
        // With von 2, bis 3, stunden12 4 and stunden13 5, h[1] grows by 4 and h[2] by 5.
        for (int j = w->von; j <= w->bis; ++j)
            h[std::size_t(j - 1)] += j <= 2 ? k->stunden12 : k->stunden13;
    }
    return h;
}

QList<TKWKurs*> KarteiGesKurse(const TKWSchueler* s)
{
    QList<TKWKurs*> l;
    if (!s)
        return l;
    // Two choices on one course list it once, at the place of the first.
    for (int i = 0; i < s->kurswahlen.Count(); ++i)
        if (TKWKurs* k = s->kurswahlen[i]->Kurs(); k && !l.contains(k))
            l << k;
    return l;
}

} // namespace orvik
