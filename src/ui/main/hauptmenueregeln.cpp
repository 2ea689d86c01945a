/*
 * Computes an entry's state from a TMenueLage alone, without touching a widget. Zustand resolves
 * the entry's rule through the table, lets Erfuellt decide whether it is enabled, and then adds
 * visibility, tick and caption. Special cases for single entries come last and override the rule.
 */
#include "ui/main/hauptmenueregeln.h"

#include "domain/abitypes.h"
#include "ui/main/hauptmenuetabelle.h"

namespace orvik {

const char* const THauptmenueRegeln::GlobalMySQLCaption = "MySQL-Einstellungen (Deaktiviert: Globale Zeq Installation)";
const char* const THauptmenueRegeln::GlobalAssistentCaption =
    "MySQL-Assistent starten... (Deaktiviert: Globale Zeq Installation)";

// Answers only whether a rule enables an entry. Rules that merely show or tick something return
// true here and get their effect in Zustand.
bool THauptmenueRegeln::Erfuellt(TMenueRegel regel, const TMenueLage& l)
{
    const bool o = l.jahrgangOffen;
    // a time point belongs to an open year group
    const int z = o ? l.zeitpunkt : -1;
    const bool zp = z >= 0;
    using R = TMenueRegel;
    switch (regel) {
    case R::Immer:
    case R::Vorkurs:
    case R::Kursplaner:
    case R::DirekteUeberp:
    case R::Docking: return true;
    case R::O:
    case R::Verhalten11: return o;
    case R::OundK: return o && l.kursplaner;
    case R::K: return l.kursplaner;
    case R::Z10bis15: return z >= zpVersKonf && z <= zpSem4;
    case R::Z11bis15: return z >= zpSem1 && z <= zpSem4;
    case R::Zab18: return z >= zpKlausurNoten;
    case R::Z4: return z == zp111;
    case R::Z9: return z == zp112;
    case R::S2oder3: return o && (l.semester == as111 || l.semester == as112);
    case R::Z4bis10: return z >= zp111 && z <= zpVersKonf;
    // This range has no lower bound and would accept -1, hence the extra test of zp.
    case R::Zbis10: return zp && z <= zpVersKonf;
    case R::Zueber5: return z > zpZeugnKonf;
    case R::Zueber10: return z > zpVersKonf;
    case R::Z16: return z == zpZulassung;
    case R::Zab16: return z >= zpZulassung;
    case R::Z18oder19: return z == zpKlausurNoten || z == zpAngesetzteP;
    case R::Z19: return z == zpAngesetzteP;
    case R::Zab19: return z >= zpAngesetzteP;
    case R::Z20: return z == zpFreiwilligeP;
    case R::Zab20: return z >= zpFreiwilligeP;
    case R::Z21: return z == zpAbgeschlossen;
    case R::OundZ15oder16: return z == zpSem4 || z == zpZulassung;
    case R::OundZ18bis20: return z >= zpKlausurNoten && z <= zpFreiwilligeP;
    case R::OundZ21: return z == zpAbgeschlossen;
    case R::AbiturMenue: return l.abiturMenue;
    case R::Kartei: return l.karteiOffen;
    case R::KolvisAbgleich: return l.kolvisAbgleich;
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new rule lacks its case.
    return false;
}

TMenueZustand THauptmenueRegeln::Zustand(const THauptmenueEintrag& e, const TMenueLage& l)
{
    TMenueZustand s;
    s.caption = THauptmenueTabelle::Caption(e);
    // The rule may come from the bound action, so e.regel must not be read directly here.
    const TMenueRegel regel = THauptmenueTabelle::Regel(e);
    s.enabled = Erfuellt(regel, l);
    // Each case below can only narrow this visibility; a row hidden in the table stays hidden
    // whatever the situation.
    s.visible = !e.versteckt();
    switch (regel) {
    case TMenueRegel::AbiturMenue: s.visible = s.visible && l.abiturMenue; break;
    case TMenueRegel::Vorkurs: s.visible = s.visible && (l.schulart == saAbendGymnasium || l.schulart == saKolleg); break;
    case TMenueRegel::Verhalten11: s.visible = s.visible && l.verhalten11; break;
    case TMenueRegel::Kursplaner: s.checked = l.kursplaner; break;
    case TMenueRegel::DirekteUeberp: s.checked = l.direkteUeberp; break;
    case TMenueRegel::Docking: s.checked = l.docking; break;
    case TMenueRegel::Kartei:
        // Three actions share this rule and are told apart by name. The last branch takes any
        // action other than the first two, so a further action under this rule would need its own
        // comparison.
        s.checked = qstrcmp(e.aktion, "acPersonenUnterkurseRot") == 0 ? l.unterkurseRot
            : qstrcmp(e.aktion, "acPersonenBlockverteilungGelb") == 0 ? l.blockverteilungGelb
                                                                      : l.personenEinfaerben;
        break;
    default: break;
    }
    // The host replaces the table's caption only when one is known.
    if (!l.peltoHost.isEmpty() && qstrcmp(e.name, "btnPeltoWebsite") == 0)
        s.caption = l.peltoHost;
    // Comes after the rule so that it wins: both entries are disabled even though their rule
    // always holds, and the caption gives the reason.
    if (l.globaleInstallation) {
        if (qstrcmp(e.name, "MySQLEinstellungenItem") == 0) {
            s.enabled = false;
            s.caption = QString::fromUtf8(GlobalMySQLCaption);
        } else if (qstrcmp(e.name, "mnAssistent") == 0) {
            s.enabled = false;
            s.caption = QString::fromUtf8(GlobalAssistentCaption);
        }
    }
    return s;
}

} // namespace orvik
