/*
 * Feeds TPPlan::LeseGrunddaten from an in-memory data source and checks what the plan then holds.
 * Each test takes the same small set of teachers, groups, pupils and exam rows, alters a field or
 * two, and loads it into an empty plan. The plan pulls its input through the overridden queries
 * and hands warnings back to the same object, so a test reads results from both the plan and the
 * source. Input that cannot be used is expected to surface as EPPlanFehler with an exact message.
 */
#include "exams/ppgrunddaten.h"
#include "exams/pplan.h"
#include "exams/pplanfehler.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvik;

namespace {

// Answers the loader's queries straight from public members, so a test shapes the input by
// assigning to them before the plan loads.
class Daten : public TPPGrunddaten
{
public:
    ZeitPunkte Zeitpunkt() const override { return zeitpunkt; }
    PPlanTypen planTyp() const override { return typ; }
    void ZeigeWarnung(const QString& text) override { warnungen << text; }
    QList<QVariantMap> Lehrer() const override { return lehrer; }
    QList<QVariantMap> Schueler() const override { return schueler; }
    // A number without an entry yields an empty list, so a pupil without exam rows needs no
    // special setup.
    QList<QVariantMap> PKurse(const QString& nr) const override { return pkurse.value(nr); }
    std::optional<QVariantMap> PGR(const QString& k) const override
    {
        // An absent group must stay distinct from one with empty fields: G9 gives "nicht
        // vorhanden", while G1 without its Pruefer gives "Kein Prüfer angegeben".
        if (!pgr.contains(k))
            return std::nullopt;
        return pgr.value(k);
    }
    QList<QVariantMap> MFP() const override { return mfp; }

    // With these defaults a P5 plan loads without a warning; tests override them for the early
    // time point and the additional plan.
    ZeitPunkte zeitpunkt = zpZulassung;
    PPlanTypen typ = ptP4;
    QStringList warnungen;
    QList<QVariantMap> lehrer;
    QList<QVariantMap> schueler;
    QMap<QString, QList<QVariantMap>> pkurse;
    QMap<QString, QVariantMap> pgr;
    QList<QVariantMap> mfp;
};

QVariantMap PK(int kennung, const QString& pgr, int mdl = 0, const QString& tzr = QString(), bool arr = false)
{
    // An empty group name becomes a null QVariant, which is how the Errors test produces an exam
    // row without a group.
    return {{"Kennung", kennung}, {"PGR", pgr.isEmpty() ? QVariant() : QVariant(pgr)}, {"MdlPruefungsArt", mdl},
            {"Vorbereitungszeit", 25}, {"TagZeitRaum", tzr}, {"PPArretiert", arr}};
}

// Teachers A, B, C; groups G1 and G2; pupils 1 (2002), 2, 3, 4 (not admitted).
Daten Jahrgang()
{
    Daten d;
    for (const char* k : {"A", "B", "C"})
        d.lehrer << QVariantMap{{"Kuerzel", k}, {"Vorname", "V"}, {"Nachname", "N"}};
    d.pgr["G1"] = {{"Kuerzel", "G1"}, {"Pruefer", "A"}, {"Protokollant", "B"}, {"FPL", "C"}};
    // X is not among the teachers. The additional plan still loads G2 through pupil 3's row 9, so
    // an unknown FPL is accepted there, unlike a null one.
    d.pgr["G2"] = {{"Kuerzel", "G2"}, {"Pruefer", "C"}, {"Protokollant", "B"}, {"FPL", "X"}};
    auto s = [&](const char* nr, const char* vogo, bool zugelassen) {
        d.schueler << QVariantMap{{"SchuelerNr", nr}, {"Vorname", QString("Vor") + nr},
                                  {"Nachname", QString("Nach") + nr}, {"VOGO", vogo}, {"Zugelassen", zugelassen}};
    };
    s("1", "VOGO2002", true);
    s("2", "VOGO2016", true);
    s("3", "VOGO2012", true);
    s("4", "VOGO2016", false);
    // Rows mix kinds and oral marks so that each plan type picks a different subset: for pupil 2
    // the P5 plan takes row 10, the additional plan row 6.
    d.pkurse["1"] = {PK(0, "G1", 1), PK(3, "G1", 0, "4 1 2 3", true), PK(4, "G2", 1), PK(8, "G2", 1)};
    d.pkurse["2"] = {PK(6, "G1", 1), PK(7, "G1", 0), PK(10, "G1"), PK(11, "G2", 1)};
    d.pkurse["3"] = {PK(9, "G2", 2), PK(10, "G1")};
    d.pkurse["4"] = {PK(10, "G1")};
    return d;
}

} // namespace

