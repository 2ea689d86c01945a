#pragma once

#include "exchange/klausurnoten/tschuelerdata.h"

#include <memory>
#include <vector>

namespace orvik {

// The pupils read from the workbooks, in the order first read; owns them.
class TSchuelerList {
public:
    TSchuelerData* Add(std::unique_ptr<TSchuelerData> AObject);
    TSchuelerData* GetItem(int AIndex) const { return m_items.at(size_t(AIndex)).get(); }
    void SetItem(int AIndex, std::unique_ptr<TSchuelerData> AObject) { m_items.at(size_t(AIndex)) = std::move(AObject); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }
    // The first pupil whose surname and first name equal the given ones,
    // case ignored; null when there is none.
    TSchuelerData* Find(const QString& AName, const QString& AVorname) const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<TSchuelerData>> m_items;
};

} // namespace orvik
