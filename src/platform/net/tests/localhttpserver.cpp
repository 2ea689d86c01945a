/*
 * Serves prepared answers by path over plain HTTP on the local machine. Each connection gets at
 * most one answer and is then closed. Everything runs on Qt signals, so the event loop must be
 * running.
 */
#include "localhttpserver.h"

#include <QTcpSocket>

namespace orvik::testing {

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system choose a free port, which base then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

QString LocalHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LocalHttpServer::onConnection()
{
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            if (s->property("answered").toBool())
                return;
            // peek leaves the bytes in place, so a head arriving in pieces is seen whole at a
            // later readyRead.
            const QByteArray head = s->peek(64 * 1024);
            if (!head.contains("\r\n\r\n"))
                return;
            s->setProperty("answered", true);
            const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
            const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
            m_requests << path;
            const Answer a = m_answers.value(path, Answer{404, QByteArrayLiteral("nicht da"), false});
            // The request is recorded but the connection stays open unanswered, which lets a
            // client run into its time-out.
            if (a.silent)
                return;
            QByteArray out = "HTTP/1.0 " + QByteArray::number(a.status) + " X\r\nContent-Type: application/octet-stream\r\n"
                             "Content-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n";
            out += a.body;
            s->write(out);
            // Closes only after the pending data is written.
            s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

} // namespace orvik::testing