// Three exams result: row 3 of pupil 1 and row 10 of pupils 2 and 3. All belong to G1, so G2 is
// not loaded and the group list has one entry.
TEST(LeseGrunddaten, P5PlanReadsTheOralSubjectOfAdmittedPupils)
{
    Daten d = Jahrgang();
    TPPlan plan;
    plan.LeseGrunddaten(d);
    EXPECT_TRUE(d.warnungen.isEmpty());
    EXPECT_FALSE(plan.ForceZugelassen);
    EXPECT_EQ(plan.lehrerliste.Count(), 3);
    EXPECT_EQ(plan.schuelerliste.Count(), 3);
    ASSERT_EQ(plan.pruefungenliste.Count(), 3);
    const TPPPruefung* e = plan.pruefungenliste[0];
    EXPECT_EQ(e->art, PP4);
    // The last three numbers of "4 1 2 3" return as day 1, time 2, room 3. They are kept as the
    // old position only: the bundle itself still counts as unplaced below.
    EXPECT_EQ(e->altepos, TSetzungsPos::Von(1, 2, 3));
    EXPECT_TRUE(e->altarretiert);
    EXPECT_EQ(e->vorbereitungszeit, 25);
    EXPECT_EQ(e->schueler->pruefungen[PP4], e);
    EXPECT_EQ(e->pgr->pruefer->kuerzel, "A");
    EXPECT_EQ(plan.pruefungenliste[1]->art, pkP5);
    EXPECT_EQ(plan.pgrliste.Count(), 1);
    EXPECT_EQ(plan.verbindungenliste.Count(), 3);
    EXPECT_EQ(plan.nichtgesetzte().size(), 3);
}

// Before admission the Zugelassen flag is ignored, so pupil 4 adds a fourth pupil and a fourth
// exam.
TEST(LeseGrunddaten, EarlyTimePointWarnsAndReadsEveryPupil)
{
    Daten d = Jahrgang();
    d.zeitpunkt = zpSem4;
    TPPlan plan;
    plan.LeseGrunddaten(d);
    ASSERT_EQ(d.warnungen.size(), 1);
    EXPECT_TRUE(d.warnungen[0].startsWith("Sie rufen den Planungseditor vor dem gültigen Zeitpunkt auf.  \r\nPrüfungsgruppen"));
    EXPECT_TRUE(plan.ForceZugelassen);
    EXPECT_EQ(plan.schuelerliste.Count(), 4);
    EXPECT_EQ(plan.pruefungenliste.Count(), 4);
}

TEST(LeseGrunddaten, AdditionalPlanTakesOralExamsOtherThanTheP5)
{
    Daten d = Jahrgang();
    d.typ = ptZusatz;
    // This entry would be a valid pair in a P5 plan; here it must leave the three exams as
    // separate bundles.
    d.mfp << QVariantMap{{"Pruefungsgruppe", "G1"}, {"SchuelerNr1", "1"}, {"SchuelerNr2", "2"}, {"Art", 2}};
    TPPlan plan;
    plan.LeseGrunddaten(d);
    // pupil 1: LK1 (kind 4 and above are never read for 2002); pupil 2: P1; pupil 3: P4
    QList<int> arten;
    // The exams follow the order of the pupils, which the comparison below relies on.
    for (const TPPPruefung* e : plan.pruefungenliste)
        arten << e->art;
    EXPECT_EQ(arten, QList<int>({PLK1, pkP1, pkP4}));
    EXPECT_EQ(plan.verbindungenliste.Count(), 3);  // no multiple exams here
}

