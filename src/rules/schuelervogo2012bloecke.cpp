// Regulation 2012: choice of the counted courses, with own steps for
// colleges and evening grammar schools (2016 changes some of them).
#include "rules/schuelervogo2012.h"

#include "rules/echeck.h"
#include "rules/einbringsuche2005.h"
#include "rules/regelhilfen.h"

namespace orvik {

using regeln::t;

namespace {
// Chooses the courses that count in block I. VerteileBloecke regroups the courses by subject,
// counts the five exam subjects, then the obligations of the school kind, and at last fills the
// block up to 36 courses or, from 2016, to KurseEinzubringen. The steps share the set D of
// categories already covered: an obligation found in D is skipped, so exam subjects must come
// first and the order of the later steps matters. A search that an obligation needs but that finds
// too little raises EZulassung.
constexpr AbiBloeckeSet Block1 = {abBlock1};
constexpr FachKategorienSet KatNWInf = {fkPhysik, fkChemie, fkBiologie, fkInformatik};
constexpr FachKategorienSet KatKuenste = {fkKunst, fkMusik, fkDarstellSpiel};
} // namespace

namespace {
// The counting searches of one run over the grouping by subject.
class TZaehler2012
{
public:
    // Keeps references only, so the grouping and D must outlive it. Several counters can work on
    // the same D one after the other and see each other's entries.
    TZaehler2012(TSchuelerVOGO2005& s, const TFachList& faecher, FachKategorienSet& d) : m_s(s), m_f(faecher), m_d(d) {}

