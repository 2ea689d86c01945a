#pragma once

#include "platform/image/jpegcompressor.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QPushButton;
class QSlider;

namespace orvik {

class PictureView;
class TClickStatusBar;

// Recompresses a pupil's photo as JPEG at a chosen quality, optionally
// reduced to 300 x 400 pixels, and lets it be taken only under 200 kB.
class TCompressImageForm : public QDialog {
    Q_OBJECT
public:
    explicit TCompressImageForm(QWidget* parent = nullptr);

    // the picture to work on
    void setBitmap(const QImage& bitmap);
    // JPEG data to work on; throws JpegError when it cannot be read
    void setJPEGSource(const QByteArray& jpeg);
    // the working picture recompressed at the chosen quality (after OK)
    QByteArray JPEGImage() const;
    qint64 NewFileSize() const { return m_core.NewFileSize(); }
    qint64 OldFileSize() const { return m_core.OldFileSize(); }
    // the preview shown now
    QImage PreviewImage() const { return FCompressedJPEG; }

    // computes the preview at the track bar's quality
    void Compress();
    // the "300x400" action
    void acResizeExecute();

    QSlider* TrackBar;
    QFrame* ImagePanel;
    PictureView* Image;
    QMenu* PopupMenu;
    QAction* miFitToWindow;
    TClickStatusBar* StatusBar;
    QCheckBox* chkCompressAuto;
    QPushButton* btCompress;
    QCheckBox* chk300x400;
    QAction* acOK;
    QAction* acResize;
    QPushButton* btnOk;
    QPushButton* btnAbbrechen;
    QPushButton* btnResize;
    QTimer Timer1;

signals:
    // a new preview is shown
    void previewComputed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPreview(const QByteArray& jpeg);
    void updateStatusBar();
    void TrackBarChange();
    void Timer1Timer();
    void chk300x400Click();

    JpegCompressor m_core;
    QImage FCompressedJPEG;
    bool bResize = false;
};

} // namespace orvik
