/*
 * Takes the optimiser apart and checks its steps singly on plans small enough to work out by hand.
 * To value pupils, FillPMKurse first gathers the candidate courses of each choice,
 * ZaehleKombinationen then counts the combinations, and SetzeBesteKombination or VerteileSchueler
 * assigns courses. Further tests pair the bars of both years by number, save and restore a
 * distribution, fill and empty the working set, and carry a distribution over to the second year.
 * The results are read from the bars, choices and pupils themselves, which the steps change in
 * place.
 */
#include "kwbau.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

// Adam's D has one candidate and his PH none, so his combinations come to 1 * 0 = 0 and he counts
// as unsatisfied. Berg must still get D1.
TEST(KWAuswertung, SchuelerOhneKandidat)
{
    KWBau b;
    TKWKurs* d = b.kurs(QStringLiteral("D1"), QStringLiteral("D"));
    b.optKurs(d);
    TKWSchueler* s1 = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    b.wahl(s1, QStringLiteral("D"));
    b.wahl(s1, QStringLiteral("PH"));
    TKWSchueler* s2 = b.schueler(QStringLiteral("2"), QStringLiteral("Berg"));
    TKWKursWahl* w2 = b.wahl(s2, QStringLiteral("D"));
    // Counting and assigning work on the candidates gathered here, so this has to come first, for
    // both pupils.
    for (TKWSchueler* s : b.kw.optschueler)
        b.kw.FillPMKurse(s);
    b.kw.ZaehleKombinationen(s1);
    EXPECT_EQ(s1->anzMoegl, 0);
    EXPECT_FALSE(b.kw.SetzeBesteKombination(s1));
    EXPECT_EQ(b.kw.ZaehleUnerfuellbare(), 1);
    // With -1 the run goes through to a full score in spite of the unsatisfied pupil, and that
    // score includes his share.
    const auto [u, w] = b.kw.VerteileSchueler(-1);
    EXPECT_EQ(u, 1);
    EXPECT_EQ(w2->Kurs(), d);
    // D1 with one participant: 2 (weights) + 2*4*10 - 2*2; D of Adam: 2+... no, only one course-less share each.
    EXPECT_EQ(w, b.kw.SchuelerWertung(s1) + b.kw.SchuelerWertung(s2));
    b.kw.OptWahlenFreisetzen();
    // A limit of 0 is already exceeded by Adam alone. The count of 1 still comes back, but the
    // score is 0 instead of the sum.
    const auto [u0, w0] = b.kw.VerteileSchueler(0);
    EXPECT_EQ(u0, 1);
    EXPECT_EQ(w0, 0);
}

// D1 and D2 are alike and both empty, so the two combinations score the same. The first one must
// win, meaning a later one may replace it only with a higher score; otherwise the result would be
// D2.
TEST(KWAuswertung, GleicheWertungErsteKombination)
{
    KWBau b;
    TKWKurs* d1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"));
    TKWKurs* d2 = b.kurs(QStringLiteral("D2"), QStringLiteral("D"));
    b.optKurs(d1);
    b.optKurs(d2);
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("D"));
    b.kw.FillPMKurse(s);
    b.kw.ZaehleKombinationen(s);
    ASSERT_EQ(s->anzMoegl, 2);
    // Fixes the order of the candidates, without which D1 as the winner would say nothing about
    // the tie.
    EXPECT_EQ(w->moeglKurse[0], d1);
    EXPECT_TRUE(b.kw.SetzeBesteKombination(s));
    EXPECT_EQ(w->Kurs(), d1);
}

// Planning both years needs a partner of the same number in the second year for each bar. Bar 7
// has none, so the run ends with an exception and the monitor is never marked as finished.
TEST(KWAuswertung, FehlendeLeisteInQPhase2)
{
    KWBau b;
    TKWLeiste* l7 = b.leiste(QStringLiteral("A7"), jgsQPh1, 7);
    b.optLeiste(l7);
    TKWKurs* k = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 4);
    b.optKurs(k);
    TKWSimpleMonitor mon;
    try {
        b.kw.HillClimbingOpt(omBeideLeisten, mon);
        FAIL();
    } catch (const EKWError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("In Jahrgangsstufe 13 existiert keine Leiste mit der Nummer 7"));
    }
    EXPECT_FALSE(mon.fertig);
}

