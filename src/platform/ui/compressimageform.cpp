/*
 * Lets the user pick a JPEG quality, see the result and accept it if the compressor core allows
 * it. The caller sets the picture before showing the dialog, because the first preview is computed
 * in showEvent. The slider (through a one-second timer), the button and the size check box all
 * lead to Compress, which has m_core produce JPEG bytes and passes them to showPreview. That
 * decodes them for display, updates the status bar and decides whether OK is enabled. After OK the
 * caller fetches the bytes with JPEGImage.
 */
#include "platform/ui/compressimageform.h"

#include "platform/image/jpegcodec.h"
#include "platform/ui/clickstatusbar.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/modalresult.h"
#include "platform/ui/pictureview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include <cstring>
#include <exception>

namespace orvik {

namespace {

// the hourglass while the preview is computed, restored in every outcome
struct WaitCursor {
    // Override cursors form a stack, so each set needs exactly one restore; the destructor ensures
    // it even when an exception leaves the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QImage toImage(const RgbImage& picture)
{
    if (picture.isNull())
        return {};
    // Copied row by row because QImage pads its rows to a multiple of four bytes: a picture 3
    // pixels wide has 9 bytes of data but 12 per row. One copy of the whole block would shear the
    // picture.
    QImage image(picture.width(), picture.height(), QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        memcpy(image.scanLine(y), picture.scanLine(y), size_t(picture.width()) * 3);
    return image;
}

RgbImage fromImage(const QImage& image)
{
    // Brings any source format to three bytes per pixel, which the row copy below relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage picture(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        memcpy(picture.scanLine(y), rgb.constScanLine(y), size_t(rgb.width()) * 3);
    return picture;
}

} // namespace

TCompressImageForm::TCompressImageForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bild komprimieren"));

    TrackBar = new QSlider(Qt::Horizontal, this);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setRange(1, 100);
    // Set before valueChanged is connected, so this starting value does not start the timer.
    TrackBar->setValue(80);
    TrackBar->setTickInterval(10);
    TrackBar->setTickPosition(QSlider::TicksBelow);

    ImagePanel = new QFrame(this);
    ImagePanel->setFrameShape(QFrame::Box);
    ImagePanel->setFrameShadow(QFrame::Plain);
    Image = new PictureView(ImagePanel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setProportional(true);
    auto* panelLayout = new QVBoxLayout(ImagePanel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(Image);
    PopupMenu = new QMenu(this);
    miFitToWindow = PopupMenu->addAction(QStringLiteral("an Fenstergröße anpassen"));
    miFitToWindow->setCheckable(true);
    miFitToWindow->setChecked(true);
    connect(miFitToWindow, &QAction::toggled, Image, &PictureView::setProportional);
    Image->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(Image->mapToGlobal(pos)); });

    StatusBar = new TClickStatusBar(this);
    // updateStatusBar writes to panels 0 to 2 by index, so these three must exist before the first
    // preview.
    StatusBar->SetPanels({{QString(), 80}, {QString(), 140}, {QString(), 40}});

    chkCompressAuto = new QCheckBox(QStringLiteral("Automatische Vorschau"), this);
    chkCompressAuto->setChecked(true);
    chkCompressAuto->setToolTip(QStringLiteral("Empfehlung: Bei großen Bildern \"Automatische Vorschau\" deaktivieren"));
    btCompress = new QPushButton(QStringLiteral("Komprimieren"), this);
    // Set by hand to match the checked box above, since toggled is connected only later. The
    // button is needed only while the automatic preview is off.
    btCompress->setEnabled(false);
    chk300x400 = new QCheckBox(QStringLiteral("auf 300x400 Pixel verkleinern (proportional)"), this);
    chk300x400->setChecked(false);
    chk300x400->setToolTip(QStringLiteral("Bei großen Bildern automatische Komprimierung deaktivieren"));

    acOK = new QAction(QStringLiteral("&OK"), this);
    acResize = new QAction(QStringLiteral("300x400"), this);
    btnOk = new QPushButton(acOK->text(), this);
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnResize = new QPushButton(acResize->text(), this);
    btnResize->hide();
    // The button follows the action, so other code only has to enable or disable acOK.
    connect(acOK, &QAction::changed, btnOk, [this] { btnOk->setEnabled(acOK->isEnabled()); });
    connect(btnOk, &QPushButton::clicked, acOK, &QAction::trigger);
    connect(acOK, &QAction::triggered, this, [this] {
        if (acOK->isEnabled())
            done(mrOk);
    });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnResize, &QPushButton::clicked, acResize, &QAction::trigger);
    connect(acResize, &QAction::triggered, this, &TCompressImageForm::acResizeExecute);

