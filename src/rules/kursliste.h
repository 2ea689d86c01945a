#pragma once

#include <QString>

#include <vector>

namespace orvik {

class TCheckKurs;

// A list of courses that does not own them.
class TKursListe
{
public:
    TKursListe() { m_items.reserve(48); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    int Add(TCheckKurs* k)
    {
        m_items.push_back(k);
        return Count() - 1;
    }
    // inserts before the first course with a higher `ordnung`
    void AddNachOrdnung(TCheckKurs* k);
    TCheckKurs* GetItem(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    TCheckKurs* operator[](int index) const { return GetItem(index); }
    int IndexOf(const TCheckKurs* k) const;
    int Remove(const TCheckKurs* k);
    void Clear() { m_items.clear(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // "(kuerzel/sem); " for counted courses, "kuerzel/sem; " for the others
    QString ToString() const;

private:
    std::vector<TCheckKurs*> m_items;
};

} // namespace orvik
