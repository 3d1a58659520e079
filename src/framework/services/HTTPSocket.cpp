#include "framework/services/HTTPSocket.h"

#include <algorithm>
#include <optional>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "framework/ui/LongOperation.h"

namespace glyphnote {

namespace {

bool isWebAddress(const QUrl &url)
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

QString HTTPSocket::Get(const QString &url, int timeoutSeconds)
{
    m_status = 0;
    m_timedOut = false;
    m_bodyCut = false;

    const QUrl address(url, QUrl::StrictMode);
    if (!isWebAddress(address))
        return {};
    // Timer intervals are whole milliseconds in an int: a day is the longest wait.
    constexpr int kLongestWaitSeconds = 24 * 60 * 60;
    const int waitSeconds = timeoutSeconds > 0 ? std::min(timeoutSeconds, kLongestWaitSeconds) : kDefaultTimeoutSeconds;
    const int maxWaitSeconds = MaxWaitSeconds > 0 ? std::min(MaxWaitSeconds, kLongestWaitSeconds)
                                                  : std::min(5 * waitSeconds, kLongestWaitSeconds);

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // No compression: a small compressed body cannot then swell in memory.
    request.setRawHeader("Accept-Encoding", "identity");
    QPointer<QNetworkReply> reply = manager.get(request);
    reply->setReadBufferSize(kMaxBodyBytes + 1);

    QByteArray body;
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(waitSeconds * 1000);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setInterval(maxWaitSeconds * 1000);

    const auto takeBody = [&] {
        if (!reply)
            return;
        const QByteArray chunk = reply->read(kMaxBodyBytes - body.size() + 1);
        body += chunk;
        if (body.size() > kMaxBodyBytes) {
            body.truncate(kMaxBodyBytes);
            m_bodyCut = true;
            reply->abort();
        }
    };
    const auto heard = [&] { silence.start(); };

    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        heard();
        takeBody();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, heard);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, heard);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    const auto giveUp = [&] {
        m_timedOut = true;
        loop.quit();
    };
    QObject::connect(&silence, &QTimer::timeout, &loop, giveUp);
    QObject::connect(&deadline, &QTimer::timeout, &loop, giveUp);

    // While other events run, the wait is a long operation: a quit asked for
    // meanwhile ends it as a silence would, and follows once Get has returned.
    bool stopped = false;
    std::optional<LongOperation> yielding;
    if (Yield) {
        yielding.emplace([&] {
            stopped = true;
            giveUp();
        });
    }

    silence.start();
    deadline.start();
    if (!reply->isFinished() && !stopped)
        loop.exec(Yield ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    silence.stop();
    deadline.stop();

    if (!reply)
        return {};
    if (!m_bodyCut)
        takeBody(); // what arrived after the last readyRead, or before a time-out
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirectRefused = reply->error() == QNetworkReply::InsecureRedirectError
        || reply->error() == QNetworkReply::TooManyRedirectsError;
    if (!reply->isFinished())
        reply->abort(); // silence, or the program quitting its event loops
    delete reply.data();

    if (redirectRefused)
        return {};
    return QString::fromUtf8(wholeUtf8Prefix(body));
}

} // namespace glyphnote
