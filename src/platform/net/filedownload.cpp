/*
 * Fetches a file over the network into a ".part" file and gives it its final name once its digest
 * matches. start clears the way and opens the part file, onReadyRead appends to it, and onFinished
 * checks and renames it. Failures go through fail, and abort ends a transfer without emitting
 * finished.
 */
#include "platform/net/filedownload.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace orvik {

TFileDownload::TFileDownload(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

TFileDownload::~TFileDownload()
{
    abort();
}

QByteArray TFileDownload::ParseChecksum(const QByteArray& text)
{
    // The digits must be followed by white space or the end, so a run of 65 digits does not match.
    static const QRegularExpression line(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(\\s|$)"));
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toLower().toLatin1() : QByteArray();
}

void TFileDownload::start(const QUrl& url, const QString& targetFile, const QByteArray& expectedSha256, int timeoutMs)
{
    abort();
    m_target = targetFile;
    m_expected = expectedSha256.toLower();
    if (QFileInfo::exists(m_target) && !QFile::remove(m_target)) {
        // Here and below, finished is emitted before start returns, so listeners must be connected
        // beforehand.
        fail(TargetLocked, 0, QString());
        return;
    }
    m_part.setFileName(m_target + QStringLiteral(".part"));
    if (!m_part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(WriteError, 0, m_part.errorString());
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    m_clock.start();
    m_reply = m_manager->get(request);
    emit started();
    connect(m_reply, &QNetworkReply::readyRead, this, &TFileDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::redirected, this, &TFileDownload::redirected);
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64 total) { emit progress(received, total, m_clock.elapsed()); });
    connect(m_reply, &QNetworkReply::finished, this, &TFileDownload::onFinished);
}

void TFileDownload::abort()
{
    if (m_reply) {
        QNetworkReply* r = m_reply;
        m_reply = nullptr;
        // Disconnecting comes before abort because QNetworkReply::abort emits finished at once,
        // which would otherwise enter onFinished.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
    if (m_part.isOpen()) {
        m_part.close();
        m_part.remove();
    }
}

void TFileDownload::onReadyRead()
{
    if (!m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (m_part.write(chunk) != chunk.size()) {
        // Saved first, because abort closes and removes the part file, which can reset its error
        // text.
        const QString error = m_part.errorString();
        abort();
        fail(WriteError, 0, error);
    }
}

void TFileDownload::fail(Result result, int status, const QString& error)
{
    emit finished(result, status, error);
}

void TFileDownload::onFinished()
{
    QNetworkReply* r = m_reply;
    m_reply = nullptr;
    if (!r)
        return;
    r->deleteLater();
    // Data may still be unread when the reply finishes.
    if (const QByteArray rest = r->readAll(); !rest.isEmpty())
        m_part.write(rest);
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = r->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    const QString error = r->errorString();
    m_part.close();
    if (!ok) {
        m_part.remove();
        fail(HttpError, status, error);
        return;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file is read back from disk, so the digest covers what was stored and not just what was
    // received.
    if (!m_part.open(QIODevice::ReadOnly) || !hash.addData(&m_part)) {
        const QString e = m_part.errorString();
        m_part.close();
        m_part.remove();
        fail(WriteError, status, e);
        return;
    }
    m_part.close();
    // The length test refuses an empty or shortened expected digest, so a download without a
    // usable checksum cannot succeed.
    if (m_expected.size() != 64 || hash.result().toHex() != m_expected) {
        m_part.remove();
        fail(ChecksumMismatch, status, QString());
        return;
    }
    // A file may have appeared at the target during the transfer, and QFile::rename does not
    // overwrite an existing one.
    if (QFileInfo::exists(m_target) && !QFile::remove(m_target)) {
        m_part.remove();
        fail(TargetLocked, status, QString());
        return;
    }
    if (!m_part.rename(m_target)) {
        const QString e = m_part.errorString();
        m_part.remove();
        fail(WriteError, status, e);
        return;
    }
    emit finished(Ok, status, QString());
}

} // namespace orvik
