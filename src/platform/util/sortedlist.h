#pragma once

#include "platform/util/freelist.h"

#include <algorithm>

namespace orvik {

// A list kept in the order of Compare; owns its items only when created
// with isFreeItems set. Erase frees the item in both kinds.
template <typename T>
class TSortedList : public TFreeList<T> {
public:
    explicit TSortedList(bool nIsFreeItems) : isFreeItems(nIsFreeItems) {}
    ~TSortedList() override
    {
        if (!isFreeItems)
            this->Clear();
    }

    // Below 0 when a sorts before b, 0 when equal, above 0 after.
    virtual int Compare(const T* a, const T* b) const = 0;

    void FreeItems() override
    {
        if (isFreeItems)
            TFreeList<T>::FreeItems();
    }

    // Inserts before the first item that does not sort before the new one,
    // so among equal items the new one comes first.
    int Add(T* item)
    {
        auto& v = this->items();
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (Compare(v[i], item) >= 0) {
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), item);
                return static_cast<int>(i);
            }
        }
        v.push_back(item);
        return static_cast<int>(v.size()) - 1;
    }

    // Sorts the whole list again. Stable, so results never depend on the
    // sort's internal order.
    void Resort()
    {
        auto& v = this->items();
        std::stable_sort(v.begin(), v.end(),
                         [this](const T* a, const T* b) { return Compare(a, b) < 0; });
    }

    bool isFreeItems;
};

} // namespace orvik
