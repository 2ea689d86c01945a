/*
 * Keeps a list of course pointers that can be held in the order of ordnung, searched by identity
 * and printed.
 */
#include "rules/kursliste.h"

#include "rules/checkkurs.h"

#include <algorithm>

namespace orvik {

void TKursListe::AddNachOrdnung(TCheckKurs* k)
{
    // upper_bound needs the list already sorted by ordnung; a course goes after those of equal
    // ordnung, so equal ones keep their order of insertion.
    auto it = std::upper_bound(m_items.begin(), m_items.end(), k,
                               [](const TCheckKurs* a, const TCheckKurs* b) { return a->ordnung < b->ordnung; });
    m_items.insert(it, k);
}

int TKursListe::IndexOf(const TCheckKurs* k) const
{
    auto it = std::find(m_items.begin(), m_items.end(), k);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

int TKursListe::Remove(const TCheckKurs* k)
{
    const int i = IndexOf(k);
    if (i >= 0)
        m_items.erase(m_items.begin() + i);
    // The former index, or -1 if k was not in the list.
    return i;
}

QString TKursListe::ToString() const
{
    QString s;
    for (const TCheckKurs* k : m_items) {
        if (!k->eingebracht().isEmpty())
            s += QStringLiteral("(%1/%2); ").arg(k->kuerzel).arg(k->sem);
        else
            s += QStringLiteral("%1/%2; ").arg(k->kuerzel).arg(k->sem);
    }
    return s;
}

} // namespace orvik