    Timer1.setInterval(1000);
    Timer1.stop();
    connect(&Timer1, &QTimer::timeout, this, &TCompressImageForm::Timer1Timer);
    connect(TrackBar, &QSlider::valueChanged, this, &TCompressImageForm::TrackBarChange);
    connect(chkCompressAuto, &QCheckBox::toggled, this, [this](bool on) { btCompress->setEnabled(!on); });
    connect(btCompress, &QPushButton::clicked, this, &TCompressImageForm::Compress);
    // Connected to clicked, not toggled, so setting the box from code computes nothing.
    connect(chk300x400, &QCheckBox::clicked, this, &TCompressImageForm::chk300x400Click);

    auto* options = new QHBoxLayout;
    options->addWidget(chkCompressAuto);
    options->addWidget(btCompress);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chk300x400);
    buttons->addStretch();
    buttons->addWidget(btnResize);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TrackBar);
    layout->addWidget(ImagePanel, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);
    resize(480, 560);
    // Must come after the changed signal of acOK is connected, or btnOk would stay enabled. OK
    // stays off until a preview has been computed.
    acOK->setEnabled(false);
}

void TCompressImageForm::setBitmap(const QImage& bitmap)
{
    // Only hands the picture to the core; a dialog already on screen keeps its old preview until
    // the next Compress.
    m_core.SetBitmap(fromImage(bitmap));
}

void TCompressImageForm::setJPEGSource(const QByteArray& jpeg)
{
    m_core.SetJPEGSource(jpeg);
}

QByteArray TCompressImageForm::JPEGImage() const
{
    return m_core.hasPicture() ? m_core.JPEGImage() : QByteArray();
}

void TCompressImageForm::showEvent(QShowEvent* event)
{
    // centred on the main window
    QRect area;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible()) {
            area = top->frameGeometry();
            break;
        }
    // Without a visible main window the dialog is centred on the primary screen.
    if (area.isNull() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    move(area.center() - rect().center());
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is restored
    // after being minimised; they must not trigger a new computation.
    if (!event->spontaneous()) {
        // Until a preview succeeds, PreviewImage returns the uncompressed working picture.
        FCompressedJPEG = toImage(m_core.Picture());
        Compress();
    }
}

void TCompressImageForm::showPreview(const QByteArray& jpeg)
{
    // Decodes the compressed bytes instead of showing the source, so the user sees the real loss
    // of quality. If decoding throws, the picture shown before stays.
    FCompressedJPEG = toImage(DecodeJpeg(jpeg));
    Image->setPicture(FCompressedJPEG);
    updateStatusBar();
    // Asked only now, when the core has already produced the new preview.
    acOK->setEnabled(m_core.MayTake());
    // Emitted last, so receivers find the picture, the status bar and the OK state already
    // updated.
    emit previewComputed();
}

void TCompressImageForm::Compress()
{
    if (!m_core.hasPicture())
        return;
    WaitCursor wait;
    try {
        // The box is read here on each run, so every preview uses its current state. Errors are
        // caught below because exceptions must not pass through Qt's event handling.
        showPreview(m_core.ComputePreview(TrackBar->value(), chk300x400->isChecked()));
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TCompressImageForm::acResizeExecute()
{
    if (!m_core.hasPicture())
        return;
    try {
        showPreview(m_core.ResizePreview());
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TCompressImageForm::updateStatusBar()
{
    StatusBar->SetPanelText(0, QStringLiteral("Qualität: %1%").arg(TrackBar->value()));
    // Whole kilobytes, rounded down: 204799 bytes show as 199 kB. The 200 here is only display
    // text; MayTake decides about OK.
    StatusBar->SetPanelText(1, QStringLiteral("JPEG: %1 kB (Max:%2 kB)").arg(m_core.NewFileSize() / 1024).arg(200));
    StatusBar->SetPanelText(2, QStringLiteral("%1x%2").arg(FCompressedJPEG.width()).arg(FCompressedJPEG.height()));
}

void TCompressImageForm::TrackBarChange()
{
    // the preview follows one second after the last movement
    Timer1.stop();
    // Each movement restarts the full second, so dragging computes nothing until the slider rests.
    // The quality in the status bar also changes only with the next preview.
    if (chkCompressAuto->isChecked())
        Timer1.start();
}

void TCompressImageForm::Timer1Timer()
{
    // The timer repeats by itself; without this stop the preview would be computed again every
    // second.
    Timer1.stop();
    Compress();
}

void TCompressImageForm::chk300x400Click()
{
    // bResize holds the state at the last click, so a click that leaves the box unchanged costs no
    // computation. A real change computes at once, even with the automatic preview off.
    if (bResize == chk300x400->isChecked())
        return;
    bResize = chk300x400->isChecked();
    Compress();
}

} // namespace orvik
