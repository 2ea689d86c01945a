#pragma once

#include "platform/util/sortedlist.h"
#include "reports/col.h"

namespace orvik {

// The columns of the grade overview in ordinal order of their sort keys;
// owns them.
class TColListe : public TSortedList<TCol> {
public:
    TColListe() : TSortedList<TCol>(true) {}
    int Compare(const TCol* a, const TCol* b) const override { return QString::compare(a->sortkey, b->sortkey); }

    // Position of the subject's column in the current order, or -1.
    int FindColNo(const QString& fach) const
    {
        for (int i = 0; i < Count(); ++i)
            if (Items(i)->fach == fach)
                return i;
        return -1;
    }
};

} // namespace orvik
