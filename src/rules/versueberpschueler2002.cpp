/*
 * Decides a pupil's promotion on points, where more is better. EntscheideVersetzung collects the
 * relevant subjects in versRel: the compulsory ones for the school type, then two foreign
 * languages, then the best remaining ones up to twelve, and passes the verdict to
 * EntscheideNachPunkten. VersEmpfehlung runs it with the stored mark, or tries both outcomes when
 * that mark is missing.
 */
#include "rules/versueberpschueler2002.h"

#include "domain/exception.h"
#include "domain/rulesettings.h"

#include <algorithm>

namespace orvik {

bool TVersUeberpSchueler2002::EntscheideVersetzung(std::optional<int> Note10)
{
    LoescheErgebnis();

    NimmPflichtfach(fkDeutsch, "Deutsch konnte nicht gefunden werden");
    NimmPflichtfach(fkMathematik, "Mathematik konnte nicht gefunden werden");
    const int schulart = ruleSettings().GetSchulart();
    if (schulart == saFGAgrar || schulart == saFGHauswirtschaft || schulart == saFGTechnik)
        NimmPflichtfach(fkWirtschaftslehre, "Wirtschaftslehre konnte nicht gefunden werden");
    if (schulart == saFGWirtschaft)
        NimmPflichtfach(fkBetriebsVWL, "Betriebs- und Volkswirtschaftslehre konnte nicht gefunden werden");
    if (schulart == saFGAgrar)
        NimmPflichtfach(fkAgrartechnik, "Agrartechnik konnte nicht gefunden werden");
    if (schulart == saFGHauswirtschaft)
        NimmPflichtfach(fkErnaehrungslehre, "Ernährungslehre konnte nicht gefunden werden");
    if (schulart == saFGWirtschaft)
        NimmPflichtfach(fkRechnungswesen, "Rechnungswesen konnte nicht gefunden werden");
    if (schulart == saFGTechnik)
        NimmPflichtfach(fkTechnik, "Technik konnte nicht gefunden werden");

    auto l = FindeSprachnoten();
    TVersFach* l5 = l[0];
    TVersFach* l7 = l[1];
    TVersFach* l9 = l[2];
    TVersFach* l11 = l[3];
    // An elective language begun in 9 drops out when its final mark is 5 or 6; with no mark given
    // it stays in.
    if (!sp9.isEmpty() && sp9Typ == spWahl && Note10 && *Note10 > 4)
        l9 = nullptr;
    if (!l5 && !l7)
        throw Exception(QString::fromUtf8("Keine weitergeführte Fremdsprache aus 5 oder 7 gefunden"));
    // At equal points the language from 7 wins, so 8 and 8 gives l7.
    TVersFach* erste = (!l5 || (l7 && l7->punkte >= l5->punkte)) ? l7 : l5;
    // The other early language must strictly beat both late ones; a missing late one does not
    // block it. With l7 = 10, l5 = 6 and l9 = 6, l5 fails and l9 becomes the second language.
    const auto besserAlsSpaete = [&](const TVersFach* f) {
        return f && f != erste && (!l9 || f->punkte > l9->punkte) && (!l11 || f->punkte > l11->punkte);
    };
    TVersFach* zweite = nullptr;
    if (besserAlsSpaete(l5))
        zweite = l5;
    else if (besserAlsSpaete(l7))
        zweite = l7;
    else
        zweite = (!l9 || (l11 && l11->punkte >= l9->punkte)) ? l11 : l9;
    if (!zweite)
        throw Exception(QString::fromUtf8("keine zweite Fremdsprache gefunden"));
    versRel.push_back(erste);
    versRel.push_back(zweite);

    // Sorting a copy leaves nutzbar in its order, and the stable sort keeps that order among equal
    // points.
    std::vector<TVersFach*> sortiert(nutzbar.begin(), nutzbar.end());
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const TVersFach* a, const TVersFach* b) { return a->punkte > b->punkte; });
    for (TVersFach* f : sortiert) {
        if (versRel.size() >= 12)
            break;
        if (!enthaelt(versRel, f))
            versRel.push_back(f);
    }
    if (versRel.size() < 12)
        throw Exception(QString::fromUtf8("Es konnten keine 12 versetzungsrelevanten Fächer gefunden werden"));

    return EntscheideNachPunkten("Die Leistungen in den Fächern %s und %s könnten durch Leistungen in den Fächern "
                                 "%s und %s ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der Kurstufe "
                                 "erwartet werden?");
}

bool TVersUeberpSchueler2002::VersEmpfehlung()
{
    LoescheErgebnis();
    if (!sp9.isEmpty() && sp9Typ == spWahl && !sp9Note10) {
        const auto versuch = [this](int note) {
            try {
                return EntscheideVersetzung(note);
            } catch (const Exception&) {
                return false;
            }
        };
        // 5 excludes the elective language and 1 keeps it, so equal answers mean the missing mark
        // does not matter. A trial that throws counts as not promoted.
        if (versuch(5) != versuch(1))
            throw Exception(QString::fromUtf8("Für eine Versetzungsentscheidung ist die Abschlussnote im Fach ") + sp9
                            + QString::fromUtf8(" am Ende der 10 erforderlich"));
        // Runs once more so that the stored result belongs to this call and an exception swallowed
        // in the trials reaches the caller.
        return EntscheideVersetzung(1);
    }
    return EntscheideVersetzung(sp9Note10);
}

} // namespace orvik
