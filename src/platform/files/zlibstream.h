#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

namespace orvik {

// Compresses everything written into one zlib stream (RFC 1950, default
// level) on the device. finish() ends the stream; raises EFileError.
class ZlibWriter {
public:
    ZlibWriter(QIODevice& device, const QString& fileName);
    ~ZlibWriter();
    ZlibWriter(const ZlibWriter&) = delete;
    ZlibWriter& operator=(const ZlibWriter&) = delete;

    void write(const char* data, qint64 size);
    void finish();

private:
    struct State;
    void deflateInput(int flush);
    std::unique_ptr<State> m_state;
};

// Reads the decompressed bytes of a zlib stream on the device. read() fills
// exactly the asked number of bytes or raises EFileError (cut short or
// damaged data).
class ZlibReader {
public:
    ZlibReader(QIODevice& device, const QString& fileName);
    ~ZlibReader();
    ZlibReader(const ZlibReader&) = delete;
    ZlibReader& operator=(const ZlibReader&) = delete;

    void read(char* data, qint64 size);
    void skip(qint64 size);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orvik
