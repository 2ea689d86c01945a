/*
 * Exercises the JPEG codec, the reduction into a box, and JpegCompressor on pictures generated in
 * memory. The helper picture supplies either a gradient, which survives compression closely, or
 * noise, which yields large files, and jpeg encodes it. Later tests patch a frame header so that a
 * small file claims a huge size. The pixel limit is shared by the whole process, so the test that
 * changes it restores the default at its end.
 */
#include "platform/image/jpegcodec.h"
#include "platform/image/jpegcompressor.h"
#include "platform/image/jpegerror.h"
#include "platform/image/resizejpeg.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace orvik;

namespace {

// A picture with a smooth colour gradient, or random noise (which
// compresses badly and so makes big files).
RgbImage picture(int w, int h, bool noise = false)
{
    RgbImage img(w, h);
    // The fixed seed gives the same noise on every run, so the size comparisons below are
    // repeatable.
    QRandomGenerator rng(42);
    for (int y = 0; y < h; ++y) {
        uchar* p = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            if (noise) {
                const quint32 v = rng.generate();
                p[x * 3] = uchar(v);
                p[x * 3 + 1] = uchar(v >> 8);
                p[x * 3 + 2] = uchar(v >> 16);
            } else {
                // The gradient runs from 0 at the left edge to 255 at the right; max(1, w - 1)
                // avoids a division by zero for a picture one pixel wide.
                p[x * 3] = uchar(x * 255 / std::max(1, w - 1));
                p[x * 3 + 1] = uchar(y * 255 / std::max(1, h - 1));
                p[x * 3 + 2] = 128;
            }
        }
    }
    return img;
}

QByteArray jpeg(int w, int h, bool noise = false, int quality = 90)
{
    return EncodeJpeg(picture(w, h, noise), quality);
}

} // namespace

TEST(Jpeg, RoundTripKeepsSizeAndColours)
{
    const RgbImage source = picture(64, 48);
    const RgbImage back = DecodeJpeg(EncodeJpeg(source, 95));
    ASSERT_EQ(back.width(), 64);
    ASSERT_EQ(back.height(), 48);
    const uchar* a = source.scanLine(20);
    const uchar* b = back.scanLine(20);
    // JPEG is lossy, so the channels may differ by up to 12 even at quality 95; one row from the
    // middle stands for the picture.
    for (int i = 0; i < 64 * 3; ++i)
        EXPECT_LE(std::abs(int(a[i]) - int(b[i])), 12) << i;
    EXPECT_EQ(JpegSize(EncodeJpeg(source, 50)), QSize(64, 48));
}

TEST(Jpeg, UnreadableDataThrowsWithLibraryMessage)
{
    try {
        DecodeJpeg(QByteArray("this is no picture"));
        FAIL() << "no error";
    } catch (const JpegError& e) {
        EXPECT_NE(std::string(e.what()).find("JPEG-Bild kann nicht gelesen werden: "), std::string::npos) << e.what();
        // The message must be longer than its fixed prefix, which means that a reason follows it.
        EXPECT_GT(std::string(e.what()).size(), std::string("JPEG-Bild kann nicht gelesen werden: ").size());
    }
    QByteArray cut = jpeg(100, 100);
    // The first 20 bytes begin like a real JPEG but cannot hold the picture, unlike the plain text
    // above, which fails from its first byte.
    cut.truncate(20);
    EXPECT_THROW(DecodeJpeg(cut), JpegError);
    EXPECT_THROW(DecodeJpeg(QByteArray()), JpegError);
    EXPECT_THROW(EncodeJpeg(RgbImage(), 80), JpegError);
}

TEST(Jpeg, LowerQualityMakesSmallerFiles)
{
    const RgbImage p = picture(200, 200, true);
    EXPECT_LT(EncodeJpeg(p, 20).size(), EncodeJpeg(p, 80).size());
    EXPECT_LT(EncodeJpeg(p, 80).size(), EncodeJpeg(p, 100).size());
}

