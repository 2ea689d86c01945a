/*
 * Registers the two class-conference windows through one template, which supplies the same
 * availability condition and the same settings structure to both.
 */
#include "konferenzoeffner.h"

#include "data/dm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "ui/konferenz/versetzungskonfdlg.h"
#include "ui/konferenz/zeugniskonfdlg.h"
#include "ui/main/hauptmenueoeffner.h"

namespace orvik {

namespace {

// InfoDM() belongs to the condition because einstellungen() dereferences it, along with
// GlobalDM(), without a test of its own.
bool offen() { return DM() && InfoDM() && GlobalDM() && GlobalDM()->isJahrgOffen(); }

TKlassenKonfEinstellungen einstellungen()
{
    TInfoDM& info = *InfoDM();
    TKlassenKonfEinstellungen e;
    e.verhalten11 = info.GetJahrgInfoBoolean(QStringLiteral("Verhalten11"), false);
    e.fehlen11 = info.GetJahrgInfoBoolean(QStringLiteral("Fehlen11"), false);
    e.sport11BefreitAnzeigen = info.GetJahrgInfoBoolean(QStringLiteral("Sport11BefreitAnzeigen"), true);
    const int v = info.GetVorschlagVersKonferenz();
    // A stored number outside 0 to VorschlaegeVersKonferenzCount - 1 must not be cast to the
    // enumeration; -1, for example, becomes vvKernFachMitKernFach.
    e.vorschlag = v >= 0 && v < VorschlaegeVersKonferenzCount ? VorschlaegeVersKonferenz(v) : vvKernFachMitKernFach;
    e.jahrgang2019Ab2018 = GlobalDM()->istJahrgang2019Ab2018();
    return e;
}

template <class T>
void konferenz(const char* name)
{
    TMenueOeffner o = TMenueOeffner::Fenster([]() -> TFormBase* { return T::FormVar().data(); },
                                             [](QWidget*) -> TFormBase* {
                                                 if (!offen())
                                                     return nullptr;
                                                 // The settings are read for each new window, so a
                                                 // change reaches the next window created, not one
                                                 // that is already open.
                                                 return TFormBase::Create<T>(*DM(), einstellungen());
                                             });
    o.verfuegbar = offen;
    THauptmenueOeffner::Registriere(QString::fromLatin1(name), std::move(o));
}

} // namespace

void RegistriereKonferenzOeffner()
{
    konferenz<TZeugnisKonfDlg>("acZeugnisKonf");
    konferenz<TVersetzungsKonfDlg>("acVersetzungsKonferenz");
}

} // namespace orvik
