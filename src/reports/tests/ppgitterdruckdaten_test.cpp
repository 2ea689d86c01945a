// The table TB of the printout of the exam-plan grid.

#include "exams/pplan.h"
#include "exams/pppgr.h"
#include "exams/testing/plangenerator.h"
#include "exams/testing/zufall.h"
#include "platform/dataset/memorytable.h"
#include "reports/ppgitterdruckdaten.h"

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Holds an output table with the fields already defined and turns its records into texts and page
// sizes that can be compared in one go.
struct TB {
    MemoryTable t;
    TB() { TPPGitterDruckDaten::DefiniereTB(t); }
    // one text per record: "S<page>|<row label>|<col1>|<col2>|<col3>|<line>"
    QStringList zeilen()
    {
        QStringList l;
        for (t.first(); !t.eof(); t.next())
            l << QStringLiteral("S%1|%2|%3|%4|%5|%6")
                     .arg(t.value(QStringLiteral("Seite")).toInt())
                     .arg(t.value(QStringLiteral("ZeitRaumSpalte")).toString(), t.value(QStringLiteral("Spalte1")).toString(),
                          t.value(QStringLiteral("Spalte2")).toString(), t.value(QStringLiteral("Spalte3")).toString(),
                          t.value(QStringLiteral("Schlussstrich")).toBool() ? QStringLiteral("_") : QString());
        return l;
    }
    // row records per page
    QList<int> seiten()
    {
        // A record without a row label is a page's heading and opens a new count; a labelled
        // record adds to the latest one. This relies on the first record being a heading, as
        // last() needs a non-empty list.
        QList<int> l;
        for (t.first(); !t.eof(); t.next()) {
            if (t.value(QStringLiteral("ZeitRaumSpalte")).toString().isEmpty())
                l << 0;
            else
                ++l.last();
        }
        return l;
    }
};

// Gives each used slot a date, a time and a room, so that headings and row labels have something
// to show. Call it after the plan's limits are set, since the loops run up to them.
void datiere(TPPlan& p)
{
    for (int t = 1; t <= p.genutztetage; ++t)
        for (int z = 1; z <= p.genutztezeiten; ++z)
            for (int r = 1; r <= p.genutzteraeume; ++r)
            {
                // Day 1 is 6 May 2019 and day 4 is 9 May; the single month limits this to 26 days.
                const QDate d(2019, 5, 5 + t);
                // Times lie 40 minutes apart from 08:00, so time 2 is 08:40 and time 14 is 16:40.
                const QTime zeit = QTime(8, 0).addSecs(40 * 60 * (z - 1));
                const QString raum = QStringLiteral("R%1").arg(r);
                // A slot that already has an entry is changed, a missing one is added, so the
                // helper works on fresh and on generated plans.
                p.TagZeitRaumTabelle.Eintrag(t, z, r) ? p.TagZeitRaumTabelle.AendereEintrag(t, z, r, d, zeit, raum)
                                                      : p.TagZeitRaumTabelle.AddEintrag(t, z, r, d, zeit, raum);
            }
}

TEST(PPGitterDruckDaten, PagesHoldWholeTimesUpToTwentySixRows)
{
    struct Fall {
        int tage, zeiten, raeume;
        QList<int> seiten;
    };
    // A row is one time in one room, and a block covers three days. Four days make two blocks of
    // 12 x 2 = 24 rows. With three rooms, eight times fill 24 rows and the ninth would reach 27,
    // so it moves whole to the next page. Thirty rooms exceed 26 on their own, so each time is cut
    // into 26 and 4.
    const Fall faelle[] = {
        {4, 12, 2, {24, 24}},       // two day blocks
        {1, 13, 2, {26}},           // exactly 26 rows fit
        {1, 14, 2, {26, 2}},        // the 14th time starts a page
        {1, 9, 3, {24, 3}},         // the 9th time would be split
        {1, 2, 30, {26, 4, 26, 4}}, // a time alone passes a page
    };
    for (const Fall& f : faelle) {
        TPPlan p;
        p.NeueGrenzen(f.tage, f.zeiten, f.raeume);
        datiere(p);
        TB tb;
        TPPGitterDruckDaten::FuelleTB(p, false, 30, tb.t);
        EXPECT_EQ(tb.seiten(), f.seiten) << f.tage << "x" << f.zeiten << "x" << f.raeume;
    }
}

TEST(PPGitterDruckDaten, AFourDayPlanFillsTheSecondBlocksLastColumnsWithHyphens)
{
    TPPlan p;
    p.NeueGrenzen(4, 2, 1);
    datiere(p);
    TB tb;
    TPPGitterDruckDaten::FuelleTB(p, false, 30, tb.t);
    const QString h = QLatin1String(TPPGitterDruckDaten::Leer);
    EXPECT_EQ(h.size(), 31);
    // Day 4 opens the second block, whose other two columns have no day: they show hyphens even in
    // the heading. The plan has slots but no exams, so the cells under real dates are hyphens as
    // well. The repeated %1 is filled by a single arg call.
    EXPECT_EQ(tb.zeilen(), (QStringList{
        QStringLiteral("S1||06.05.2019|07.05.2019|08.05.2019|_"),
        QStringLiteral("S1|08:00 R1|%1|%1|%1|_").arg(h),
        QStringLiteral("S1|08:40 R1|%1|%1|%1|_").arg(h),
        QStringLiteral("S2||09.05.2019|%1|%1|_").arg(h),
        QStringLiteral("S2|08:00 R1|%1|%1|%1|_").arg(h),
        QStringLiteral("S2|08:40 R1|%1|%1|%1|_").arg(h),
    }));
}

