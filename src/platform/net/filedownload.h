#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
#include <QNetworkReply>

namespace orvik {

// Downloads one file, asynchronously, into "<target>.part" and only after
// its SHA-256 matches the expected one moves it to the target, so a
// target file is always a checked, complete download. A file already at
// the target is removed before the transfer (never kept as if current).
class TFileDownload : public QObject {
    Q_OBJECT
public:
    enum Result {
        Ok,
        HttpError,        // network failure, time-out or an answer other than 2xx
        ChecksumMismatch, // the received bytes do not have the expected digest
        TargetLocked,     // the old target file could not be removed
        WriteError,
    };
    Q_ENUM(Result)

    explicit TFileDownload(QObject* parent = nullptr);
    ~TFileDownload() override;

    // expectedSha256: 64 hexadecimal digits. timeoutMs: the longest time
    // without data.
    void start(const QUrl& url, const QString& targetFile, const QByteArray& expectedSha256, int timeoutMs);
    void abort();
    bool isRunning() const { return m_reply != nullptr; }
    QString targetFile() const { return m_target; }

    // The first token of a checksum file line in the format of sha256sum
    // ("<64 hex digits>  <file name>"), lower case; empty when none.
    static QByteArray ParseChecksum(const QByteArray& text);

signals:
    void started();
    void redirected(const QUrl& url);
    void progress(qint64 received, qint64 total, qint64 elapsedMs);
    void finished(orvik::TFileDownload::Result result, int status, const QString& error);

private:
    void onReadyRead();
    void onFinished();
    void fail(Result result, int status, const QString& error);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QString m_target;
    QByteArray m_expected;
    QFile m_part;
    QElapsedTimer m_clock;
};

} // namespace orvik
