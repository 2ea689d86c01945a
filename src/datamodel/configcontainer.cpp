/*
 * Find and Add upper-case the key just as Remove does, so "Farbe" and "FARBE" share one entry. Add
 * returns an existing entry untouched, and an entry keeps its address until it is removed.
 */
#include "datamodel/configcontainer.h"

namespace orvik {

tConfigContainerData* tConfigContainer::Find(const QString& key) const
{
    const auto it = hashdata.find(key.toUpper());
    return it == hashdata.end() ? nullptr : it->second.get();
}

tConfigContainerData* tConfigContainer::Add(const QString& key)
{
    auto& slot = hashdata[key.toUpper()];
    if (!slot)
        slot = std::make_unique<tConfigContainerData>();
    return slot.get();
}

} // namespace orvik
