#pragma once

#include "datamodel/filter.h"

namespace orvik::test {

// Fills clause ix of the filter.
inline void setze(TFilter& f, int ix, const char* feld, TOperation op, const QString& inhalt, TFilterFeldTyp typ = fftString)
{
    TFilterKlausel& k = f.GetFilterKlausel(ix);
    k.SetFeldname(QString::fromUtf8(feld));
    k.SetVergleich(op);
    k.SetInhalt(inhalt);
    k.SetFeldTyp(typ);
}

} // namespace orvik::test
