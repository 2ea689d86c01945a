/*
 * Checks the rules for placing courses by their exact message text: which bar a course may take,
 * which course fits a pupil's choice and which valences a course may carry, followed by the score
 * of a choice and the automatic assignment of sole candidates. Small helpers turn the message
 * parameter of each checking method into a return value, where an empty string means no objection.
 * Each test builds its own plan in a local KWBau, so no state passes between tests. Within a test
 * the order matters: later steps change one property of the same objects, so that another rule
 * answers.
 */
#include "kwbau.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::test;

namespace {

// A new string goes into each call, so text from an earlier check cannot be taken for the result
// of this one. Only the message is passed on.
QString leiste1(const TKWKurs* k, const TKWLeiste* l)
{
    QString m;
    k->Leiste1OK(l, m);
    return m;
}

QString leiste2(const TKWKurs* k, const TKWLeiste* l)
{
    QString m;
    k->Leiste2OK(l, m);
    return m;
}

// Asks whether the choice could take the course without assigning it, so one choice can be tried
// against many courses in a row.
QString kursOK(const TKWKursWahl* w, const TKWKurs* k)
{
    QString m;
    w->KursOK(k, m);
    return m;
}

QString valenzen(const TKWKurs* k)
{
    QString m;
    k->AktValenzenOK(m);
    return m;
}

// The position is the half-year: v1 counts for half-year 1, v4 for half-year 4. With
// vwNichtAnrechenbar in second place, the message expected further down names Halbjahr 2.
TKWValenzVerwendungen verwendungen(Verwendungen v1, Verwendungen v2, Verwendungen v3, Verwendungen v4)
{
    TKWValenzVerwendungen v;
    v.v = {v1, v2, v3, v4};
    return v;
}

} // namespace

// Each row asks one course about one bar, as first bar (index 1) or second bar (index 2). No bar
// at all is accepted for both. Where a row breaks two rules, the expected text fixes which one
// speaks: D-12 ends after half-year 2 and Q1 belongs to the wrong year for a second bar, and the
// wrong year is reported.
TEST(KWPruefungen, LeisteDerPhase)
{
    KWBau b;
    TKWLeiste* e = b.leiste(QStringLiteral("E1"), jgsEPh, 1);
    TKWLeiste* q1 = b.leiste(QStringLiteral("Q1"), jgsQPh1, 1);
    TKWLeiste* q2 = b.leiste(QStringLiteral("Q2"), jgsQPh2, 1);
    TKWKurs* eph = b.kurs(QStringLiteral("D-E"), QStringLiteral("D"), 1, 2, nullptr, 25, {ktGK}, true);
    TKWKurs* q34 = b.kurs(QStringLiteral("D-34"), QStringLiteral("D"), 3, 4);
    TKWKurs* q12 = b.kurs(QStringLiteral("D-12"), QStringLiteral("D"), 1, 2);
    const struct {
        const TKWKurs* k;
        const TKWLeiste* l;
        int index;
        const char* text;
    } faelle[] = {
        {eph, nullptr, 1, ""},
        {eph, nullptr, 2, ""},
        {eph, q1, 1, "Dies ist keine Leiste der Einführungsphase"},
        {eph, e, 1, ""},
        {eph, q2, 2, "Für Kurse der EPhase kann nur eine Leiste angegeben werden"},
        {q34, q1, 1, "Kurs beginnt nach dem 2. Halbjahr. Erste Leiste kann nicht gesetzt werden"},
        {q12, q2, 1, "Dies ist keine Leiste der QPhase1"},
        {q12, q2, 2, "Kurs endet vor dem 3. Halbjahr. Zweite Leiste kann nicht gesetzt werden"},
        {q12, q1, 2, "Dies ist keine Leiste der QPhase2"},
        {q34, q2, 2, ""},
    };
    // The texts are narrow literals with umlauts, hence fromUtf8. Course name and index are added
    // to the failure output because the rows carry no label of their own.
    for (const auto& f : faelle) {
        const QString m = f.index == 1 ? leiste1(f.k, f.l) : leiste2(f.k, f.l);
        EXPECT_EQ(m, QString::fromUtf8(f.text)) << f.k->kuerzel.toStdString() << " " << f.index;
    }
}