// Three exams give two bundles, the pair of pupils 2 and 3 ahead of the remaining single of pupil
// 1, although pupil 1 is read first.
TEST(LeseGrunddaten, MultipleExams)
{
    Daten d = Jahrgang();
    d.pkurse["3"] = {PK(10, "G1")};
    d.mfp << QVariantMap{{"Pruefungsgruppe", "G1"}, {"SchuelerNr1", "2"}, {"SchuelerNr2", "3"},
                         {"SchuelerNr3", QVariant()}, {"Art", 2}};
    TPPlan plan;
    plan.LeseGrunddaten(d);
    // ASSERT rather than EXPECT, since the lines below index both entries.
    ASSERT_EQ(plan.verbindungenliste.Count(), 2);
    EXPECT_EQ(plan.verbindungenliste[0]->Mehrfach(), 2);
    EXPECT_EQ(plan.verbindungenliste[0]->pruefung(1)->schueler->schuelernr, "2");
    EXPECT_EQ(plan.verbindungenliste[1]->pruefung(1)->schueler->schuelernr, "1");

    // Art 0 is a triple
    Daten t = Jahrgang();
    t.pkurse["3"] = {PK(10, "G1")};
    t.mfp << QVariantMap{{"Pruefungsgruppe", "G1"}, {"SchuelerNr1", "1"}, {"SchuelerNr2", "2"},
                         {"SchuelerNr3", "3"}, {"Art", 0}};
    TPPlan drei;
    drei.LeseGrunddaten(t);
    EXPECT_EQ(drei.verbindungenliste[0]->Mehrfach(), 3);
}

TEST(LeseGrunddaten, Errors)
{
    // One change to the base data and the full message it must cause.
    struct Fall {
        std::function<void(Daten&)> aendere;
        QString text;
    };
    const std::vector<Fall> faelle = {
        {[](Daten& d) { d.pkurse["2"] = {PK(10, "")}; }, "Keine Prüfungsgruppe angegeben für Schüler Vor2 Nach2"},
        {[](Daten& d) {
             d.pgr["G2"]["FPL"] = QVariant();
             // Moving pupil 2's exam to G2 is needed as well, because no exam of a P5 plan
             // otherwise refers to that group and its missing FPL would go unnoticed.
             d.pkurse["2"] = {PK(10, "G2")};
         }, "Kein FPL angegeben für Prüfungsgruppe G2"},
        {[](Daten& d) { d.pkurse["2"] = {PK(10, "G9")}; }, "Prüfungsgruppe G9 nicht vorhanden"},
        {[](Daten& d) { d.pgr["G1"]["Pruefer"] = QVariant(); }, "Kein Prüfer angegeben für Prüfungsgruppe G1"},
        {[](Daten& d) {
             // Pupil 9 does not exist at all, so the message carries no hint about admission.
             d.mfp << QVariantMap{{"Pruefungsgruppe", "G1"}, {"SchuelerNr1", "2"}, {"SchuelerNr2", "9"}, {"Art", 2}};
         }, "Mehrfachprüfung G1: 2 9\n\rungültige Prüfung angegeben"},
        // pupil 4 has the exam but no admission: the message names that cause
        {[](Daten& d) {
             d.mfp << QVariantMap{{"Pruefungsgruppe", "G1"}, {"SchuelerNr1", "2"}, {"SchuelerNr2", "4"}, {"Art", 2}};
         }, "Mehrfachprüfung G1: 2 4\n\rungültige Prüfung angegeben (nicht zugelassen: 4; die Zulassung wird beim "
            "Überprüfen zum Zeitpunkt der Zulassung vergeben)"},
        {[](Daten& d) {
             d.pkurse["3"] = {PK(10, "G1")};
             // Pupil 2 is paired with 3 and then with 1. Both partners have a G1 exam, so each
             // pair is valid alone and only the repeated use of pupil 2 fails.
             for (const char* zweiter : {"3", "1"})
                 d.mfp << QVariantMap{{"Pruefungsgruppe", "G1"}, {"SchuelerNr1", "2"}, {"SchuelerNr2", zweiter}, {"Art", 2}};
         }, "P5 von Vor2 Nach2 in mehreren Mehrfachprüfungen eingetragen"},
    };
    for (const Fall& f : faelle) {
        // Fresh data and a fresh plan per case keep one change from leaking into the next.
        Daten d = Jahrgang();
        f.aendere(d);
        TPPlan plan;
        try {
            plan.LeseGrunddaten(d);
            // Reached only when nothing was thrown; it names the expected message and lets the
            // remaining cases run.
            ADD_FAILURE() << f.text.toStdString();
        } catch (const EPPlanFehler& e) {
            EXPECT_EQ(e.message(), f.text);
        }
    }
}
