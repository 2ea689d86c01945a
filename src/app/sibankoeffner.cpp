/*
 * Registers the two SIBANK menu entries and opens the language import directly. All three ways
 * need an open DM and an open year group in GlobalDM. The menu dialogs get their access to the
 * stored import name and the catalogue editor as callbacks, so they need not know InfoDM.
 */
#include "sibankoeffner.h"

#include "kolvisimportoeffner.h"

#include "data/dm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "ui/main/hauptmenueoeffner.h"
#include "ui/sibank/sibankdlgs.h"
#include "ui/sibank/sibwinimportdlg.h"


namespace orvik {

namespace {

// Reader and writer below share this key; a change in only one would lose the remembered value.
const QString LetzterImportKey = QStringLiteral("LastSibankImport");

TSibankDienste diensteSibankoeffner()
{
    TSibankDienste d;
    // InfoDM is looked up at each call, not captured; without it reading gives an empty string and
    // writing is dropped.
    d.letzterImport = [] { return InfoDM() ? InfoDM()->GetJahrgInfoString(LetzterImportKey) : QString(); };
    d.setzeLetzterImport = [](const QString& datei) {
        if (TInfoDM* info = InfoDM())
            info->SetJahrgInfoString(LetzterImportKey, datei);
    };
    d.katalogBearbeiten = ImportKatalogBearbeiten;
    return d;
}

bool offenSibankoeffner() { return DM() && DM()->isOpen() && GlobalDM() && GlobalDM()->isJahrgOffen(); }

} // namespace

void RegistriereSibankImport()
{
    TMenueOeffner import = TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
        return offenSibankoeffner() ? new TSibWinImportDlg(*DM(), diensteSibankoeffner(), owner) : nullptr;
    });
    import.verfuegbar = offenSibankoeffner;
    THauptmenueOeffner::Registriere(QStringLiteral("SibWinImportItem"), std::move(import));
    TMenueOeffner abgleich = TMenueOeffner::Modal([](QWidget* owner) -> QDialog* {
        return offenSibankoeffner() ? new TSibAbgleichDlg(*DM(), diensteSibankoeffner(), owner) : nullptr;
    });
    // Has to be set before the move in the next statement hands the opener over.
    abgleich.verfuegbar = offenSibankoeffner;
    THauptmenueOeffner::Registriere(QStringLiteral("SibAbgleichItem"), std::move(abgleich));
}

void SibWinSprachenImportOeffnen(QWidget* owner)
{
    if (!offenSibankoeffner())
        return;
    // exec() blocks until the dialog closes, so a stack object is enough.
    TSibWinSprachenImportDlg d(*DM(), owner);
    d.exec();
}

} // namespace orvik
