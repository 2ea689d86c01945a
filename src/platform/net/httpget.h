#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
#include <QNetworkReply>

namespace orvik {

// One HTTP GET of a small text, asynchronous (the caller's thread never
// waits): finished() comes once, after the answer, a failure or the
// time-out (no data for timeoutMs). Bodies above maxBytes fail.
class THttpGet : public QObject {
    Q_OBJECT
public:
    explicit THttpGet(QObject* parent = nullptr);
    ~THttpGet() override;

    void start(const QUrl& url, int timeoutMs, qint64 maxBytes = 64 * 1024);
    void abort();
    bool isRunning() const { return m_reply != nullptr; }

signals:
    // ok: a 2xx answer; status 0 when no answer came.
    void finished(bool ok, int status, const QByteArray& body, const QString& error);

private:
    void done();

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    qint64 m_maxBytes = 0;
};

} // namespace orvik
