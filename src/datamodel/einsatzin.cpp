/*
 * Keeps only the id of the school form and looks the object up on each call; the teacher is
 * likewise found through the owning list, two steps up.
 */
#include "datamodel/einsatzin.h"

#include "datamodel/applicationdata.h"
#include "datamodel/schulformenliste.h"

namespace orvik {

TSchulform* TEinsatzIn::Schulform() const
{
    try {
        return ApplicationData().Schulformen()->Find(FSchulformID);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void TEinsatzIn::SetSchulform(const TSchulform* schulform)
{
    // No school form is stored as a null id.
    if (schulform)
        FSchulformID = schulform->OID();
    else
        FSchulformID.SetToNull();
    SetDirty(true);
}

TtiObject* TEinsatzIn::Lehrer() const
{
    TtiObject* list = Owner();
    return list ? list->Owner() : nullptr;
}

void TEinsatzIn::AssignClassProps(const TtiObject& source)
{
    // Copies the id without a dirty mark, unlike SetSchulform.
    if (const auto* s = dynamic_cast<const TEinsatzIn*>(&source))
        FSchulformID = s->FSchulformID;
}

} // namespace orvik
