/*
 * Keeps one counter per kind of sport in a short list that is searched from the front, and derives
 * the number of kinds from it.
 */
#include "rules/sportartenzaehler.h"

namespace orvik {

int TSportartenZaehler::index(const QString& sa) const
{
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (m_eintraege[i].sportart.compare(sa, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// An unknown kind is appended with count 1 in the spelling first seen.
void TSportartenZaehler::Inc(const QString& sa)
{
    const int i = index(sa);
    if (i < 0)
        m_eintraege.push_back({sa, 1});
    else
        ++m_eintraege[static_cast<std::size_t>(i)].anz;
}

// The entry stays in the list even at 0, where getAnzSportArten no longer counts it.
void TSportartenZaehler::Dec(const QString& sa)
{
    const int i = index(sa);
    if (i >= 0)
        --m_eintraege[static_cast<std::size_t>(i)].anz;
}

int TSportartenZaehler::getAnzSportArten() const
{
    int n = 0;
    for (const auto& e : m_eintraege) {
        // Three courses without a kind add 3, three of one named kind add 1.
        if (e.sportart.isEmpty())
            n += e.anz;
        else if (e.anz > 0)
            ++n;
    }
    return n;
}

} // namespace orvik
