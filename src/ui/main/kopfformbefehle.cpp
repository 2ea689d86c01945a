/*
 * Ties entries of the main menu to actions of the main window. Commands of the window itself are
 * stored in the THauptmenueOeffner registry under a menu item's name, while the query menus are
 * built from three report lists. A chosen query is run by the opener that the same registry holds
 * for its kind, so both methods meet only in that registry and depend on its names matching.
 */
#include "ui/main/kopfform.h"

#include "data/globaldm.h"
#include "ui/main/hauptmenue.h"
#include "ui/main/hauptmenueabfragen.h"
#include "ui/main/hauptmenueoeffner.h"

#include <QAction>

namespace orvik {

void TKopfForm::RegistriereEigeneBefehle()
{
    // Commands are plain function pointers and so cannot capture a window. The window is fetched
    // through KopfForm() on each call, and a command called while there is none does nothing.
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

void TKopfForm::ListenItemClick()
{
    using Art = THauptmenueAbfragen::Art;
    auto opener = [](Art art) {
        return QString::fromLatin1(art == Art::Benutzer ? "OpenUserQuery"
                                   : art == Art::Abitur ? "OpenAbiQuery"
                                                        : "OpenStandardQuery");
    };
    // One flag serves all three menus; it depends only on the standard opener being registered.
    const bool aktiv = THauptmenueOeffner::Finde(opener(Art::Standard)) != nullptr;
    THauptmenueAbfragen::Menues m;
    m.benutzer = Menue->Menu(QStringLiteral("BenutzerdefinierteAbfrageItem"));
    m.abitur = Menue->Menu(QStringLiteral("abiturVorbereitungItem"));
    m.abiturKopie = Menue->Menu(QStringLiteral("abiturVorbereitungCopyItem"));
    m.standard = Menue->Menu(QStringLiteral("StandardAbfrageItem"));
    // Hands over the addresses of the window's own lists. The callback below indexes the same
    // lists, so an entry's number has to be its position there.
    const THauptmenueAbfragen::Listen l{&userReports, &abiReports, &standardReports};
    TGlobalDM* g = GlobalDM();
    THauptmenueAbfragen::Aufbauen(m, l, g ? g->AbfrageVerzeichnis() : QString(),
                                  g ? g->StandAbfragenVerzeichnis() : QString(), aktiv, [this, opener](Art art, int i) {
                                      const QStringList& pfade = art == Art::Benutzer ? userReports
                                                                 : art == Art::Abitur ? abiReports
                                                                                      : standardReports;
                                      // The opener is looked up at the click, not when the menu is
                                      // built. A missing opener, one without a query function, or
                                      // an index outside the list as it stands then leaves the
                                      // click without effect.
                                      const TMenueOeffner* o = THauptmenueOeffner::Finde(opener(art));
                                      if (o && o->abfrage && i >= 0 && i < pfade.size())
                                          o->abfrage(this, pfade.at(i));
                                  });
}

} // namespace orvik
