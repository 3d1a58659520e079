#include "framework/services/HTTPRequest.h"

#include <algorithm>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace glyphnote {

namespace {

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

QByteArray wholeUtf8Prefix(const QByteArray &bytes)
{
    // Step back over continuation bytes (10xxxxxx) to the start of the last
    // character, and keep that character only if all its bytes are there.
    qsizetype start = bytes.size();
    int continuation = 0;
    while (start > 0 && continuation < 4 && (uchar(bytes[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuation;
    }
    if (start == 0)
        return bytes;
    const uchar lead = uchar(bytes[start - 1]);
    int length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    if (length > 1 && continuation + 1 < length)
        return bytes.left(start - 1);
    return bytes;
}

HTTPRequest::HTTPRequest(QObject *parent)
    : QObject(parent)
{
    m_silence.setSingleShot(true);
    m_deadline.setSingleShot(true);
    const auto giveUp = [this] {
        m_timedOut = true;
        end();
    };
    connect(&m_silence, &QTimer::timeout, this, giveUp);
    connect(&m_deadline, &QTimer::timeout, this, giveUp);
}

HTTPRequest::~HTTPRequest()
{
    // Ended quietly: nobody listens any more.
    m_finished = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

bool HTTPRequest::isWebAddress(const QString &url)
{
    return isWebUrl(QUrl(url, QUrl::StrictMode));
}

void HTTPRequest::get(const QString &url, int timeoutSeconds, int maxWaitSeconds)
{
    if (m_started)
        return;
    m_started = true;
    const QUrl address(url, QUrl::StrictMode);
    if (!isWebUrl(address)) {
        QMetaObject::invokeMethod(this, &HTTPRequest::end, Qt::QueuedConnection);
        return;
    }
    // Timer intervals are whole milliseconds in an int: a day is the longest wait.
    constexpr int kLongestWaitSeconds = 24 * 60 * 60;
    const int waitSeconds =
        timeoutSeconds > 0 ? std::min(timeoutSeconds, kLongestWaitSeconds) : kDefaultTimeoutSeconds;
    const int overallSeconds = maxWaitSeconds > 0 ? std::min(maxWaitSeconds, kLongestWaitSeconds)
                                                  : std::min(5 * waitSeconds, kLongestWaitSeconds);

    m_manager = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // No compression: a small compressed body cannot then swell in memory.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = m_manager->get(request);
    m_reply->setReadBufferSize(kMaxBodyBytes + 1);

    const auto heard = [this] { m_silence.start(); };
    connect(m_reply, &QNetworkReply::readyRead, this, [this, heard] {
        heard();
        takeBody();
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, heard);
    connect(m_reply, &QNetworkReply::downloadProgress, this, heard);
    connect(m_reply, &QNetworkReply::finished, this, &HTTPRequest::end);

    m_silence.setInterval(waitSeconds * 1000);
    m_deadline.setInterval(overallSeconds * 1000);
    m_silence.start();
    m_deadline.start();
}

void HTTPRequest::abort()
{
    if (!m_started || m_finished)
        return;
    m_timedOut = true;
    end();
}

QString HTTPRequest::body() const
{
    if (m_redirectRefused)
        return {};
    return QString::fromUtf8(wholeUtf8Prefix(m_body));
}

void HTTPRequest::takeBody()
{
    if (!m_reply || m_bodyCut)
        return;
    m_body += m_reply->read(kMaxBodyBytes - m_body.size() + 1);
    if (m_body.size() > kMaxBodyBytes) {
        m_body.truncate(kMaxBodyBytes);
        m_bodyCut = true;
        m_reply->abort(); // finishes the reply, which ends the request
    }
}

void HTTPRequest::end()
{
    if (m_finished)
        return;
    m_finished = true;
    m_silence.stop();
    m_deadline.stop();
    if (QNetworkReply *reply = m_reply.data()) {
        takeBody(); // what arrived after the last readyRead, or before a time-out
        m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_redirectRefused = reply->error() == QNetworkReply::InsecureRedirectError
            || reply->error() == QNetworkReply::TooManyRedirectsError;
        reply->disconnect(this);
        if (!reply->isFinished())
            reply->abort(); // silence, the overall limit, or abort()
        // This may run inside the reply's own signal.
        reply->deleteLater();
    }
    emit finished();
}

} // namespace glyphnote
