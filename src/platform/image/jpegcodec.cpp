/*
 * Reads and writes JPEG data in memory through libjpeg. The public functions check their input,
 * set up a Decoder or Encoder with its error manager and call decode or encode, which return false
 * after an error. Only then is a JpegError thrown, from C++ code outside the library. The error
 * manager must be attached before the libjpeg object is created, and the state objects release the
 * library's memory on every way out.
 */
#include "platform/image/jpegcodec.h"

#include "platform/image/jpegerror.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace orvik {

namespace {

// libjpeg reports errors through error_exit; we jump back out of the
// library and throw from our own frame.
struct ErrorManager {
    // Must stay the first member: errorExit gets a pointer to it and casts that to the whole
    // ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted first, then the jump
// lands in the setjmp of decode or encode, which must still be running.
void errorExit(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Drops warnings and trace output, so damage that libjpeg only warns about does not fail the
// decoding.
void silentMessage(j_common_ptr, int) {}

void setUpErrors(ErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.emit_message = silentMessage;
    err.message[0] = '\0';
}

// The decompression state; all locals that live across setjmp are here,
// on the heap, so that longjmp leaves nothing undefined.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    // Set only after the create call has returned, so the destructor does not destroy an object
    // that was never set up.
    bool created = false;
    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

struct Encoder {
    jpeg_compress_struct info{};
    ErrorManager err{};
    // Allocated by libjpeg with malloc because it starts as null, hence free in the destructor.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    bool created = false;
    ~Encoder()
    {
        if (created)
            jpeg_destroy_compress(&info);
        std::free(out);
    }
};

// Reads header (and pixels when image is set); false with err.message set.
bool decode(Decoder& d, const QByteArray& jpeg, RgbImage* image, QSize* size)
{
    // Returns 0 on the direct call and 1 after an error, which continues here with the message
    // already filled in.
    if (setjmp(d.err.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&d.info, TRUE);
    *size = QSize(int(d.info.image_width), int(d.info.image_height));
    if (!image)
        return true;
    // the size a file declares is checked before any pixel memory is taken
    const qint64 pixels = qint64(d.info.image_width) * qint64(d.info.image_height);
    // The product is taken in 64 bits, as 65000 x 65000 would overflow an int. At the default
    // limit 8000 x 5000 passes and 8000 x 5001 is refused.
    if (pixels > MaxJpegPixels()) {
        std::snprintf(d.err.message, sizeof d.err.message,
                      "das Bild ist mit %u x %u Bildpunkten zu groß (höchstens %lld Megapixel)", d.info.image_width,
                      d.info.image_height, static_cast<long long>(MaxJpegPixels() / 1000000));
        return false;
    }
    // Placed after reading the header, which sets a default here, and before the start, which
    // applies it.
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    if (d.info.output_components != 3) {
        std::snprintf(d.err.message, sizeof d.err.message, "Farbmodell mit %d Kanälen wird nicht unterstützt",
                      d.info.output_components);
        return false;
    }
    *image = RgbImage(int(d.info.output_width), int(d.info.output_height));
    // Each read advances output_scanline, which ends the loop.
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = image->scanLine(int(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

bool encode(Encoder& e, const RgbImage& picture, int quality)
{
    if (setjmp(e.err.jump))
        return false;
    jpeg_create_compress(&e.info);
    e.created = true;
    jpeg_mem_dest(&e.info, &e.out, &e.outSize);
    e.info.image_width = JDIMENSION(picture.width());
    e.info.image_height = JDIMENSION(picture.height());
    e.info.input_components = 3;
    e.info.in_color_space = JCS_RGB;
    // Needs in_color_space to be set, and would overwrite a quality chosen earlier.
    jpeg_set_defaults(&e.info);
    jpeg_set_quality(&e.info, quality, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    while (e.info.next_scanline < e.info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.scanLine(int(e.info.next_scanline)));
        jpeg_write_scanlines(&e.info, &row, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

[[noreturn]] void fail(const char* what, const char* message)
{
    throw JpegError(std::string(what) + ": " + message);
}

} // namespace

RgbImage DecodeJpeg(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        throw JpegError("JPEG-Bild kann nicht gelesen werden: keine Daten");
    Decoder d;
    setUpErrors(d.err);
    d.info.err = &d.err.pub;
    RgbImage image;
    QSize size;
    // The pixel memory is taken inside decode; running out of it becomes a JpegError too.
    try {
        if (!decode(d, jpeg, &image, &size))
            fail("JPEG-Bild kann nicht gelesen werden", d.err.message);
    } catch (const std::bad_alloc&) {
        fail("JPEG-Bild kann nicht gelesen werden", "zu wenig Speicher");
    }
    return image;
}

namespace {
std::atomic<qint64> g_maxPixels{DefaultMaxJpegPixels};
} // namespace

qint64 MaxJpegPixels()
{
    return g_maxPixels.load();
}

void SetMaxJpegPixels(qint64 pixels)
{
    g_maxPixels.store(pixels > 0 ? pixels : DefaultMaxJpegPixels);
}

QSize JpegSize(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        throw JpegError("JPEG-Bild kann nicht gelesen werden: keine Daten");
    Decoder d;
    setUpErrors(d.err);
    d.info.err = &d.err.pub;
    QSize size;
    // Without an image decode stops after the header, before the pixel limit, so the size of a too
    // large picture can still be read.
    if (!decode(d, jpeg, nullptr, &size))
        fail("JPEG-Bild kann nicht gelesen werden", d.err.message);
    return size;
}

QByteArray EncodeJpeg(const RgbImage& picture, int quality)
{
    if (picture.isNull())
        throw JpegError("JPEG-Bild kann nicht geschrieben werden: leeres Bild");
    Encoder e;
    setUpErrors(e.err);
    e.info.err = &e.err.pub;
    if (!encode(e, picture, std::clamp(quality, 1, 100)))
        fail("JPEG-Bild kann nicht geschrieben werden", e.err.message);
    // Copies the bytes, since e frees its buffer on return.
    return QByteArray(reinterpret_cast<const char*>(e.out), qsizetype(e.outSize));
}

} // namespace orvik
