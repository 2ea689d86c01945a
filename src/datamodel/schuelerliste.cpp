/*
 * Adds pupils known only by id, then loads them with a single Read.
 */
#include "datamodel/schuelerliste.h"

namespace orvik {

void TSchuelerListe::ReadByIds(const QList<TtiOID>& ids)
{
    for (const TtiOID& id : ids) {
        if (id.IsNull() || Find(id))
            continue;
        auto* s = new TSchueler;
        s->OID() = id;
        Add(s);
    }
    // A list still in state posEmpty would run its own reader as well.
    if (ObjectState() == posEmpty)
        SetObjectState(posClean);
    Read();
}

} // namespace orvik
