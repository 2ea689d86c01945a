/*
 * Narrows windows to the user's rights: controls and actions can lose their enabled state here but
 * not gain it. The overloads for lists and menus end in the one for a single action, and erlaubt
 * makes the decision for both kinds.
 */
#include "ui/datamodel/setzerecht.h"

#include "datamodel/applicationdata.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace orvik {

namespace {

bool erlaubt(bool enabled, const QObject* o, const HatRechtFunktion& hatRecht)
{
    if (!enabled)
        return false;
    // A missing property yields 0, so an untagged control is unrestricted.
    const int tag = o->property("Tag").toInt();
    if (tag == 0)
        return true;
    const auto recht = [&](int r) { return hatRecht ? hatRecht(r) : ApplicationData().HatRecht(r); };
    return recht(1) || recht(tag);
}

} // namespace

void SetzeRecht(QWidget* control, const HatRechtFunktion& hatRecht)
{
    if (control)
        control->setEnabled(erlaubt(control->isEnabled(), control, hatRecht));
}

void SetzeRecht(QAction* action, const HatRechtFunktion& hatRecht)
{
    if (!action)
        return;
    const bool vorher = action->isEnabled();
    const bool jetzt = erlaubt(vorher, action, hatRecht);
    action->setEnabled(jetzt);
    // An action that was disabled before keeps its visibility; one disabled here is hidden too.
    if (jetzt != vorher)
        action->setVisible(jetzt);
}

void SetzeRecht(const QList<QAction*>& actionList, const HatRechtFunktion& hatRecht)
{
    for (QAction* a : actionList)
        SetzeRecht(a, hatRecht);
}

void SetzeRecht(QMenu* popup, const HatRechtFunktion& hatRecht)
{
    if (popup)
        SetzeRecht(popup->actions(), hatRecht);
}

} // namespace orvik
