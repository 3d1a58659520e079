// An update server on 127.0.0.1 that takes every request and never answers, as
// one behind a firewall that drops packets would. It notes the requests it has
// read and the connections the client has closed.
#pragma once

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace glyphnote::test {

class SilentUpdateServer : public QTcpServer
{
public:
    SilentUpdateServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                m_held.append(socket);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    m_head += socket->readAll();
                    if (m_head.contains("\r\n\r\n")) {
                        m_head.clear();
                        ++requests;
                    }
                });
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++hangUps; });
            }
        });
        listen(QHostAddress::LocalHost);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    int requests = 0; // request heads read
    int hangUps = 0;  // connections the client closed

private:
    QList<QPointer<QTcpSocket>> m_held;
    QByteArray m_head;
};

} // namespace glyphnote::test
