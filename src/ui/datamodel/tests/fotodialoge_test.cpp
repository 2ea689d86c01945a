// A person's photo loaded through the real compression dialog and boxes.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/modelmeldungen.h"
#include "datamodel/person.h"
#include "platform/image/jpegcodec.h"
#include "platform/image/rgbimage.h"
#include "platform/ui/clickstatusbar.h"
#include "platform/ui/compressimageform.h"
#include "platform/ui/tests/modal.h"
#include "platform/ui/tests/screenshot.h"
#include "ui/datamodel/fotodialoge.h"

#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace orvik::test {

namespace {

// Fixture that installs the photo dialogs' hooks for each test and clears them afterwards, so that
// no dialog hook from one test is left for the next.
class FotoDialogeTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        // A fatal failure here leaves SetUp before the hooks are installed. GoogleTest then skips
        // the test body but still runs TearDown.
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        InstalliereFotoDialoge();
        person.SetObjectState(posLoading);
        person.Bild().SetObjectState(posLoading);
    }
    void TearDown() override
    {
        FotoHooks() = {};
        KolvisFixture::TearDown();
    }
    // A noisy photo of 1000 x 1000 pixels, far above 200 kB.
    QString grossesFoto()
    {
        RgbImage img(1000, 1000);
        // The fixed seed gives the same noise on each run. Noise compresses badly, which keeps the
        // JPEG large at quality 95.
        QRandomGenerator rng(3);
        for (int y = 0; y < img.height(); ++y) {
            uchar* p = img.scanLine(y);
            // Three bytes per pixel, so a row of 1000 pixels takes 3000 values.
            for (int i = 0; i < img.width() * 3; ++i)
                p[i] = uchar(rng.bounded(256));
        }
        const QString pfad = dir.filePath(QStringLiteral("portrait.jpg"));
        // The local QFile is closed when the function returns, so the whole picture is on disk
        // before the caller loads it.
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(EncodeJpeg(img, 95));
        return pfad;
    }

    QTemporaryDir dir;
    TPerson person;
};

TEST_F(FotoDialogeTest, LargePhotoIsReducedInTheCompressionDialog)
{
    const QString pfad = grossesFoto();
    QString titel, status;
    // Starts as true so that the check below also fails when the handler never ran.
    bool okVorher = true;
    // Registered before LoadFoto, which does not return until the modal dialog is closed. The
    // handler works inside that call and fills the captured locals.
    WhenModal([&](QWidget* w) {
        auto* form = qobject_cast<TCompressImageForm*>(w);
        ASSERT_NE(form, nullptr);
        titel = form->windowTitle();
        okVorher = form->btnOk->isEnabled();
        QTest::mouseClick(form->chk300x400, Qt::LeftButton, {}, QPoint(8, form->chk300x400->height() / 2));
        form->acResize->trigger();
        status = form->StatusBar->Panel(2).Text;
        SaveScreenshot(form, QStringLiteral("fotodialoge_komprimieren"));
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    ApplicationData().LoadFoto(pfad, person);
    EXPECT_EQ(titel, QStringLiteral("Bild komprimieren"));
    EXPECT_FALSE(okVorher) << "too large before the reduction";
    // 1000 x 1000 fitted into 300 x 400 with its proportions kept scales by the smaller factor,
    // 0.3, giving 300 x 300.
    EXPECT_EQ(status, QStringLiteral("300x300"));
    ASSERT_TRUE(person.Bild().Data().has_value());
    EXPECT_EQ(person.Bild().Bildtyp, btJPG);
    // The dialog's recompressed picture, not the file's bytes.
    const QByteArray bytes = person.Bild().Data()->Bytes();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(bytes, f.readAll());
    // stored at the size shown and under the 200 kB limit
    EXPECT_EQ(JpegSize(bytes), QSize(300, 300));
    // 204800 is 200 * 1024.
    EXPECT_LT(bytes.size(), 204800);
}

TEST_F(FotoDialogeTest, DeclinedDialogShowsTheSizeWarningAndDropsThePicture)
{
    const QString pfad = grossesFoto();
    QString warnung;
    WhenModal([&](QWidget* w) {
        auto* form = qobject_cast<TCompressImageForm*>(w);
        ASSERT_NE(form, nullptr);
        // The inner handler must be in place before the click on btnAbbrechen, because the warning
        // box follows from that click.
        WhenModal([&](QWidget* box) {
            auto* mb = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(mb, nullptr);
            warnung = mb->text();
            SaveScreenshot(mb, QStringLiteral("fotodialoge_warnung"));
            mb->accept();
        });
        QTest::mouseClick(form->btnAbbrechen, Qt::LeftButton);
    });
    ApplicationData().LoadFoto(pfad, person);
    // Only the beginning and the end are compared, since the file size stands between them.
    EXPECT_TRUE(warnung.startsWith(QStringLiteral("Ihre Ausgewählte Datei hat eine Größe von "))) << warnung.toStdString();
    EXPECT_TRUE(warnung.endsWith(QStringLiteral("Das gewählte Bild wird wieder entfernt.")));
    EXPECT_FALSE(person.Bild().Data().has_value());
    EXPECT_EQ(person.Bild().Bildtyp, btLeer);
}

TEST_F(FotoDialogeTest, ModelMessagesAppearAsBoxes)
{
    InstalliereModelMeldungen();
    QString text, titel;
    WhenModal([&](QWidget* w) {
        auto* mb = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(mb, nullptr);
        text = mb->text();
        titel = mb->windowTitle();
        mb->accept();
    });
    // The double blank belongs to the test: the text must reach the box unchanged.
    ZeigeModelWarnung(QStringLiteral("Fehler: Gruppe wurde nicht  festgelegt."));
    // Reset here because TearDown clears only the photo hooks.
    ModelMeldungen() = {};
    EXPECT_EQ(titel, QStringLiteral("Warnung"));
    EXPECT_EQ(text, QStringLiteral("Fehler: Gruppe wurde nicht  festgelegt."));
}

} // namespace

} // namespace orvik::test
