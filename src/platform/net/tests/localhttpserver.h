#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace orvik::testing {

// A minimal HTTP/1.0 server on 127.0.0.1 with a free port, for tests: it
// answers GET requests from a table of paths (query included) and closes
// each connection after the answer. Unknown paths get 404. Stops with the
// object.
class LocalHttpServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool silent = false; // accept the request but never answer
    };

    LocalHttpServer();
    bool isListening() const { return m_server.isListening(); }
    QString base() const; // "http://127.0.0.1:<port>"
    void set(const QString& pathAndQuery, const Answer& answer) { m_answers.insert(pathAndQuery, answer); }
    const QStringList& requests() const { return m_requests; }

private:
    void onConnection();

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QStringList m_requests;
};

} // namespace orvik::testing
