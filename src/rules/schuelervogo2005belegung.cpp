// Regulation 2005: course obligations of the introductory phase and of the
// qualification phase (with the changes of regulations 2007 and 2008), and
// the foreign language begun in the E-phase.
#include "rules/schuelervogo2005.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/eph2005sprachbedingung.h"
#include "rules/regelhilfen.h"

namespace orvik {

using regeln::t;
using regeln::gleichesFach;

namespace {
// Gives null for a language slot without a subject, so the selection loops can treat all four
// slots alike. The slot object itself must exist, since it is dereferenced without a check.
const TFremdsprache* belegt(const TFremdsprache* fs)
{
    return fs->fach().isEmpty() ? nullptr : fs;
}

constexpr FachKategorienSet KatReliWNPhilo = {fkKathReligion, fkEvReligion, fkPhilosophie, fkWerteNormen};
constexpr FachKategorienSet KatNWInf = {fkPhysik, fkChemie, fkBiologie, fkInformatik};
// Passed as the limit of a search where no value of the selection parameters P applies.
constexpr int OhneLimit = 1000;

EZulassung fehler(const char* text)
{
    return EZulassung(t(text));
}

// Builds the error without throwing it. The focus check returns it this way so that its caller can
// choose between raising and recording it.
std::unique_ptr<ECheck> fehlerObjekt(const char* text)
{
    return std::make_unique<EZulassung>(t(text));
}
} // namespace

// ---- introductory phase ------------------------------------------------------------

void TSchuelerVOGO2005::EPhCheckBelegung()
{
    // 1.
    erg.InfoText.clear();
    SetzeErsteValenzen();
    BaueEPhKursliste();
    UebernehmeEPhSprachnoten();

    // 2.
    const auto pruefe = [](bool ok, const char* text) {
        // Throws at the first unmet obligation, so the pupil gets one message per run and the
        // order of the calls below decides which one.
        if (!ok)
            throw E11BelegungNichtErfuellt(t(text));
    };
    const auto durchgehend = [this](FachKategorien kat, int stunden) {
        return IstKategorieDurchgehendBelegt(FachKategorienSet{kat}, stunden);
    };
    pruefe(durchgehend(fkDeutsch, 3), "Deutsch wurde nicht ausreichend belegt");
    const bool ku = durchgehend(fkKunst, 2);
    const bool mu = durchgehend(fkMusik, 2);
    const bool ds = durchgehend(fkDarstellSpiel, 2);
    // Two of the three arts subjects are enough, in any pairing: art and drama without music
    // passes, music alone fails.
    pruefe((mu && ku) || (mu && ds) || (ku && ds), "Kunst und Musik oder Darstellendes Spiel wurden nicht ausreichend belegt");
    pruefe(durchgehend(fkGeschichte, 2), "Geschichte wurde nicht ausreichend belegt");
    pruefe(durchgehend(fkErdkunde, 2), "Erdkunde wurde nicht ausreichend belegt");
    pruefe(durchgehend(fkPolitik, 2), "Politik wurde nicht ausreichend belegt");
    // Without religious instruction at the school this obligation is skipped. A subject group
    // taught in epochs needs one course of 2 hours in either half-year; otherwise both half-years
    // need one, and they are looked up separately, so the subject may change between them.
    if (religionsunterricht) {
        if (IstKategorieEpochal(KatReliWNPhilo))
            pruefe(HatKursInEinemEPhHalbjahr(KatReliWNPhilo, 2),
                   "Religion, Werte und Normen oder Philosophie wurde nicht ausreichend belegt");
        else
            pruefe(HatKurs(KatReliWNPhilo, 1, 2) && HatKurs(KatReliWNPhilo, 2, 2),
                   "Religion, Werte und Normen oder Philosophie wurde nicht durchgehend belegt");
    }
    int maStunden;
    // The required hours depend on the kind of school: 3 for the two comprehensive kinds, 4 for
    // the others listed. An unlisted kind throws, so maStunden is never read unset; a new school
    // kind must be added here.
    switch (SchulArt) {
    case saIGS:
    case saKGS_JG: maStunden = 3; break;
    case saGymnasium:
    case saKGS_SZ:
    case saAbendGymnasium:
    case saKolleg: maStunden = 4; break;
    default: throw Exception(t("Die Belegungsverpflichtung für die angegebene Schulart ist nicht bekannt"));
    }
    pruefe(durchgehend(fkMathematik, maStunden), "Mathematik wurde nicht ausreichend belegt");
    const bool ph = durchgehend(fkPhysik, 2);
    const bool ch = durchgehend(fkChemie, 2);
    const bool bi = durchgehend(fkBiologie, 2);
    const bool inf = durchgehend(fkInformatik, 2);
    // The four combinations amount to at least three of the four subjects. Computer science can
    // replace one science: physics, chemistry and computer science pass, but physics and computer
    // science alone do not.
    pruefe((ph && ch && bi) || (ph && ch && inf) || (ph && inf && bi) || (inf && ch && bi),
           "Biologie, Chemie und Physik oder als Ersatzfach Informatik wurden nicht durchgehend belegt.");
    const bool sp1 = SportBefreit[1] || HatKurs({fkSport}, 1, 2);
    const bool sp2 = SportBefreit[2] || HatKurs({fkSport}, 2, 2);
    // An exemption counts like a course in that half-year. Normally both half-years must be
    // covered; with sport taught in epochs one is enough, but not none. With sp1 true and sp2
    // false the check passes only if SportEpochalEPh is set.
    pruefe((sp1 && (sp2 || SportEpochalEPh)) || (sp2 && (sp1 || SportEpochalEPh)), "Sport wurde nicht ausreichend belegt");

    // 3.
    PruefeSprachverpflichtung();
    // 4.
    PruefeVersetzungskonferenz();
}

void TSchuelerVOGO2005::PruefeSprachverpflichtung()
{
    PruefeEPhFremdsprachen(false);
}

void TSchuelerVOGO2005::PruefeEPhFremdsprachen(bool ohneZweite)
{
    using B = TEPh2005SprachBedingung;
    // Slots are tried in this fixed order, and empty ones arrive as null in the selection helper.
    const TFremdsprache* sprachen[4] = {belegt(FSprache5), belegt(FSprache7), belegt(FSprache9), belegt(FSprache11)};
    const TFremdsprache* erste = nullptr;
    for (const TFremdsprache* fs : sprachen)
        B::WaehleSprache(&B::IstFortgefuehrtePflichtWahlPflicht, fs, erste, nullptr);
    if (!erste && !ohneZweite)
        throw E11BelegungNichtErfuellt(t("keine weitergeführte Pflicht- oder Wahlpflichtfremdsprache gefunden"));
    const TFremdsprache* zweite = nullptr;
    // The rules form the outer loop, so all four languages are tried under one rule before the
    // next rule gets its turn. Swapping the loops would rank the slot above the rule. The language
    // chosen first is handed in as erste, which was null in the first search.
    for (TSprachPruefFunktion f : {&B::IstFortgefuehrtePflichtWahlPflicht, &B::IstFortgefuehrteWahlMitAusreichend,
                                   &B::IstNeuePflicht, &B::IstBelegungErfuellt}) {
        for (const TFremdsprache* fs : sprachen)
            B::WaehleSprache(f, fs, zweite, erste);
    }
    // A missing second language is accepted when the pupil's record says that this obligation is
    // already met.
    if (!zweite && !ohneZweite && !GetEPhSprachVerpfZweiteFSErf())
        throw E11BelegungNichtErfuellt(t("keine zweite Pflicht- oder Wahlpflicht- oder Wahlfremdsprache gefunden"));
}

// Finds the language begun in the introductory phase to meet the second-language obligation. The
// result is null if a continued language or the lower secondary years already meet it, or if the
// record marks it as met and no new language is found. Callers must therefore handle null as well
// as EFalscheDaten, thrown when the data yield no first language or no explanation for the missing
// second one.
TFremdsprache* TSchuelerVOGO2005::NeueFremdsprache()
{
    using B = TEPh2005SprachBedingung;
    const TFremdsprache* sprachen[4] = {belegt(FSprache5), belegt(FSprache7), belegt(FSprache9), belegt(FSprache11)};
    const TFremdsprache* erste = nullptr;
    for (const TFremdsprache* fs : sprachen)
        B::WaehleSprache(&B::IstFortgefuehrtePflichtWahlPflicht, fs, erste, nullptr);
    if (!erste)
        throw EFalscheDaten(t("Keine weitergeführte Pflicht- oder Wahlpflichtfremdsprache gefunden"));
    const TFremdsprache* zweite = nullptr;
    // The rule for a newly begun language is deliberately absent from this list; it is tried only
    // further down, once no second language has been found. Including it here would make the
    // method return null for just the language it is meant to find.
    for (TSprachPruefFunktion f : {&B::IstFortgefuehrtePflichtWahlPflicht, &B::IstFortgefuehrteWahlMitAusreichend,
                                   &B::IstZweiteFSInSekIErfuellt}) {
        for (const TFremdsprache* fs : sprachen)
            B::WaehleSprache(f, fs, zweite, erste);
    }
    if (zweite)
        return nullptr;
    const TFremdsprache* neu = nullptr;
    for (const TFremdsprache* fs : sprachen)
        B::WaehleSprache(&B::IstNeuePflicht, fs, neu, erste);
    if (!neu && !GetEPhSprachVerpfZweiteFSErf())
        throw EFalscheDaten(t("Die neu begonnene Fremdsprache konnte nicht gefunden werden."));
    return const_cast<TFremdsprache*>(neu);
}

// ---- qualification phase --------------------------------------------------------------

void TSchuelerVOGO2005::PruefeBelegungsverpflichtungen(const TAuswahlParameter& P)
{
    // With 2005 none of the later changes apply: the religion and seminar steps, which start with
    // 2007, then ask for nothing.
    PruefeBelegungsverpflichtungenNach(P, 2005);
}

void TSchuelerVOGO2005::PruefeBelegungsverpflichtungenNach(const TAuswahlParameter& P, int jahr)
{
    // Each run starts from clean state. The searches leave marks on the courses themselves, so
    // marks from an earlier run would distort the result if they were not reset while the grouping
    // is rebuilt.
    BelegInfoText.clear();
    FFaecher.Clear();
    for (TCheckKurs* k : Kurse) {
        FFaecher.AddKurs(k);
        k->Benutzt = false;
        k->ohnehinBelegt = false;
    }
    if (!FLockereBelegung) {
        // on the relaxed course set only the searches run (the hours and the
        // number of courses are left out: that asks less, never more)
        PruefeKursStunden(jahr);
        PruefeMindestKursZahl(jahr);
        PruefeGNiveauInLeistungsfaechern();
    }
    // The steps from here on depend on their order. A successful search marks its courses as
    // Benutzt, and this is how a later step asking for a further subject is kept from counting the
    // same courses again.
    PruefePruefungsfachKurse(jahr);
    // A school kind with rules of its own replaces everything below, including the focus, sport
    // and seminar steps. The checks above have already run by then.
    if (PruefeBelegungNachSchulart(P))
        return;
    // Only a failure returned by the focus check can be recorded instead of raised. Once it is
    // stored in BelegungsFehler the remaining obligations are not examined, so a normal return
    // does not by itself mean that all obligations are met.
    if (std::unique_ptr<ECheck> f = PruefeBelegungNachSchwerpunkt(P, jahr)) {
        if (!BelegungsFehlerAufnehmen)
            f->Raise();
        BelegungsFehler = std::move(f);
        return;
    }
    PruefePflichtfaecherBelegung(P, jahr);
    PruefeEPhFaecherUndSport(P, jahr);
    PruefeSeminarfachBelegung(jahr);
}

// 1. the weekly hours of each course type
void TSchuelerVOGO2005::PruefeKursStunden(int jahr)
{
    // 1. course types
    const bool streng = ruleSettings().GetKSCheckStunden();
    // The higher hours need both regulation 2016 and the setting for the year group; for earlier
    // regulations the setting has no effect.
    const bool ab2019 = jahr >= 2016 && ruleSettings().istJahrgang2016Ab2019();
    for (const TCheckKurs* k : Kurse) {
        if (k->funktion != wfNormal && k->funktion != wfWahlpflichtfach)
            continue;
        QString rest;
        // From 2016 on the target is 4 hours for both course types. With the 2019 setting it
        // becomes 3 for ktGNiv3, 6 for sport of type ktENiv and 5 for other ktENiv courses. A
        // ktENiv mathematics course of 4 hours thus passes without the setting and is reported
        // with it.
        if (jahr >= 2016 && (k->typ == ktENiv || k->typ == ktGNiv3)) {
            int soll = 4;
            if (ab2019)
                soll = k->typ == ktGNiv3 ? 3 : (k->v->kategorie == fkSport ? 6 : 5);
            if (k->FStunden < soll)
                rest = t(" ist nicht %1 stündig").arg(soll);
        } else if ((k->typ == ktENiv || k->typ == ktGNiv3) && k->FStunden < 4) {
            rest = t(" ist nicht 4stündig");
        } else if (k->typ == ktGNiv2 && k->FStunden < 2 && k->funktion != wfSportTheorie) {
            rest = t(" ist nicht 2stündig");
        }
        if (rest.isEmpty())
            continue;
        const QString text = t("Ein ") + QString::fromUtf8(KursTypenText[static_cast<std::size_t>(k->typ)])
            + t(" im Fach ") + k->fach + rest;
        // In strict mode the first course with too few hours ends the whole check. Otherwise every
        // such course adds a line to the information text and the check goes on.
        if (streng)
            throw EZulassung(text);
        BelegInfoText.add(text);
    }
}

// 2. the least number of courses with a mark
void TSchuelerVOGO2005::PruefeMindestKursZahl(int jahr)
{
    // 2.
    int mitNote = 0;
    // A note() of 0 stands for no mark, so such a course does not count towards the minimum.
    for (const TCheckKurs* k : Kurse)
        mitNote += k->note() != 0 ? 1 : 0;
    // From 2016 on the minimum comes from a table by kind of school; before that it is 36 from
    // 2012 on and 32 earlier. Under regulation 2008, 31 courses with a mark fail and 32 pass.
    const int mindestKurse =
        jahr >= 2016 ? MinKurseBlock1[static_cast<std::size_t>(VOAKIndex(SchulArt))] : (jahr >= 2012 ? 36 : 32);
    if (mitNote < mindestKurse)
        throw EZulassung(t("Es müssen mindestens ") + QString::number(mindestKurse) + t(" Kurse belegt werden"));
}

// 3. basic courses in the first three exam subjects
void TSchuelerVOGO2005::PruefeGNiveauInLeistungsfaechern()
{
    // 3.
    for (int i = 0; i < 3; ++i) {
        // This only informs and never fails the pupil: each course below the increased level in
        // the subject of P1, P2 or P3 adds its own line.
        for (const TCheckKurs* k : Kurse) {
            if (!k->lk && gleichesFach(PF(i)->fach, k->v->fach))
                BelegInfoText.add(t("Ein g-Niveau-Kurs im Leistungsfach ") + PF(i)->fach
                                  + t(" muß als auf den e-Niveau-Kurs bezogene Ergänzung freigegeben sein (12.1 VO-GOF)"));
        }
    }
}

// 4. four courses in every exam subject and a newly begun language throughout; the courses found count as taken anyway
void TSchuelerVOGO2005::PruefePruefungsfachKurse(int jahr)
{
    // 4. exam subjects
    for (int i = 0; i < 5; ++i) {
        const QString fach = PF(i)->fach;
        // P1 to P3 (i < 3) need increased-level courses in all four half-years; P4 and P5 accept
        // either level. The limit is 0 here, unlike in the other searches.
        if (!Suche({1, 2, 3, 4}, 0, i < 3, [&](int j) { return gleichesFach(FFaecher.Key(j), fach); }))
            throw EZulassung(t("Es wurden keine 4 Kurse im Prüfungsfach ") + fach + t(" gefunden"));
    }
    // The marks of the exam courses are turned into ohnehinBelegt and then cleared. The courses
    // are thus free again, and one course can serve both its exam subject and an obligation below.
    // Without the reset, German as P1 could not also meet the German obligation.
    for (TCheckKurs* k : Kurse) {
        if (k->Benutzt) {
            k->ohnehinBelegt = true;
            k->Benutzt = false;
        }
    }
    if (jahr >= 2008) {
        // The qualified call bypasses virtual dispatch, so an override of NeueFremdsprache in a
        // later regulation has no influence here. Unlike the exam courses, the courses found for
        // this language stay marked for the steps that follow.
        if (const TFremdsprache* neu = TSchuelerVOGO2005::NeueFremdsprache()) {
            const QString fach = neu->fach();
            if (!Suche({1, 2, 3, 4}, OhneLimit, false, [&](int j) { return gleichesFach(FFaecher.Key(j), fach); }))
                throw EZulassung(t("Die neu begonnene Fremdsprache \"%1\" wurde nicht durchgehend belegt.").arg(fach));
        }
    }
}

// 5. the obligations of the focus
std::unique_ptr<ECheck> TSchuelerVOGO2005::PruefeBelegungNachSchwerpunkt(const TAuswahlParameter& P, int jahr)
{
    const TSchwerpunkt swp = FSchwerpunkt;
    const auto pfKat = [this](int i) { return PF(i)->kategorie; };
    // Looks at P1 and P2 only, whereas x3 below also includes P3. Several rules differ between the
    // regulations in just this point, so the two are not interchangeable.
    const auto lfIst = [&](FachKategorien kat) { return pfKat(0) == kat || pfKat(1) == kat; };
    const FachKategorienSet x3{pfKat(0), pfKat(1), pfKat(2)};
    // 5. by focus
    switch (swp) {
    case swpSprachlich: {
        // Runs first and marks the courses of the approved language, so that the next search has
        // to find another one. A failure here is thrown directly and is not subject to the choice
        // between raising and recording.
        PruefeSprachlicheLKFremdsprache(P);
        // German as an increased-level subject lowers the demand on the further language: it may
        // then be taken at any level. From 2016 on German must be P2 for this; before, P1 or P2
        // will do.
        if (jahr >= 2016 ? pfKat(1) == fkDeutsch : lfIst(fkDeutsch)) {
            if (!BelegtDurchgehend(KatFremdsprachen, P[kkgFS], false))
                return fehlerObjekt("Eine weitere Fremdsprache wurde nicht durchgehend belegt");
        } else if (!BelegtDurchgehend(KatFremdsprachen, P[kkgFS], true)) {
            return fehlerObjekt("Eine weitere Fremdsprache wurde nicht durchgehend auf eNiv belegt");
        }
        break;
    }
    case swpMusischKuenstlerisch:
        if (!BelegtDurchgehend({fkKunst, fkMusik}, OhneLimit, true))
            return fehlerObjekt("Kunst oder Musik wurden nicht durchgehend auf eNiv belegt");
        // Mathematics can take the place of increased-level German, which then only has to be
        // taken throughout at any level. From 2016 on it may be any of P1 to P3, from 2008 to 2015
        // only P1 or P2, and before 2008 this relief does not exist.
        if (jahr >= 2016 ? x3.contains(fkMathematik) : (jahr >= 2008 && lfIst(fkMathematik))) {
            if (!BelegtDurchgehend({fkDeutsch}, OhneLimit, false))
                return fehlerObjekt("Deutsch wurde nicht durchgehend belegt");
        } else if (!BelegtDurchgehend({fkDeutsch}, P[kkgDE], true)) {
            return fehlerObjekt("Deutsch wurde nicht durchgehend auf eNiv belegt");
        }
        break;
    case swpGesellschaftlich:
        if (!BelegtDurchgehend({fkGeschichte}, OhneLimit, true))
            return fehlerObjekt("Geschichte wurde nicht durchgehend auf eNiv belegt");
        if (jahr >= 2016) {
            if (!BelegtDurchgehend(FachKategorienSet{fkPolitik, fkErdkunde, fkPhilosophie, fkWirtschaftslehre} | KatReligion,
                       OhneLimit, true))
                return fehlerObjekt("Politik-Wirtschaft, Erdkunde, Wirtschaftslehre, Religion oder Philosophie wurden nicht "
                             "durchgehend auf eNiv belegt");
        } else if (!BelegtDurchgehend(FachKategorienSet{fkPolitik, fkErdkunde, fkPhilosophie} | KatReligion, OhneLimit, true)) {
            return fehlerObjekt("Politik, Erdkunde, Religion oder Philosophie wurden nicht durchgehend auf eNiv belegt");
        }
        break;
    case swpNaturwissenschaftlich:
        if (jahr >= 2016) {
            // Without mathematics among P1 to P3 two increased-level subjects are needed, the
            // first of them a science. The first search must come first and mark its courses, or
            // the same science would satisfy the second search too.
            if (!x3.contains(fkMathematik)) {
                if (!BelegtDurchgehend(KatNaturwissenschaften, OhneLimit, true))
                    return fehlerObjekt("Eine Naturwissenschaft wurde nicht durchgehend auf eNiv belegt");
                if (!BelegtDurchgehend(KatNWInf, OhneLimit, true))
                    return fehlerObjekt("Eine weitere Naturwissenschaft oder Informatik wurden nicht durchgehend auf eNiv "
                                 "belegt");
            } else if (x3.contains(fkInformatik)) {
                // The search is the same as in the next branch; only the message differs.
                if (!BelegtDurchgehend(KatNWInf, OhneLimit, false))
                    return fehlerObjekt("Eine Naturwissenschaft oder Informatik wurden nicht durchgehend belegt");
            } else if (!BelegtDurchgehend(KatNWInf, OhneLimit, false)) {
                return fehlerObjekt("Eine weitere Naturwissenschaft oder Informatik wurden nicht durchgehend belegt");
            }
            break;
        }
        if (!BelegtDurchgehend(KatNaturwissenschaften, OhneLimit, true))
            return fehlerObjekt("Eine Naturwissenschaft wurde nicht durchgehend auf eNiv belegt");
        // Before 2016 the level of the second subject depends on P1 and P2: with mathematics there
        // it may be taken at any level, otherwise it must be at the increased level.
        if (lfIst(fkMathematik)) {
            if (!BelegtDurchgehend(KatNWInf, OhneLimit, false))
                return fehlerObjekt("Eine weitere Naturwissenschaft oder Informatik wurden nicht durchgehend belegt");
        } else if (!BelegtDurchgehend(KatNWInf, OhneLimit, true)) {
            return fehlerObjekt("Eine weitere Naturwissenschaft oder Informatik wurden nicht durchgehend auf eNiv belegt");
        }
        break;
    case swpSportlich:
        if (!BelegtDurchgehend({fkSport}, OhneLimit, true))
            return fehlerObjekt("Sport wurde nicht durchgehend auf eNiv belegt");
        if (!BelegtDurchgehend(KatNWInf, OhneLimit, true))
            return fehlerObjekt("Eine Naturwissenschaft oder Informatik wurden nicht durchgehend auf eNiv belegt");
        break;
    case swpOhne:
        break;
    }
    return nullptr;
}

// 6. to 12. German, a language, mathematics, a science, the arts, history, politics; religion or task field B
void TSchuelerVOGO2005::PruefePflichtfaecherBelegung(const TAuswahlParameter& P, int jahr)
{
    // Several conditions below compare swp by range, for instance from swpMusischKuenstlerisch to
    // swpSportlich. They rely on the order of the TSchwerpunkt values, so reordering that
    // enumeration would shift obligations to other focuses.
    const TSchwerpunkt swp = FSchwerpunkt;
    const auto pfKat = [this](int i) { return PF(i)->kategorie; };
    const auto lfIst = [&](FachKategorien kat) { return pfKat(0) == kat || pfKat(1) == kat; };
    // 6. German
    if (swp == swpSprachlich) {
        if (lfIst(fkDeutsch)) {
            if (!BelegtDurchgehend({fkDeutsch}, P[kkgDE], true))
                throw fehler("Deutsch wurde nicht durchgehend auf eNiv belegt");
        } else if (!BelegtDurchgehend({fkDeutsch}, P[kkgDE], false)) {
            throw fehler("Deutsch wurde nicht durchgehend belegt");
        }
    } else if (swp == swpGesellschaftlich || swp == swpNaturwissenschaftlich || swp == swpSportlich) {
        // The arts focus is missing from this condition because step 5 has already demanded German
        // for it. A second search would ask for further German courses.
        if (!BelegtDurchgehend({fkDeutsch}, P[kkgDE], false))
            throw fehler("Deutsch wurde nicht durchgehend belegt");
    }
    // 7.
    if (swp >= swpMusischKuenstlerisch && swp <= swpSportlich && !BelegtDurchgehend(KatFremdsprachen, P[kkgFS], false))
        throw fehler("Eine Fremdsprache wurde nicht durchgehend belegt");
    // 8. mathematics
    if (jahr >= 2008 && (swp == swpMusischKuenstlerisch || swp == swpNaturwissenschaftlich) && lfIst(fkMathematik)) {
        if (!BelegtDurchgehend({fkMathematik}, OhneLimit, true))
            throw fehler("Mathematik wurde nicht durchgehend auf eNiv belegt");
    } else if (jahr < 2008 && swp == swpNaturwissenschaftlich && lfIst(fkMathematik)) {
        if (!BelegtDurchgehend({fkMathematik}, OhneLimit, true))
            throw fehler("Mathematik wurde nicht durchgehend belegt");
    } else if (!BelegtDurchgehend({fkMathematik}, P[kkgMA], false)) {
        throw fehler("Mathematik wurde nicht durchgehend belegt");
    }
    // 9.
    if (swp >= swpSprachlich && swp <= swpGesellschaftlich && !BelegtDurchgehend(KatNWInf, OhneLimit, false))
        throw fehler("Eine Naturwissenschaft oder Informatik wurde nicht durchgehend belegt");
    // 10. arts
    if (jahr >= 2008) {
        if (swp == swpMusischKuenstlerisch && !BelegtZweiKurse({fkKunst, fkMusik, fkDarstellSpiel}))
            throw fehler("Es wurden keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel belegt");
    } else if ((IstKategorieUnterPFaechern(fkKunst) || IstKategorieUnterPFaechern(fkMusik))
               && swp == swpMusischKuenstlerisch) {
        // These must be further courses: the increased-level art or music courses were marked in
        // step 5. Drama does not count in this case, though it does in the branch below.
        if (!BelegtZweiKurse({fkKunst, fkMusik}))
            throw fehler(jahr >= 2007 ? "Es wurden keine zwei weiteren Kurse in Kunst oder Musik belegt"
                                      : "Es wurden keine zwei weitere Kurse Kunst oder Musik belegt");
    } else if (!BelegtZweiKurse({fkKunst, fkMusik, fkDarstellSpiel})) {
        throw fehler("Es wurden keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel belegt");
    }
    // 11.
    if ((swp == swpSprachlich || swp == swpMusischKuenstlerisch || swp == swpNaturwissenschaftlich
         || swp == swpSportlich)
        && !BelegtZweiKurse({fkGeschichte}))
        throw fehler("Es wurden keine zwei Kurse Geschichte belegt");
    // 12.
    if (jahr >= 2016) {
        // In the social-science focus P3 can stand in for the two politics courses. From 2016 on
        // geography and economics also have this effect; before, only politics itself does.
        const bool p3Sozial = pfKat(2) == fkPolitik || pfKat(2) == fkErdkunde || pfKat(2) == fkWirtschaftslehre;
        if (!(swp == swpGesellschaftlich && p3Sozial) && !BelegtZweiKurse({fkPolitik}))
            throw fehler("Es wurden keine zwei Kurse Politik-Wirtschaft belegt");
    } else if (!(swp == swpGesellschaftlich && pfKat(2) == fkPolitik) && !BelegtZweiKurse({fkPolitik})) {
        throw fehler("Es wurden keine zwei Kurse Politik belegt");
    }
    // religion or task field B (from 2007 on)
    if (jahr >= 2007)
        PruefeReligionOderAufgabenfeldB();
}

// 13. a further language, science or computer science taught in the introductory phase; 14. sport
void TSchuelerVOGO2005::PruefeEPhFaecherUndSport(const TAuswahlParameter& P, int jahr)
{
    const TSchwerpunkt swp = FSchwerpunkt;
    // 13.
    if (swp == swpGesellschaftlich || swp == swpSportlich) {
        // For a pupil who did not attend year 11 every subject is admitted, as the condition about
        // the introductory phase cannot be applied.
        const auto inEPh = [&](int j) {
            return !FJahrgang11Teilgenommen || IstBelegungBeruecksichtigt(FFaecher.Key(j), FFaecher.GetKategorie(j), true);
        };
        // kats is captured by copy because the returned lambda outlives this parameter; a
        // reference to it would dangle. inEPh can be held by reference, as it lives until the end
        // of the block.
        const auto gruppe = [&](FachKategorienSet kats) {
            return [&, kats](int j) { return kats.contains(FFaecher.GetKategorie(j)) && inEPh(j); };
        };
        // The groups are tried in turn and the first hit ends the search, so courses of only one
        // group are marked. The two courses must lie in half-years 1 and 2 or in 3 and 4; a course
        // in 2 and another in 3 do not form a pair.
        if (!BelegtZweiHalbjahre(P[kkgFS], gruppe(KatFremdsprachen)) && !BelegtZweiHalbjahre(OhneLimit, gruppe(KatNaturwissenschaften))
            && !BelegtZweiHalbjahre(OhneLimit, gruppe({fkInformatik})))
            throw fehler("Es wurden keine zwei Kurse in einer weiteren Fremdsprache, einer weiteren Naturwissenschaft "
                         "oder in Informatik belegt, die in der EPhase durchgehend unterrichtet worden sind");
    }
    // 14. sport
    if (swp >= swpSprachlich && swp <= swpNaturwissenschaftlich) {
        // On the 13-year path of regulations 2007 to 2015 two half-years of sport suffice, and
        // exempt ones count first. With an exemption in half-year 3 alone gedeckt starts at 1, a
        // course in half-year 1 raises it to 2, and the loop stops without marking further sport
        // courses.
        if (jahr >= 2007 && jahr < 2016 && FDauerBildungsgang == 13) {
            int gedeckt = 0;
            for (int h = 1; h <= 4; ++h)
                gedeckt += SportBefreit[static_cast<std::size_t>(h)] ? 1 : 0;
            for (int h = 1; h <= 4 && gedeckt < 2; ++h) {
                if (!SportBefreit[static_cast<std::size_t>(h)] && Suche({h}, OhneLimit, false, KategorieIn({fkSport})))
                    ++gedeckt;
            }
            if (gedeckt < 2)
                throw fehler("Es wurden nicht mindestens zwei Halbjahre Sport belegt");
        } else {
            // Here each half-year without an exemption needs its own sport course. Searching them
            // one at a time lets exempt half-years be left out: with an exemption in 2, courses
            // are required in 1, 3 and 4.
            for (int h = 1; h <= 4; ++h) {
                if (!SportBefreit[static_cast<std::size_t>(h)] && !Suche({h}, OhneLimit, false, KategorieIn({fkSport})))
                    throw EZulassung(t("Im Halbjahr ") + QString::number(h) + t(" wurde kein Sport-Kurs belegt"));
            }
        }
    }
}

// the seminar subject (from 2007 on)
void TSchuelerVOGO2005::PruefeSeminarfachBelegung(int jahr)
{
    if (jahr >= 2016) {
        PruefeSeminarfach2016();
    } else if (jahr >= 2007) {
        // The 13-year path needs two seminar courses in half-years 1 and 2 or 3 and 4, other paths
        // all four half-years.
        if (FDauerBildungsgang == 13) {
            if (!BelegtZweiKurse({fkSeminar}))
                throw fehler("Das Seminarfach wurde nicht ausreichend belegt");
        } else if (!BelegtDurchgehend({fkSeminar}, OhneLimit, false)) {
            throw fehler("Das Seminarfach wurde nicht durchgehend belegt");
        }
    }
}

void TSchuelerVOGO2005::PruefeSeminarfach2016()
{
    const auto seminar = [this](int i) { return FFaecher.GetKategorie(i) == fkSeminar; };
    if (FDauerBildungsgang == 13 && SchulArt != saAbendGymnasium && SchulArt != saKolleg) {
        // only looked for, the courses stay free
        TBelegungsSuche s({1, 2, 3}, OhneLimit, false);
        // The list is shared scratch space for the relaxed search and still holds the subjects of
        // the previous search, so it must be emptied before it is filled.
        m_lockereGruppen.clear();
        for (int i = 0; i < FFaecher.Count(); ++i) {
            if (!seminar(i))
                continue;
            if (FLockereBelegung)
                m_lockereGruppen.push_back(i);
            else
                s.SucheFach(*FFaecher.GetKursListe(i));
        }
        // Only one of the two searches has been fed in the loop, so the result must be taken from
        // the same one. The last argument false keeps the relaxed search from marking, just as
        // SetzeBenutzt is not called for the other.
        if (FLockereBelegung ? !LockereSuche({1, 2, 3}, OhneLimit, false, false) : !s.Gefunden())
            throw EZulassung(t("Seminarfach wurde nicht in den ersten drei Halbjahren belegt."));
    } else if (!PruefeBelegungFuerFaecher(seminar, {1, 2, 3, 4}, OhneLimit, false)) {
        throw EZulassung(t("Das Seminarfach wurde nicht durchgehend belegt"));
    }
}

bool TSchuelerVOGO2005::BelegtDurchgehend(FachKategorienSet kats, int limit, bool nurLK)
{
    return PruefeBelegungFuerFaecher([&](int i) { return kats.contains(FFaecher.GetKategorie(i)); }, {1, 2, 3, 4},
                                     limit, nurLK);
}

bool TSchuelerVOGO2005::BelegtZweiKurse(FachKategorienSet kats)
{
    const auto zulaessig = [&](int i) { return kats.contains(FFaecher.GetKategorie(i)); };
    // The second pair is tried only if the first fails, so at most one pair of courses is marked
    // and the others stay available.
    return PruefeBelegungFuerFaecher(zulaessig, {1, 2}, OhneLimit, false)
        || PruefeBelegungFuerFaecher(zulaessig, {3, 4}, OhneLimit, false);
}

void TSchuelerVOGO2005::PruefeSprachlicheLKFremdsprache(const TAuswahlParameter& P)
{
    // Four places are enough: the loop adds at most three languages and FSprache11 at most one.
    std::array<const TFremdsprache*, 4> erlaubt{};
    int anz = 0;
    for (const TFremdsprache* fs : {FSprache5, FSprache7, FSprache9}) {
        if (fs->fach().isEmpty() || !fs->pfwaehlbar)
            continue;
        // A pupil who attended year 11 must have continued the language at least to that year.
        // Otherwise year 10 is enough, but only for a compulsory or compulsory elective language;
        // a purely elective one up to year 10 is not admitted.
        if (FJahrgang11Teilgenommen ? fs->bis >= 11
                                    : (fs->bis >= 10 && (fs->sprachtyp == spWahlpflicht || fs->sprachtyp == spPflicht)))
            erlaubt[static_cast<std::size_t>(anz++)] = fs;
    }
    if (FJahrgang11Teilgenommen && !FSprache11->fach().isEmpty() && FSprache11->pfwaehlbar)
        erlaubt[static_cast<std::size_t>(anz++)] = FSprache11;
    // Subjects are compared by gleichesFach with the approved languages. If none was approved the
    // condition admits no subject at all.
    const bool ok = PruefeBelegungFuerFaecher(
        [&](int j) {
            for (int n = 0; n < anz; ++n) {
                if (gleichesFach(erlaubt[static_cast<std::size_t>(n)]->fach(), FFaecher.Key(j)))
                    return true;
            }
            return false;
        },
        {1, 2, 3, 4}, P[kkgFS], true);
    if (!ok)
        throw EZulassung(t("Es wurde keine Fremdsprache durchgehend auf eNiv belegt, die mind. in der 11. "
                           "Jahrgangsstufe begonnen wurde und als Prüfungsfach genehmigt ist"));
}

void TSchuelerVOGO2005::PruefeReligionOderAufgabenfeldB()
{
    // In the social-science focus religion or philosophy as P3 already meets this obligation, so
    // no further courses are asked for.
    const FachKategorien p3 = PF(2)->kategorie;
    if (FSchwerpunkt == swpGesellschaftlich && (p3 == fkPhilosophie || KatReligion.contains(p3)))
        return;
    const auto katIn = [this](FachKategorienSet kats) {
        return [this, kats](int i) { return kats.contains(FFaecher.GetKategorie(i)); };
    };
    if (religionsunterricht) {
        if (FDauerBildungsgang == 13) {
            // On the 13-year path one pair of half-years is enough, while the branch below needs
            // both pairs. Since it searches them separately the subject may change in between:
            // religion in 1 and 2 and philosophy in 3 and 4 passes.
            if (!BelegtZweiKurse(KatReliWNPhilo))
                throw EZulassung(t("Religion, Werte und Normen oder Philosophie wurden nicht ausreichend belegt"));
        } else if (!PruefeBelegungFuerFaecher(katIn(KatReliWNPhilo), {1, 2}, OhneLimit, false)
                   || !PruefeBelegungFuerFaecher(katIn(KatReliWNPhilo), {3, 4}, OhneLimit, false)) {
            throw EZulassung(t("Religion, Werte und Normen oder Philosophie wurden nicht durchgehend belegt"));
        }
        return;
    }
    const auto istPF = [this](const QString& fach) {
        for (int i = 0; i < 5; ++i) {
            if (gleichesFach(PF(i)->fach, fach))
                return true;
        }
        return false;
    };
    // Without religious instruction the replacement must come from task field B and must not be
    // one of P1 to P5, so exam courses cannot double as the replacement.
    const auto feldB = [&](int j) {
        return FFaecher.GetAufgabenfeld(j) == QLatin1String("B") && !istPF(FFaecher.Key(j));
    };
    if (!PruefeBelegungFuerFaecher(feldB, {1, 2}, OhneLimit, false)
        && !PruefeBelegungFuerFaecher(feldB, {3, 4}, OhneLimit, false))
        throw EZulassung(t("Es wurden keine zwei aufeinander folgenden Kurse in einem Fach aus Aufgabenfeld B "
                           "gefunden, das nicht Prüfungsfach ist"));
}

} // namespace orvik