// The search handles only first-year bars; pass13Leiste leads from each to its second-year
// partner.
TEST(KWAuswertung, BeideLeistenUeberPass13)
{
    KWBau b;
    TKWLeiste* a3 = b.leiste(QStringLiteral("A3"), jgsQPh1, 3);
    TKWLeiste* b3 = b.leiste(QStringLiteral("B3"), jgsQPh2, 3);
    b.optLeiste(a3);
    // The mode has to be set before the pairing, which depends on it: A3 finds B3 through the
    // shared number 3.
    b.kw.optModus = omBeideLeisten;
    b.kw.PreparePass13Leisten();
    EXPECT_EQ(a3->pass13Leiste, b3);
    TKWKurs* q2 = b.kurs(QStringLiteral("E34"), QStringLiteral("E"), 3, 4);
    TKWKurs* ganz = b.kurs(QStringLiteral("E14"), QStringLiteral("E"), 1, 4);
    EXPECT_TRUE(q2->OptPasst(a3));
    // The course starts in half-year 3, so being put on A3 sets only its second bar, B3. OptNummer
    // still gives 3, as both bars share it.
    q2->OptSetzen(a3);
    EXPECT_EQ(q2->GetLeiste(1), nullptr);
    EXPECT_EQ(q2->GetLeiste(2), b3);
    EXPECT_TRUE(q2->OptGesetzt());
    EXPECT_EQ(q2->OptNummer(), 3);
    EXPECT_FALSE(q2->OptNichtAuf(a3));
    EXPECT_TRUE(q2->OptTauschbar(q2));
    // A course over all four half-years takes both bars at once. Unlike E34, it is not
    // exchangeable even with itself.
    ganz->OptSetzen(a3);
    EXPECT_EQ(ganz->GetLeiste(1), a3);
    EXPECT_EQ(ganz->GetLeiste(2), b3);
    EXPECT_FALSE(ganz->OptTauschbar(ganz));
    EXPECT_FALSE(ganz->OptTauschbar(q2));
    // A change of mode takes effect on the pairs only when they are prepared again; with first
    // bars alone the old link must vanish.
    b.kw.optModus = omErsteLeiste;
    b.kw.PreparePass13Leisten();
    EXPECT_EQ(a3->pass13Leiste, nullptr);
}

// The saved lists hold bare bars and courses without naming a pupil, so restoring must not depend
// on the order the pupils have by then.
TEST(KWAuswertung, SicherungUeberlebtUmsortieren)
{
    KWBau b;
    TKWLeiste* l1 = b.leiste(QStringLiteral("A1"), jgsQPh1, 1);
    TKWLeiste* l2 = b.leiste(QStringLiteral("A2"), jgsQPh1, 2);
    TKWKurs* d1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"));
    TKWKurs* d2 = b.kurs(QStringLiteral("D2"), QStringLiteral("D"));
    b.optKurs(d1);
    b.optKurs(d2);
    d1->SetLeiste(1, l1);
    d2->SetLeiste(1, l2);
    std::vector<TKWKursWahl*> wahlen;
    for (int i = 0; i < 4; ++i) {
        TKWSchueler* s = b.schueler(QString::number(i), QStringLiteral("N%1").arg(i));
        wahlen.push_back(b.wahl(s, QStringLiteral("D")));
        wahlen.back()->SetKurs(i % 2 ? d2 : d1);
    }
    std::vector<TKWLeiste*> s1, s2;
    std::vector<TKWKurs*> sw;
    b.kw.BackupOptListen(s1, s2, sw);
    // Turns the pupils round to 3, 2, 1, 0. Read back by position, pupil 3 would receive the D1 of
    // pupil 0 instead of his own D2.
    b.kw.optschueler.SortBy([](const TKWSchueler* a, const TKWSchueler* c) { return a->schuelernr > c->schuelernr; });
    // Every choice and both bars are swapped as well, so a restore that did nothing would be
    // noticed.
    for (TKWKursWahl* w : wahlen)
        w->SetKurs(w->Kurs() == d1 ? d2 : d1);
    d1->SetLeiste(1, l2);
    d2->SetLeiste(1, l1);
    b.kw.RestoreOptListen(s1, s2, sw);
    EXPECT_EQ(d1->GetLeiste(1), l1);
    EXPECT_EQ(d2->GetLeiste(1), l2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wahlen[static_cast<std::size_t>(i)]->Kurs(), i % 2 ? d2 : d1);
        // The pupil's own table has to follow too. Its first index matches the bar number: D1 lies
        // on bar 1, D2 on bar 2.
        EXPECT_EQ(wahlen[static_cast<std::size_t>(i)]->Schueler()->gesKurse.at(i % 2 ? 2 : 1, 1), i % 2 ? d2 : d1);
    }
}

