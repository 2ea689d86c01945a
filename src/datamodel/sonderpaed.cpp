/*
 * Checks a special need's name, first by the rules of its base class and then against the other
 * entries of its list. Outside a TSonderpaedList only the base rules apply.
 */
#include "datamodel/sonderpaed.h"

#include "datamodel/sonderpaedliste.h"
#include "datamodel/textfunktionen.h"

namespace orvik {

bool TSonderpaed::IsValid(TtiObjectErrors& errors) const
{
    TBezeichnung::IsValid(errors);
    if (const auto* liste = dynamic_cast<const TSonderpaedListe*>(Owner())) {
        const QString eigene = GrossAZ(Bezeichnung().trimmed());
        for (int i = liste->Count() - 1; i >= 0; --i) {
            const TSonderpaed* s = liste->GetItems(i);
            // Skips the entry itself by its OID. "Lernen" and " LERNEN " both become "LERNEN" and
            // clash.
            if (s->OID() == OID() || GrossAZ(s->Bezeichnung().trimmed()) != eigene)
                continue;
            AddErrorOnce(errors, QStringLiteral("SonderPaed"),
                         QStringLiteral("SonderPaed: Eine Bezeichnung \"%1\" ist mehrfach vorhanden.").arg(Bezeichnung().trimmed()));
            break;
        }
    }
    return errors.isEmpty();
}

} // namespace orvik
