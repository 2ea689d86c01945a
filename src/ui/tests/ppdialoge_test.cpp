// The small dialogs of the exam-plan editor: slots, plan size, settings, statistics.

#include "ppeditor_fixture.h"

#include "ui/exams/ppoptimierungseinstellungendlg.h"
#include "ui/exams/ppplangroessedlg.h"
#include "ui/exams/ppstatistikdlg.h"
#include "ui/exams/pptagzeitraumdlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace orvik::testing {
namespace {

using PPDialogeTest = PPEditorTest;

TEST_F(PPDialogeTest, PlanSizeRefusesValuesOutsideItsRanges)
{
    editor();
    struct Fall {
        const char *tage, *zeiten, *raeume, *meldung;
    };
    // Each row breaks one limit and keeps the other two values acceptable. In the last one, 4 days
    // and 12 times pass and 31 rooms are refused, so exactly one message is expected.
    const Fall faelle[] = {
        {"12", "5", "2", "Kein gültiger Wert für die verfügbaren Tage angegeben"},
        {"4", "0", "2", "Kein gültiger Wert für die verfügbaren Zeiten angegeben"},
        {"4", "12", "31", "Kein gültiger Wert für die verfügbaren Räume angegeben"},
    };
    for (const Fall& f : faelle) {
        fehler.clear();
        TPPPlanGroesseDlg d(plan());
        // Every round opens a new dialog, so finding 4 again shows that the refused days of the
        // round before were not stored.
        EXPECT_EQ(d.TageEdit->text(), QStringLiteral("4"));
        d.TageEdit->setText(QLatin1String(f.tage));
        d.ZeitenEdit->setText(QLatin1String(f.zeiten));
        d.RaeumeEdit->setText(QLatin1String(f.raeume));
        d.accept();
        EXPECT_EQ(fehler, QStringList{QString::fromUtf8(f.meldung)});
        // 0 is the result of a dialog that was never closed: accept() must return early and leave
        // the input open for correction.
        EXPECT_EQ(d.result(), 0);
    }
    // Packs the three sizes into one number: 4 days, 12 times and 2 rooms give 400 + 120 + 2 =
    // 522.
    EXPECT_EQ(plan().genutztetage * 100 + plan().genutztezeiten * 10 + plan().genutzteraeume, 4 * 100 + 12 * 10 + 2);
}

TEST_F(PPDialogeTest, SettingsOkWithoutEditsKeepsAllThirteenValues)
{
    editor();
    // Chosen to differ from the default of -100, so that a dialog which fell back to defaults
    // would be noticed.
    plan().Wertung_LehrerRaumWechsel = -7;
    plan().BackTrackTiefe = 4;
    // Reads the plan anew on each call, so the same lambda gives the values before and after OK.
    auto werte = [this] {
        const TPPlan& p = plan();
        return QList<qint64>{p.Wertung_PlanPositionBeguenstigung, p.Wertung_SchuelerBeguenstigung, p.Wertung_LehrerBeguenstigung,
                             p.Wertung_SchuelerPruefungAmGleichenTag, p.Wertung_SchuelerPruefungsEntfernung,
                             p.Wertung_LehrerRaumWechsel, p.Wertung_LehrerMehrPruefungenHintereinander,
                             p.Wertung_LehrerMehrPruefungenAmTag, p.Wertung_LehrerPruefungenHintereinander,
                             p.Wertung_UmsetzungsTiefe, p.Wertung_LehrerAnzPruefungenHintereinander,
                             p.Wertung_LehrerAnzPruefungenAmTag, p.BackTrackTiefe};
    };
    const QList<qint64> vorher = werte();
    {
        TPPOptimierungsEinstellungenDlg d(plan());
        d.show();
        screenshot(&d, QStringLiteral("ppoptimierungseinstellungendlg"));
        d.accept();
    }
    EXPECT_EQ(werte(), vorher);
    // the defaults are shown, not stored, until OK; a text that is no number stops there
    TPPOptimierungsEinstellungenDlg d(plan());
    d.StandardEinstellungen();
    EXPECT_EQ(d.Edit(QStringLiteral("LehrerRaumWechsel"))->text(), QStringLiteral("-100"));
    EXPECT_EQ(plan().Wertung_LehrerRaumWechsel, -7);
    d.Edit(QStringLiteral("UmsetzungsTiefe"))->setText(QStringLiteral("x"));
    d.accept();
    EXPECT_EQ(fehler, QStringList{QStringLiteral("'x' ist kein gültiger Integerwert")});
    // OK stores one field after another. LehrerRaumWechsel comes before the bad UmsetzungsTiefe
    // and already has its default of -100, while BackTrackTiefe comes after it and keeps 4.
    EXPECT_EQ(plan().Wertung_LehrerRaumWechsel, -100);
    EXPECT_EQ(plan().BackTrackTiefe, 4);
}

TEST_F(PPDialogeTest, StatisticsOfOnePlacedPairAndOneUnplacedSingle)
{
    editor();
    // keep one pair (placed) and one single (unplaced); take the rest out of the plan's count
    TPPVerbund* paar = nullptr;
    TPPVerbund* einzel = nullptr;
    // Takes the first entry of each kind; later pairs and singles are left for the removal below.
    for (int i = 0; i < plan().verbindungenliste.Count(); ++i) {
        TPPVerbund* v = plan().verbindungenliste[i];
        if (v->Mehrfach() == 2 && !paar)
            paar = v;
        else if (v->Mehrfach() == 1 && !einzel)
            einzel = v;
    }
    ASSERT_TRUE(paar && einzel);
    // Goes backwards, so the indices still to come stay valid even if removing an entry shortened
    // the list.
    for (int i = plan().verbindungenliste.Count() - 1; i >= 0; --i) {
        TPPVerbund* v = plan().verbindungenliste[i];
        if (v != paar && v != einzel && v->IstGesetzt())
            v->Entferne();
    }
    einzel->Entferne();
    // the pair's value: 150 through the place preference of its two cells, every other weight 0
    TPPlan& p = plan();
    // Every weight that could add to the pair's value is set to 0 through its address, which
    // leaves the place preference as the only term.
    for (qint32* w : {&p.Wertung_SchuelerBeguenstigung, &p.Wertung_LehrerBeguenstigung, &p.Wertung_SchuelerPruefungAmGleichenTag,
                      &p.Wertung_SchuelerPruefungsEntfernung, &p.Wertung_LehrerRaumWechsel,
                      &p.Wertung_LehrerMehrPruefungenHintereinander, &p.Wertung_LehrerMehrPruefungenAmTag,
                      &p.Wertung_LehrerPruefungenHintereinander})
        *w = 0;
    p.Wertung_PlanPositionBeguenstigung = 100;
    // A pair fills two consecutive times on the same day and in the same room, so both cells get
    // the preference.
    plan().SetBeguenstigung(paar->aktpos.t, paar->aktpos.z, paar->aktpos.r, 150);
    plan().SetBeguenstigung(paar->aktpos.t, paar->aktpos.z + 1, paar->aktpos.r, 150);
    // Two cells with 150 each must give 150, not 300. The test stops here if another term joins
    // in, since the figures below rest on this value.
    ASSERT_EQ(paar->WertungAnAktPos(), 150) << "other terms of the value";
    TPPStatistikDlg d(plan());
    int zeile = -1;
    for (int r = 0; r < d.Grid->rowCount(); ++r)
        if (d.Grid->item(r, 0)->text() == QStringLiteral("Prüfungen"))
            zeile = r;
    ASSERT_EQ(zeile, 1);
    QStringList werte;
    // Columns 1 to 4 hold all exams, the placed ones, the unplaced ones and the average value.
    for (int c = 1; c < 5; ++c)
        werte << d.Grid->item(zeile, c)->text().trimmed();
    const int alle = plan().pruefungenliste.Count();
    // The pair counts as two exams, and its 150 enters the average once for each, hence 300. With
    // 40 exams the row would read 40, 2, 38 and 7.50.
    EXPECT_EQ(werte, (QStringList{QString::number(alle), QStringLiteral("2"), QString::number(alle - 2),
                                  QString::number(300.0 / alle, 'f', 2)}));
    // The total counts the pair once, unlike the average above.
    EXPECT_EQ(d.GesamtwertungLabel->text().trimmed(), QStringLiteral("150"));
    d.show();
    screenshot(&d, QStringLiteral("ppstatistikdlg"));
}

TEST_F(PPDialogeTest, SlotEditorModes)
{
    editor();
    TTagZeitRaumTabelle& tab = plan().TagZeitRaumTabelle;
    // cell mode: a new time without "Prüfungspause davor" removes the pause before it
    plan().AddPause(2, 5);
    {
        // The last three arguments are day, time and room, and a 0 selects the mode: none is 0 for
        // a single cell, time and room are 0 for a whole day, and the day is 0 for one row across
        // all days.
        TPPTagZeitRaumDlg d(plan(), &kopf->dm()->RaeumeTable, 2, 5, 1);
        EXPECT_EQ(d.ZeitEdit->text(), tab.Eintrag(2, 5, 1)->Zeit().toString(QStringLiteral("hh:mm")));
        d.ZeitVeraendernRadio->setChecked(true);
        d.ZeitEdit->setText(QStringLiteral("11:05"));
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(plan().PauseDavor(2, 5));
    // Edited through room 1 but read from room 2: a time applies to all rooms of that day and
    // slot, while day 1 in the next check keeps its own.
    EXPECT_EQ(tab.Eintrag(2, 5, 2)->Zeit(), QTime(11, 5));
    EXPECT_NE(tab.Eintrag(1, 5, 1)->Zeit(), QTime(11, 5));
    // day mode: only the dates change; the day becomes the reference day
    {
        TPPTagZeitRaumDlg d(plan(), &kopf->dm()->RaeumeTable, 3, 0, 0);
        EXPECT_FALSE(d.ZeitGroupBox->isEnabled());
        d.TagEdit->setText(QStringLiteral("01.06.2019"));
        d.ZeitenStandardCheckBox->setChecked(true);
        d.accept();
    }
    // Reads a cell other than the one passed to the dialog, because the new date must reach the
    // whole day.
    EXPECT_EQ(tab.Eintrag(3, 7, 2)->Tag(), QDate(2019, 6, 1));
    EXPECT_EQ(plan().refZeitenTag, 3);
    // row mode: time and room of one row on all days
    {
        TPPTagZeitRaumDlg d(plan(), &kopf->dm()->RaeumeTable, 0, 6, 2);
        EXPECT_FALSE(d.TagGroupBox->isEnabled());
        EXPECT_TRUE(d.ZeitAlleTageRadio->isChecked());
        EXPECT_TRUE(d.RaumAllesVeraendernRadio->isChecked());
        d.ZeitEdit->setText(QStringLiteral("12:34"));
        d.PauseCheckBox->setChecked(true);
        d.RaumNichtVeraendernRadio->setChecked(true);
        d.accept();
        // The dialog is shown only after accept(), purely for the screenshot; the plan has already
        // been changed by then.
        d.show();
        screenshot(&d, QStringLiteral("pptagzeitraumdlg"));
    }
    for (int t = 1; t <= plan().genutztetage; ++t) {
        // The dialog was opened for room 2, yet the time must also appear in room 1 on every day.
        EXPECT_EQ(tab.Eintrag(t, 6, 1)->Zeit(), QTime(12, 34));
        EXPECT_TRUE(plan().PauseDavor(t, 6));
    }
    // an unparsable time: the dialog stays open
    TPPTagZeitRaumDlg d(plan(), &kopf->dm()->RaeumeTable, 1, 1, 1);
    d.ZeitVeraendernRadio->setChecked(true);
    // Not a valid time of day, so parsing fails and accept() must not close the dialog.
    d.ZeitEdit->setText(QStringLiteral("99:99"));
    d.accept();
    EXPECT_EQ(d.result(), 0);
    // The list is not cleared in this test, so a single entry also means that the three dialogs
    // before reported nothing.
    EXPECT_EQ(fehler.size(), 1);
}

} // namespace
} // namespace orvik::testing
