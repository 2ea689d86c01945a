#pragma once

#include "datamodel/tiobject.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace orvik {

// A persistent list of objects; owns its items unless told otherwise.
class TtiObjectList : public TtiObject {
public:
    TtiObjectList() = default;
    explicit TtiObjectList(TtiObject* owner) : TtiObject(owner) {}
    ~TtiObjectList() override;

    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    bool OwnsObjects() const { return m_ownsObjects; }
    void SetOwnsObjects(bool owns) { m_ownsObjects = owns; }

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    TtiObject* GetItem(int index) const { return m_items.at(size_t(index)); }
    void SetItem(int index, TtiObject* item);
    // Adds at the end; an owning list becomes the item's owner.
    int Add(TtiObject* item);
    void Insert(int index, TtiObject* item);
    // Takes the item out and frees it when the list owns it.
    void Remove(TtiObject* item);
    // Takes the item out without freeing it.
    TtiObject* Extract(TtiObject* item);
    int IndexOf(const TtiObject* item) const;
    void Clear();
    // The first item with that identifier; nothing for a null one.
    TtiObject* Find(const TtiOID& oid) const;
    // The first item whose properties equal the values (texts compared
    // with or without regard to case); nothing when none does.
    TtiObject* FindByProps(const QStringList& propNames, const QVariantList& values, bool caseSensitive = true) const;
    // The captions of the items, in list order.
    void AssignCaptions(QStringList& captions) const;

    void Children(std::vector<TtiObject*>& out) const override;
    bool IsList() const override { return true; }
    void Assign(const TtiObject& source) override;

    // Class of new items for Assign (a copy of the source's items).
    virtual TtiObject* CreateItem() const { return nullptr; }

private:
    std::vector<TtiObject*> m_items;
    bool m_ownsObjects = true;
};

// Typed access to the items of a list of T.
template <class T, class Base>
class TTypedList : public Base {
public:
    using Base::Base;
    T* GetItems(int index) const { return static_cast<T*>(Base::GetItem(index)); }
    T* Items(int index) const { return GetItems(index); }
    void SetItems(int index, T* item) { Base::SetItem(index, item); }
    int Add(T* item) { return Base::Add(item); }
    void Insert(int index, T* item) { Base::Insert(index, item); }
    void Remove(T* item) { Base::Remove(item); }
    T* Find(const TtiOID& oid) const { return static_cast<T*>(Base::Find(oid)); }
    // The first item for which the find callback (item, found) reports a hit.
    template <class F>
    T* FindMit(F pruefe) const
    {
        for (int i = 0; i < Base::Count(); ++i) {
            bool gefunden = false;
            pruefe(GetItems(i), gefunden);
            if (gefunden)
                return GetItems(i);
        }
        return nullptr;
    }
    TtiObject* CreateItem() const override { return new T; }
};

} // namespace orvik
