/*
 * Holds object pointers in a vector whose ownership flag decides what each change means: an owning
 * list becomes the owner of what is put in and deletes what is dropped, while a non-owning list
 * just refers to it. Remove builds on Extract, and the destructor on Clear. The lookups scan from
 * the front and return the first match. Assign rebuilds the content, copying items or sharing
 * pointers according to the same flag.
 */
#include "datamodel/tiobjectlist.h"

#include <algorithm>

namespace orvik {

const TClassInfo& TtiObjectList::StaticClassInfo()
{
    static const TClassInfo info{"TtiObjectList", &TtiObject::StaticClassInfo()};
    return info;
}

TtiObjectList::~TtiObjectList() { Clear(); }

void TtiObjectList::SetItem(int index, TtiObject* item)
{
    // A negative index becomes a huge size_t here, so at() throws std::out_of_range for it just as
    // for one past the end.
    TtiObject*& slot = m_items.at(size_t(index));
    // Setting the same pointer again must stop here, or an owning list would delete the object and
    // then keep it.
    if (slot == item)
        return;
    if (m_ownsObjects)
        delete slot;
    slot = item;
    if (m_ownsObjects && item)
        item->SetOwner(this);
}

int TtiObjectList::Add(TtiObject* item)
{
    m_items.push_back(item);
    if (m_ownsObjects && item)
        item->SetOwner(this);
    return int(m_items.size()) - 1;
}

void TtiObjectList::Insert(int index, TtiObject* item)
{
    // The index is clamped to the list: with 3 items, 9 appends and -2 inserts at the front.
    m_items.insert(m_items.begin() + std::clamp<qsizetype>(index, 0, qsizetype(m_items.size())), item);
    if (m_ownsObjects && item)
        item->SetOwner(this);
}

void TtiObjectList::Remove(TtiObject* item)
{
    if (Extract(item) && m_ownsObjects)
        delete item;
}

TtiObject* TtiObjectList::Extract(TtiObject* item)
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return nullptr;
    // The item's owner stays as it was; a caller that keeps the item has to reset it.
    m_items.erase(it);
    return item;
}

int TtiObjectList::IndexOf(const TtiObject* item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void TtiObjectList::Clear()
{
    std::vector<TtiObject*> items;
    // The list is already empty while the items are deleted, so a destructor that looks into it
    // meets no half-freed entries.
    items.swap(m_items);
    if (m_ownsObjects)
        for (TtiObject* o : items)
            delete o;
}

TtiObject* TtiObjectList::Find(const TtiOID& oid) const
{
    // Two null identifiers compare equal, so without this test a null search would hit the first
    // item without an id.
    if (oid.IsNull())
        return nullptr;
    for (TtiObject* o : m_items)
        if (o && o->OID() == oid)
            return o;
    return nullptr;
}

TtiObject* TtiObjectList::FindByProps(const QStringList& propNames, const QVariantList& values, bool caseSensitive) const
{
    if (propNames.size() != values.size())
        return nullptr;
    for (TtiObject* o : m_items) {
        bool all = true;
        for (int i = 0; all && i < propNames.size(); ++i) {
            const QVariant v = o->GetPropValue(propNames[i]);
            if (!v.isValid()) {
                all = false;
            } else if (v.typeId() == QMetaType::QString || values[i].typeId() == QMetaType::QString) {
                // One text on either side makes both compare as text, so the number 7 matches "7".
                all = v.toString().compare(values[i].toString(), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
            } else {
                all = QVariant::compare(v, values[i]) == QPartialOrdering::Equivalent;
            }
        }
        if (all)
            return o;
    }
    return nullptr;
}

void TtiObjectList::AssignCaptions(QStringList& captions) const
{
    captions.clear();
    for (const TtiObject* o : m_items)
        captions << o->Caption();
}

void TtiObjectList::Children(std::vector<TtiObject*>& out) const
{
    out.insert(out.end(), m_items.begin(), m_items.end());
}

void TtiObjectList::Assign(const TtiObject& source)
{
    TtiObject::Assign(source);
    const auto* src = dynamic_cast<const TtiObjectList*>(&source);
    if (!src)
        return;
    Clear();
    for (const TtiObject* item : src->m_items) {
        if (!m_ownsObjects) {
            Add(const_cast<TtiObject*>(item));
            continue;
        }
        TtiObject* copy = CreateItem();
        if (!copy)
            continue;
        copy->Assign(*item);
        // Set after Assign, so the copy ends in the source item's state whatever Assign did to it.
        copy->SetObjectState(item->ObjectState());
        Add(copy);
    }
}

} // namespace orvik
