// Regulation 2012: obligations of the qualification phase; colleges and
// evening grammar schools have their own (2016 changes some of them).
#include "rules/schuelervogo2012.h"

#include "rules/echeck.h"
#include "rules/regelhilfen.h"

namespace orvik {

using regeln::t;

namespace {
constexpr FachKategorienSet KatNWInf = {fkPhysik, fkChemie, fkBiologie, fkInformatik};
constexpr FachKategorienSet KatKuenste = {fkKunst, fkMusik, fkDarstellSpiel};
constexpr int OhneLimit = 1000;
} // namespace

void TSchuelerVOGO2012::PruefeBelegungsverpflichtungen(const TAuswahlParameter& P)
{
    PruefeBelegungsverpflichtungenNach(P, RegelJahr());
}

bool TSchuelerVOGO2012::PruefeBelegungNachSchulart(const TAuswahlParameter& P)
{
    const bool kolleg = SchulArt == saKolleg;
    if (!kolleg && SchulArt != saAbendGymnasium)
        return false;
    const bool ab2016 = RegelJahr() >= 2016;
    const auto pfKat = [this](int i) { return PF(i)->kategorie; };
    const auto lfIst = [&](FachKategorien kat) { return pfKat(0) == kat || pfKat(1) == kat; };
    const FachKategorienSet x3{pfKat(0), pfKat(1), pfKat(2)};
    const auto muss = [this](FachKategorienSet kats, int limit, bool nurLK, const char* text) {
        if (!BelegtDurchgehend(kats, limit, nurLK))
            throw EZulassung(t(text));
    };
    const auto deutsch = [&](bool lk) {
        if (lk)
            muss({fkDeutsch}, P[kkgDE], true, "Deutsch wurde nicht durchgehend auf eNiv belegt");
        else
            muss({fkDeutsch}, OhneLimit, false, "Deutsch wurde nicht durchgehend belegt");
    };
    const auto mathe = [&]() { muss({fkMathematik}, P[kkgMA], false, "Mathematik wurde nicht durchgehend belegt"); };
    const auto matheLK = [&](int limit) {
        muss({fkMathematik}, limit, true, "Mathematik wurde nicht durchgehend auf eNiv belegt");
    };
    const auto fremdsprache = [&]() {
        muss(KatFremdsprachen, OhneLimit, false, "Eine Fremdsprache wurde nicht durchgehend belegt");
    };
    const auto weitereNW = [&]() {
        muss(KatNaturwissenschaften, OhneLimit, false, "Eine weitere Naturwissenschaft wurde nicht durchgehend belegt");
    };
    const auto geschichte = [&]() {
        if (!BFachUnterPFaechern())
            muss({fkGeschichte}, OhneLimit, false, "Geschichte wurde nicht durchgehend belegt");
    };
    const auto kuenste = [&]() {
        if (!BelegtZweiKurse(KatKuenste))
            throw EZulassung(t("Es wurden keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel belegt"));
    };
    const auto seminar = [&]() {
        if (ab2016)
            PruefeSeminarfach2016();
        else
            muss({fkSeminar}, OhneLimit, false, "Das Seminarfach wurde nicht durchgehend belegt");
    };

    if (kolleg) {
        switch (FSchwerpunkt) {
        case swpSprachlich:
            PruefeSprachlicheLKFremdsprache(P);
            if (ab2016 ? x3.contains(fkDeutsch) : lfIst(fkDeutsch)) {
                deutsch(true);
                muss(KatFremdsprachen, OhneLimit, false, "Eine weitere Fremdsprache wurde nicht durchgehend belegt");
            } else {
                muss(KatFremdsprachen, OhneLimit, true, "Eine weitere Fremdsprache wurde nicht durchgehend auf eNiv belegt");
                deutsch(false);
            }
            mathe();
            kuenste();
            geschichte();
            PruefeReligionOderAufgabenfeldB();
            weitereNW();
            seminar();
            break;
        case swpMusischKuenstlerisch:
            muss({fkKunst, fkMusik}, OhneLimit, true, "Kunst oder Musik wurden nicht durchgehend auf eNiv belegt");
            if (ab2016 ? x3.contains(fkMathematik) : lfIst(fkMathematik)) {
                matheLK(P[kkgMA]);
                deutsch(false);
            } else {
                mathe();
                deutsch(true);
            }
            fremdsprache();
            kuenste();
            geschichte();
            PruefeReligionOderAufgabenfeldB();
            weitereNW();
            seminar();
            break;
        case swpGesellschaftlich:
            muss({fkGeschichte}, OhneLimit, true, "Geschichte wurde nicht durchgehend auf eNiv belegt");
            muss(FachKategorienSet{fkPolitik, fkErdkunde, fkPhilosophie, fkWirtschaftslehre} | KatReligion, OhneLimit,
                 true,
                 "Politik-Wirtschaft, Erdkunde, Wirtschaftslehre, Religion oder Philosophie wurden nicht durchgehend "
                 "auf eNiv belegt");
            deutsch(false);
            fremdsprache();
            mathe();
            kuenste();
            PruefeReligionOderAufgabenfeldB();
            weitereNW();
            seminar();
            break;
        case swpNaturwissenschaftlich:
            if (ab2016) {
                if (x3.contains(fkMathematik) && x3.contains(fkInformatik)) {
                    matheLK(OhneLimit);
                    muss({fkInformatik}, OhneLimit, true, "Informatik wurden nicht durchgehend auf eNiv belegt");
                    muss(KatNaturwissenschaften, OhneLimit, false, "Eine Naturwissenschaft wurden nicht durchgehend belegt");
                } else if (x3.contains(fkMathematik)) {
                    matheLK(OhneLimit);
                    muss(KatNWInf, OhneLimit, true,
                         "Eine Naturwissenschaft oder Informatik wurden nicht durchgehend auf eNiv belegt");
                    muss(KatNWInf, OhneLimit, false,
                         "Eine weitere Naturwissenschaft oder Informatik wurden nicht durchgehend belegt");
                } else {
                    matheLK(OhneLimit);
                    muss(KatNWInf, OhneLimit, true,
                         "Eine Naturwissenschaft oder Informatik wurden nicht durchgehend auf eNiv belegt");
                }
            } else {
                muss(KatNaturwissenschaften, OhneLimit, true,
                     "Eine Naturwissenschaft wurde nicht durchgehend auf eNiv belegt");
                if (lfIst(fkMathematik)) {
                    matheLK(OhneLimit);
                    muss(KatNWInf, OhneLimit, false,
                         "Eine weitere Naturwissenschaft oder Informatik wurden nicht durchgehend belegt");
                } else if (lfIst(fkInformatik)) {
                    muss({fkInformatik}, OhneLimit, true, "Informatik wurden nicht durchgehend auf eNiv belegt");
                    muss({fkMathematik}, OhneLimit, false, "Mathematik wurde nicht durchgehend belegt");
                }
            }
            deutsch(false);
            fremdsprache();
            kuenste();
            geschichte();
            PruefeReligionOderAufgabenfeldB();
            seminar();
            break;
        case swpSportlich:
        case swpOhne: break;
        }
        return true;
    }

    // evening grammar school
    switch (FSchwerpunkt) {
    case swpSprachlich:
        PruefeSprachlicheLKFremdsprache(P);
        deutsch(true);
        mathe();
        weitereNW();
        geschichte();
        break;
    case swpGesellschaftlich:
        muss({fkGeschichte}, OhneLimit, true, "Geschichte wurde nicht durchgehend auf eNiv belegt");
        if (ab2016) {
            if (x3.contains(fkMathematik))
                matheLK(OhneLimit);
            else
                mathe();
            const bool fsInX3 = !(x3 & KatFremdsprachen).isEmpty();
            if (fsInX3)
                muss(KatFremdsprachen, OhneLimit, true, "Eine weitere Fremdsprache wurde nicht durchgehend auf eNiv belegt");
            else
                fremdsprache();
            deutsch(x3.contains(fkDeutsch));
            weitereNW();
            break;
        }
        if (lfIst(fkMathematik)) {
            matheLK(OhneLimit);
            deutsch(false);
        } else if (KatFremdsprachen.contains(pfKat(0)) || KatFremdsprachen.contains(pfKat(1))) {
            muss(KatFremdsprachen, OhneLimit, true, "Eine weitere Fremdsprache wurde nicht durchgehend auf eNiv belegt");
            deutsch(false);
        } else {
            deutsch(true);
        }
        fremdsprache();
        if (!lfIst(fkMathematik))
            mathe();
        weitereNW();
        break;
    case swpNaturwissenschaftlich:
        muss(KatNaturwissenschaften, OhneLimit, true, "Eine Naturwissenschaft wurde nicht durchgehend auf eNiv belegt");
        matheLK(OhneLimit);
        fremdsprache();
        deutsch(false);
        geschichte();
        break;
    default: break;
    }
    return true;
}

} // namespace orvik
