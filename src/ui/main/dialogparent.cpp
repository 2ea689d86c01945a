/*
 * Picks a parent for boxes and dialogs opened from code without a window of its own; a null result
 * leaves the box without a parent.
 */
#include "ui/main/dialogparent.h"

#include "platform/ui/formbase.h"

#include <QApplication>
#include <QWidget>

namespace orvik {

bool TDialogParent::MayVanish(const QWidget* w)
{
    // No window counts as one that may vanish, so a null pointer can be passed in unchecked.
    if (!w)
        return true;
    const QWidget* win = w->window();
    return win->windowType() == Qt::SplashScreen || win->testAttribute(Qt::WA_DeleteOnClose);
}

QWidget* TDialogParent::Get()
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !MayVanish(modal))
        return modal;
    QWidget* main = TFormBase::ApplicationMainForm();
    if (main && main->isVisible() && !MayVanish(main))
        return main;
    return nullptr;
}

} // namespace orvik
