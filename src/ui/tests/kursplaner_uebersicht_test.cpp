// The window "Kurs-Übersicht" on the example year group with the planner on.

#include "kursplaner_uebersicht_fixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

#include <cmath>

namespace orvik::testing {
namespace {

// Button 7 shows the bars of the first course year, matched by GetLeiste(1), and button 8 those of
// the second, matched by GetLeiste(2). The last row belongs to no bar, so the loops over bars stop
// before it.
TEST_F(KursUebersicht, ShowsTheBarsOfTheStageWithTheirCoursesAndTheUnplacedRow)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kurs-Übersicht"));
    EXPECT_EQ(dlg->KursUebersSemFilter->checkedId(), 7); // "QPh12" from the current half-year
    EXPECT_EQ(dlg->InhaltCB->itemText(1), QStringLiteral("Kürzel,Lehrer+#Teiln."));
    const int letzte = grid().rowCount() - 1;
    ASSERT_GE(letzte, 1);
    EXPECT_EQ(grid().item(letzte, 0)->text(), QStringLiteral("keine Leiste"));
    for (int r = 0; r < letzte; ++r) {
        ASSERT_TRUE(grid().IstLeistenZeile(r));
        EXPECT_EQ(grid().LeisteInZeile(r)->jahrg, jgsQPh1);
        for (int c = 1; c < grid().columnCount(); ++c)
            if (TKWKurs* k = grid().KursIn(r, c)) {
                EXPECT_EQ(k->GetLeiste(1), grid().LeisteInZeile(r));
            }
    }
    screenshot(QStringLiteral("kursuebersicht_qph12"));

    dlg->KursUebersSemFilter->button(8)->click(); // "QPh34"
    for (int r = 0; r + 1 < grid().rowCount(); ++r) {
        EXPECT_EQ(grid().LeisteInZeile(r)->jahrg, jgsQPh2);
        for (int c = 1; c < grid().columnCount(); ++c)
            if (TKWKurs* k = grid().KursIn(r, c)) {
                EXPECT_EQ(k->GetLeiste(2), grid().LeisteInZeile(r));
                // The mean of two counts, with halves going to the even number: 7 and 8 give 7.5
                // and so 8, while 8 and 9 give 8.5 and also 8.
                EXPECT_EQ(grid().KursTeilnehmer(k), int(std::nearbyint((k->anzSchueler[3] + k->anzSchueler[4]) / 2.0)));
            }
    }
    dlg->InhaltCB->setCurrentIndex(1);
    EXPECT_EQ(grid().rowHeight(0), 36);
    screenshot(QStringLiteral("kursuebersicht_qph34"));
}

TEST_F(KursUebersicht, NarrowGridPutsAFullBarOnTwoRows)
{
    // Leaves 30 pixels beside the label column, too little for the courses, which forces the
    // minimum of two course columns plus the label.
    grid().setFixedWidth(grid().columnWidth(0) + 30);
    QCoreApplication::processEvents();
    grid().Refill();
    EXPECT_EQ(grid().columnCount(), 3); // at least two course columns
    bool zweiZeilen = false;
    // Starts at 1 because each row is compared with the one above; the same bar in both means that
    // it was wrapped.
    for (int r = 1; r < grid().rowCount(); ++r)
        zweiZeilen = zweiZeilen || (grid().IstLeistenZeile(r) && grid().LeisteInZeile(r) == grid().LeisteInZeile(r - 1));
    EXPECT_TRUE(zweiZeilen);
}

TEST_F(KursUebersicht, UnderOccupiedCoursesAreTintedByTheirShare)
{
    dlg->UnterbelegungEdit->setValue(10);
    dlg->UnterbelegungCB->setChecked(true);
    EXPECT_EQ(grid().BelegungsGrenze(), 10);
    int gesehen = 0;
    for (int r = 0; r < grid().rowCount(); ++r)
        for (int c = 1; c < grid().columnCount(); ++c)
            if (TKWKurs* k = grid().KursIn(r, c)) {
                const int n = grid().KursTeilnehmer(k);
                // 25.5 is 255 / 10, the share per participant at a limit of 10. With n = 4 green
                // and blue are 102, with n = 0 the cell is pure red, and from 10 on the colour is
                // invalid, meaning no tint.
                const QColor soll = n < 10 ? QColor(255, int(std::nearbyint(25.5 * n)), int(std::nearbyint(25.5 * n))) : QColor();
                EXPECT_EQ(grid().Unterbelegung(k), soll) << k->kuerzel.toStdString();
                if (n < 10) {
                    EXPECT_EQ(grid().item(r, c)->background().color(), soll);
                    ++gesehen;
                }
            }
    // Without this the loop would also pass if no course lay under the limit.
    EXPECT_GT(gesehen, 0);
    // 255 * 5 / 10 = 127.5 goes to the even 128.
    EXPECT_EQ(int(std::nearbyint(255.0 * 5 / 10)), 128);
    dlg->UnterbelegungCB->setChecked(false);
    // The spin box still holds 10; unticking the box alone brings the limit to 0.
    EXPECT_EQ(grid().BelegungsGrenze(), 0);
}

TEST_F(KursUebersicht, DropFromTheUnplacedRowOntoBar3CarriesTheCourseIntoPhase2)
{
    // With this set, a drop on bar 3 of the first year must also fill the bar with the same number
    // in the second.
    dlg->MitziehenCB->setChecked(true);
    TKWLeiste* q1 = dm->aktkw->leistenliste.FindLeisteJahrgNummer(jgsQPh1, 3);
    TKWLeiste* q2 = dm->aktkw->leistenliste.FindLeisteJahrgNummer(jgsQPh2, 3);
    ASSERT_TRUE(q1 && q2);
    int zeile3 = -1;
    for (int r = 0; r < grid().rowCount() && zeile3 < 0; ++r)
        if (grid().LeisteInZeile(r) == q1)
            zeile3 = r;
    const int letzte = grid().rowCount() - 1;
    bool gesetzt = false;
    for (int c = 1; c < grid().columnCount() && !gesetzt; ++c) {
        TKWKurs* k = grid().KursIn(letzte, c);
        // Empty cells are skipped, and so are courses that end too early to need a bar in the
        // second year.
        if (!k || k->ende < 3)
            continue;
        const QString kz = k->kuerzel;
        // A drop may be refused, so the courses are tried in turn until one is accepted; each
        // refusal on the way also checks that nothing was changed.
        try {
            grid().DropAuf(zeile3, {k});
            gesetzt = true;
            EXPECT_EQ(k->GetLeiste(1), q1);
            EXPECT_EQ(k->GetLeiste(2), q2);
            EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Leiste1, '/', Leiste2) FROM kurse WHERE Kuerzel = ?"), {kz}),
                      q1->kuerzel + QLatin1Char('/') + q2->kuerzel);
            // The drop moves the course to another cell, so its place is looked up again instead
            // of reusing letzte and c.
            EXPECT_EQ(grid().KursIn(zelle(k).first, zelle(k).second), k);
            EXPECT_EQ(grid().LeisteInZeile(zelle(k).first), q1);
        } catch (const Exception&) {
            // Refused: model and table as before the drop.
            EXPECT_EQ(k->GetLeiste(1), nullptr);
            EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Leiste1, 'leer') FROM kurse WHERE Kuerzel = ?"), {kz}),
                      QStringLiteral("leer"));
        }
    }
    // Fails if every course was refused, in which case the checks of an accepted drop never ran.
    EXPECT_TRUE(gesetzt);
    screenshot(QStringLiteral("kursuebersicht_drop"));
}

