/*
 * Drives the FHR page as a user would: choose a grade cell, drop it on a target, calculate or
 * clear, and then compare the cell colours with the marks in the database. The fixture publishes
 * the FHR module through a global setter before it builds the card, and withdraws it after the
 * card is deleted. The helpers share the page's current cell: zelle() sets it, and the drop
 * methods work on it. The marks are read by SQL, so the tests see just what has been posted.
 */
#include "fhr_fixture.h"
#include "kartei_notenseiten_fixture.h"
#include "ui/kartei/blockablage.h"
#include "ui/kartei/fhrseite.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace orvik::testing {
namespace {

// The tab on pupil 12001 in the small card host, with the module of the
// Fachhochschulreife as the program's.
class KarteiFHR : public FHRDMTest {
protected:
    void SetUp() override
    {
        FHRDMTest::SetUp();
        // Without the base's data there is no FHR module to publish, so the set-up stops after a
        // fatal failure there.
        if (HasFatalFailure())
            return;
        SetFHRDM(fhr.get());
        // Leaves the rows of the introductory phase out of the grid before the page is shown.
        dm->SLDTable()->setFilter(QStringLiteral("Elfer=false"));
        dm->SLDTable()->setFiltered(true);
        karte = new TestKarte(*dm);
        karte->show();
        karte->gehe(QStringLiteral("12001"));
        seite = karte->seite<TFHRSeite>();
        ASSERT_NE(seite, nullptr);
        karte->zeige(seite);
    }
    void TearDown() override
    {
        // The card is deleted while the module is still published, since its page works with it.
        delete karte.data();
        SetFHRDM(nullptr);
        FHRDMTest::TearDown();
    }
    // Puts the grid's current cell on the subject's grade of half-year h.
    int zelle(const QString& fach, int h)
    {
        Dataset* sld = dm->SLDTable();
        const int f = sld->fieldByName(QStringLiteral("Fach")).index();
        for (int r = 0; r < sld->recordCount(); ++r)
            if (sld->valueAt(r, f).toString() == fach) {
                const int c = TKarteiNotenSeite::spalteVon(seite->Grid, QStringLiteral("Leistung%1").arg(h));
                seite->Grid->setCurrentIndex(seite->Grid->model()->index(r, c));
                // The dataset is moved along with the grid, counting from 1 where the model index
                // counts from 0; a drop then finds both on the same grade.
                sld->setRecNo(r + 1);
                return r;
            }
        return -1;
    }
    // Moves the current cell as a side effect, because it finds the row through zelle().
    QColor farbe(const QString& fach, int h)
    {
        const int r = zelle(fach, h);
        return seite->Zellfarbe(*dm->SLDTable(), seite->Grid, r,
                                TKarteiNotenSeite::spalteVon(seite->Grid, QStringLiteral("Leistung%1").arg(h)))
            .hintergrund;
    }
    // The half-year goes into the column name, which can't be bound, while the subject is bound.
    // The mark read is 1 for the total, 2 for additional and 0 for none.
    int eingebr(const QString& fach, int h)
    {
        return number(QStringLiteral("SELECT FHREingebr%1 FROM sld WHERE SchuelerNr = '12001' AND Fach = ? AND Elfer = 0")
                          .arg(h),
                      {fach});
    }
    void bildschirmfoto(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        EXPECT_TRUE(karte->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    QPointer<TestKarte> karte;
    TFHRSeite* seite = nullptr;
};

// Checks that the captions follow the host's school kind, and that the help button passes its
// topic to the host.
TEST_F(KarteiFHR, CaptionsByKindOfSchool)
{
    EXPECT_EQ(seite->Block1Label->text(), QStringLiteral("Punktzahl aus 11 Facherg. (1fach) I:"));
    EXPECT_EQ(seite->Block2Label->text(), QStringLiteral("Punktzahl aus vier Facherg. (2fach) II:"));
    EXPECT_EQ(seite->MintCB->text(), QStringLiteral("MINT-Zertifikat"));
    EXPECT_EQ(seite->CertiLinguaCB->text(), QStringLiteral("Certi-Lingua-Excellenzlabel"));
    EXPECT_EQ(seite->KurswahlFilter(QString()), QStringLiteral("Elfer=false"));
    // no archived pupil: the button instead of the archive grid
    EXPECT_FALSE(seite->AblageGrid->isVisible());
    EXPECT_TRUE(seite->RueckgaengerButton->isVisible());
    karte->schulart = saAbendGymnasium;
    // Selecting the same pupil again makes the page read the changed school kind; setting the
    // field alone notifies nobody.
    karte->gehe(QStringLiteral("12001"));
    EXPECT_EQ(seite->Block1Label->text(), QStringLiteral("Punktzahl aus fünf Facherg. (2fach) I:"));
    EXPECT_EQ(seite->Block2Label->text(), QStringLiteral("Punktzahl aus drei Facherg. (3fach) II:"));
    seite->HilfeButton->click();
    EXPECT_EQ(karte->hilfe, QStringList{QStringLiteral("Sevr_11.chm:56")});
}

// Goes from a calculated selection through clearing to one made by hand; the later steps build on
// the marks left by the earlier ones.
TEST_F(KarteiFHR, CalculateDropAndClear)
{
    seite->BerechnenButton->click();
    EXPECT_EQ(number("SELECT FHRStatus FROM schueler WHERE SchuelerNr = '12001'"), int(fhrBestanden));
    // The pupil is selected again so that the page shows the stored result before it is compared.
    karte->gehe(QStringLiteral("12001"));
    EXPECT_EQ(seite->GesamtWert->text(), text("SELECT FHRErgGesamt FROM schueler WHERE SchuelerNr = '12001'"));
    bildschirmfoto(QStringLiteral("kartei_fhr"));

    seite->LoeschenButton->click();
    // The sum over all four half-years is 0 once no grade is marked.
    EXPECT_EQ(number("SELECT SUM(FHREingebr1 + FHREingebr2 + FHREingebr3 + FHREingebr4) FROM sld "
                     "WHERE SchuelerNr = '12001'"),
              0);
    // German is the second exam subject: fuchsia in the total; art orange; aqua outside; white for none
    zelle(QStringLiteral("DE"), 1);
    // Drops the cell chosen just before; Ablegen() is told the target but not the grade.
    seite->Ablegen(ebGesamt);
    EXPECT_EQ(eingebr(QStringLiteral("DE"), 1), 1);
    EXPECT_EQ(farbe(QStringLiteral("DE"), 1), QColor(255, 0, 255));
    zelle(QStringLiteral("KU"), 2);
    seite->Ablegen(ebGesamt);
    EXPECT_EQ(farbe(QStringLiteral("KU"), 2), QColor(255, 140, 0));
    zelle(QStringLiteral("KU"), 1);
    seite->Ablegen(ebZusaetzlich);
    EXPECT_EQ(eingebr(QStringLiteral("KU"), 1), 2);
    EXPECT_EQ(farbe(QStringLiteral("KU"), 1), QColor(0, 255, 255));
    zelle(QStringLiteral("KU"), 1);
    // Takes KU 1 back from mark 2 to 0, so that just DE 1 and KU 2 remain for the evaluation
    // below.
    seite->Ablegen(ebKeine);
    EXPECT_EQ(eingebr(QStringLiteral("KU"), 1), 0);
    EXPECT_EQ(farbe(QStringLiteral("KU"), 1), QColor(Qt::white));
    // the hand-made selection is evaluated with its texts
    EXPECT_EQ(number("SELECT FHRStatus FROM schueler WHERE SchuelerNr = '12001'"), int(fhrNichtBestanden));
    EXPECT_FALSE(text("SELECT FHRFehler FROM schueler WHERE SchuelerNr = '12001'").isEmpty());
    // the earlier marks stay: DE 1 and KU 2 still counted
    EXPECT_EQ(eingebr(QStringLiteral("DE"), 1), 1);
    EXPECT_EQ(eingebr(QStringLiteral("KU"), 2), 1);
    bildschirmfoto(QStringLiteral("kartei_fhr_abgelegt"));
}

// Sends drag-enter events to the three targets directly, without a real drag, once with the format
// of the current year and once with that of the archive grid.
TEST_F(KarteiFHR, TargetsTakeOnlyGradesOfTheCurrentYear)
{
    for (TBlockAblage* ziel : {seite->GesamtAblage, seite->ZusaetzlichAblage, seite->KeineAblage}) {
        for (const char* format : {TBlockAblage::MimeFormat, TFHRSeite::AblageMimeFormat}) {
            QMimeData mime;
            mime.setData(QLatin1String(format), QByteArray("1"));
            QDragEnterEvent e(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            // The event is set to refused beforehand, so an accepted state afterwards can only
            // come from the target.
            e.setDropAction(Qt::IgnoreAction);
            e.ignore();
            QCoreApplication::sendEvent(ziel, &e);
            EXPECT_EQ(e.isAccepted(), format == TBlockAblage::MimeFormat) << ziel->text().toStdString() << " " << format;
        }
    }
}

} // namespace
} // namespace orvik::testing
