#include "framework/services/HTTPSocket.h"

#include <optional>

#include <QEventLoop>

#include "framework/ui/LongOperation.h"

namespace glyphnote {

QString HTTPSocket::Get(const QString &url, int timeoutSeconds)
{
    m_status = 0;
    m_timedOut = false;
    m_bodyCut = false;
    if (!HTTPRequest::isWebAddress(url))
        return {};

    HTTPRequest request;
    QEventLoop loop;
    QObject::connect(&request, &HTTPRequest::finished, &loop, &QEventLoop::quit);
    request.get(url, timeoutSeconds, MaxWaitSeconds);

    // While other events run, the wait is a long operation: a quit asked for
    // meanwhile ends it at once, and follows once Get has returned.
    std::optional<LongOperation> yielding;
    if (Yield)
        yielding.emplace([&request] { request.abort(); });
    if (!request.isFinished())
        loop.exec(Yield ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // The program quitting its event loops ends the wait too.
    request.abort();

    m_status = request.status();
    m_timedOut = request.timedOut();
    m_bodyCut = request.bodyCut();
    return request.body();
}

} // namespace glyphnote