TEST_F(KursUebersicht, MultiSelectionStartsNoDragAndABarLabelOpensNothing)
{
    std::pair<int, int> kurs{-1, -1};
    for (int r = 0; r < grid().rowCount() && kurs.first < 0; ++r)
        for (int c = 1; c < grid().columnCount(); ++c)
            if (grid().KursIn(r, c)) {
                // The break leaves only the inner loop; the outer one ends because kurs.first is
                // no longer negative.
                kurs = {r, c};
                break;
            }
    ASSERT_GE(kurs.first, 0);
    const QPoint p = grid().visualRect(grid().model()->index(kurs.first, kurs.second)).center();
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, p);
    // The same click is made twice, first as the counter-check with single selection, where it
    // does prepare a drag.
    EXPECT_TRUE(grid().ZiehenBereit());
    EXPECT_FALSE(grid().StatusTexte().value(0).isEmpty());
    dlg->mehrfachCB->setChecked(true);
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, p);
    EXPECT_FALSE(grid().ZiehenBereit());

    const QPoint label = grid().visualRect(grid().model()->index(0, 0)).center();
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, label);
    // The window reports to uctx; the base fixture's own ctx must stay empty as well.
    EXPECT_TRUE(ctx.hauptfenster.isEmpty() && uctx.hauptfenster.isEmpty());
}

TEST_F(KursUebersicht, SwitchingThePlannerOffClosesTheWindow)
{
    // The window has to outlive its closing, otherwise dlg could be null when isVisible is called.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dm->DeaktiviereKW();
    EXPECT_FALSE(dlg->isVisible());
}

} // namespace
} // namespace orvik::testing
