/*
 * Links a year record to entries of a shared lookup list by id and tracks adding and removing such
 * links through object states. A link stores only the id and resolves the entry anew at each call.
 * Removing a link changes its state but leaves it in the list, so adding the same need later can
 * revive it.
 */
#include "datamodel/jgdsonderpaed.h"

#include "datamodel/applicationdata.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/sonderpaedliste.h"

namespace orvik {

TSonderpaed* TJGDSonderpaed::Sonderpaed() const
{
    if (FSonderpaedId.IsNull())
        return nullptr;
    // An exception from the context or the lookup counts as not found, so GetCaption then gives an
    // empty string.
    try {
        TSonderpaedListe* l = ApplicationData().SonderpaedListe();
        return l ? l->Find(FSonderpaedId) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void TJGDSonderpaed::SetSonderpaed(const TSonderpaed* s) { SetField(FSonderpaedId, s ? s->OID() : TtiOID()); }

TJahrgangsdaten* TJGDSonderpaed::Jahrgangsdaten() const
{
    // Two steps up: the link's owner is the list, and the list's owner is the year record.
    return Owner() ? dynamic_cast<TJahrgangsdaten*>(Owner()->Owner()) : nullptr;
}

QString TJGDSonderpaed::GetCaption() const
{
    const TSonderpaed* s = Sonderpaed();
    return s ? s->Caption() : QString();
}

void TJGDSonderpaed::AssignClassProps(const TtiObject& source)
{
    // A source of another type leaves the id as it is.
    if (const auto* l = dynamic_cast<const TJGDSonderpaed*>(&source))
        FSonderpaedId = l->FSonderpaedId;
}

TJGDSonderpaed* TJGDSonderpaedListe::FindSonderpaed(const TSonderpaed& sonderpaed, bool beachteDeleted) const
{
    for (int i = 0; i < Count(); ++i) {
        TJGDSonderpaed* l = GetItems(i);
        if (l->SonderpaedId() != sonderpaed.OID())
            continue;
        // Only posDeleted is hidden; a link still marked posDelete is returned either way.
        if (!beachteDeleted && l->ObjectState() == posDeleted)
            return nullptr;
        return l;
    }
    return nullptr;
}

void TJGDSonderpaedListe::AddSonderpaed(const TSonderpaed& sonderpaed)
{
    // Searches deleted links too, so that an existing one is reused instead of a second being
    // added.
    TJGDSonderpaed* l = FindSonderpaed(sonderpaed, true);
    if (!l) {
        auto* neu = TBaseObject::CreateNew<TJGDSonderpaed>(this);
        neu->SetSonderpaedId(sonderpaed.OID());
        Add(neu);
        return;
    }
    if (l->ObjectState() == posDelete)
        l->SetObjectState(posClean);
    else if (l->ObjectState() == posDeleted)
        l->SetObjectState(posCreate);
}

void TJGDSonderpaedListe::DeleteSonderpaed(const TSonderpaed& sonderpaed)
{
    TJGDSonderpaed* l = FindSonderpaed(sonderpaed, true);
    if (!l)
        return;
    // A link in posCreate goes straight to posDeleted, and AddSonderpaed takes it back to
    // posCreate. Links already in posDelete or posDeleted keep their state, so a repeated call
    // changes nothing.
    if (l->ObjectState() == posUpdate || l->ObjectState() == posClean)
        l->SetObjectState(posDelete);
    else if (l->ObjectState() == posPK || l->ObjectState() == posCreate)
        l->SetObjectState(posDeleted);
}

} // namespace orvik
