// The valence optimisation and the sport-theory merge on the example year
// group, through their dialogs.
#include "check/checkdm.h"
#include "check/checkdmglobalcontext.h"
#include "data/dm.h"
#include "data/infodmrulesettings.h"
#include "data/sporttheorieeingliederung.h"
#include "domain/rulesettings.h"
#include "druck_fixture.h"
#include "platform/ui/zeqbuttoncheck.h"
#include "platform/util/fehlersammler.h"
#include "ui/check/sporttheorieeingliederndlg.h"
#include "ui/check/valenzenoptimierungdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Sets up the check module and the rule settings on top of the opened year group. What the user
// would be told goes into meldungen, pairs that could not be merged into liste.
class CheckDialogeTest : public DruckTest {
protected:
    void SetUp() override
    {
        DruckTest::SetUp();
        ASSERT_TRUE(bereit());
        // Built from the bottom up: the rule settings are registered globally, then comes the
        // context, then the check module, which is constructed on that context. The year group is
        // passed as a function, so it is looked up when needed instead of being fixed here.
        regeln = std::make_unique<TInfoDMRuleSettings>(*info, [this] { return dm->AktJahrgang(); });
        setRuleSettings(regeln.get());
        gctx = std::make_unique<TCheckDMGlobalContext>(*dm, *info);
        TCheckDM::Hooks h;
        h.warnung = [this](const QString& t) { meldungen << t; };
        h.information = [this](const QString& t) { meldungen << t; };
        // The overview window is replaced by a marker text, which lets a test see when it would
        // have opened relative to the messages.
        h.showCheckUebers = [this] { meldungen << QStringLiteral("<Übersicht>"); };
        check = std::make_unique<TCheckDM>(*gctx, h);
    }
    void TearDown() override
    {
        // SetUp may have stopped at its assertion, and TearDown runs even then, so check can be
        // null.
        if (check)
            check->CloseJahrgang();
        // Taken down in reverse: the check module before the context it was built on, and the
        // global pointer to the rule settings is cleared before the object behind it is destroyed.
        check.reset();
        gctx.reset();
        setRuleSettings(nullptr);
        regeln.reset();
        DruckTest::TearDown();
    }
    // Every %1 in the text becomes the database name of the year group, so a statement may name it
    // several times.
    void sql(const QString& text) { root(text.arg(jgDb(1612))); }
    // First value of the first column, or an empty string if the query finds no row.
    QString wert(const QString& text) { return rootColumn(text.arg(jgDb(1612))).value(0); }
    // The check and the year-group module at time point zp.
    void zeitpunkt(ZeitPunkte zp)
    {
        // The time point is kept in two places, and both must agree before the tables are loaded.
        // The merge tests write their rows on the server first and call this afterwards, so that
        // the reload picks them up.
        info->SetZeitpunkt(zp);
        jctx.zeitpunkt = zp;
        check->OpenJahrgang();
        jdm->RefreshAllTables();
    }
    // Two pupils with a sport-theory course beside their practical course of
    // the same subject: theory 10 and practice 13 in every half-year.
    void paare()
    {
        // Moves the theory courses into the subject of the practical ones. From then on Funktion
        // tells a pupil's two rows apart: the queries of these tests read 0 as practice and 3 as
        // theory.
        sql(QStringLiteral("UPDATE `%1`.sld SET Fach = 'SP', Leistung1 = 10, Leistung2 = 10, Leistung3 = 10, Leistung4 = 10 "
                           "WHERE Fach = 'ST' AND NOT Elfer"));
        sql(QStringLiteral("UPDATE `%1`.sld SET Leistung1 = 13, Leistung2 = 13, Leistung3 = 13, Leistung4 = 13 "
                           "WHERE Fach = 'SP' AND Funktion = 0 AND NOT Elfer AND SchuelerNr IN ('12012', '12029')"));
        // The two pupils get different regulations, so a single run covers both ways of rounding:
        // 10 and 13 give 11 for 12012 and 12 for 12029.
        sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr = '12012'"));
        sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2016' WHERE SchuelerNr = '12029'"));
    }
    QString praxis(const QString& nr, int sem)
    {
        // A missing mark comes back as the text NULL, which keeps it distinct from the empty
        // string returned when there is no such row.
        return rootColumn(QStringLiteral("SELECT IFNULL(Leistung%2, 'NULL') FROM `%1`.sld WHERE SchuelerNr = '%3' AND Fach = 'SP' "
                                         "AND Funktion = 0 AND NOT Elfer")
                              .arg(jgDb(1612), QString::number(sem), nr))
            .value(0);
    }
    // Opens the dialog without a modal loop, so the test can read its state, press BitBtn1 itself
    // and look at the dialog afterwards. Successive dialogs share the fixture's liste and
    // meldungen.
    std::unique_ptr<TSportTheorieEingliedernDlg> merge()
    {
        auto d = std::make_unique<TSportTheorieEingliedernDlg>(*jdm, *check);
        d->Fehlerliste = &liste;
        d->meldung = [this](const QString& t) { meldungen << t; };
        d->show();
        return d;
    }