// Only what fits the first year is taken up: the EPhase course stays out, and so does Berg's
// choice for half-years 3 and 4.
TEST(KWArbeitsmenge, PassendeKurseUndWahlen)
{
    KWBau b;
    TKWKurs* d1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"));
    b.kurs(QStringLiteral("DE"), QStringLiteral("D"), 1, 2, nullptr, 25, {ktGK}, true);
    TKWSchueler* s1 = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWSchueler* s2 = b.schueler(QStringLiteral("2"), QStringLiteral("Berg"));
    b.wahl(s1, QStringLiteral("D"));
    b.wahl(s2, QStringLiteral("D"));
    TKWKursWahl* spaeter = b.wahl(s2, QStringLiteral("D"), 3, 4, ktGK, false);
    (void)spaeter;
    TKWSchueler* s3 = b.schueler(QStringLiteral("3"), QStringLiteral("Cem"));
    // Created outside the working set by the last argument, so AddOptPassendeWahlen has to bring
    // in the choice and its pupil. Berg's count of 1 shows that a choice already present is not
    // added twice.
    TKWKursWahl* ohne = b.wahl(s3, QStringLiteral("D"), 1, 2, ktGK, false);
    b.kw.AddOptPassendeKurse(2);
    ASSERT_EQ(b.kw.optkurse.Count(), 1);
    EXPECT_EQ(b.kw.optkurse[0], d1);
    b.kw.AddOptPassendeWahlen(2);
    EXPECT_EQ(s3->optwahlen.size(), 1u);
    EXPECT_EQ(s3->optwahlen[0], ohne);
    EXPECT_EQ(s2->optwahlen.size(), 1u);
    EXPECT_TRUE(b.kw.optschueler.Contains(s3));
    // Must empty the choice lists kept in the pupils too, not just the list of pupils.
    b.kw.ClearOpt();
    EXPECT_EQ(b.kw.optschueler.Count(), 0);
    EXPECT_TRUE(s1->optwahlen.empty());
}

