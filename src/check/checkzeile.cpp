/*
 * Keeps one row's values by column name. The shared index turns a name into a slot of the row's
 * vector, and names it lacks go to the row's own hash. Writes and reads take the same route, so a
 * value is found where it was put.
 */
#include "check/checkzeile.h"

#include <utility>

namespace orvik {

TCheckZeile::TCheckZeile(std::shared_ptr<const TSpaltenIndex> index) : m_index(std::move(index))
{
    m_slots.resize(m_index ? std::size_t(m_index->size()) : 0);
}

int TSpaltenIndex::slotGesucht(const QString& spalte) const
{
    const int s = m_namen.value(spalte, -1);
    // A miss is remembered too, as -1, so the columns must be in the index before look-ups begin.
    // Texts 2048 bytes apart (256 places of 8) share a place, where the later displaces the
    // earlier.
    if (const_cast<QString&>(spalte).data_ptr().d_ptr() == nullptr && !spalte.isEmpty())
        m_literale[platzVon(spalte.constData())] = {spalte.constData(), s};
    return s;
}

const QVariant* TCheckZeile::weiterer(const QString& spalte) const
{
    if (m_weitere.isEmpty())
        return nullptr;
    const auto it = m_weitere.constFind(spalte);
    return it == m_weitere.constEnd() ? nullptr : &*it;
}

QVariant TCheckZeile::value(const QString& spalte) const
{
    const QVariant* v = wert(spalte);
    return v ? *v : QVariant();
}

void TCheckZeile::insert(const QString& spalte, const QVariant& wert)
{
    if (m_index) {
        const int s = m_index->slot(spalte);
        if (s >= 0) {
            setzeSlot(s, wert);
            return;
        }
    }
    // Only names without a slot get here, so alleWerte lists no column twice.
    m_weitere.insert(spalte, wert);
}

void TCheckZeile::setzeSlot(int slot, QVariant wert)
{
    Slot& s = m_slots[std::size_t(slot)];
    // swapped in: the value given away holds the former one
    s.wert.swap(wert);
    s.gesetzt = true;
}

QList<std::pair<QString, QVariant>> TCheckZeile::alleWerte() const
{
    QList<std::pair<QString, QVariant>> out;
    // Runs in the hash's order, not by slot; a column set to a null value is listed too.
    if (m_index)
        for (auto it = m_index->namen().constBegin(); it != m_index->namen().constEnd(); ++it)
            if (m_slots[std::size_t(*it)].gesetzt)
                out.append({it.key(), m_slots[std::size_t(*it)].wert});
    for (auto it = m_weitere.constBegin(); it != m_weitere.constEnd(); ++it)
        out.append({it.key(), *it});
    return out;
}

} // namespace orvik
