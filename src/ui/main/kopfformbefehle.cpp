#include "ui/main/kopfform.h"

#include "ui/main/hauptmenueoeffner.h"

#include <QAction>

namespace orvik {

void TKopfForm::RegistriereEigeneBefehle()
{
    auto befehl = [](const char* name, void (*f)(TKopfForm&)) {
        THauptmenueOeffner::Registriere(QString::fromLatin1(name), TMenueOeffner::Befehl([f](QWidget*) {
                                            if (TKopfForm* k = KopfForm())
                                                f(*k);
                                        }));
    };
    befehl("BeendenItem", [](TKopfForm& k) { k.close(); });
    befehl("Speichern1", [](TKopfForm& k) { k.SaveLayout(0, false); });
    befehl("Laden1", [](TKopfForm& k) { k.LoadLayout(0, false); });
    befehl("Updates1", [](TKopfForm& k) { k.CheckForUpdates(true); });
    befehl("FensterMechanismusDockingItem", [](TKopfForm& k) {
        // the tick mark has already turned; the mode follows the old one's opposite
        k.SetDockingMode(!k.DockingMode());
        k.UpdateMenuState();
    });
}

} // namespace orvik