// One course is followed through its whole life: carried to the second year, saved as initial
// state, restored, and released for deletion. Each step relies on the state the previous one left.
TEST(KWArbeitsmenge, UebertragenAnfangsstandUndLoeschpruefung)
{
    KWBau b;
    TKWFehlerBericht bericht;
    b.kw.fehlerBericht = &bericht;
    TKWLeiste* a1 = b.leiste(QStringLiteral("A1"), jgsQPh1, 1);
    TKWLeiste* b1 = b.leiste(QStringLiteral("B1"), jgsQPh2, 1);
    b.optLeiste(a1);
    TKWKurs* d = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 4);
    b.optKurs(d);
    d->SetLeiste(1, a1);
    // A1 and B1 share number 1, so the course, which runs to half-year 4, gets B1 as its second
    // bar.
    b.kw.UebertrageKursverteilung();
    EXPECT_EQ(d->GetLeiste(2), b1);
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"), QStringLiteral("Eva"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("D"), 1, 4);
    w->SetKurs(d);
    // A course that a choice still holds may not be deleted.
    EXPECT_FALSE(b.kw.CanDeleteKurs(d));
    b.kw.TakeAsAnf();
    EXPECT_EQ(w->AnfKurs, d);
    EXPECT_EQ(d->AnfLeisten[2], b1);
    // A full initial course cannot be put back: one row, the choice stays free.
    w->SetKurs(nullptr);
    d->maxSchueler12 = 0;
    b.kw.PutOnAnf();
    EXPECT_EQ(bericht.titel, QStringLiteral("Anfangsstand wiederherstellen"));
    ASSERT_EQ(bericht.zeilen.size(), 1);
    EXPECT_EQ(bericht.zeilen[0][0], QStringLiteral("Kurs D1 kann für Eva Adam (1) nicht gesetzt werden"));
    EXPECT_EQ(w->Kurs(), nullptr);
    EXPECT_EQ(d->GetLeiste(1), a1);
    b.kw.DeleteAnfLeiste(b1);
    EXPECT_EQ(d->AnfLeisten[1], nullptr);
    b.kw.DeleteAnfKurs(d);
    EXPECT_EQ(w->AnfKurs, nullptr);
    // Deletable now that the choice names D1 neither as its course nor as its initial course.
    EXPECT_TRUE(b.kw.CanDeleteKurs(d));

    double lk12, lk13, gk12, gk13, eph;
    // D1 has no participants by now. The comparison with 0 would also fail on NaN, so empty groups
    // must yield a real zero.
    b.kw.CalcKursstaerken(lk12, lk13, gk12, gk13, eph);
    EXPECT_EQ(lk13, 0);
    EXPECT_EQ(gk12, 0);

    TKWKursWahl* kunst = b.wahl(s, QStringLiteral("Kunst"));
    kunst->kennz = QStringLiteral("A");
    kunst->art = kaProjekt;
    // The key joins the subject, the mark in round brackets and the art in square ones, so this
    // choice forms a group apart from D, which makes two groups below.
    EXPECT_EQ(TKW::FachSchluessel(kunst), QStringLiteral("Kunst(A)[PJ]"));
    const auto uebers = b.kw.FillFachUebersList({}, {pkOhne}, {}, 1, false, QString());
    ASSERT_EQ(uebers.size(), 2u);
    std::vector<TKWKursWahl*> imFach;
    b.kw.fillWahlenInFach(QStringLiteral("D"), QString(), kaNormal, {}, {pkOhne}, {}, 3, false, imFach);
    EXPECT_EQ(imFach.size(), 1u);
}

// The partner bar B1 offers only 2 hours, too few for D1. The exception names the course and
// appends the reason given by the bar check, and the second bar stays unset.
TEST(KWArbeitsmenge, UebertragenScheitertMitMeldung)
{
    KWBau b;
    TKWLeiste* a1 = b.leiste(QStringLiteral("A1"), jgsQPh1, 1);
    b.leiste(QStringLiteral("B1"), jgsQPh2, 1, 2);
    b.optLeiste(a1);
    TKWKurs* d = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 4);
    b.optKurs(d);
    d->SetLeiste(1, a1);
    try {
        b.kw.UebertrageKursverteilung();
        FAIL();
    } catch (const EKWError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kurs D1 kann in Jahrgst. 13 nicht auf die entsprechende Leiste gesetzt werden\r\n"
                                              "Zu wenig Wochenstunden auf der Leiste verfügbar"));
    }
    EXPECT_EQ(d->GetLeiste(2), nullptr);
    EXPECT_THROW(a1->SuitableForOpt(3), EKWError);
    try {
        a1->SuitableForOpt(0);
    } catch (const EKWError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Falsche OJS-Angabe in SuitableForOpt"));
    }
    try {
        TKW::OJ2OM(3);
    } catch (const EKWError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ungültige Umwandlung in OJ2OM"));
    }
}
