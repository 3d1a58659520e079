// One HTTP GET for a short text answer that runs on its own: get() returns at
// once and finished() comes from the event loop when the answer has ended,
// nothing has arrived for the time-out, the overall limit is reached, or
// abort() was called. Redirects are followed only on the same scheme, host and
// port; the body is cut at kMaxBodyBytes and read as UTF-8. HTTPSocket's
// synchronous Get waits on one of these. Deleting a request at work ends it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

namespace glyphnote {

class HTTPRequest : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;
    static constexpr int kDefaultTimeoutSeconds = 60;

    explicit HTTPRequest(QObject *parent = nullptr);
    ~HTTPRequest() override;

    // True when url is an http or https address with a host.
    static bool isWebAddress(const QString &url);

    // Starts a GET of url. timeoutSeconds is the longest silence waited for (0
    // or less: kDefaultTimeoutSeconds); maxWaitSeconds the longest whole wait
    // however steadily data comes (0 or less: five times the time-out). An
    // address that is no web address finishes at once, with nothing. One
    // request per object.
    void get(const QString &url, int timeoutSeconds, int maxWaitSeconds = 0);
    // Ends a request at work as a time-out would; finished() follows at once.
    void abort();

    bool isFinished() const { return m_finished; }
    // The body as text: an answer with an error status still gives its body; a
    // body cut short (time-out, abort, lost connection, the size limit) gives
    // what arrived. Empty when nothing of a body arrived or a redirect led elsewhere.
    QString body() const;
    // The HTTP status (0 when no answer came), whether the wait ended for
    // silence, the overall limit or abort(), and whether the body was cut at
    // kMaxBodyBytes.
    int status() const { return m_status; }
    bool timedOut() const { return m_timedOut; }
    bool bodyCut() const { return m_bodyCut; }

signals:
    void finished();

private:
    void takeBody();
    void end();

    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_silence;
    QTimer m_deadline;
    QByteArray m_body;
    bool m_started = false;
    bool m_finished = false;
    bool m_redirectRefused = false;
    int m_status = 0;
    bool m_timedOut = false;
    bool m_bodyCut = false;
};

// The longest prefix of bytes that ends on a whole UTF-8 character, so a body
// cut at a byte count does not end in a broken character.
QByteArray wholeUtf8Prefix(const QByteArray &bytes);

} // namespace glyphnote
