// Regulation 2012: obligations of the qualification phase; colleges and
// evening grammar schools have their own (2016 changes some of them).
#include "rules/schuelervogo2012.h"

#include "rules/echeck.h"
#include "rules/regelhilfen.h"

#include <functional>

namespace orvik {

using regeln::t;

namespace {
// Checks whether colleges and evening grammar schools took the courses their focus demands
// throughout the qualification phase. PruefeBelegungNachSchulart builds a table of small check
// functions bound to the pupil and the selection parameters, then passes it to one function per
// school kind, which calls the checks its focus needs. A check that fails raises EZulassung, so
// the order of the calls decides which of several unmet obligations is reported. The rule year and
// the categories of P1 to P3 choose between the variants.
constexpr FachKategorienSet KatNWInf = {fkPhysik, fkChemie, fkBiologie, fkInformatik};
constexpr FachKategorienSet KatKuenste = {fkKunst, fkMusik, fkDarstellSpiel};
// Given as the limit wherever no entry of the selection parameters applies.
constexpr int OhneLimit = 1000;
} // namespace

void TSchuelerVOGO2012::PruefeBelegungsverpflichtungen(const TAuswahlParameter& P)
{
    // RegelJahr is virtual, so a derived class changes the year here and in the checks below
    // without overriding this method.
    PruefeBelegungsverpflichtungenNach(P, RegelJahr());
}

namespace {

// The obligation checks that colleges and evening grammar schools combine by
// focus; each raises its German text when the obligation is not met.
struct Pflichten {
    // The functions below start empty, and calling an empty std::function throws
    // std::bad_function_call. A new obligation therefore has to be assigned in
    // PruefeBelegungNachSchulart before a focus may use it.
    bool ab2016 = false;
    FachKategorienSet x3;                          // categories of P1 .. P3
    std::function<bool(FachKategorien)> lfIst;     // P1 or P2 of that category
    bool fremdspracheLF = false;                   // P1 or P2 a foreign language
    std::function<void(FachKategorienSet, int, bool, const char*)> muss;
    std::function<void(bool)> deutsch;             // on the increased level or not
    std::function<void()> mathe, fremdsprache, weitereNW, geschichte, kuenste, seminar, religionOderB, sprachlicheLK;
    std::function<void(int)> matheLK;
};

void kollegNaturwissenschaftlich(const Pflichten& p)
{
    // From 2016 the branch depends on P1 to P3, before that on P1 and P2 alone, so Mathematik as
    // P3 picks a branch only under the later rules.
    const FachKategorienSet& x3 = p.x3;
    if (p.ab2016) {
        if (x3.contains(fkMathematik) && x3.contains(fkInformatik)) {
            p.matheLK(OhneLimit);
            p.muss({fkInformatik}, OhneLimit, true, "Informatik wurden nicht durchgehend auf eNiv belegt");
            p.muss(KatNaturwissenschaften, OhneLimit, false, "Eine Naturwissenschaft wurden nicht durchgehend belegt");
        } else if (x3.contains(fkMathematik)) {
            p.matheLK(OhneLimit);
            p.muss(KatNWInf, OhneLimit, true, "Eine Naturwissenschaft oder Informatik wurden nicht durchgehend auf eNiv belegt");
            p.muss(KatNWInf, OhneLimit, false, "Eine weitere Naturwissenschaft oder Informatik wurden nicht durchgehend belegt");
        } else {
            p.matheLK(OhneLimit);
            p.muss(KatNWInf, OhneLimit, true, "Eine Naturwissenschaft oder Informatik wurden nicht durchgehend auf eNiv belegt");
        }
    } else {
        p.muss(KatNaturwissenschaften, OhneLimit, true, "Eine Naturwissenschaft wurde nicht durchgehend auf eNiv belegt");
        // Mathematik is asked before Informatik, so with both as P1 and P2 only the first branch
        // runs. With Biologie and Informatik the second one runs: Informatik on the increased
        // level, Mathematik on any level. With neither, only the natural science above and the
        // common part below are tested.
        if (p.lfIst(fkMathematik)) {
            p.matheLK(OhneLimit);
            p.muss(KatNWInf, OhneLimit, false, "Eine weitere Naturwissenschaft oder Informatik wurden nicht durchgehend belegt");
        } else if (p.lfIst(fkInformatik)) {
            p.muss({fkInformatik}, OhneLimit, true, "Informatik wurden nicht durchgehend auf eNiv belegt");
            p.muss({fkMathematik}, OhneLimit, false, "Mathematik wurde nicht durchgehend belegt");
        }
    }
    p.deutsch(false);
    p.fremdsprache();
    p.kuenste();
    p.geschichte();
    p.religionOderB();
    p.seminar();
}

// the obligations a college's linguistic and artistic focus end with
void kuensteBisSeminar(const Pflichten& p)
{
    p.kuenste();
    p.geschichte();
    p.religionOderB();
    p.weitereNW();
    p.seminar();
}

void pruefeKolleg(const Pflichten& p, TSchwerpunkt schwerpunkt)
{
    switch (schwerpunkt) {
    case swpSprachlich:
        p.sprachlicheLK();
        // With Deutsch as P3 the year turns the result: in 2012 lfIst is false, so a foreign
        // language is demanded on the increased level and Deutsch on any level; from 2016 x3
        // contains it and the two levels swap.
        if (p.ab2016 ? p.x3.contains(fkDeutsch) : p.lfIst(fkDeutsch)) {
            p.deutsch(true);
            p.muss(KatFremdsprachen, OhneLimit, false, "Eine weitere Fremdsprache wurde nicht durchgehend belegt");
        } else {
            p.muss(KatFremdsprachen, OhneLimit, true, "Eine weitere Fremdsprache wurde nicht durchgehend auf eNiv belegt");
            p.deutsch(false);
        }
        p.mathe();
        kuensteBisSeminar(p);
        break;
    case swpMusischKuenstlerisch:
        p.muss({fkKunst, fkMusik}, OhneLimit, true, "Kunst oder Musik wurden nicht durchgehend auf eNiv belegt");
        // One of Mathematik and Deutsch has to be on the increased level beside the art subject.
        // Mathematik takes that place if it is among the exam subjects looked at, otherwise
        // Deutsch does.
        if (p.ab2016 ? p.x3.contains(fkMathematik) : p.lfIst(fkMathematik)) {
            p.matheLK(OhneLimit);
            p.deutsch(false);
        } else {
            p.mathe();
            p.deutsch(true);
        }
        p.fremdsprache();
        kuensteBisSeminar(p);
        break;
    case swpGesellschaftlich:
        // History is demanded on the increased level at once, so this focus leaves out the general
        // history check and does not use kuensteBisSeminar.
        p.muss({fkGeschichte}, OhneLimit, true, "Geschichte wurde nicht durchgehend auf eNiv belegt");
        p.muss(FachKategorienSet{fkPolitik, fkErdkunde, fkPhilosophie, fkWirtschaftslehre} | KatReligion, OhneLimit, true,
               "Politik-Wirtschaft, Erdkunde, Wirtschaftslehre, Religion oder Philosophie wurden nicht durchgehend "
               "auf eNiv belegt");
        p.deutsch(false);
        p.fremdsprache();
        p.mathe();
        p.kuenste();
        p.religionOderB();
        p.weitereNW();
        p.seminar();
        break;
    case swpNaturwissenschaftlich:
        kollegNaturwissenschaftlich(p);
        break;
    // These two foci add no college obligations, yet the caller still returns true.
    case swpSportlich:
    case swpOhne: break;
    }
}

void abendGymnasiumGesellschaftlich(const Pflichten& p)
{
    p.muss({fkGeschichte}, OhneLimit, true, "Geschichte wurde nicht durchgehend auf eNiv belegt");
    // From 2016 Mathematik, foreign language and Deutsch are judged independently: each is
    // demanded on the increased level exactly if it is among P1 to P3. The early return keeps the
    // older chain below from running as well.
    if (p.ab2016) {
        if (p.x3.contains(fkMathematik))
            p.matheLK(OhneLimit);
        else
            p.mathe();
        const bool fsInX3 = !(p.x3 & KatFremdsprachen).isEmpty();
        if (fsInX3)
            p.muss(KatFremdsprachen, OhneLimit, true, "Eine weitere Fremdsprache wurde nicht durchgehend auf eNiv belegt");
        else
            p.fremdsprache();
        p.deutsch(p.x3.contains(fkDeutsch));
        p.weitereNW();
        return;
    }
    // Before 2016 exactly one of the three is demanded on the increased level, in the order
    // Mathematik, foreign language, Deutsch. With Geschichte and a foreign language as P1 and P2,
    // the foreign language is, and Deutsch is tested on any level.
    if (p.lfIst(fkMathematik)) {
        p.matheLK(OhneLimit);
        p.deutsch(false);
    } else if (p.fremdspracheLF) {
        p.muss(KatFremdsprachen, OhneLimit, true, "Eine weitere Fremdsprache wurde nicht durchgehend auf eNiv belegt");
        p.deutsch(false);
    } else {
        p.deutsch(true);
    }
    p.fremdsprache();
    // matheLK has already tested Mathematik more strictly in the first branch, so the general
    // check is left for the other two.
    if (!p.lfIst(fkMathematik))
        p.mathe();
    p.weitereNW();
}

void pruefeAbendGymnasium(const Pflichten& p, TSchwerpunkt schwerpunkt)
{
    switch (schwerpunkt) {
    case swpSprachlich:
        p.sprachlicheLK();
        // Demanded on the increased level whatever the exam subjects are, unlike in the linguistic
        // focus of colleges.
        p.deutsch(true);
        p.mathe();
        p.weitereNW();
        p.geschichte();
        break;
    case swpGesellschaftlich:
        abendGymnasiumGesellschaftlich(p);
        break;
    case swpNaturwissenschaftlich:
        p.muss(KatNaturwissenschaften, OhneLimit, true, "Eine Naturwissenschaft wurde nicht durchgehend auf eNiv belegt");
        p.matheLK(OhneLimit);
        p.fremdsprache();
        p.deutsch(false);
        p.geschichte();
        break;
    default: break;
    }
}

} // namespace

bool TSchuelerVOGO2012::PruefeBelegungNachSchulart(const TAuswahlParameter& P)
{
    // False means that the school kind has no rules here and nothing was tested. True means that
    // the checks chosen for the focus passed; a failure leaves by exception instead.
    const bool kolleg = SchulArt == saKolleg;
    if (!kolleg && SchulArt != saAbendGymnasium)
        return false;
    Pflichten p;
    p.ab2016 = RegelJahr() >= 2016;
    const auto pfKat = [this](int i) { return PF(i)->kategorie; };
    // PF(0) to PF(2) are dereferenced without a test, so the first three exam subjects must exist
    // before this call.
    p.x3 = {pfKat(0), pfKat(1), pfKat(2)};
    p.lfIst = [pfKat](FachKategorien kat) { return pfKat(0) == kat || pfKat(1) == kat; };
    p.fremdspracheLF = KatFremdsprachen.contains(pfKat(0)) || KatFremdsprachen.contains(pfKat(1));
    // Has to be assigned before the functions below, since they copy it when they are created; an
    // empty copy would throw at the first call. Owning a copy also keeps them independent of p
    // itself.
    p.muss = [this](FachKategorienSet kats, int limit, bool nurLK, const char* text) {
        if (!BelegtDurchgehend(kats, limit, nurLK))
            throw EZulassung(t(text));
    };
    // The limit from P applies to Deutsch on the increased level only. For Mathematik it is the
    // other way round: mathe uses P, matheLK the limit it is given. P is captured by reference, so
    // these functions must not outlive this call.
    p.deutsch = [&P, m = p.muss](bool lk) {
        if (lk)
            m({fkDeutsch}, P[kkgDE], true, "Deutsch wurde nicht durchgehend auf eNiv belegt");
        else
            m({fkDeutsch}, OhneLimit, false, "Deutsch wurde nicht durchgehend belegt");
    };
    p.mathe = [&P, m = p.muss] { m({fkMathematik}, P[kkgMA], false, "Mathematik wurde nicht durchgehend belegt"); };
    p.matheLK = [m = p.muss](int limit) {
        m({fkMathematik}, limit, true, "Mathematik wurde nicht durchgehend auf eNiv belegt");
    };
    p.fremdsprache = [m = p.muss] {
        m(KatFremdsprachen, OhneLimit, false, "Eine Fremdsprache wurde nicht durchgehend belegt");
    };
    p.weitereNW = [m = p.muss] {
        m(KatNaturwissenschaften, OhneLimit, false, "Eine weitere Naturwissenschaft wurde nicht durchgehend belegt");
    };
    // Drops out when BFachUnterPFaechern is true, so a focus may call it without looking at the
    // exam subjects first.
    p.geschichte = [this, m = p.muss] {
        if (!BFachUnterPFaechern())
            m({fkGeschichte}, OhneLimit, false, "Geschichte wurde nicht durchgehend belegt");
    };
    p.kuenste = [this] {
        if (!BelegtZweiKurse(KatKuenste))
            throw EZulassung(t("Es wurden keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel belegt"));
    };
    // From 2016 the seminar subject has a check of its own instead of the test for continuous
    // attendance.
    p.seminar = [this, ab2016 = p.ab2016, m = p.muss] {
        if (ab2016)
            PruefeSeminarfach2016();
        else
            m({fkSeminar}, OhneLimit, false, "Das Seminarfach wurde nicht durchgehend belegt");
    };
    p.religionOderB = [this] { PruefeReligionOderAufgabenfeldB(); };
    p.sprachlicheLK = [this, &P] { PruefeSprachlicheLKFremdsprache(P); };

    if (kolleg)
        pruefeKolleg(p, FSchwerpunkt);
    else
        pruefeAbendGymnasium(p, FSchwerpunkt);
    return true;
}

} // namespace orvik
