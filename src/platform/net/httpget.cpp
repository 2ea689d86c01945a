/*
 * Runs one GET at a time and reports its outcome through finished. start replaces a running
 * request, and done evaluates the reply. abort and the destructor disconnect first, so they end a
 * request silently.
 */
#include "platform/net/httpget.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace orvik {

THttpGet::THttpGet(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

THttpGet::~THttpGet()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void THttpGet::start(const QUrl& url, int timeoutMs, qint64 maxBytes)
{
    abort();
    m_maxBytes = maxBytes;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (m_reply && received > m_maxBytes)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &THttpGet::done);
}

void THttpGet::abort()
{
    if (!m_reply)
        return;
    QNetworkReply* r = m_reply;
    m_reply = nullptr;
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

void THttpGet::done()
{
    QNetworkReply* r = m_reply;
    m_reply = nullptr;
    if (!r)
        return;
    r->deleteLater();
    // Without an HTTP answer the attribute is invalid and converts to 0.
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = r->readAll();
    if (r->error() != QNetworkReply::NoError) {
        emit finished(false, status, {}, r->errorString());
        return;
    }
    // Checks the complete body as well, since progress signals need not have caught the excess in
    // time.
    if (body.size() > m_maxBytes) {
        emit finished(false, status, {}, QStringLiteral("Antwort zu groß"));
        return;
    }
    emit finished(status >= 200 && status < 300, status, body, QString());
}

} // namespace orvik