// Two objections hold at once here, and the hours must be reported before the teacher.
TEST(KWPruefungen, StundenVorLehrkraft)
{
    KWBau b;
    TKWLeiste* l = b.leiste(QStringLiteral("G1"), jgsQPh1, 1, 3);
    TKWLehrer* t = b.lehrer(QStringLiteral("ABC"));
    TKWKurs* schon = b.kurs(QStringLiteral("E1"), QStringLiteral("E"), 1, 2, t);
    schon->SetLeiste(1, l);
    TKWKurs* k = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 2, t);
    // The bar offers 3 hours. With 4 the course is too long for it, and the teacher's clash with
    // E1 stays unmentioned; with 3 the hours fit and the clash appears.
    k->stunden12 = 4;
    EXPECT_EQ(leiste1(k, l), QStringLiteral("Zu wenig Wochenstunden auf der Leiste verfügbar"));
    k->stunden12 = 3;
    EXPECT_EQ(leiste1(k, l), QStringLiteral("Lehrkraft schon in anderem Kurs auf der Leiste oder einer Ober-/Unterleiste davon verplant"));
    // The smaller number fails: with E1 on the bar 2 is refused and 3 passes, so the argument acts
    // as the hours the bar would offer, not as hours a further course needs.
    EXPECT_FALSE(l->StundenOK(2));
    EXPECT_TRUE(l->StundenOK(3));
    EXPECT_TRUE(l->AnyKursOnLeiste());
    EXPECT_FALSE(b.leiste(QStringLiteral("G2"), jgsQPh1, 2)->AnyKursOnLeiste());
}

// U1 and U2 both name H as their upper bar. A teacher busy on U1 is therefore blocked on H, which
// includes U1, but stays free for the sibling U2.
TEST(KWPruefungen, LehrkraftAufUnterleisteUndGeschwisterleiste)
{
    KWBau b;
    TKWLeiste* haupt = b.leiste(QStringLiteral("H"), jgsQPh1, 1);
    TKWLeiste* u1 = b.leiste(QStringLiteral("U1"), jgsQPh1, 2, 3, QStringLiteral("H"));
    TKWLeiste* u2 = b.leiste(QStringLiteral("U2"), jgsQPh1, 3, 3, QStringLiteral("H"));
    TKWLehrer* t = b.lehrer(QStringLiteral("ABC"));
    TKWKurs* andere = b.kurs(QStringLiteral("E1"), QStringLiteral("E"), 1, 2, t);
    andere->SetLeiste(1, u1);
    TKWKurs* k = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 2, t);
    EXPECT_EQ(leiste1(k, haupt), QStringLiteral("Lehrkraft schon in anderem Kurs auf der Leiste oder einer Ober-/Unterleiste davon verplant"));
    EXPECT_EQ(leiste1(k, u2), QString());
}

