/*
 * Decides whether a selection of courses meets the conditions for the school part of the
 * Fachhochschulreife, in a day-school and an evening variant. Each check makes a Bedingungen
 * object and chains its calls with &&; an unmet condition either ends the chain (silent) or adds
 * its text to Fehler and lets the chain go on. Only courses marked ebGesamt enter the counts. The
 * point totals are not computed here, so the caller must set LeistungZweifach and LeistungEinfach
 * beforehand.
 */
#include "rules/fhrchecker.h"

#include <set>

namespace orvik {

using namespace fhr;

namespace {

constexpr FachKategorienSet Sprachen{fkEnglisch, fkFranzoesisch, fkSpanisch, fkLatein,
                                     fkGriechisch, fkHebraeisch, fkSonstFremdsprache};
constexpr FachKategorienSet Naturwissenschaften{fkPhysik, fkChemie, fkBiologie};
constexpr PKennungenSet P1bisP5{pkP1, pkP2, pkP3, pkP4, pkP5};

// Collects the outcome of the conditions in table order.
class Bedingungen
{
public:
    Bedingungen(TFHRErgebnis& e, bool silent) : FErgebnis(e), FSilent(silent) {}

    // false when the check is to stop here (silent and unmet)
    bool operator()(bool erfuellt, const char* text)
    {
        if (erfuellt)
            return true;
        // Noted before any return, because in loud mode the call yields true even for an unmet
        // condition; the checks therefore discard the value of the chain and return Ok().
        FOk = false;
        if (FSilent)
            return false;
        FErgebnis.Fehler << QString::fromUtf8(text);
        return true;
    }
    bool Ok() const { return FOk; }

private:
    TFHRErgebnis& FErgebnis;
    bool FSilent;
    bool FOk = true;
};

// The defaults span marks 0 to 15; callers pass 5 as min for courses that reach five points, and 0
// and 4 for those that fall short.
int anzahl(const TFHRKursListe& l, KursTypenSet typen, PKennungenSet kennungen, int min = 0, int max = 15)
{
    return l.Anzahl(typen, kennungen, Gezaehlt, min, max);
}

int fach(const TFHRKursListe& l, FachKategorienSet kats) { return l.AnzahlFach(kats, Gezaehlt); }

bool zweiKurseEines(const TFHRKursListe& l, FachKategorienSet kats)
{
    FachKategorien unbenutzt = fkDeutsch;
    return l.AnzahlVerschiedeneFaecher(kats, unbenutzt, Gezaehlt) == 2;
}

// some course of the given exam codes, accepted by `passt`, whose category
// has exactly two counted courses
template <class Passt>
bool pruefungsfachMitZweiKursen(const TFHRKursListe& l, PKennungenSet kennungen, Passt passt)
{
    // The exam course k need not be counted itself, as fach looks at its whole category; three
    // counted courses fail just as one does.
    for (const auto& k : l)
        if (kennungen.contains(k->Kennung) && passt(*k) && fach(l, k->Kategorie) == 2)
            return true;
    return false;
}

bool gesellschaftsPruefungsfach(const TFHRKursListe& l)
{
    return pruefungsfachMitZweiKursen(l, P1bisP5, [](const TFHRKurs& k) { return k.Aufgabenfeld == QLatin1String("B"); });
}

int halbjahre(const TFHRKursListe& l)
{
    // A set, so counted courses from half-years 1, 1 and 2 give 2.
    std::set<int> s;
    for (const auto& k : l)
        if (k->Einbringung == ebGesamt)
            s.insert(k->Sem);
    return int(s.size());
}

// The evening school's German: one course when a social-science or history
// exam subject 1 to 3 with two courses is a natural science, else two.
bool deutschAbend(Bedingungen& b, const TFHRKursListe& l)
{
    const bool einer = pruefungsfachMitZweiKursen(l, {pkP1, pkP2, pkP3}, [](const TFHRKurs& k) {
        return (k.Aufgabenfeld == QLatin1String("B") || k.Kategorie == fkGeschichte)
            && Naturwissenschaften.contains(k.Kategorie);
    });
    // Reports through the caller's b, so a failure here also reaches the Ok() of the calling
    // check.
    return b(fach(l, fkDeutsch) == (einer ? 1 : 2),
             einer ? "Es ist kein Kurse Deutsch eingebracht." : "Es sind keine zwei Kurse Deutsch eingebracht.");
}

const char* const TextZweifach40 =
    "Im zweifachen Ergebnis des ersten und zweiten Prüfungsfachs sind keine 40 Punkte erreicht.";
const char* const TextZweimalFuenf = "Im ersten und zweiten Prüfungsfach sind nicht mindestens zweimal 5 Punkte erreicht.";
const char* const TextMathematik = "Es sind keine zwei Kurse Mathematik eingebracht.";
const char* const TextSprache = "Es sind keine zwei Kurse einer Fremdsprache eingebracht.";
const char* const TextHalbjahre = "Die eingebrachten Kurse stammen aus mehr als zwei Halbjahren.";

} // namespace

bool TFHRChecker::CheckStatic(TFHRErgebnis& e, bool silent) const
{
    const TFHRKursListe& l = e.Kurse;
    // The order of the operands is the order of the texts in Fehler. The 40 points include the
    // double weight: four P1 and P2 courses with 5 points each give 2 * 20 = 40 and just pass.
    Bedingungen b(e, silent);
    (void)(b(e.LeistungZweifach >= 40, TextZweifach40) && b(anzahl(l, AlleTypen, P12, 5) >= 2, TextZweimalFuenf)
        && b(fach(l, fkDeutsch) == 2, "Es sind keine zwei Kurse Deutsch eingebracht.")
        && b(fach(l, fkMathematik) == 2, TextMathematik));
    return b.Ok();
}

bool TFHRChecker::CheckVariable(TFHRErgebnis& e, bool silent) const
{
    const TFHRKursListe& l = e.Kurse;
    // At least six four-hour and at most five two-hour courses are two sides of one split of 11: 7
    // and 4 pass both conditions, 5 and 6 fail both. The 55 points equal 11 courses at 5 points
    // each.
    Bedingungen b(e, silent);
    // Spans all exam codes, so weak P1 and P2 courses use up the limit of 4 along with the
    // single-weight ones.
    const int defizite = anzahl(l, AlleTypen, AlleKennungen, 0, 4);
    (void)(b(anzahl(l, AlleTypen, Einfach) == GetAnzahlEinfachVorgabe(), "Es sind keine 11 Kurse eingebracht.")
        && b(anzahl(l, Vierstuendig, Einfach) >= 6, "Unter den eingebrachten Kursen sind weniger als sechs vierstündige Kurse.")
        && b(anzahl(l, Zweistuendig, Einfach) <= 5, "Unter den eingebrachten Kursen sind mehr als fünf zweistündige Kurse.")
        && b(e.LeistungEinfach >= 55, "Es sind keine 55 Punkte erreicht.")
        && b(anzahl(l, AlleTypen, pkP3) == 2, "Es sind keine zwei Kurse des dritten Prüfungsfachs eingebracht.")
        && b(zweiKurseEines(l, Sprachen), TextSprache)
        && b(zweiKurseEines(l, Naturwissenschaften), "Es sind keine zwei Kurse einer Naturwissenschaft eingebracht.")
        && b(fach(l, fkGeschichte) == 2 || gesellschaftsPruefungsfach(l),
             "Es sind keine zwei Kurse Geschichte oder gesellschw. Prüfungsfächer eingebracht.")
        && b(halbjahre(l) <= 2, TextHalbjahre)
        && b(defizite <= 4, anzahl(l, AlleTypen, P12, 0, 4) > 2
                                ? "Unter den eingebrachten Prüfungskursen (P1 und P2) haben mehr als zwei Kurse "
                                  "weniger als fünf Punkte."
                                : "Unter den eingebrachten Kursen haben mehr als vier Kurse weniger als fünf Punkte."));
    return b.Ok();
}

bool TFHRChecker::Check(TFHRErgebnis& e, bool silent) const
{
    // Both checks run before their results are combined; an && between the calls would skip the
    // second after a failed first and lose its texts.
    const bool statisch = CheckStatic(e, silent);
    const bool variabel = CheckVariable(e, silent);
    return statisch && variabel;
}

bool TFHRCheckerAbendgymnasium::CheckStatic(TFHRErgebnis& e, bool silent) const
{
    const TFHRKursListe& l = e.Kurse;
    // With the weight of 3 from the evening calculator, 40 points need a mark sum of 14: 3 * 13 =
    // 39 fails, 3 * 14 = 42 passes.
    Bedingungen b(e, silent);
    (void)(b(e.LeistungZweifach >= 40, TextZweifach40) && b(anzahl(l, AlleTypen, P12, 5) >= 2, TextZweimalFuenf)
        && b(fach(l, fkMathematik) == 2, TextMathematik) && deutschAbend(b, l));
    return b.Ok();
}

bool TFHRCheckerAbendgymnasium::CheckVariable(TFHRErgebnis& e, bool silent) const
{
    const TFHRKursListe& l = e.Kurse;
    // Mathematics, German and the P1 and P2 marks are tested again because the evening search
    // calls this method alone. The limits apply to weighted points: 45 needs a mark sum of 15 in
    // P1 and P2 (3 * 15), and 50 needs one of 25 in the other subjects (2 * 25).
    Bedingungen b(e, silent);
    const int defizite = anzahl(l, AlleTypen, AlleKennungen, 0, 4);
    (void)(b(fach(l, fkMathematik) == 2, TextMathematik) && b(zweiKurseEines(l, Sprachen), TextSprache) && deutschAbend(b, l)
        && b(zweiKurseEines(l, Naturwissenschaften) || fach(l, fkGeschichte) == 2 || gesellschaftsPruefungsfach(l),
             "Es sind keine zwei Kurse einer Naturwissenschaft, Geschichte oder gesellschw. Prüfungsfächer eingebracht.")
        && b(anzahl(l, AlleTypen, P12, 5) >= 2, TextZweimalFuenf)
        && b(anzahl(l, AlleTypen, Einfach, 5) >= 3, "Im den übrigen Fächern sind nicht mindestens dreimal 5 Punkte erreicht.")
        && b(anzahl(l, Vierstuendig, Einfach) >= 3, "Unter den eingebrachten Kursen sind weniger als drei vierstündige Kurse.")
        && b(anzahl(l, Zweistuendig, Einfach) <= 2, "Unter den eingebrachten Kursen sind mehr als zwei zweistündige Kurse.")
        && b(e.LeistungZweifach >= 45,
             "Im zweifachen Ergebnis des ersten und zweiten Prüfungsfachs sind keine 45 Punkte erreicht.")
        && b(e.LeistungEinfach >= 50, "Es sind keine 50 Punkte erreicht.") && b(halbjahre(l) <= 2, TextHalbjahre)
        && b(defizite <= 3, anzahl(l, AlleTypen, P12, 0, 4) > 1
                                ? "Unter den eingebrachten Prüfungskursen (P1 und P2) hat mehr als ein Kurs weniger als "
                                  "fünf Punkte."
                                : "Unter den eingebrachten Kursen haben mehr als drei Kurse weniger als fünf Punkte."));
    return b.Ok();
}

} // namespace orvik