TEST(Jpeg, ScalingAveragesTheCoveredPixels)
{
    // The pixels are black, red, green and blue. Each channel is 255 in one of the four, so the
    // mean is 63.75, rounded to 64, which is hexadecimal 40.
    RgbImage img(2, 2, QByteArray::fromHex("000000" "ff0000" "00ff00" "0000ff"));
    const RgbImage one = img.Scaled(1, 1);
    EXPECT_EQ(one.pixels(), QByteArray::fromHex("404040"));
    EXPECT_EQ(img.Scaled(4, 4).width(), 4);
    EXPECT_TRUE(img.Scaled(0, 3).isNull());
}

TEST(ReduceToBox, SizeKeepsProportionsWithinTheBox)
{
    struct Case {
        QSize in, out;
    } cases[] = {
        {{600, 600}, {300, 300}}, {{200, 300}, {200, 300}}, {{300, 400}, {300, 400}}, {{800, 600}, {300, 225}},
        {{600, 1200}, {200, 400}}, {{301, 400}, {300, 399}}, {{3000, 10}, {300, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReducedSize(c.in, 300, 400), c.out) << c.in.width() << "x" << c.in.height();
}

TEST(ReduceToBox, IntoTargetOnlyWhenLarger)
{
    // A 5x5 target matches neither the source nor the reduced size, so a write to it would show up
    // in the comparison.
    RgbImage target(5, 5);
    const RgbImage before = target;
    EXPECT_FALSE(ResizeJpegInto(picture(200, 300), target, 300, 400));
    EXPECT_EQ(target, before);
    EXPECT_TRUE(ResizeJpegInto(picture(600, 600), target, 300, 400));
    EXPECT_EQ(target.width(), 300);
    EXPECT_EQ(target.height(), 300);
}

TEST(ReduceToBox, StreamIsRewrittenFromItsStart)
{
    QByteArray data = jpeg(600, 600, true);
    const qsizetype before = data.size();
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    EXPECT_TRUE(ResizeJpegStream(buffer, 300, 400));
    // QBuffer works directly on data, so a smaller array shows that the old tail was cut off and
    // not merely overwritten at the front.
    EXPECT_LT(data.size(), before);
    EXPECT_EQ(buffer.pos(), data.size());
    EXPECT_EQ(JpegSize(data), QSize(300, 300));
    buffer.close();

    QByteArray small = jpeg(200, 300);
    const QByteArray original = small;
    QBuffer smallBuffer(&small);
    ASSERT_TRUE(smallBuffer.open(QIODevice::ReadWrite));
    EXPECT_FALSE(ResizeJpegStream(smallBuffer, 300, 400));
    EXPECT_EQ(small, original);

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(jpeg(900, 450, true));
    // The position is still at the end of the written data here, so the call has to find the
    // picture's start by itself. 900x450 is reduced by a third to 300x150.
    EXPECT_TRUE(ResizeJpegStream(file, 300, 400));
    EXPECT_EQ(file.size(), file.pos());
    file.seek(0);
    EXPECT_EQ(JpegSize(file.readAll()), QSize(300, 150));
}

TEST(JpegCompressor, SizesFollowTheSourceAndThePreview)
{
    JpegCompressor c;
    const QByteArray source = jpeg(600, 600, true, 95);
    c.SetJPEGSource(source);
    // The reported sizes are one above the number of bytes, for the old and the new file alike,
    // which is why + 1 recurs in these tests.
    EXPECT_EQ(c.OldFileSize(), source.size() + 1);
    // No preview has been computed yet, so the new size is 0 without the extra one.
    EXPECT_EQ(c.NewFileSize(), 0);

    const QByteArray at80 = c.ComputePreview(80, false);
    EXPECT_EQ(c.NewFileSize(), at80.size() + 1);
    EXPECT_EQ(JpegSize(at80), QSize(600, 600));
    const QByteArray at30 = c.ComputePreview(30, false);
    EXPECT_LT(at30.size(), at80.size());
    EXPECT_EQ(c.Quality(), 30);

    const QByteArray reduced = c.ComputePreview(30, true);
    EXPECT_EQ(JpegSize(reduced), QSize(300, 300));
    EXPECT_EQ(c.NewFileSize(), reduced.size() + 1);
    // the picture taken is the preview shown: reduced, at the quality
    EXPECT_EQ(c.JPEGImage(), reduced);
    EXPECT_EQ(c.JPEGImage().size() + 1, c.NewFileSize());

    // ResizePreview takes no quality; its result replaces the earlier preview as the picture that
    // JPEGImage returns.
    const QByteArray action = c.ResizePreview();
    EXPECT_EQ(JpegSize(action), QSize(300, 300));
    EXPECT_EQ(c.NewFileSize(), action.size() + 1);
    EXPECT_EQ(c.JPEGImage(), action);

    // before any preview: the working picture at the last quality
    JpegCompressor frisch;
    frisch.SetJPEGSource(source);
    EXPECT_EQ(JpegSize(frisch.JPEGImage()), QSize(600, 600));
}

TEST(JpegCompressor, TakenOnlyBelow200kB)
{
    // MayTake expects a reported size, which includes the extra one. 204799 bytes are accepted,
    // while 204800 bytes, exactly 200 * 1024, are refused.
    EXPECT_TRUE(JpegCompressor::MayTake(204799 + 1));
    EXPECT_FALSE(JpegCompressor::MayTake(204800 + 1));

    JpegCompressor c;
    c.SetBitmap(picture(1200, 1200, true));
    // For a bitmap source the old size is that of a 24-bit bitmap file: a 54-byte header plus 1200
    // rows of 3600 bytes, which need no padding.
    EXPECT_EQ(c.OldFileSize(), 54 + 3600 * 1200 + 1);
    c.ComputePreview(90, false);
    EXPECT_GT(c.NewFileSize(), JpegCompressor::MaxFileSize);
    EXPECT_FALSE(c.MayTake());
    c.ComputePreview(90, true);
    EXPECT_TRUE(c.MayTake());

    JpegCompressor odd;
    odd.SetBitmap(picture(601, 10));
    // 601 pixels take 1803 bytes, padded to 1804 per row.
    EXPECT_EQ(odd.OldFileSize(), 54 + 1804 * 10 + 1);
}

namespace {
// A small JPEG whose frame header declares another size.
QByteArray declaring(int width, int height)
{
    QByteArray jpeg = EncodeJpeg(picture(16, 16), 80);
    for (qsizetype i = 0; i + 8 < jpeg.size(); ++i) {
        // FF C0 and FF C2 open the frame header of a baseline and a progressive JPEG. Two length
        // bytes and one precision byte follow, so height starts at offset 5 and width at offset 7,
        // high byte first.
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width);
            break;
        }
    }
    return jpeg;
}
} // namespace