// A lock counts against a course only if it covers the course's whole time on the bar. D1 runs
// through half-years 1 and 2, so a lock for half-year 2 alone raises no objection, while one from
// 1 to 2 does.
TEST(KWPruefungen, SperreNurUeberDenGanzenZeitraum)
{
    KWBau b;
    TKWLeiste* l = b.leiste(QStringLiteral("G1"), jgsQPh1, 1);
    TKWLehrer* t = b.lehrer(QStringLiteral("ABC"));
    TKWKurs* k = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 2, t);
    TKWLehrerSperre* s = t->AddSperre(l, 2, 2);
    EXPECT_EQ(leiste1(k, l), QString());
    // The short lock goes before the longer one is added, so that FindSperre has just one lock on
    // this bar to find, the one starting at 1.
    t->RemoveSperre(s);
    t->AddSperre(l, 1, 2);
    EXPECT_EQ(leiste1(k, l), QStringLiteral("Lehrkraft im ang. Zeitraum auf dieser Leiste gesperrt"));
    EXPECT_EQ(t->FindSperre(l)->von, 1);

    // The opposite direction: a new lock is refused where the teacher already has a course on the
    // bar.
    TKWLeiste* e = b.leiste(QStringLiteral("E5"), jgsEPh, 5);
    TKWKurs* eph = b.kurs(QStringLiteral("D-E"), QStringLiteral("D"), 1, 2, t, 25, {ktGK}, true);
    eph->SetLeiste(1, e);
    QString m;
    t->SperreOK(e, 2, m, 2);
    EXPECT_EQ(m, QStringLiteral("Lehrkraft zum ang. Zeitpunkt auf ang. Leiste bereits verplant"));
    // The string is used again, so the earlier message has to go or the next comparison would see
    // it. On G1 the lock is accepted, since D1 was only asked about that bar and never set on it.
    m.clear();
    t->SperreOK(l, 1, m, 2);
    EXPECT_EQ(m, QString());
}

// The message names at most five pupils and counts the others: with seven pupils, five lines and
// "weitere 2".
TEST(KWPruefungen, NichtVerfuegbareSchuelerHoechstensFuenfMitNamen)
{
    KWBau b;
    TKWLeiste* l1 = b.leiste(QStringLiteral("G1"), jgsQPh1, 1);
    TKWLeiste* l2 = b.leiste(QStringLiteral("G2"), jgsQPh1, 2);
    TKWKurs* belegt = b.kurs(QStringLiteral("E1"), QStringLiteral("E"));
    belegt->SetLeiste(1, l2);
    TKWKurs* k = b.kurs(QStringLiteral("D1"), QStringLiteral("D"));
    for (int i = 1; i <= 7; ++i) {
        TKWSchueler* s = b.schueler(QString::number(i), QStringLiteral("N%1").arg(i), QStringLiteral("V%1").arg(i));
        // Both choices get their course, and E1 already sits on G2 while D1 has no bar. The
        // collision therefore arises only when D1 is asked about G2; on G1 nobody is busy.
        b.wahl(s, QStringLiteral("E"))->SetKurs(belegt);
        b.wahl(s, QStringLiteral("D"))->SetKurs(k);
    }
    const QString m = leiste1(k, l2);
    EXPECT_EQ(m, QStringLiteral("Folgende SchülerInnen sind auf dieser Leiste nicht verfügbar:"
                                "\n\rV1 N1(1)\n\rV2 N2(2)\n\rV3 N3(3)\n\rV4 N4(4)\n\rV5 N5(5)"
                                "\n\rweitere 2 Schülerinnen"));
    EXPECT_EQ(leiste1(k, l1), QString());
}

