/*
 * Builds a new object of the person's own class, copies the contents and the identifier into it
 * and hands it to the caller, who owns it.
 */
#include "datamodel/personkopie.h"

#include "datamodel/lehrer.h"
#include "datamodel/schueler.h"
#include "datamodel/verantwortlicher.h"

namespace orvik {

TPerson* PersonKopie(const TPerson& person)
{
    TPerson* k = nullptr;
    if (dynamic_cast<const TLehrer*>(&person))
        k = new TLehrer;
    else if (dynamic_cast<const TVerantwortlicher*>(&person))
        k = new TVerantwortlicher;
    else if (dynamic_cast<const TSchueler*>(&person))
        k = new TSchueler;
    else
        k = new TPerson;
    k->Assign(person);
    k->OID() = person.OID();
    // Comes after Assign, whose setters mark the copy as changed.
    k->SetObjectState(person.ObjectState() == posEmpty ? posEmpty : posClean);
    return k;
}

} // namespace orvik
