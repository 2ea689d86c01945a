/*
 * Runs the owner's callbacks around the base class's popup and reloads the list after each, so
 * narrowed rows show only while it is open.
 */
#include "ui/kartei/karteilookupcombo.h"

namespace orvik {

void TKarteiLookupCombo::showPopup()
{
    m_offen = true;
    if (vorAufklappen)
        vorAufklappen();
    RefreshList();
    TAbiDBLookupCombo::showPopup();
}

void TKarteiLookupCombo::hidePopup()
{
    TAbiDBLookupCombo::hidePopup();
    // A repeated hide must not run nachZuklappen again.
    if (!m_offen)
        return;
    m_offen = false;
    if (nachZuklappen)
        nachZuklappen();
    RefreshList();
}

} // namespace orvik
