// The pupil-into-course wizard on the example year group with the planner on.

#include "kursplaner_wahldlg_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "plannerlink/kwschreiber.h"
#include "ui/kursplaner/kwinsertschuelerdlg.h"
#include "ui/kursplaner/kwteilndlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace orvik::testing {
namespace {

class InsertSchueler : public WahlDlgSuite {
protected:
    void SetUp() override
    {
        WahlDlgSuite::SetUp();
        // The message function is static and captures this, so each message of the wizard lands in
        // meldungen; TearDown has to clear it while the fixture still exists.
        TKWInsertSchuelerDlg::setMeldung([this](const QString& t) { meldungen << t; });
    }
    void TearDown() override
    {
        TKWInsertSchuelerDlg::setMeldung({});
        WahlDlgSuite::TearDown();
    }
    int wahlen(const QString& nr) { return text(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = ?"), {nr}).toInt(); }
    // A pupil none of whose choices the course fits.
    TKWSchueler* ohnePassendeWahl(const TKWKurs* k)
    {
        for (TKWSchueler* s : kw().schuelerliste) {
            bool passt = false;
            for (TKWKursWahl* w : s->kurswahlen) {
                QString grund;
                // KursOK gives its verdict through grund: an empty reason means the course fits,
                // and one fitting choice rules the pupil out. grund is declared anew for each
                // choice, so no earlier reason remains. A pupil without choices counts as not
                // fitting.
                w->KursOK(k, grund);
                passt = passt || grund.isEmpty();
            }
            if (!passt)
                return s;
        }
        return nullptr;
    }
    QStringList meldungen;
};

TEST_F(InsertSchueler, TabsNeverTurnThePageAndAFreedChoiceTakesTheCourse)
{
    TKWKurs* k = kurs("ge1");
    ASSERT_TRUE(k && !k->teilnehmer.empty());
    TKWKursWahl* w = k->teilnehmer.front();
    const QString nr = w->Schueler()->schuelernr;
    // Frees the choice, so that the wizard has a fitting one without a course to offer. w was
    // fetched beforehand because it may no longer be among k's participants afterwards.
    TKWSchreiber::SetDataKurs(*dm, *w, nullptr);

    TKWInsertSchuelerDlg d(*dm);
    d.PrepareForKurs(k);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Schüler in Kurs ge1 aufnehmen"));
    EXPECT_TRUE(d.WeiterButton->isVisible());
    EXPECT_FALSE(d.OKButton->isVisible());
    EXPECT_FALSE(d.ZurueckButton->isVisible());
    // A click on the tab bar must not turn the page: Weiter is the step that fills page 2 for the
    // current pupil.
    QTest::mouseClick(d.Seiten->tabBar(), Qt::LeftButton, {}, d.Seiten->tabBar()->tabRect(1).center());
    EXPECT_EQ(d.Seiten->currentIndex(), 0);

    // The wizard takes the pupil on whom the pupil table stands, so the table has to be moved
    // before Weiter is clicked.
    ASSERT_TRUE(dm->GotoSchueler(nr));
    d.WeiterButton->click();
    EXPECT_EQ(d.Seiten->currentIndex(), 1);
    EXPECT_TRUE(d.OKButton->isVisible() && d.OKButton->isDefault());
    EXPECT_FALSE(d.WeiterButton->isVisible());
    const Dataset& s = *dm->SchuelerTable();
    EXPECT_EQ(d.SchuelerLabel->text(),
              QStringLiteral("%1: %2, geb. %3")
                  .arg(nr, s.value(QStringLiteral("Name")).toString(),
                       s.value(QStringLiteral("Geburtsdatum")).toDate().toString(QStringLiteral("dd.MM.yyyy"))));
    ASSERT_TRUE(d.WahlGrid->isVisibleTo(&d));
    EXPECT_FALSE(d.NeueWahl->isChecked());
    int zeile = -1;
    // Finds the row by the pointer kept under Qt::UserRole in column 0, since two choices of a
    // pupil may show the same texts.
    for (int r = 0; r < d.WahlGrid->rowCount(); ++r)
        if (d.WahlGrid->item(r, 0)->data(Qt::UserRole).value<void*>() == w)
            zeile = r;
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(d.WahlGrid->item(zeile, 0)->text(), QString::asprintf("%d-%d", w->von, w->bis));
    EXPECT_EQ(d.WahlGrid->item(zeile, 2)->text(), QStringLiteral("normal"));
    screenshot(d, QStringLiteral("schueler_in_kurs_aufnehmen"));
    QTest::mouseClick(d.Seiten->tabBar(), Qt::LeftButton, {}, d.Seiten->tabBar()->tabRect(0).center());
    EXPECT_EQ(d.Seiten->currentIndex(), 1);

    d.WahlGrid->selectRow(zeile);
    d.OKButton->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(text(QStringLiteral("SELECT IFNULL(Kurs, '') FROM sld WHERE ID = ?"), {w->id}), QStringLiteral("ge1"));
    EXPECT_EQ(w->Kurs(), k);

    d.ZurueckButton->click();
    EXPECT_EQ(d.Seiten->currentIndex(), 0);
    EXPECT_TRUE(d.WeiterButton->isDefault());
}

TEST_F(InsertSchueler, WithoutAFittingChoiceTheGridHidesAndANewChoiceIsMade)
{
    TKWKurs* k = kurs("wn1");
    ASSERT_TRUE(k);
    TKWSchueler* p = ohnePassendeWahl(k);
    ASSERT_TRUE(p);
    const QString nr = p->schuelernr;
    const int vorher = wahlen(nr);
    TKWInsertSchuelerDlg d(*dm);
    d.PrepareForKurs(k);
    d.show();
    ASSERT_TRUE(dm->GotoSchueler(nr));
    d.WeiterButton->click();
    EXPECT_FALSE(d.WahlGrid->isVisibleTo(&d));
    EXPECT_TRUE(d.NeueWahl->isChecked());
    screenshot(d, QStringLiteral("schueler_in_kurs_neue_wahl"));

    // With neither a row selected nor a new choice wanted, OK has to refuse, and the count in sld
    // must not change.
    d.NeueWahl->setChecked(false);
    d.OKButton->click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Es wurde keine Kurswahl ausgewählt")});
    EXPECT_EQ(wahlen(nr), vorher);

    meldungen.clear();
    d.NeueWahl->setChecked(true);
    d.OKButton->click();
    // The highest ID picks the row just made. Its parts, joined by colons, read: subject WN, type
    // 6, half-years 1 to 4, course wn1, Elfer 0.
    const QString neu = text(QStringLiteral("SELECT CONCAT(Fach, ':', Typ, ':', Von, '-', Bis, ':', IFNULL(Kurs, ''), ':', Elfer) "
                                            "FROM sld WHERE SchuelerNr = ? ORDER BY ID DESC LIMIT 1"),
                             {nr});
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(wahlen(nr), vorher + 1);
    EXPECT_EQ(neu, QStringLiteral("WN:6:1-4:wn1:0"));
    ASSERT_FALSE(k->teilnehmer.empty());
    EXPECT_EQ(k->teilnehmer.back()->Schueler(), p);
}

TEST_F(InsertSchueler, AFailedCourseSettingLeavesNoNewRow)
{
    // the course is full for every newcomer
    TKWKurs* k = kurs("MA1");
    ASSERT_TRUE(k);
    TKWSchueler* p = ohnePassendeWahl(k);
    ASSERT_TRUE(p);
    const QString nr = p->schuelernr;
    const int vorher = wahlen(nr);
    const std::size_t modell = p->kurswahlen.Count();
    // Lets the insert of the new choice through and fails the update that sets the course, as
    // OLD.Kurs is still null there. The insert then has to be undone, or a choice without course
    // would stay behind.
    exec(QStringLiteral("CREATE TRIGGER sld_kein_kurs BEFORE UPDATE ON sld FOR EACH ROW "
                        "IF NEW.Kurs = 'MA1' AND OLD.Kurs IS NULL THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kurs voll'; END IF"));
    TKWInsertSchuelerDlg d(*dm);
    d.PrepareForKurs(k);
    ASSERT_TRUE(dm->GotoSchueler(nr));
    d.WeiterButton->click();
    ASSERT_TRUE(d.NeueWahl->isChecked());
    d.OKButton->click();
    // Dropped before the asserts on the outcome, since a failing ASSERT leaves the function at
    // once.
    exec(QStringLiteral("DROP TRIGGER sld_kein_kurs"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Kursanlage war nicht erfolgreich:\n\r"))) << meldungen[0].toStdString();
    EXPECT_EQ(wahlen(nr), vorher);
    // Looks the pupil up again by number, so the check does not rely on p outliving the failed
    // attempt.
    EXPECT_EQ(kw().schuelerliste.FindSchueler(nr)->kurswahlen.Count(), modell);
}

TEST_F(InsertSchueler, NewChoiceTypeFollowsTheCourseTypesAndTheRegulation)
{
    struct Fall {
        KursTypenSet typen;
        int vogo2002, spaeter;
    };
    const Fall faelle[] = {
        {{ktLK}, 0, 6},         {{ktLK, ktENiv}, 0, 4}, {{ktGK}, 3, 6},   {{ktGK, ktGNiv3}, 3, 5},
        {{ktP3}, 1, 6},         {{ktP4}, 2, 6},         {{ktENiv}, 2, 4}, {{ktGNiv2}, 2, 6},
    };
    // Each entry is tried under VOGO2002 and under both later regulations. For instance {ktGK}
    // gives 3 and then 6; adding ktGNiv3 keeps the 3 but turns the 6 into 5.
    for (const Fall& f : faelle) {
        TKWKurs k(&kw());
        k.SetTypFilter(f.typen);
        EXPECT_EQ(TKWInsertSchuelerDlg::NeuerTyp(k, VOGO2002), f.vogo2002) << f.typen.mask();
        for (GeltendeVOGO v : {VOGO2005, VOGO2016})
            EXPECT_EQ(TKWInsertSchuelerDlg::NeuerTyp(k, v), f.spaeter) << f.typen.mask();
    }
}

TEST_F(InsertSchueler, InsertInTheParticipantsWindowOpensTheWizardForItsCourse)
{
    TKWTeilnDlg* t = fenster(new TKWTeilnDlg(*dm, kurs("BI2")));
    QString titel;
    // The wizard opens modally and holds up keyClick, so the lambda is queued beforehand and runs
    // in the dialog's own event loop, where reject ends it. If no such dialog is up, titel stays
    // empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TKWInsertSchuelerDlg*>(QApplication::activeModalWidget())) {
            titel = d->windowTitle();
            d->reject();
        }
    });
    QTest::keyClick(t->Grid, Qt::Key_Insert);
    EXPECT_EQ(titel, QStringLiteral("Schüler in Kurs BI2 aufnehmen"));
    delete t;
}

} // namespace
} // namespace orvik::testing
