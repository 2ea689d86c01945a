/*
 * Checks the progress dialog and the image compression form through their public widgets. The
 * dialog tests set mode, range and position and read back caption, counter text, bar and height.
 * The compression tests feed in generated pictures, either noise that hardly compresses or a
 * smooth drawing, and follow the preview through quality and reduction to the file size that
 * decides whether OK is enabled. Where exec blocks, the click that ends it is registered
 * beforehand.
 */
#include "platform/image/jpegcodec.h"
#include "platform/ui/clickstatusbar.h"
#include "platform/ui/compressimageform.h"
#include "platform/ui/modalresult.h"
#include "platform/ui/pictureview.h"
#include "platform/ui/progressdialog.h"

#include "modal.h"
#include "printers.h"
#include "screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// The fixed seed gives the same bytes in each run, which lets a test expect an exact size such as
// 214 kB. A row takes w * 3 bytes, three for each pixel.
QByteArray noisyJpeg(int w, int h, int quality)
{
    RgbImage img(w, h);
    QRandomGenerator rng(7);
    for (int y = 0; y < h; ++y) {
        uchar* p = img.scanLine(y);
        for (int i = 0; i < w * 3; ++i)
            p[i] = uchar(rng.bounded(256));
    }
    return EncodeJpeg(img, quality);
}

// Smooth areas make the file size depend clearly on the quality. For 240x320 the ellipse is
// centred at (120, 128) with radii 60 and 64; the lower shape starts at y = 192 with height 160
// and is cut off at the bottom edge.
QImage portrait(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x9c, 0xc8, 0xf0));
    g.setColorAt(1, QColor(0x30, 0x50, 0x80));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(0xf0, 0xc8, 0xa0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(w / 2, h * 2 / 5), w / 4, h / 5);
    p.drawRoundedRect(QRect(w / 5, h * 3 / 5, w * 3 / 5, h / 2), w / 8, w / 8);
    return image;
}

} // namespace

// Modes that count records or photos print position and maximum. The packing and dump modes print
// the position itself as a percentage, so 7 with a maximum of 20 reads 7% and not 35%.
TEST(ProgressDialog, ModesSetCaptionAndCounterText)
{
    struct Case {
        TProgressMode mode;
        const char* caption;
        const char* text; // with n = 7, m = 20
    } cases[] = {
        {pmExport, "Daten werden exportiert...", "7 von 20 Datensätzen geschrieben"},
        {pmImport, "Daten werden importiert...", "7 von 20 Datensätzen gelesen"},
        {pmZip, "Daten werden gepackt...", "7% gepackt"},
        {pmUnzip, "Daten werden entpackt...", "7% entpackt"},
        {pmExportFoto, "Fotos werden exportiert...", "7 von 20 Fotos exporiert"},
        {pmMySQLDump, "MySQL-Dump wird erstellt...", "7% erstellt"},
        {pmMySQLRestore, "MySQL-Dump wird eingelesen...", "7% eingelesen"},
        {pmFotoResize, "Fotos werden verkleinert...", "Verarbeite Foto 7 von 20"},
        {pmKurswahlenImport, "Kurswahlen werden verarbeitet...", "7 von 20 Kurswahlen verarbeitet"},
        {pmCSVImport, "CSV-Daten werden geprüft...", "7 der 20 Schüler geprüft"},
    };
    for (const auto& c : cases) {
        // A new dialog for each mode keeps a caption of the previous case from hiding a missing
        // one.
        TProgressDialog dialog;
        EXPECT_EQ(dialog.Modus(), pmNix);
        dialog.setModus(c.mode);
        dialog.setMax(20);
        dialog.setPosition(7);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.lblProzent->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.Position(), 7);
    }
    TProgressDialog nix;
    EXPECT_EQ(nix.windowTitle(), QStringLiteral("Daten werden exportiert..."));
    nix.setModus(pmImport);
    // Going back to pmNix leaves the caption of the import in place, but the counter text loses
    // its number and shows only the percent sign.
    nix.setModus(pmNix);
    nix.setPosition(3);
    EXPECT_EQ(nix.windowTitle(), QStringLiteral("Daten werden importiert..."));
    EXPECT_EQ(nix.lblProzent->text(), QStringLiteral("%"));
}