    bool Suche(TEinbringSuche2005& s, FachKategorienSet kats) const
    {
        // The search object gathers candidates over all matching subjects, so Gefunden is asked
        // only after the last one. An empty set offers it no subject at all.
        for (int i = 0; i < m_f.Count(); ++i) {
            if (kats.contains(m_f.GetKategorie(i)))
                s.SucheFach(*m_f.GetKursListe(i));
        }
        return s.Gefunden();
    }
    // n courses of a set without half-year requirement; the category used goes to D
    FachKategorien Zaehle(std::initializer_list<int> hj, FachKategorienSet kats, const char* text, bool inD = true)
    {
        // The number of entries in hj is the number of courses wanted, and 0 leaves the half-year
        // open. Nothing is counted and D stays as it was if the search fails, because the throw
        // comes before Einbringen.
        TEinbringSuche2005 s(m_s, hj, Block1, Block1);
        if (!Suche(s, kats))
            throw EZulassung(t(text));
        s.Einbringen();
        const FachKategorien kat = s.ErsteKategorie();
        // Callers pass false when a later step must not take this category as covered.
        if (inD)
            m_d.include(kat);
        return kat;
    }
    FachKategorien Vier(FachKategorienSet kats, const char* text) { return Zaehle({0, 0, 0, 0}, kats, text); }
    FachKategorien Zwei(FachKategorienSet kats, const char* text) { return Zaehle({0, 0}, kats, text); }

private:
    TSchuelerVOGO2005& m_s;
    const TFachList& m_f;
    FachKategorienSet& m_d;
};
} // namespace

void TSchuelerVOGO2012::VerteileBloecke(const TAuswahlParameter&, std::uint8_t flag)
{
    const int jahr = RegelJahr();
    // 1.
    BlockVerteilungInfoText.clear();
    // The grouping is rebuilt and the counters are reset on each call, so that a repeated run does
    // not add to the result of the last one.
    FFaecher.Clear();
    for (TCheckKurs* k : Kurse)
        FFaecher.AddKurs(k);
    SetzeZaehlerZurueck(FFaecher);
    const TFremdsprache* l = NeueFremdsprache();
    // The narrow target needs both a flag and a new language. With flag 1 but l null, every
    // foreign language still qualifies.
    const FachKategorienSet ziel = (flag != 0 && l) ? FachKategorienSet{l->kategorie} : KatFremdsprachen;
    FachKategorienSet d;
    TZaehler2012 z(*this, FFaecher, d);

    // 2. exam subjects
    for (int i = 0; i < 5; ++i) {
        TPFLeistungen* p = PF(i);
        // Exam subjects need the four fixed half-years 1 to 4, unlike the open searches of Vier.
        // The last argument is true for P1 to P3, which the error text calls e-Niv.
        TEinbringSuche2005 s(*this, {1, 2, 3, 4}, Block1, Block1, i < 3);
        if (!z.Suche(s, FachKategorienSet{p->kategorie}))
            throw EZulassung((i < 3 ? t("Es konnten keine 4 Kurse im e-Niv.-Prüfungsfach ")
                                    : t("Es konnten keine 4 Kurse im g-Niv.-Prüfungsfach "))
                             + p->fach + t(" gefunden werden"));
        s.Einbringen();
        // Entered at once, so that Deutsch as P4, for example, spares the later steps another four
        // courses of it.
        d.include(p->kategorie);
        MerkePruefungsfachKurse(p, s);
    }

    // 3. by school kind
    if (SchulArt == saKolleg)
        ZaehleKolleg(d, ziel);
    else if (SchulArt == saAbendGymnasium)
        ZaehleAbendGymnasium(d, ziel);
    else
        ZaehleAllgemein(d, ziel, l);

    // 4.
    if (jahr >= 2016)
        FuelleBlock1(KurseEinzubringen(), false, true);
    else
        FuelleBlock1(36, false);
    // 5. to 7.
    SchliesseBlockverteilungAb();
}

void TSchuelerVOGO2012::ZaehleAllgemein(FachKategorienSet& d, FachKategorienSet ziel, const TFremdsprache* l)
{
    const int jahr = RegelJahr();
    TZaehler2012 z(*this, FFaecher, d);
    // German, mathematics, natural science
    if (!d.contains(fkDeutsch))
        z.Vier({fkDeutsch}, "Es konnten keine vier Kurse Deutsch eingebracht werden");
    // Each of these steps enters its category in D, which the counts further down rely on.
    if (!d.contains(fkMathematik))
        z.Vier({fkMathematik}, "Es konnten keine vier Kurse Mathematik eingebracht werden");
    if ((d & KatNaturwissenschaften).isEmpty())
        z.Vier(KatNaturwissenschaften, "Es konnten keine vier Kurse einer Naturwissenschaft eingebracht werden");
    // Informatik helps here but does not replace the natural science above. With Physik and
    // Informatik in D the count is 2 and nothing is added; with Physik alone four more courses are
    // sought, and subtracting D keeps Physik from being chosen again.
    if (FSchwerpunkt == swpNaturwissenschaftlich && (d & KatNWInf).count() < 2)
        z.Vier(KatNWInf - d, "Es konnten keine vier Kurse einer weiteren Naturwissenschaft oder Informatik eingebracht werden");
    // arts
    ZaehleKuenste(d);
    // seminar subject
    ZaehleSeminar(false);
    // foreign languages
    if ((ziel & d).isEmpty())
        z.Vier(ziel, "Es konnten keine vier Kurse einer Fremdsprache eingebracht werden.");
    // Taken after the step for the target language, so a language counted there is included.
    const int anzFS = (d & KatFremdsprachen).count();
    if (FSchwerpunkt == swpSprachlich && anzFS < 2) {
        z.Vier(KatFremdsprachen - d, "Es konnten keine vier Kurse einer weiteren Fremdsprache eingebracht werden.");
    } else if ((FSchwerpunkt == swpGesellschaftlich || FSchwerpunkt == swpSportlich) && anzFS < 2
               && (d & KatNWInf).count() < 2) {
        // A new language goes first. Zwei enters it in D, and so the separate step for a language
        // begun in the E-phase does not count it a second time.
        if (l && !d.contains(l->kategorie))
            z.Zwei({l->kategorie}, "Es konnten keine zwei Kurse der neuen Fremdsprache eingebracht werden");
        else
            z.Zwei((KatFremdsprachen | KatNWInf) - d, "Es konnten keine zwei Kurse einer weiteren Fremdsprache, weiteren "
                                                      "Naturwissenschaft oder Informatik eingebracht werden");
    }
    // a language begun in the E-phase (D stays)
    if (l && !d.contains(l->kategorie))
        z.Zaehle({0, 0}, {l->kategorie}, "Es konnten keine zwei Kurse einer neu begonnenen Fremdsprache eingebracht werden.",
                 false);
    // social subjects
    FachKategorienSet gedeckt = d;
    // Works on the copy, so D itself does not change. In 2016, with the social focus and
    // fkErdkunde as P3, fkPolitik passes as covered although no course of it was counted; in 2012
    // it does not.
    const FachKategorien p3 = PF(2)->kategorie;
    if (jahr >= 2016 && FSchwerpunkt == swpGesellschaftlich
        && (p3 == fkPolitik || p3 == fkErdkunde || p3 == fkWirtschaftslehre))
        gedeckt.include(fkPolitik);
    ZaehleSozialfaecher(gedeckt, false, "Keine Kurse als Religionsersatz einbringbar.", jahr);
}

void TSchuelerVOGO2012::ZaehleKuenste(FachKategorienSet& d)
{
    TZaehler2012 z(*this, FFaecher, d);
    // In the artistic focus the second art must differ from the leading one. With Musik as P1 and
    // Kunst as P4, kunstLF is false and Kunst is already in D, so nothing is added. The other foci
    // need two courses only if no art is in D.
    const bool kunstLF = PF(0)->kategorie == fkKunst || PF(1)->kategorie == fkKunst;
    if (FSchwerpunkt == swpMusischKuenstlerisch) {
        if (kunstLF && !d.contains(fkMusik) && !d.contains(fkDarstellSpiel))
            z.Zwei({fkMusik, fkDarstellSpiel}, "Es konnten keine weiteren zwei Kurse in Musik oder Darstellendem Spiel eingebracht werden");
        else if (!kunstLF && !d.contains(fkKunst) && !d.contains(fkDarstellSpiel))
            z.Zwei({fkKunst, fkDarstellSpiel}, "Es konnten keine weiteren zwei Kurse in Kunst oder Darstellendem Spiel eingebracht werden");
    } else if ((d & KatKuenste).isEmpty()) {
        z.Zwei(KatKuenste, "Es konnten keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel eingebracht werden");
    }
}

void TSchuelerVOGO2012::ZaehleSeminar(bool ohneFehler)
{
    const int h = FFacharbeitSem;
    // Only fills the constructor argument. Suche does not write to D, so the seminar subject never
    // appears in the caller's set.
    FachKategorienSet leer;
    if (ohneFehler) {
        // one search: the half-year of the term paper and any other
        TEinbringSuche2005 a(*this, {0, h}, Block1, Block1);
        // The second course may come from any half-year here, as 0 sets no requirement. If both
        // sums are 0 the method returns without counting a seminar course.
        TEinbringSuche2005 b(*this, {h, 0}, Block1, Block1);
        TZaehler2012 z(*this, FFaecher, leer);
        if (h >= 2)
            z.Suche(a, {fkSeminar});
        if (h <= 3)
            z.Suche(b, {fkSeminar});
        if (a.Summe() >= b.Summe() && a.Summe() > 0)
            a.Einbringen();
        else if (b.Summe() > 0)
            b.Einbringen();
        return;
    }
    // The pair must be adjacent and contain h: for 2 the candidates are 1 and 2 or 2 and 3, for 4
    // only 3 and 4. The test for h >= 2 is needed because h = 1 would make the first entry 0,
    // which means any half-year.
    TEinbringSuche2005 a(*this, {h - 1, h}, Block1, Block1);
    TEinbringSuche2005 b(*this, {h, h + 1}, Block1, Block1);
    TZaehler2012 z(*this, FFaecher, leer);
    if (h >= 2)
        z.Suche(a, {fkSeminar});
    if (h <= 3)
        z.Suche(b, {fkSeminar});
    // On equal sums the earlier pair wins. The test for more than 0 keeps two empty searches from
    // ending here and sends them to the error.
    if (a.Summe() >= b.Summe() && a.Summe() > 0)
        a.Einbringen();
    else if (b.Summe() == 0)
        throw EZulassung(t("Es konnten keine zwei aufeinanderfolgenden Kurse des Seminarfachs eingebracht werden"));
    else
        b.Einbringen();
}

void TSchuelerVOGO2012::ZaehleKolleg(FachKategorienSet& d, FachKategorienSet ziel)
{
    const int jahr = RegelJahr();
    TZaehler2012 z(*this, FFaecher, d);
    // 1. - 6.
    if (!d.contains(fkDeutsch))
        z.Vier({fkDeutsch}, "Es konnten keine vier Kurse Deutsch eingebracht werden");
    if ((ziel & d).isEmpty())
        z.Vier(ziel, "Es konnten keine vier Kurse einer Fremdsprache eingebracht werden.");
    if ((d & KatKuenste).isEmpty())
        z.Zwei(KatKuenste, "Es konnten keine zwei Kurse in Kunst, Musik oder Darstellendem Spiel eingebracht werden");
    // History stays out of D, so ZaehleSozialfaecher at the end does not see it as covered by this
    // step.
    if (!d.contains(fkGeschichte) && !BFachUnterPFaechern())
        z.Zaehle({0, 0}, {fkGeschichte}, "Es konnten keine zwei Kurse Geschichte eingebracht werden", false);
    if (!d.contains(fkMathematik))
        z.Vier({fkMathematik}, "Es konnten keine vier Kurse Mathematik eingebracht werden");
    if ((d & KatNaturwissenschaften).isEmpty())
        z.Vier(KatNaturwissenschaften, "Es konnten keine vier Kurse einer Naturwissenschaft eingebracht werden");
    // 7.
    ZaehleSeminar(jahr >= 2016);
    // 8.
    if (FSchwerpunkt == swpSprachlich) {
        // The target language is in D by now, so one further language is enough, and subtracting D
        // prevents the same one from being taken twice.
        if ((d & KatFremdsprachen).count() < 2)
            z.Vier(KatFremdsprachen - d, "Es konnten keine vier Kurse einer weiteren Fremdsprache eingebracht werden.");
    } else if (FSchwerpunkt == swpMusischKuenstlerisch) {
        // Runs after the general arts step and sees its entry in D, so two courses of
        // Darstellendes Spiel counted there already satisfy it.
        ZaehleKuenste(d);
    }
    // 9.
    if (FSchwerpunkt == swpNaturwissenschaftlich && (d & KatNWInf).count() < 2)
        z.Vier(KatNWInf - d, "Es konnten keine vier Kurse einer weiteren Naturwissenschaft oder Informatik eingebracht werden");
    // 10. religion tries, else Philosophie or Werte und Normen, else the replacement of religion
    ZaehleSozialfaecher(d, false, "Keine Kurse als Religionsersatz einbringbar.", jahr, true);
}

void TSchuelerVOGO2012::ZaehleAbendGymnasium(FachKategorienSet& d, FachKategorienSet ziel)
{
    TZaehler2012 z(*this, FFaecher, d);
    if (!d.contains(fkDeutsch))
        z.Vier({fkDeutsch}, "Es konnten keine vier Kurse Deutsch eingebracht werden");
    if ((ziel & d).isEmpty()) {
        // Only the number depends on the year: without a target language in D, 2012 counts two
        // courses and 2016 four.
        if (RegelJahr() >= 2016)
            z.Vier(ziel, "Es konnten keine vier Kurse einer Fremdsprache eingebracht werden.");
        else
            z.Zwei(ziel, "Es konnten keine zwei Kurse einer Fremdsprache eingebracht werden.");
    }
    if (!d.contains(fkMathematik))
        z.Vier({fkMathematik}, "Es konnten keine vier Kurse Mathematik eingebracht werden");
    // Unlike in the college steps history does enter D, but no later step here asks for it. Arts,
    // seminar and social subjects have no step of their own for this school kind.
    if (!d.contains(fkGeschichte) && !BFachUnterPFaechern())
        z.Zwei({fkGeschichte}, "Es konnten keine zwei Kurse Geschichte eingebracht werden");
    if ((d & KatNaturwissenschaften).isEmpty())
        z.Zwei(KatNaturwissenschaften, "Es konnten keine zwei Kurse einer Naturwissenschaft eingebracht werden");
}

} // namespace orvik
