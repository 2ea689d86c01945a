/*
 * Reads the divisions while a context-wide flag tells whether persons are editable, and sets it
 * back to true even when the read throws.
 */
#include "datamodel/schulgliederungsliste.h"

#include "datamodel/applicationdata.h"

namespace orvik {

void TSchulgliederungsListe::Read(bool voll)
{
    ApplicationData().PersonEditable = voll;
    try {
        TBaseObjectList::Read();
    } catch (...) {
        ApplicationData().PersonEditable = true;
        throw;
    }
    ApplicationData().PersonEditable = true;
}

} // namespace orvik
