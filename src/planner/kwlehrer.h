/*
 * Holds a teacher and the blocks that AddSperre creates for them, with a link to the plan whose
 * lessons SperreOK searches.
 */
#pragma once

#include "planner/kwlehrersperre.h"
#include "platform/util/freelist.h"

#include <QString>

namespace orvik {

class TKW;

// A teacher with the bars on which they are blocked.
class TKWLehrer {
public:
    TKWLehrer(TKW* nkw, const QString& nkuerzel = QString()) : kuerzel(nkuerzel), kw(nkw) {}

    QString kuerzel;
    TKW* kw;
    TFreeList<TKWLehrerSperre> sperren;

    TKWLehrerSperre* AddSperre(TKWLeiste* leiste, int von, int bis);
    void RemoveSperre(TKWLehrerSperre* sperre);
    TKWLehrerSperre* FindSperre(const TKWLeiste* leiste) const;

    // Takes a..e in the same 1..4 count as the stored blocks, without the shift SperreOK applies
    // for jgsEPh.
    bool Gesperrt(const TKWLeiste* leiste, int a, int e) const;
    void SperreOK(const TKWLeiste* leiste, int a, QString& msg, int e) const;
};

} // namespace orvik