// The bar is clamped to its range while the text prints the position as given: 150 puts the bar at
// 100 but still reads "150 von 100", and 2 puts the bar at the minimum of 10.
TEST(ProgressDialog, PositionIsLimitedButTheTextIsNot)
{
    TProgressDialog dialog;
    dialog.setModus(pmExport);
    dialog.setMin(10);
    dialog.setMax(100);
    dialog.setPosition(150);
    EXPECT_EQ(dialog.ProgressBar->value(), 100);
    EXPECT_EQ(dialog.lblProzent->text(), QStringLiteral("150 von 100 Datensätzen geschrieben"));
    dialog.setPosition(2);
    EXPECT_EQ(dialog.ProgressBar->value(), 10);
}

TEST(ProgressDialog, AbortButtonAndHeight)
{
    TProgressDialog dialog;
    dialog.setModus(pmZip);
    EXPECT_FALSE(dialog.CanAbort());
    EXPECT_EQ(dialog.height(), 93);
    dialog.setCanAbort(true);
    // The abort button needs 26 more pixels, 93 to 119, and switching it off again has to give
    // them back.
    EXPECT_EQ(dialog.height(), 119);
    // The dialog is not shown yet, so isVisible would be false in any case; isVisibleTo tells
    // whether the button would appear with it.
    EXPECT_TRUE(dialog.btnAbbrechen->isVisibleTo(&dialog));
    dialog.setPosition(40);
    // Has to be registered before exec, which returns only after the click has closed the dialog.
    test::WhenModal([&dialog](QWidget*) {
        test::SaveScreenshot(&dialog, QStringLiteral("progressdialog"));
        QTest::mouseClick(dialog.btnAbbrechen, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), mrAbort);
    dialog.setCanAbort(false);
    EXPECT_EQ(dialog.height(), 93);
    EXPECT_FALSE(dialog.btnAbbrechen->isVisibleTo(&dialog));
}

// Only the constructor has run here, so these are the values before any picture is set. Automatic
// preview is on, which is why the manual button starts disabled.
TEST(CompressImageForm, StartsAsDesigned)
{
    TCompressImageForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bild komprimieren"));
    EXPECT_EQ(form.TrackBar->minimum(), 1);
    EXPECT_EQ(form.TrackBar->maximum(), 100);
    EXPECT_EQ(form.TrackBar->value(), 80);
    EXPECT_EQ(form.TrackBar->tickInterval(), 10);
    EXPECT_FALSE(form.Timer1.isActive());
    EXPECT_EQ(form.Timer1.interval(), 1000);
    EXPECT_TRUE(form.chkCompressAuto->isChecked());
    EXPECT_FALSE(form.btCompress->isEnabled());
    EXPECT_FALSE(form.chk300x400->isChecked());
    EXPECT_EQ(form.chk300x400->text(), QStringLiteral("auf 300x400 Pixel verkleinern (proportional)"));
    EXPECT_EQ(form.acOK->text(), QStringLiteral("&OK"));
    EXPECT_FALSE(form.btnResize->isVisibleTo(&form));
    EXPECT_EQ(form.StatusBar->PanelCount(), 3);
    EXPECT_EQ(form.StatusBar->Panel(0).Width, 80);
    EXPECT_EQ(form.StatusBar->Panel(1).Width, 140);
    EXPECT_EQ(form.StatusBar->Panel(2).Width, 40);
    EXPECT_EQ(form.miFitToWindow->text(), QStringLiteral("an Fenstergröße anpassen"));
    EXPECT_TRUE(form.miFitToWindow->isChecked());
    // Triggering the checkable action unchecks it, and the picture view has to follow.
    form.miFitToWindow->trigger();
    EXPECT_FALSE(form.Image->Proportional());
}

TEST(CompressImageForm, PreviewOnShowAndReductionTo300x400)
{
    TCompressImageForm form;
    const QByteArray source = noisyJpeg(600, 600, 95);
    form.setJPEGSource(source);
    // The form reports a file size as the length of the data plus one, which is why the size
    // checks in these tests add 1.
    EXPECT_EQ(form.OldFileSize(), source.size() + 1);
    EXPECT_EQ(form.NewFileSize(), 0);
    // The spy has to exist before show, because the first preview is computed during that call and
    // not when the source is set.
    QSignalSpy previews(&form, &TCompressImageForm::previewComputed);
    form.show();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(form.PreviewImage().size(), QSize(600, 600));
    EXPECT_EQ(form.StatusBar->Panel(0).Text, QStringLiteral("Qualität: 80%"));
    // seeded noise hardly compresses: at 80% it stays above the 200 kB limit
    EXPECT_EQ(form.StatusBar->Panel(1).Text, QStringLiteral("JPEG: 214 kB (Max:200 kB)"));
    EXPECT_EQ(form.StatusBar->Panel(2).Text, QStringLiteral("600x600"));
    EXPECT_FALSE(form.btnOk->isEnabled());

    // The click goes near the left edge, where the indicator sits; the middle of a stretched check
    // box may lie beyond its text.
    QTest::mouseClick(form.chk300x400, Qt::LeftButton, {}, QPoint(8, form.chk300x400->height() / 2));
    ASSERT_EQ(previews.size(), 2);
    // The reduction keeps the proportions: 300/600 is smaller than 400/600, so 600x600 becomes
    // 300x300 and not 300x400.
    EXPECT_EQ(form.PreviewImage().size(), QSize(300, 300));
    EXPECT_EQ(form.StatusBar->Panel(2).Text, QStringLiteral("300x300"));
    // the picture taken is the one shown
    EXPECT_EQ(JpegSize(form.JPEGImage()), QSize(300, 300));

    form.acResize->trigger();
    // The action computes another preview, but 300x300 already fits, so the size does not shrink
    // again.
    EXPECT_EQ(previews.size(), 3);
    EXPECT_EQ(form.PreviewImage().size(), QSize(300, 300));
}

TEST(CompressImageForm, OkOnlyUnder200kB)
{
    TCompressImageForm form;
    form.setJPEGSource(noisyJpeg(1000, 1000, 95));
    form.show();
    // 204800 is 200 * 1024 bytes. Reducing 1000x1000 to 300x300 leaves 9% of the pixels, which
    // brings even noise below the limit.
    EXPECT_GT(form.NewFileSize(), 204800);
    EXPECT_FALSE(form.btnOk->isEnabled());
    QTest::mouseClick(form.chk300x400, Qt::LeftButton, {}, QPoint(8, form.chk300x400->height() / 2));
    EXPECT_LE(form.NewFileSize(), 204800);
    EXPECT_TRUE(form.btnOk->isEnabled());
    // exec shows the form again as a modal window, so it is hidden first.
    form.hide();
    test::WhenModal([&form](QWidget*) { QTest::mouseClick(form.btnOk, Qt::LeftButton); });
    EXPECT_EQ(form.exec(), mrOk);
    // stored as shown: reduced and under the limit that enabled OK
    EXPECT_EQ(JpegSize(form.JPEGImage()), QSize(300, 300));
    EXPECT_LE(form.JPEGImage().size() + 1, JpegCompressor::MaxFileSize);
    EXPECT_EQ(form.JPEGImage().size() + 1, form.NewFileSize());
}

TEST(CompressImageForm, PreviewFollowsTheTrackBarAfterTheTimer)
{
    TCompressImageForm form;
    form.setBitmap(portrait(240, 320));
    // Each row of 240 pixels takes 720 bytes, three for each pixel; with 320 rows, 54 more bytes
    // and the added one this makes 230455.
    EXPECT_EQ(form.OldFileSize(), 54 + 720 * 320 + 1);
    form.show();
    const qint64 at80 = form.NewFileSize();
    // Created after show, so the first preview is not counted.
    QSignalSpy previews(&form, &TCompressImageForm::previewComputed);

    form.TrackBar->setValue(20);
    EXPECT_TRUE(form.Timer1.isActive());
    EXPECT_EQ(previews.size(), 0);
    form.Timer1.setInterval(20); // the test need not wait a whole second
    // Two moves before the timer fires give one preview, and it uses the last value, 10.
    form.TrackBar->setValue(10);
    ASSERT_TRUE(previews.wait(3000));
    EXPECT_EQ(previews.size(), 1);
    EXPECT_FALSE(form.Timer1.isActive());
    EXPECT_EQ(form.StatusBar->Panel(0).Text, QStringLiteral("Qualität: 10%"));
    EXPECT_LT(form.NewFileSize(), at80);

    // without the automatic preview only "Komprimieren" computes it
    form.chkCompressAuto->setChecked(false);
    EXPECT_TRUE(form.btCompress->isEnabled());
    form.TrackBar->setValue(60);
    // In manual mode moving the slider must not start the timer; the preview waits for the button.
    EXPECT_FALSE(form.Timer1.isActive());
    QTest::mouseClick(form.btCompress, Qt::LeftButton);
    EXPECT_EQ(previews.size(), 2);
    EXPECT_EQ(form.StatusBar->Panel(0).Text, QStringLiteral("Qualität: 60%"));
    EXPECT_FALSE(test::SaveScreenshot(&form, QStringLiteral("compressimageform")).isEmpty());
}