// The choice wants D from half-year 1 to 4, and each refused course misses this in a way of its
// own. D-E is both too short and from the wrong phase; the phase is what gets reported.
TEST(KWPruefungen, KursPasstGruende)
{
    KWBau b;
    TKWSchueler* s = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w = b.wahl(s, QStringLiteral("D"), 1, 4);
    TKWKurs* kurz = b.kurs(QStringLiteral("D-12"), QStringLiteral("D"), 1, 2);
    TKWKurs* ok = b.kurs(QStringLiteral("D-14"), QStringLiteral("D"), 1, 4);
    TKWKurs* mathe = b.kurs(QStringLiteral("M-14"), QStringLiteral("M"), 1, 4);
    TKWKurs* eph = b.kurs(QStringLiteral("D-E"), QStringLiteral("D"), 1, 2, nullptr, 25, {ktGK}, true);
    TKWKurs* lk = b.kurs(QStringLiteral("D-LK"), QStringLiteral("D"), 1, 4, nullptr, 25, {ktLK});
    TKWKurs* kennz = b.kurs(QStringLiteral("D-K"), QStringLiteral("D"), 1, 4);
    kennz->kennz = QStringLiteral("bili");
    TKWKurs* projekt = b.kurs(QStringLiteral("D-PJ"), QStringLiteral("D"), 1, 4);
    projekt->art = kaProjekt;
    TKWKurs* val = b.kurs(QStringLiteral("D-V"), QStringLiteral("D"), 1, 4);
    // The list made by the helper already credits D, so it is emptied first. What remains covers
    // half-years 1 and 2 only, and although the course itself runs to 4, the first uncovered
    // half-year, 3, is reported.
    val->valenzen.FreeItems();
    val->valenzen.Add(new TKWValenz(QStringLiteral("D"), 1, 2, KWBau::regulaer()));
    EXPECT_EQ(kursOK(w, eph), QStringLiteral("QPhase <=> EPhase - Konflikt"));
    EXPECT_EQ(kursOK(w, mathe), QStringLiteral("falsches Fach"));
    EXPECT_EQ(kursOK(w, kurz), QStringLiteral("Kurs wird nicht über die gewünschte Zeit hin angeboten"));
    EXPECT_EQ(kursOK(w, val), QStringLiteral("Kurs läßt sich im Halbjahr 3 nicht für D anrechnen"));
    EXPECT_EQ(kursOK(w, lk), QStringLiteral("Kurs ist vom falschen Typ"));
    EXPECT_EQ(kursOK(w, kennz), QStringLiteral("Kurs-Kennzeichen passt nicht"));
    EXPECT_EQ(kursOK(w, projekt), QStringLiteral("Kursart passt nicht"));
    EXPECT_EQ(kursOK(w, ok), QString());
    // D-14 was accepted just before, so this entry alone causes the refusal.
    w->PVFach[3] = QStringLiteral("GE");
    EXPECT_EQ(kursOK(w, ok), QStringLiteral("Kurs läßt sich nicht für GE anrechnen"));
    // Cleared again so that the next refusal can come only from the wish. Once a wish names
    // another course, even a course that fits in every other respect is turned down.
    w->PVFach[3].clear();
    w->Wunsch[1] = kennz;
    EXPECT_EQ(kursOK(w, ok), QStringLiteral("Kurs wurde nicht gewünscht"));
}

// Size is judged apart from the other rules: it has its own exception type, and KursOKOhneGroesse
// leaves it out.
TEST(KWPruefungen, GroesseUndEigenerKurs)
{
    KWBau b;
    TKWLeiste* l = b.leiste(QStringLiteral("G1"), jgsQPh1, 1);
    TKWKurs* k = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 2, nullptr, 1);
    TKWKurs* belegt = b.kurs(QStringLiteral("E1"), QStringLiteral("E"));
    TKWSchueler* s1 = b.schueler(QStringLiteral("1"), QStringLiteral("Adam"));
    TKWKursWahl* w1 = b.wahl(s1, QStringLiteral("D"));
    w1->SetKurs(k);
    TKWSchueler* s2 = b.schueler(QStringLiteral("2"), QStringLiteral("Berg"));
    TKWKursWahl* w2 = b.wahl(s2, QStringLiteral("D"));
    EXPECT_EQ(kursOK(w2, k), QStringLiteral("Schon zu viele Schüler im Kurs (QPhase1)"));
    QString m;
    w2->KursOKOhneGroesse(k, m);
    EXPECT_EQ(m, QString());
    // Caught by hand instead of with EXPECT_THROW because the year stored in the exception is
    // checked too.
    try {
        w2->KursOKThrowing(k);
        FAIL();
    } catch (const KursGroesseError& e) {
        EXPECT_EQ(e.Jahrgangsstufe(), jgsQPh1);
    }
    // Adam holds the only place in D1. Asked about his own course he is not counted as an extra
    // pupil, so the full course still passes; having no course passes as well.
    EXPECT_EQ(kursOK(w1, k), QString());
    EXPECT_EQ(kursOK(w1, nullptr), QString());
    EXPECT_FALSE(w2->KursOKSchnell(k));

    belegt->SetLeiste(1, l);
    b.wahl(s2, QStringLiteral("E"))->SetKurs(belegt);
    // Room for five takes the size rule out of play. Berg already has E1 on G1, so moving D1 there
    // leaves the occupied bar as the reason, and the other exception type is thrown.
    k->maxSchueler12 = 5;
    k->SetLeiste(1, l);
    EXPECT_EQ(kursOK(w2, k), QStringLiteral("Leiste des Kurses schon belegt"));
    EXPECT_THROW(w2->KursOKThrowing(k), KursOhneGroesseError);
    EXPECT_FALSE(w2->LeisteFrei(l));
    EXPECT_TRUE(w1->LeisteFrei(b.leiste(QStringLiteral("G2"), jgsQPh1, 2)));
}

