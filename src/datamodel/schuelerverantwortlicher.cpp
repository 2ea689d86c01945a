/*
 * Manages the guardian that a pupil's link owns, including its deletion and copying. Deleting the
 * link does not cascade directly: CascadesDeleteTo exempts the guardian, and AfterMarkedDelete
 * then marks it deleted only if no other pupil needs it.
 */
#include "datamodel/schuelerverantwortlicher.h"

#include "datamodel/schueler.h"

namespace orvik {

TSchuelerVerantwortlicher::~TSchuelerVerantwortlicher() = default;

void TSchuelerVerantwortlicher::SetVerantwortlicher(TVerantwortlicher* v)
{
    // Resetting to the pointer already held would destroy the guardian and keep a dangling
    // pointer.
    if (v == FVerantwortlicher.get())
        return;
    FVerantwortlicher.reset(v);
    if (v)
        v->SetOwner(this);
}

TtiObject* TSchuelerVerantwortlicher::Schueler() const
{
    // The link belongs to the list and the list to the pupil, hence two steps up.
    TtiObject* liste = Owner();
    return liste ? liste->Owner() : nullptr;
}

bool TSchuelerVerantwortlicher::CascadesDeleteTo(const TtiObject& child) const { return &child != FVerantwortlicher.get(); }

void TSchuelerVerantwortlicher::AfterMarkedDelete()
{
    TVerantwortlicher* v = FVerantwortlicher.get();
    if (!v || v->Deleted())
        return;
    // A guardian never stored has no other pupil.
    if (v->ObjectState() == posCreate || !v->ExistsSchuelerExceptOf(dynamic_cast<const TSchueler*>(Schueler())))
        v->SetDeleted(true);
}

void TSchuelerVerantwortlicher::Children(std::vector<TtiObject*>& out) const
{
    if (FVerantwortlicher)
        out.push_back(FVerantwortlicher.get());
}

void TSchuelerVerantwortlicher::Assign(const TtiObject& source)
{
    TBaseObject::Assign(source);
    const auto* s = dynamic_cast<const TSchuelerVerantwortlicher*>(&source);
    if (!s)
        return;
    if (!s->FVerantwortlicher) {
        FVerantwortlicher.reset();
    } else if (FVerantwortlicher) {
        // An existing guardian is overwritten in place, so pointers to it stay valid; the source's
        // guardian is copied, not shared.
        FVerantwortlicher->Assign(*s->FVerantwortlicher);
    } else {
        auto* v = new TVerantwortlicher;
        v->SetObjectState(s->FVerantwortlicher->ObjectState());
        v->Assign(*s->FVerantwortlicher);
        SetVerantwortlicher(v);
    }
}

} // namespace orvik
