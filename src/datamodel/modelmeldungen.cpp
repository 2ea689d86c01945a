/*
 * Routes model messages to the window layer's handlers, or to the log while none is set.
 */
#include "datamodel/modelmeldungen.h"

#include "datamodel/applicationdata.h"

namespace orvik {

TModelMeldungen& ModelMeldungen()
{
    // Created on first call and shared by all callers.
    static TModelMeldungen m;
    return m;
}

void ZeigeModelWarnung(const QString& text)
{
    if (ModelMeldungen().Warnung)
        ModelMeldungen().Warnung(text);
    else
        ApplicationData().Log().warn(text);
}

void ZeigeModelFehler(const QString& text)
{
    if (ModelMeldungen().Fehler)
        ModelMeldungen().Fehler(text);
    else
        ApplicationData().Log().error(text);
}

} // namespace orvik
