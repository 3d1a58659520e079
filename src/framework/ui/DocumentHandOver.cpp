#include "framework/ui/DocumentHandOver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

#include "framework/ui/QtX11Display.h"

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

QString DocumentHandOver::displayName()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland"))
        return platform + QLatin1Char(':') + QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"));
    // An X display: the one Qt is connected to (which -display may have named),
    // else $DISPLAY. ":0" and ":0.0" are one display, the screen number does not count.
    QString display = qtX11DisplayName();
    if (display.isEmpty())
        display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    static const QRegularExpression screenNumber(QStringLiteral(":[0-9]+(\\.[0-9]+)$"));
    if (const QRegularExpressionMatch match = screenNumber.match(display); match.hasMatch())
        display.truncate(match.capturedStart(1));
    return platform + QLatin1Char(':') + display;
}

QString DocumentHandOver::serverPathFor(const QString &programName)
{
    const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString name = programName;
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("program");
    // One instance per display: a launch on another display (another login,
    // a remote session) starts its own instead of handing its files over to
    // a window the user cannot see.
    QString display = displayName();
    display.replace(unsafe, QStringLiteral("_"));
    if (display.size() > 40)
        display = QString::fromLatin1(QCryptographicHash::hash(displayName().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    // The runtime folder is private to the user (mode 0700), so no other user
    // can listen in our place or connect to us.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + name
           + QLatin1Char('-') + display + QStringLiteral(".documents");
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
