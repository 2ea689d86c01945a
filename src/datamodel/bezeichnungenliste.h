#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/bezeichnung.h"

namespace orvik {

// A list of lookup entries; its read creates entries of the item class.
// Read and saved by the lookup tasks.
class TBezeichnungenListe : public TBaseObjectList {
    ORVIK_MODEL_CLASS(TBezeichnungenListe, TBaseObjectList)
public:
    using TBaseObjectList::TBaseObjectList;

    virtual const TClassInfo& GetItemClass() const = 0;
    TBezeichnung* GetItems(int index) const { return static_cast<TBezeichnung*>(GetItem(index)); }
    // Raises for a name-only entry marked for deletion (see TBezeichnung).
    void Save() override;

protected:
    QString ReadTaskName() const override { return QStringLiteral("BezeichnungTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("BezeichnungTask_Save"); }
};

// Typed operations of a lookup list of T.
template <class T, class Base>
class TBezeichnungTypedList : public TTypedList<T, Base> {
public:
    using TTypedList<T, Base>::TTypedList;
    const TClassInfo& GetItemClass() const override { return T::StaticClassInfo(); }
};

// A copy of a list with copies of its items.
template <class L>
L* CloneList(const L& list)
{
    auto* c = new L;
    c->Assign(list);
    return c;
}

} // namespace orvik
