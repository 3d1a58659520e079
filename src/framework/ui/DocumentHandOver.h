// Open-document requests between launches of the program. The first launch
// on a display listens on a local socket in the user's runtime folder (only the
// user can reach it); a later launch on the same display connects, sends the
// absolute paths of its documents and exits. Owned by the Application;
// relies on QLocalServer/QLocalSocket.
//
// Wire format: "GND1", then each path in the file system's encoding followed by
// a NUL byte (a NUL cannot occur in a path); the sender's disconnect ends the
// message. A message with another start, more than kMaxPaths paths or more
// than kMaxBytes bytes is dropped whole; relative paths are left out.
#pragma once

#include <functional>

#include <QHash>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace glyphnote {

class DocumentHandOver : public QObject
{
public:
    static constexpr int kMaxPaths = 1000;
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    using Receiver = std::function<void(const QStringList &absolutePaths)>;

    explicit DocumentHandOver(QObject *parent = nullptr);
    ~DocumentHandOver() override;

    // The socket path for a program name on this display: in the user's
    // runtime folder, so each user and each display has its own instance.
    static QString serverPathFor(const QString &programName);
    // The display the program shows its windows on: the window system and its
    // display ("xcb::0", "wayland:wayland-0", "offscreen:" ...).
    static QString displayName();

    // Hands paths to the launch listening at serverPath. True when one was
    // there and took them; false when no launch listens (then this one should run).
    static bool handOver(const QString &serverPath, const QStringList &absolutePaths);

    // Starts listening at serverPath (removing a stale socket); false when that fails.
    bool listen(const QString &serverPath, Receiver receiver);
    bool isListening() const;

private:
    void acceptConnections();
    void finish(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_pending;
    Receiver m_receiver;
};

} // namespace glyphnote
