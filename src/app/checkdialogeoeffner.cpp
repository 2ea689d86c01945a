/*
 * Registers two main-menu entries as modal dialogs through one helper, which ties both to the
 * condition that the data module is open and the check module exists.
 */
#include "checkdialogeoeffner.h"

#include "check/checkdm.h"
#include "data/dm.h"
#include "ui/check/sporttheorieeingliederndlg.h"
#include "ui/check/valenzenoptimierungdlg.h"
#include "ui/main/hauptmenueoeffner.h"

namespace orvik {

namespace {

bool offenCheckdialogeoeffner() { return DM() && DM()->isOpen() && CheckDM(); }

void registriere(const char* name, std::function<QDialog*(QWidget*)> erzeugen)
{
    TMenueOeffner o = TMenueOeffner::Modal([erzeugen = std::move(erzeugen)](QWidget* owner) -> QDialog* {
        // The condition is tested again when the dialog is requested, because the functions passed
        // in dereference CheckDM(), and one of them DM() too.
        return offenCheckdialogeoeffner() ? erzeugen(owner) : nullptr;
    });
    o.verfuegbar = offenCheckdialogeoeffner;
    THauptmenueOeffner::Registriere(QString::fromLatin1(name), std::move(o));
}

} // namespace

void RegistriereCheckDialoge()
{
    registriere("ValenzenOptimierungItem", [](QWidget* owner) { return new TValenzenOptimierungDlg(*CheckDM(), owner); });
    registriere("EingliedernItem",
                [](QWidget* owner) { return new TSportTheorieEingliedernDlg(*DM(), *CheckDM(), owner); });
}

} // namespace orvik
