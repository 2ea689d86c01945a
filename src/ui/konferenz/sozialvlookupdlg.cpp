/*
 * Supplies the behaviour-text picker with the SozialVTable dataset, a caption and a prompt; grid,
 * buttons and result come from the base class.
 */
#include "ui/konferenz/sozialvlookupdlg.h"

#include "data/dm.h"

namespace orvik {

TSozialVLookupDlg::TSozialVLookupDlg(TDM& dm, QWidget* parent)
    : TVerhaltenLookupDlg(dm.dataset(QStringLiteral("SozialVTable")), QStringLiteral("Eintrag für Sozialverhalten auswählen"),
                          QStringLiteral("Wählen Sie einen Eintrag für das Sozialverhalten aus."), parent)
{
    setObjectName(QStringLiteral("SozialVLookupDlg"));
}

} // namespace orvik