// The literal form: every cell's entry located in the slot table.
QStringList literal(const TPPlan& plan, bool lehrer, int vz)
{
    // Serves as the slow but plain reference for FuelleTB: it looks up each cell separately and
    // leaves out headings, page numbers and the line flag.
    QStringList out;
    QList<QPair<int, int>> zeilen;
    // The rows are fixed once for the whole plan: a time and room blocked on all days gets no row,
    // and the remaining ones are repeated in each block of days.
    for (int z = 1; z <= plan.genutztezeiten; ++z)
        for (int r = 1; r <= plan.genutzteraeume; ++r)
            if (!plan.ZeitRaumAnAllenTagenGesperrt(z, r))
                zeilen.append({z, r});
    const QString h = QLatin1String(TPPGitterDruckDaten::Leer);
    // Shortens a teacher to initial and surname; an unassigned role gives an empty text, but the
    // commas around it stay.
    auto kurz = [](const TPPLehrer* l) { return l ? l->vorname.left(1) + QStringLiteral(". ") + l->nachname : QString(); };
    for (int s = 1; s <= plan.genutztetage; s += 3)
        for (const auto& [z, r] : zeilen) {
            // The row label comes from the reference day, not from the day of the cell, which is
            // why cells can differ from it.
            const TTagZeitRaumEintrag* ref = plan.TagZeitRaumTabelle.Eintrag(plan.refZeitenTag, z, r);
            QStringList zeile{ref->Zeit().toString(QStringLiteral("hh:mm")) + QLatin1Char(' ') + ref->Raum()};
            for (int d = s; d < s + 3; ++d) {
                // Days past the plan's end, as in a last block that is not full, count as cells
                // without an exam.
                const TPPPruefung* p = d <= plan.genutztetage ? plan.PruefungAnPos(d, z, r) : nullptr;
                if (!p) {
                    zeile << h;
                    continue;
                }
                const TTagZeitRaumEintrag* e = plan.TagZeitRaumTabelle.Eintrag(d, z, r);
                QString t;
                // Time and room are written into the cell only where they differ from the row
                // label. A label of 08:00 R1 and a slot moved to 08:05 in R1x give the prefix
                // "08:05 R1x ".
                if (e->Zeit() != ref->Zeit())
                    t += e->Zeit().toString(QStringLiteral("hh:mm")) + QLatin1Char(' ');
                if (e->Raum() != ref->Raum())
                    t += e->Raum() + QLatin1Char(' ');
                if (lehrer)
                    t += p->pgr->kuerzel + QStringLiteral(": ") + kurz(p->pgr->pruefer) + QStringLiteral(", ")
                         + kurz(p->pgr->proto) + QStringLiteral(", ") + kurz(p->pgr->fpl);
                else
                    t += (p->vorbereitungszeit != vz ? QStringLiteral("VZ: %1 ").arg(p->vorbereitungszeit) : QString())
                         + p->schueler->vorname + QLatin1Char(' ') + p->schueler->nachname + QLatin1Char(' ') + p->pgr->kuerzel;
                zeile << t;
            }
            out << zeile.join(u'|');
        }
    return out;
}

TEST(PPGitterDruckDaten, TheIndexWalkAgreesWithTheLiteralLookupOnSeededPlans)
{
    // Fixed seeds keep the plans and the later changes repeatable, and the seed is printed when a
    // comparison fails.
    for (std::uint64_t seed : {3u, 17u, 42u}) {
        TPPlan plan;
        ErzeugePlan(plan, TypischerPlan(seed));
        QList<TPPVerbund*> alle = AlleVerbindungen(plan);
        plan.AutomatischesSetzen(alle, nullptr);
        // Must precede the random changes below, which read the entries' times and rooms and would
        // otherwise be overwritten.
        datiere(plan);
        TZufall zufall(seed);
        // Moves up to twenty slots by five minutes and renames their rooms, so that cells deviate
        // from their row label. A slot drawn twice moves ten minutes and gets two x.
        for (int k = 0; k < 20; ++k) {
            const int t = zufall.Zahl(1, plan.genutztetage), z = zufall.Zahl(1, plan.genutztezeiten),
                      r = zufall.Zahl(1, plan.genutzteraeume);
            const TTagZeitRaumEintrag* e = plan.TagZeitRaumTabelle.Eintrag(t, z, r);
            plan.TagZeitRaumTabelle.AendereEintrag(t, z, r, e->Tag(), e->Zeit().addSecs(300), e->Raum() + QLatin1Char('x'));
        }
        // The remainder plus one stays between 1 and the number of days; with five days, seed 17
        // gives 1 + 2 = 3. The reference day is therefore not tied to day 1.
        plan.refZeitenTag = quint8(1 + seed % plan.genutztetage);
        for (bool lehrer : {false, true}) {
            TB tb;
            TPPGitterDruckDaten::FuelleTB(plan, lehrer, 30, tb.t);
            // Drops the headings, recognised by their empty label, and cuts page and line flag
            // from the rest, leaving the label and three cells that literal() produces.
            QStringList zeilen;
            for (const QString& z : tb.zeilen())
                if (!z.section(u'|', 1, 1).isEmpty())
                    zeilen << z.section(u'|', 1, 4);
            EXPECT_EQ(zeilen, literal(plan, lehrer, 30)) << seed << lehrer;
        }
    }
}

} // namespace
} // namespace orvik::testing