// The list is emptied before nearly every case, as a leftover valence would bring in a different
// rule.
TEST(KWPruefungen, Valenzen)
{
    KWBau b;
    TKWKurs* k = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 4);
    EXPECT_EQ(valenzen(k), QString());
    // GE joins the D valence the course already has. In half-year 1 GE is polyvalent and D is not,
    // and the rule demands all or none.
    k->valenzen.Add(new TKWValenz(QStringLiteral("GE"), 1, 4, verwendungen(vwPolyvalent, vwRegulaer, vwRegulaer, vwRegulaer)));
    EXPECT_EQ(valenzen(k), QStringLiteral("Alle Fächer dieses Kurses in Halbjahr 1 müssen polyvalent sein."));
    k->valenzen.FreeItems();
    k->valenzen.Add(new TKWValenz(QStringLiteral("D"), 1, 4, verwendungen(vwPolyvalent, vwRegulaer, vwRegulaer, vwRegulaer)));
    EXPECT_EQ(valenzen(k), QStringLiteral("In Halbjahr 1 ist dieser Kurs nur für ein Fach anrechenbar."));
    k->valenzen.FreeItems();
    // The course runs from 1 to 4 but its valence ends at 3.
    k->valenzen.Add(new TKWValenz(QStringLiteral("D"), 1, 3, KWBau::regulaer()));
    EXPECT_EQ(valenzen(k), QStringLiteral("Die Kursdauer muß an die Valenzliste angepasst werden"));
    k->valenzen.FreeItems();
    k->valenzen.Add(new TKWValenz(QStringLiteral("GE"), 1, 4, KWBau::regulaer()));
    EXPECT_EQ(valenzen(k), QStringLiteral("Hauptfach (D) nicht in der Valenz-Liste gefunden"));
    k->valenzen.FreeItems();
    k->valenzen.Add(new TKWValenz(QStringLiteral("D"), 1, 4, verwendungen(vwRegulaer, vwNichtAnrechenbar, vwRegulaer, vwRegulaer)));
    EXPECT_EQ(valenzen(k), QStringLiteral("Normale Kurse werden bewertet und sind anrechenbar (D, Halbjahr 2)"));
    k->valenzen.FreeItems();
    // D is missing from this list as well, yet the competence rule is reported ahead of the
    // missing main subject.
    k->valenzen.Add(new TKWValenz(QStringLiteral("KU"), 1, 4, verwendungen(vwKompetenz, vwKompetenz, vwKompetenz, vwKompetenz), {}, fkKunst));
    EXPECT_EQ(valenzen(k), QStringLiteral("KU kann nicht als Kompetenzkurs (im Halbjahr 1) angerechnet werden"));
    // The regular D valence that suits a normal course becomes wrong through the change of art
    // alone.
    k->art = kaFachpraxis;
    k->valenzen.FreeItems();
    k->valenzen.Add(new TKWValenz(QStringLiteral("D"), 1, 4, KWBau::regulaer()));
    EXPECT_EQ(valenzen(k), QStringLiteral("Fachpraxiskurse können nur polyvalent angerechnet werden (D, Halbjahr 1)"));

    TKWKurs* e = b.kurs(QStringLiteral("D-E"), QStringLiteral("D"), 1, 2, nullptr, 25, {ktGK}, true);
    EXPECT_EQ(valenzen(e), QString());
    e->art = kaProjekt;
    EXPECT_EQ(valenzen(e), QStringLiteral("Projektkurse werden in der EPhase nicht bewertet"));
    // The course is still a project, so both objections hold now; the number of valences is
    // reported first.
    e->valenzen.Add(new TKWValenz(QStringLiteral("GE"), 1, 2, KWBau::regulaer()));
    EXPECT_EQ(valenzen(e), QStringLiteral("Kurse in der EPhase können nur eine Valenz aufweisen"));
}