    std::unique_ptr<TInfoDMRuleSettings> regeln;
    std::unique_ptr<TCheckDMGlobalContext> gctx;
    std::unique_ptr<TCheckDM> check;
    // Filled by the hooks of the check and by the merge dialog alike, so the order of entries is
    // the order in which the user would see them.
    QStringList meldungen;
    TFehlerSammler liste;
};

const QString kGeaendert = QStringLiteral("Sie haben Schüler-Daten verändert, die eine erneute Überprüfung nötig machen "
                                          "könnten.\n\rDeshalb sollten Sie eine Überprüfung aller nicht-überprüften "
                                          "Schüler durchführen");

} // namespace

TEST_F(CheckDialogeTest, ValenceOptimisationChecksEveryPupilWithTheBarShown)
{
    zeitpunkt(zp111);
    // NULL marks a pupil as not yet checked. With all of them reset, a count of zero at the end
    // proves that the run left nobody out. The statement bypasses the check module, hence the
    // refresh after it.
    sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = NULL"));
    check->RefreshAllTables();
    TValenzenOptimierungDlg d(*check);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Optimierung der Valenzen"));
    EXPECT_TRUE(d.InfoLabel->text().startsWith(QStringLiteral("Sie können die Valenz der Kurse aller Schüler")));
    EXPECT_FALSE(d.ProgressBar->isVisible());
    EXPECT_TRUE(d.BitBtn1->isDefault());
    bild(d, QStringLiteral("valenzenoptimierungdlg"));
    bool sichtbar = false;
    // The bar is hidden again by the time click() returns, so its visibility has to be sampled
    // while its value changes. Once true, the flag stays true.
    QObject::connect(d.ProgressBar, &QProgressBar::valueChanged, &d, [&] { sichtbar = sichtbar || d.ProgressBar->isVisible(); });
    d.BitBtn1->click();
    EXPECT_TRUE(sichtbar);
    EXPECT_FALSE(d.ProgressBar->isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Ueberprueft IS NULL")), QStringLiteral("0"));
    // the collective check tells its own result
    EXPECT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(CheckDialogeTest, TheHalfYearIsPresetFromTheCurrentOne)
{
    struct Fall {
        ZeitPunkte zp;
        int semester;
    };
    // The preset is the half-year after the one just finished, for example 2 at zpSem1. At zp111
    // and zp112 no half-year is chosen, which Semester() reports as 0.
    for (const Fall f : {Fall{zp111, 0}, Fall{zp112, 0}, Fall{zpVersKonf, 1}, Fall{zpSem1, 2}, Fall{zpSem2, 3}, Fall{zpSem3, 4}}) {
        zeitpunkt(f.zp);
        auto d = merge();
        EXPECT_EQ(d->Semester(), f.semester) << f.zp;
        EXPECT_TRUE(d->OnlyFilteredSchueler->isChecked());
        if (f.zp == zpSem1) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Sporttheorie-Note eingliedern"));
            EXPECT_EQ(d->SemesterGruppe->checkedButton()->text(), QStringLiteral("Semester 2"));
            bild(*d, QStringLiteral("sporttheorieeingliederndlg"));
        }
    }
}

TEST_F(CheckDialogeTest, MergesTheMarksOfTheHalfYearByRegulation)
{
    paare();
    zeitpunkt(zpSem1);
    // Counts the refreshes requested from the context. Two pupils are merged, but the counter may
    // rise by just one for the whole run.
    const int vorher = jctx.aktualisiert;
    auto d = merge();
    d->BitBtn1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // 10 and 13: 11 under 2002, 12 later; the other half-years stay
    EXPECT_EQ(praxis(QStringLiteral("12012"), 2), QStringLiteral("11"));
    EXPECT_EQ(praxis(QStringLiteral("12029"), 2), QStringLiteral("12"));
    EXPECT_EQ(praxis(QStringLiteral("12029"), 1), QStringLiteral("13"));
    // No value but 10 may turn up among the theory marks: the common mark is written to the
    // practical row alone.
    EXPECT_EQ(wert(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT Leistung2) FROM `%1`.sld WHERE Funktion = 3 AND NOT Elfer")),
              QStringLiteral("10"));
    // The advice to check again has to come before the overview opens.
    EXPECT_EQ(meldungen, (QStringList{kGeaendert, QStringLiteral("<Übersicht>")}));
    EXPECT_EQ(jctx.aktualisiert, vorher + 1);
    // Direct checks must be allowed again once the run is over, although none was requested during
    // it.
    EXPECT_TRUE(jdm->AllowDirectCheck());
    EXPECT_TRUE(jctx.checks.isEmpty()) << "no direct check while merging";
    EXPECT_TRUE(liste.zeilen.isEmpty());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    bild(*d, QStringLiteral("sporttheorie_eingegliedert"));
    // a second run merges the merged mark again
    meldungen.clear();
    // Merging is not idempotent, since the common mark has replaced the practical one: 12029 now
    // has 10 and 12, which gives 11. The temporary dialog lives until the end of this statement,
    // long enough for the click.
    merge()->BitBtn1->click();
    EXPECT_EQ(praxis(QStringLiteral("12029"), 2), QStringLiteral("11"));
}

TEST_F(CheckDialogeTest, NoHalfYearChangesNothingAndShowsNothing)
{
    paare();
    // At this time point the dialog presets no half-year, so the button is pressed with nothing
    // selected.
    zeitpunkt(zp112);
    auto d = merge();
    ASSERT_EQ(d->Semester(), 0);
    d->BitBtn1->click();
    EXPECT_EQ(praxis(QStringLiteral("12012"), 1), QStringLiteral("13"));
    EXPECT_EQ(praxis(QStringLiteral("12029"), 2), QStringLiteral("13"));
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    // Not even the title of the error list is set, so the run ends before it starts reporting.
    EXPECT_TRUE(liste.titel.isEmpty());
    bild(*d, QStringLiteral("sporttheorie_ohne_semester"));
}

TEST_F(CheckDialogeTest, APairWithAMissingMarkStaysAsItIsAndIsListed)
{
    paare();
    // The condition in seite is appended to the UPDATE that removes the mark, and it later decides
    // which practical mark to expect.
    struct Fall {
        const char* seite; // the row whose mark is missing
        QString problem;
    };
    const Fall faelle[] = {{"Funktion = 3", QStringLiteral("Die Sporttheorie-Note fehlt.")},
                           {"Funktion = 0", QStringLiteral("Die Sportpraxis-Note fehlt.")}};
    for (const Fall& f : faelle) {
        // Leistung3 is the column to clear because zpSem2 presets half-year 3.
        sql(QStringLiteral("UPDATE `%1`.sld SET Leistung3 = NULL WHERE SchuelerNr = '12012' AND Fach = 'SP' AND NOT Elfer AND ")
            + QLatin1String(f.seite));
        zeitpunkt(zpSem2);
        auto d = merge();
        d->BitBtn1->click();
        // f refers into the array, so the pointer difference is the index of the case, 0 or 1, and
        // keeps the picture names apart.
        bild(*d, QStringLiteral("sporttheorie_note_fehlt_%1").arg(&f - faelle));
        // If the practical mark was removed it must stay NULL, not be filled from the theory mark.
        // If the theory mark was removed, the practical 13 must not change.
        EXPECT_EQ(praxis(QStringLiteral("12012"), 3), QLatin1String(QString::fromLatin1(f.seite) == QLatin1String("Funktion = 0") ? "NULL" : "13"));
        EXPECT_EQ(praxis(QStringLiteral("12029"), 3), QStringLiteral("12")) << "the other pair is merged";
        // Both rounds use the same list object, so one row in the second round also requires that
        // a new run drops the earlier entries.
        ASSERT_EQ(liste.zeilen.size(), 1);
        EXPECT_EQ(liste.zeilen[0].value(0), QStringLiteral("12012"));
        EXPECT_EQ(liste.zeilen[0].value(2), f.problem);
        EXPECT_TRUE(liste.angezeigt);
        // Restores the starting marks for the next round. Without this 12029 would go in with the
        // merged 12 and come out as 11 instead of 12.
        sql(QStringLiteral("UPDATE `%1`.sld SET Leistung3 = 13 WHERE SchuelerNr = '12029' AND Fach = 'SP' AND Funktion = 0 AND NOT Elfer"));
        sql(QStringLiteral("UPDATE `%1`.sld SET Leistung3 = 10 WHERE SchuelerNr = '12012' AND Funktion = 3 AND NOT Elfer"));
        sql(QStringLiteral("UPDATE `%1`.sld SET Leistung3 = 13 WHERE SchuelerNr = '12012' AND Funktion = 0 AND Fach = 'SP' AND NOT Elfer"));
    }
}

TEST_F(CheckDialogeTest, OnlyPupilsOfTheFilterUnlessTheBoxIsCleared)
{
    paare();
    // The filter holds one pupil of the two, so 12029 shows whether the merge went beyond it.
    jctx.filterGesetzt = true;
    jctx.filter = QStringList{QStringLiteral("12012")};
    struct Fall {
        bool nurFilter;
        QString andere; // 12029's mark afterwards
    };
    for (const Fall& f : {Fall{true, QStringLiteral("13")}, Fall{false, QStringLiteral("12")}}) {
        // The first round has already merged 12012 to 11. Left like that, the second would start
        // from 10 and 11 and miss the expected 11.
        sql(QStringLiteral("UPDATE `%1`.sld SET Leistung1 = 13 WHERE Fach = 'SP' AND Funktion = 0 AND NOT Elfer AND SchuelerNr IN ('12012', '12029')"));
        zeitpunkt(zpVersKonf);
        // Gives the pupil table a known position. With the box cleared the merge has to reach
        // pupils outside the filter, and it must still come back to this pupil with the filter
        // active.
        ASSERT_TRUE(jdm->GotoSchueler(QStringLiteral("12012")));
        auto d = merge();
        d->OnlyFilteredSchueler->setChecked(f.nurFilter);
        d->BitBtn1->click();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        EXPECT_EQ(praxis(QStringLiteral("12012"), 1), QStringLiteral("11")) << f.nurFilter;
        EXPECT_EQ(praxis(QStringLiteral("12029"), 1), f.andere) << f.nurFilter;
        // the pupil table keeps its filter and its pupil
        EXPECT_TRUE(jdm->IsSchuelerFilterActive());
        EXPECT_EQ(jdm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12012"));
        bild(*d, QStringLiteral("sporttheorie_filter_%1").arg(f.nurFilter));
    }
}

TEST_F(CheckDialogeTest, AFailingRowUndoesTheWholeMerge)
{
    paare();
    const QString id = wert(QStringLiteral("SELECT ID FROM `%1`.sld WHERE SchuelerNr = '12029' AND Fach = 'SP' AND Funktion = 0 AND NOT Elfer"));
    // Makes the server refuse this one row, so the failure comes in the middle of a run whose
    // other row could be written.
    sql(QStringLiteral("CREATE TRIGGER `%1`.sld_nein BEFORE UPDATE ON `%1`.sld FOR EACH ROW BEGIN IF NEW.ID = ") + id
        + QStringLiteral(" THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zeile gesperrt'; END IF; END"));
    zeitpunkt(zpSem3);
    auto d = merge();
    d->BitBtn1->click();
    // Asserted and not just expected, because the next lines read the first entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Fehler beim Eingliedern der Note für Sporttheorie von Schüler 12029. ")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Zeile gesperrt")));
    // the first pupil's merged row is undone too, in the tables and on the server
    EXPECT_EQ(praxis(QStringLiteral("12012"), 4), QStringLiteral("13"));
    ASSERT_TRUE(jdm->GotoSchueler(QStringLiteral("12012")));
    // The server was read above; this reads the module's own copy of the row, which would still
    // show 11 if the undo had reached the server alone.
    ASSERT_TRUE(jdm->SLDTable()->locate(QStringLiteral("ID"),
                                        wert(QStringLiteral("SELECT ID FROM `%1`.sld WHERE SchuelerNr = '12012' AND Fach = 'SP' "
                                                            "AND Funktion = 0 AND NOT Elfer"))));
    EXPECT_EQ(jdm->SLDTable()->value(QStringLiteral("Leistung4")).toInt(), 13);
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(jdm->AllowDirectCheck());
    bild(*d, QStringLiteral("sporttheorie_fehler"));
    // Removed so that later writes to that row are accepted again.
    sql(QStringLiteral("DROP TRIGGER `%1`.sld_nein"));
}

TEST(SportTheorieEingliederung, TheCommonMark)
{
    // The common mark is the mean of both marks, with a half rounded down if v2002 is set and up
    // otherwise: 10 and 13 make 11.5, hence 11 or 12. Even sums such as 0 and 12 need no rounding.
    // The pair 1 and 0 shows the same split at the bottom of the range, 0 or 1.
    struct Fall {
        int theorie, praxis;
        bool v2002;
        int note;
    };
    for (const Fall f : {Fall{10, 13, true, 11}, Fall{10, 13, false, 12}, Fall{0, 12, false, 6}, Fall{15, 15, true, 15},
                         Fall{1, 0, true, 0}, Fall{1, 0, false, 1}})
        EXPECT_EQ(TSportTheorieEingliederung::GemeinsameNote(f.theorie, f.praxis, f.v2002), f.note)
            << f.theorie << '+' << f.praxis << ' ' << f.v2002;
}

} // namespace orvik::testing
