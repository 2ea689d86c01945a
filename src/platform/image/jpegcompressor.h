#pragma once

#include "platform/image/rgbimage.h"

#include <QByteArray>

namespace orvik {

// The work of the photo compression dialog: the working picture, its
// preview at a chosen quality (optionally reduced to 300 x 400) and the byte
// counts that decide whether the picture may be taken (under 200 kB).
class JpegCompressor {
public:
    static constexpr int PreviewWidth = 300;
    static constexpr int PreviewHeight = 400;
    // the largest NewFileSize that may be taken: preview data below 200 kB
    static constexpr qint64 MaxFileSize = 204800;

    // a picture that is no JPEG yet (a bitmap); OldFileSize counts it as a
    // 24-bit bitmap file
    void SetBitmap(const RgbImage& picture);
    // JPEG data; throws JpegError when it cannot be read
    void SetJPEGSource(const QByteArray& jpeg);

    bool hasPicture() const { return !m_picture.isNull(); }
    const RgbImage& Picture() const { return m_picture; }

    // compresses the working picture at quality, reduced to 300 x 400 when
    // asked; NewFileSize := the preview's bytes + 1; returns the preview
    QByteArray ComputePreview(int quality, bool resize300x400);
    // the "300x400" action: the working picture reduced into the preview
    // (unchanged when it fits), saved at the last quality
    QByteArray ResizePreview();

    // the picture to take: the last preview as the dialog shows it (its
    // quality and size, so NewFileSize holds for it); before any preview the
    // working picture at the last quality
    QByteArray JPEGImage() const;
    int Quality() const { return m_quality; }

    qint64 OldFileSize() const { return m_oldFileSize; }
    qint64 NewFileSize() const { return m_newFileSize; }
    bool MayTake() const { return MayTake(m_newFileSize); }
    static bool MayTake(qint64 newFileSize) { return newFileSize <= MaxFileSize; }

private:
    RgbImage m_picture;
    int m_quality = 80;
    qint64 m_oldFileSize = 0;
    qint64 m_newFileSize = 0;
    QByteArray m_preview;
};

} // namespace orvik