TEST(JpegLimits, PicturesAboveThePixelLimitAreRefusedBeforeDecoding)
{
    // 65000x616 is 40,040,000 pixels, just above the limit, and 65000x65000 is 4,225,000,000, more
    // than a signed 32-bit integer can hold. JpegSize still reports these sizes, since only
    // decoding is limited.
    for (const QSize size : {QSize(30000, 30000), QSize(65000, 65000), QSize(65000, 616)}) {
        const QByteArray jpeg = declaring(size.width(), size.height());
        EXPECT_EQ(JpegSize(jpeg), size);
        try {
            DecodeJpeg(jpeg);
            ADD_FAILURE() << "decoded " << size.width();
        } catch (const JpegError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("JPEG-Bild kann nicht gelesen werden: das Bild ist mit %1 x %2 Bildpunkten zu groß "
                                     "(höchstens 40 Megapixel)").arg(size.width()).arg(size.height()));
        }
        JpegCompressor c;
        EXPECT_THROW(c.SetJPEGSource(jpeg), JpegError);
    }
    // 16x16 is 256 pixels: a limit of 255 refuses the picture and a limit of 256 accepts it, so
    // the limit itself is still allowed.
    SetMaxJpegPixels(255);
    EXPECT_THROW(DecodeJpeg(declaring(16, 16)), JpegError);
    SetMaxJpegPixels(256);
    EXPECT_EQ(DecodeJpeg(declaring(16, 16)).width(), 16);
    // Zero selects the default again; without this, tests that run later in the same process would
    // keep the limit of 256.
    SetMaxJpegPixels(0);
    EXPECT_EQ(MaxJpegPixels(), DefaultMaxJpegPixels);
}
