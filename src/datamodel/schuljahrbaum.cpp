/*
 * Walks the cached school-year tree from its root list and sets posDeleted on the objects the
 * callback picks. Without a cached list it does nothing.
 */
#include "datamodel/schuljahrbaum.h"

#include "datamodel/applicationdata.h"
#include "datamodel/schuljahrliste.h"

namespace orvik {

namespace {

void markieren(TtiObject& o, const std::function<void(const TtiObject*, bool&)>& finde)
{
    bool treffer = false;
    finde(&o, treffer);
    if (treffer)
        o.SetObjectState(posDeleted);
    // Children of a match are visited too. Descending only into children owned by this object
    // keeps the walk from following references to objects that belong elsewhere.
    std::vector<TtiObject*> kinder;
    o.Children(kinder);
    for (TtiObject* k : kinder)
        if (k && k->Owner() == &o)
            markieren(*k, finde);
}

} // namespace

void ImSchuljahrBaumGeloeschtZeigen(const std::function<void(const TtiObject*, bool&)>& finde)
{
    if (TSchuljahrListe* baum = ApplicationData().SchuljahrListe())
        markieren(*baum, finde);
}

} // namespace orvik
