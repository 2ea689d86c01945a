#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvik {

// Column name -> slot of the rows of one loaded table, shared by its rows.
// Names given as literals are found by the address of their text after the
// first look-up (a literal's text never moves), without hashing the name.
class TSpaltenIndex {
public:
    void insert(const QString& spalte, int slot) { m_namen.insert(spalte, slot); }
    int size() const { return int(m_namen.size()); }
    // the slot, or -1
    int slot(const QString& spalte) const
    {
        // a literal owns no allocated block: its text is static
        if (const_cast<QString&>(spalte).data_ptr().d_ptr() == nullptr && !spalte.isEmpty()) {
            const Literal& platz = m_literale[platzVon(spalte.constData())];
            if (platz.text == spalte.constData())
                return platz.slot;
        }
        return slotGesucht(spalte);
    }
    const QHash<QString, int>& namen() const { return m_namen; }

private:
    QHash<QString, int> m_namen;
    // the slots of literal names by the address of their text, direct-mapped
    struct Literal {
        const void* text = nullptr;
        int slot = -1;
    };
    static constexpr std::size_t LiteralPlaetze = 256;
    static std::size_t platzVon(const void* text)
    {
        return (reinterpret_cast<std::uintptr_t>(text) >> 3) % LiteralPlaetze;
    }
    // by the name's hash (and remembered when the name is a literal)
    int slotGesucht(const QString& spalte) const;
    mutable std::array<Literal, LiteralPlaetze> m_literale{};
};

// One row of a check table: column name -> value. A loaded row keeps its
// values in the slots of its table's columns (no hash per row); columns
// outside them (and every column of a row made without a table) go to a
// small hash of their own. A column not set reads as a null value.
class TCheckZeile {
public:
    TCheckZeile() = default;
    // an empty row of a table's columns
    explicit TCheckZeile(std::shared_ptr<const TSpaltenIndex> index);

    // the value, or a null one when the column is not set
    QVariant value(const QString& spalte) const;
    // the value, or null when the column is not set
    const QVariant* wert(const QString& spalte) const
    {
        if (m_index) {
            const int s = m_index->slot(spalte);
            if (s >= 0) {
                const Slot& slot = m_slots[std::size_t(s)];
                return slot.gesetzt ? &slot.wert : nullptr;
            }
        }
        return weiterer(spalte);
    }
    bool contains(const QString& spalte) const { return wert(spalte) != nullptr; }
    // the value of a slot of the table's columns, or null when not set
    const QVariant* wertImSlot(int s) const
    {
        const Slot& slot = m_slots[std::size_t(s)];
        return slot.gesetzt ? &slot.wert : nullptr;
    }
    bool hatIndex(const TSpaltenIndex* index) const { return m_index.get() == index; }
    void insert(const QString& spalte, const QVariant& wert);
    // sets the slot of a column of the table (the load)
    void setzeSlot(int slot, QVariant wert);
    // every column set, with its value (the columns of the table first)
    QList<std::pair<QString, QVariant>> alleWerte() const;

private:
    const QVariant* weiterer(const QString& spalte) const;

    // the value of a column of the table and whether it is set (one block per row)
    struct Slot {
        QVariant wert;
        bool gesetzt = false;
    };
    std::shared_ptr<const TSpaltenIndex> m_index;
    std::vector<Slot> m_slots;
    QVariantHash m_weitere;
};

} // namespace orvik