// The score is read from a field, so CalcKursBewertung has to run after the last assignment that
// should count. All three pupils are in the course before it is called, giving 16.
TEST(KWPruefungen, Wertung)
{
    KWBau b;
    TKWKurs* k = b.kurs(QStringLiteral("D1"), QStringLiteral("D"), 1, 1);
    k->gew[1] = 2;
    TKWKursWahl* letzte = nullptr;
    for (int i = 1; i <= 3; ++i) {
        TKWSchueler* s = b.schueler(QString::number(i), QStringLiteral("N%1").arg(i));
        letzte = b.wahl(s, QStringLiteral("D"), 1, 1);
        letzte->SetKurs(k);
    }
    letzte->CalcKursBewertung();
    EXPECT_EQ(letzte->kursbewertung, 2 + 20 - 6);

    TKWSchueler* s = b.schueler(QStringLiteral("9"), QStringLiteral("Zeh"));
    // This pupil has three choices and no course for any of them; an open choice scores below
    // zero.
    TKWKursWahl* frei = b.wahl(s, QStringLiteral("A"));
    b.wahl(s, QStringLiteral("B"));
    b.wahl(s, QStringLiteral("C"));
    frei->CalcKursBewertung();
    EXPECT_EQ(frei->kursbewertung, -333);
}

// Covers the four outcomes: D has one fitting course in the working set and is assigned; E has one
// outside it and is reported; M has two and stays open without a row; PH has none and is reported.
// That makes two rows for three open choices.
TEST(KWPruefungen, EindeutigeZuordnung)
{
    KWBau b;
    TKWFehlerBericht bericht;
    // The report has to be attached before the assignment runs, since the rows are read from it
    // afterwards.
    b.kw.fehlerBericht = &bericht;
    TKWKurs* d1 = b.kurs(QStringLiteral("D1"), QStringLiteral("D"));
    b.kurs(QStringLiteral("E1"), QStringLiteral("E"));
    b.kurs(QStringLiteral("M1"), QStringLiteral("M"));
    b.kurs(QStringLiteral("M2"), QStringLiteral("M"));
    b.optKurs(d1);
    TKWSchueler* s = b.schueler(QStringLiteral("7"), QStringLiteral("Adam"), QStringLiteral("Eva"));
    TKWKursWahl* d = b.wahl(s, QStringLiteral("D"));
    TKWKursWahl* e = b.wahl(s, QStringLiteral("E"));
    TKWKursWahl* m = b.wahl(s, QStringLiteral("M"));
    TKWKursWahl* ph = b.wahl(s, QStringLiteral("PH"));
    b.kw.EindeutigeZuordnung();
    EXPECT_EQ(d->Kurs(), d1);
    EXPECT_EQ(e->Kurs(), nullptr);
    EXPECT_EQ(m->Kurs(), nullptr);
    EXPECT_EQ(ph->Kurs(), nullptr);
    EXPECT_EQ(bericht.titel, QStringLiteral("Belegung von eindeutigen Kursen"));
    ASSERT_EQ(bericht.zeilen.size(), 2);
    EXPECT_EQ(bericht.zeilen[0], (QStringList{QStringLiteral("7"), QStringLiteral("Eva Adam"), QStringLiteral("E"),
                                              QStringLiteral("Nur Kurs E1 passt. Fügen Sie ihn zu den Kursen der Optimierung hinzu.")}));
    EXPECT_EQ(bericht.zeilen[1][3], QStringLiteral("Es konnte kein passender Kurs gefunden werden"));
    EXPECT_TRUE(bericht.angezeigt);
}
