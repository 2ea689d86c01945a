/*
 * Holds raw pointers in a vector and deletes those still in it when the list is destroyed. Adding
 * or inserting an item hands it to the list; the removing methods that do not free hand it back to
 * the caller. An item may therefore stand in one owning list only, and only once, or it would be
 * deleted twice.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace orvik {

// A pointer list that owns its items: erasing an item frees it, and the
// destructor frees all items.
template <typename T>
class TFreeList {
public:
    TFreeList() = default;
    // A copy would own the same items and delete them a second time.
    TFreeList(const TFreeList&) = delete;
    TFreeList& operator=(const TFreeList&) = delete;
    // Calls clearOwned() and not the virtual FreeItems(), because a subclass's override is no
    // longer reached from this destructor.
    virtual ~TFreeList() { clearOwned(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
    // and is caught as well.
    T* operator[](int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    T* Items(int index) const { return (*this)[index]; }
    T* First() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* Last() const { return m_items.empty() ? nullptr : m_items.back(); }

    int Add(T* item)
    {
        m_items.push_back(item);
        return Count() - 1;
    }
    // The index is not checked: it must lie between 0 and Count(), where Count() appends.
    void Insert(int index, T* item) { m_items.insert(m_items.begin() + index, item); }
    int IndexOf(const T* item) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
    }
    // Removes without freeing.
    void Delete(int index) { m_items.erase(m_items.begin() + index); }
    int Remove(const T* item)
    {
        const int i = IndexOf(item);
        if (i >= 0)
            Delete(i);
        return i;
    }
    // Removes without freeing any item.
    void Clear() { m_items.clear(); }

    // Frees every item and empties the list.
    virtual void FreeItems() { clearOwned(); }

    void Erase(int index)
    {
        T* item = m_items.at(static_cast<std::size_t>(index));
        Delete(index);
        delete item;
    }
    void Erase(T* item)
    {
        Remove(item);
        delete item;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    std::vector<T*>& items() { return m_items; }
    const std::vector<T*>& items() const { return m_items; }

private:
    void clearOwned()
    {
        // Each item leaves the list before it is deleted, so a destructor that looks into the list
        // does not find its own item.
        while (!m_items.empty()) {
            T* item = m_items.front();
            m_items.erase(m_items.begin());
            delete item;
        }
    }

    std::vector<T*> m_items;
};

} // namespace orvik
