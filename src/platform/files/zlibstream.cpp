/*
 * Wraps zlib's deflate and inflate around a QIODevice, passing the data through a 64 KiB buffer.
 * The writer sends compressed bytes to the device as they arise and needs finish() after the last
 * write(), because its destructor only frees memory and does not end the stream. The reader
 * fetches packed bytes when its buffer is empty and keeps what is left over for the next call, so
 * the device may already stand beyond the data handed out.
 */
#include "platform/files/zlibstream.h"

#include "platform/files/fileerror.h"

#include <QIODevice>

#include <zlib.h>

#include <vector>

namespace orvik {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

// The braces on z set zlib's allocator fields to null, which selects its default allocators and
// must be so before deflateInit. zlib's inner state points back to this z_stream, so State must
// stay at one address.
struct ZlibWriter::State {
    QIODevice& device;
    QString fileName;
    z_stream z{};
    std::vector<unsigned char> out = std::vector<unsigned char>(kBufferSize);
    bool finished = false;
};

ZlibWriter::ZlibWriter(QIODevice& device, const QString& fileName)
    : m_state(new State{device, fileName})
{
    if (deflateInit(&m_state->z, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EFileError(QStringLiteral("Der Kompressionsstrom für \"%1\" konnte nicht angelegt werden.").arg(fileName));
}

ZlibWriter::~ZlibWriter()
{
    deflateEnd(&m_state->z);
}

// Offers deflate an empty output buffer again and again until it leaves room in it, which shows
// that all input is used up; with Z_FINISH it goes on to Z_STREAM_END. 150000 bytes of output
// reach the device as 65536, 65536 and 18928.
void ZlibWriter::deflateInput(int flush)
{
    State& s = *m_state;
    int rc;
    do {
        s.z.next_out = s.out.data();
        s.z.avail_out = static_cast<uInt>(s.out.size());
        rc = deflate(&s.z, flush);
        // Z_BUF_ERROR is no failure: if the previous round filled the buffer exactly, the extra
        // round may find nothing to do, yields 0 bytes and ends the loop.
        if (rc == Z_STREAM_ERROR)
            throw EFileError(QStringLiteral("Fehler beim Komprimieren von \"%1\".").arg(s.fileName));
        const qint64 have = static_cast<qint64>(s.out.size() - s.z.avail_out);
        if (have > 0 && s.device.write(reinterpret_cast<const char*>(s.out.data()), have) != have)
            throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                 .arg(s.fileName, s.device.errorString()));
    } while (s.z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
}

void ZlibWriter::write(const char* data, qint64 size)
{
    State& s = *m_state;
    while (size > 0) {
        // avail_in is an unsigned int, too narrow for any qint64, so large blocks go in steps of 1
        // GiB. Each step is consumed completely before data moves on.
        const qint64 step = std::min<qint64>(size, 1 << 30);
        s.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        s.z.avail_in = static_cast<uInt>(step);
        deflateInput(Z_NO_FLUSH);
        data += step;
        size -= step;
    }
}

void ZlibWriter::finish()
{
    // A second call must not run deflate again. A write() after finish() raises, because deflate
    // then answers Z_STREAM_ERROR.
    if (m_state->finished)
        return;
    m_state->z.next_in = nullptr;
    m_state->z.avail_in = 0;
    deflateInput(Z_FINISH);
    m_state->finished = true;
}

struct ZlibReader::State {
    QIODevice& device;
    QString fileName;
    z_stream z{};
    std::vector<unsigned char> in = std::vector<unsigned char>(kBufferSize);
    bool ended = false;
};

ZlibReader::ZlibReader(QIODevice& device, const QString& fileName)
    : m_state(new State{device, fileName})
{
    if (inflateInit(&m_state->z) != Z_OK)
        throw EFileError(QStringLiteral("Der Dekompressionsstrom für \"%1\" konnte nicht angelegt werden.").arg(fileName));
}

ZlibReader::~ZlibReader()
{
    inflateEnd(&m_state->z);
}

void ZlibReader::read(char* data, qint64 size)
{
    State& s = *m_state;
    const auto damaged = [&] {
        return EFileError(QStringLiteral("Das gepackte Verzeichnis \"%1\" ist unvollständig oder beschädigt.")
                              .arg(s.fileName));
    };
    while (size > 0) {
        // The stream is over but bytes are still wanted. A read that ends exactly with the stream
        // succeeds; only the next one fails.
        if (s.ended)
            throw damaged();
        if (s.z.avail_in == 0) {
            const qint64 n = s.device.read(reinterpret_cast<char*>(s.in.data()), static_cast<qint64>(s.in.size()));
            if (n < 0)
                throw EFileError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                     .arg(s.fileName, s.device.errorString()));
            if (n == 0)
                throw damaged();
            s.z.next_in = s.in.data();
            s.z.avail_in = static_cast<uInt>(n);
        }
        const qint64 step = std::min<qint64>(size, 1 << 30);
        s.z.next_out = reinterpret_cast<Bytef*>(data);
        s.z.avail_out = static_cast<uInt>(step);
        // Z_BUF_ERROR means only that no progress was possible with the present input; the next
        // round refills the buffer, and a device at its end is reported there.
        const int rc = inflate(&s.z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            s.ended = true;
        else if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw damaged();
        const qint64 got = step - static_cast<qint64>(s.z.avail_out);
        data += got;
        size -= got;
    }
}

// A zlib stream cannot be jumped over, so the bytes are decompressed and dropped: 150000 are read
// as 65536, 65536 and 18928. Cut short or damaged data raises here just as in read().
void ZlibReader::skip(qint64 size)
{
    std::vector<char> sink(static_cast<std::size_t>(std::min<qint64>(size, kBufferSize)));
    while (size > 0) {
        const qint64 step = std::min<qint64>(size, static_cast<qint64>(sink.size()));
        read(sink.data(), step);
        size -= step;
    }
}

} // namespace orvik
