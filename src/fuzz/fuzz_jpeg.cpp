// JPEG decoding of photos.
#include "platform/image/jpegcodec.h"
#include "platform/image/jpegerror.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The comma expression calls SetMaxJpegPixels once, on the first run and before any decoding;
    // 4000000 pixels are an image of 2000 by 2000.
    static const bool limited = (orvik::SetMaxJpegPixels(4000000), true); // keeps each run small
    (void)limited;
    const QByteArray jpeg(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        orvik::JpegSize(jpeg);
        orvik::DecodeJpeg(jpeg);
    } catch (const orvik::JpegError&) {
    }
    return 0;
}
