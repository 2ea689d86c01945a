/*
 * Supplies the shared behaviour picker with the ArbeitsVTable dataset and its own wording;
 * selection and result handling stay in the base class.
 */
#include "ui/konferenz/arbeitsvlookupdlg.h"

#include "data/dm.h"

namespace orvik {

TArbeitsVLookupDlg::TArbeitsVLookupDlg(TDM& dm, QWidget* parent)
    : TVerhaltenLookupDlg(dm.dataset(QStringLiteral("ArbeitsVTable")), QStringLiteral("Eintrag für Arbeitsverhalten auswählen"),
                          QStringLiteral("Wählen Sie einen Eintrag für das Arbeitsverhalten aus."), parent)
{
    setObjectName(QStringLiteral("ArbeitsVLookupDlg"));
}

} // namespace orvik
