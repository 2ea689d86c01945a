/*
 * Stores the pupils and finds them by a linear search over both names.
 */
#include "exchange/klausurnoten/tschuelerlist.h"

namespace orvik {

TSchuelerData* TSchuelerList::Add(std::unique_ptr<TSchuelerData> AObject)
{
    m_items.push_back(std::move(AObject));
    // The pointer survives later growth of the vector, which moves only the owning pointers.
    return m_items.back().get();
}

TSchuelerData* TSchuelerList::Find(const QString& AName, const QString& AVorname) const
{
    for (const auto& s : m_items)
        if (s->Name.compare(AName, Qt::CaseInsensitive) == 0 && s->Vorname.compare(AVorname, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

} // namespace orvik
