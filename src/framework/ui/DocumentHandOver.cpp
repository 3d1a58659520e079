#include "framework/ui/DocumentHandOver.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

namespace glyphnote {

namespace {

const QByteArray kMagic("GND1");
constexpr int kConnectTimeoutMs = 2000;
constexpr int kWriteTimeoutMs = 5000;

QByteArray encode(const QStringList &paths)
{
    QByteArray bytes = kMagic;
    for (const QString &path : paths)
        bytes += QFile::encodeName(path) + '\0';
    return bytes;
}

} // namespace

DocumentHandOver::DocumentHandOver(QObject *parent)
    : QObject(parent)
{
}

DocumentHandOver::~DocumentHandOver() = default;

QString DocumentHandOver::serverPathFor(const QString &programName)
{
    QString name = programName;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("program");
    // The runtime folder is private to the user (mode 0700), so no other user
    // can listen in our place or connect to us.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + name
           + QStringLiteral(".documents");
}

bool DocumentHandOver::handOver(const QString &serverPath, const QStringList &absolutePaths)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(encode(absolutePaths));
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kWriteTimeoutMs)) {
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kWriteTimeoutMs);
    return true;
}

bool DocumentHandOver::listen(const QString &serverPath, Receiver receiver)
{
    m_receiver = std::move(receiver);
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &DocumentHandOver::acceptConnections);
    if (m_server->listen(serverPath))
        return true;
    // A socket left behind by a launch that ended without cleaning up.
    QLocalServer::removeServer(serverPath);
    return m_server->listen(serverPath);
}

bool DocumentHandOver::isListening() const
{
    return m_server && m_server->isListening();
}

void DocumentHandOver::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QByteArray &buffer = m_pending[socket];
            buffer += socket->readAll();
            if (buffer.size() > kMaxBytes) {
                m_pending.remove(socket);
                socket->abort();
            }
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
        if (socket->state() != QLocalSocket::ConnectedState)
            finish(socket);
    }
}

void DocumentHandOver::finish(QLocalSocket *socket)
{
    socket->deleteLater();
    const auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return; // already finished, or dropped as too long
    QByteArray message = it.value() + socket->readAll();
    m_pending.erase(it);
    if (message.size() > kMaxBytes || !message.startsWith(kMagic))
        return;
    message.remove(0, kMagic.size());
    const QList<QByteArray> encoded = message.split('\0');
    // The last part is what follows the final NUL: empty in a well-formed message.
    if (encoded.size() - 1 > kMaxPaths)
        return;
    QStringList accepted;
    for (qsizetype i = 0; i + 1 < encoded.size(); ++i) {
        const QString path = QFile::decodeName(encoded[i]);
        if (!path.isEmpty() && QDir::isAbsolutePath(path))
            accepted.append(QDir::cleanPath(path));
    }
    if (m_receiver)
        m_receiver(accepted);
}

} // namespace glyphnote
