/*
 * Drives the progress dialog of the planner's activation through one run: shown non-modally, a
 * group started with its row count, steps taken, a second group started, then closed.
 */
#include "ui/kursplaner/kwaktivierendlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(KursplanerAktivieren, ShowsEachGroupWithItsRowCount)
{
    TKWAktivierenDlg dlg;
    dlg.Zeigen(QStringLiteral("Kursplaner aktivieren"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isModal());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kursplaner aktivieren"));
    dlg.NeueGruppe(QStringLiteral("Kurs-Kartei"), 400);
    for (int i = 0; i < 200; ++i)
        dlg.NextStep();
    EXPECT_EQ(dlg.GruppeLabel->text(), QStringLiteral("Kurs-Kartei"));
    EXPECT_EQ(dlg.ProgressBar->maximum(), 400);
    EXPECT_EQ(dlg.ProgressBar->value(), 200);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/kursplaner_aktivieren.png"), "PNG"));
    // Starting a group of 0 rows after 200 steps has to bring the bar back to 0, so no progress
    // carries over from the group before.
    dlg.NeueGruppe(QStringLiteral("Sportarten-Wünsche"), 0);
    EXPECT_EQ(dlg.ProgressBar->value(), 0);
    dlg.Schliessen();
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
} // namespace orvik
