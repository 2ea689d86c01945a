/*
 * Runs the FHR page on a year group's database while the outer data module supplies the archive.
 * Set-up chains the objects: a second data module on the year group's connection, the FHR module
 * on that, the archive module on the outer one, then the card. The FHR and archive modules are
 * also published through global setters, so tear-down must clear these before the objects go. The
 * test archives a pupil by button and watches the page switch from the button to the archive grid.
 */
#include "kartei_notenseiten_fixture.h"
#include "reports_fixture.h"
#include "check/fhrdm.h"
#include "data/ablagedm.h"
#include "data/dm.h"
#include "ui/kartei/fhrseite.h"

#include <QLabel>
#include <QPushButton>

namespace orvik::testing {
namespace {

// The tab with the program's archive: a repeating pupil's grades of the
// earlier year group.
class KarteiFHRAblage : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        jctx.db = dm->connectionJahrgangDB();
        jdm = std::make_unique<TDM>(jctx);
        jdm->OpenTables();
        // The archive connection is fetched through a callback when needed, not at construction.
        fhr = std::make_unique<TFHRDM>(*jdm, [this] { return dm->connectionAblageDB(); });
        fhr->OpenJahrgang();
        SetFHRDM(fhr.get());
        TAblageDM::Hooks h;
        // Questions are recorded and answered with no, so no dialog can hold up the test.
        h.question = [this](const QString& t) {
            fragen << t;
            return false;
        };
        ablage = std::make_unique<TAblageDM>(*dm, h);
        ablage->OpenJahrgang();
        SetAblageDM(ablage.get());
        karte = new TestKarte(*jdm);
        karte->show();
        karte->gehe(QStringLiteral("12001"));
        seite = karte->seite<TFHRSeite>();
        ASSERT_NE(seite, nullptr);
        karte->zeige(seite);
    }
    void TearDown() override
    {
        // The card goes first because it works on the modules; the global pointers are cleared
        // next, and the modules are released in reverse order of creation.
        delete karte.data();
        SetAblageDM(nullptr);
        SetFHRDM(nullptr);
        ablage.reset();
        fhr.reset();
        jdm.reset();
        ReportWindowTest::TearDown();
    }
    RecordingDMContext jctx;
    std::unique_ptr<TDM> jdm;
    std::unique_ptr<TFHRDM> fhr;
    std::unique_ptr<TAblageDM> ablage;
    QPointer<TestKarte> karte;
    TFHRSeite* seite = nullptr;
    QStringList fragen;
};

TEST_F(KarteiFHRAblage, ArchivedPupilShowsTheGradesOfTheEarlierYearGroup)
{
    EXPECT_TRUE(seite->RueckgaengerButton->isVisible());
    EXPECT_FALSE(seite->AblageGrid->isVisible());
    // The click stores the pupil in the archive and has to swap button and grid without a new
    // selection of the pupil.
    seite->RueckgaengerButton->click();
    EXPECT_TRUE(ablage->istInAblage(QStringLiteral("12001")));
    EXPECT_FALSE(seite->RueckgaengerButton->isVisible());
    EXPECT_TRUE(seite->AblageGrid->isVisible());
    EXPECT_TRUE(seite->AblageLabel->isVisible());
    EXPECT_EQ(seite->AblageLabel->text(), QStringLiteral("Noten aus dem Jahrgang:"));
    EXPECT_EQ(seite->AblageJahrgangLabel->text(), QStringLiteral("1612"));
    EXPECT_GT(seite->AblageGrid->dataset()->recordCount(), 0);
    karte->gehe(QStringLiteral("12001"));
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(karte->grab().save(dir + QStringLiteral("/kartei_fhr_ablage.png"), "PNG"));
    // a pupil of an older regulation sees neither
    root(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2014' WHERE SchuelerNr = '12001'").arg(jgDb(1612)));
    // The regulation was changed behind the open tables, so they are reloaded and the pupil is
    // selected again. The button is then back, although the archived record has not been removed.
    jdm->RefreshAllTables();
    karte->gehe(QStringLiteral("12001"));
    EXPECT_FALSE(seite->AblageGrid->isVisible());
    EXPECT_TRUE(seite->RueckgaengerButton->isVisible());
}

} // namespace
} // namespace orvik::testing
