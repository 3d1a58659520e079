// A synchronous HTTP GET for short text answers. Get waits in a local event
// loop on an HTTPRequest (same rules: same-origin redirects only, the body cut
// at kMaxBodyBytes and read as UTF-8, a silence time-out and an overall limit)
// until the answer ends; with Yield on, the program's other events (painting,
// input) keep running meanwhile, with it off user input waits until Get
// returns; a wait that yields is a LongOperation, which a quit ends at once.
// One object per request, or reused in turn.
#pragma once

#include <QString>

#include "framework/services/HTTPRequest.h"

namespace glyphnote {

class HTTPSocket
{
public:
    static constexpr qsizetype kMaxBodyBytes = HTTPRequest::kMaxBodyBytes;
    static constexpr int kDefaultTimeoutSeconds = HTTPRequest::kDefaultTimeoutSeconds;

    bool Yield = false;
    // The longest whole wait, however steadily data comes; 0 or less means
    // five times the time-out given to Get.
    int MaxWaitSeconds = 0;

    // The body of the answer to a GET of url, as text. An answer with an error
    // status still gives its body; a body cut short (time-out, lost connection,
    // the size limit) gives what arrived. Empty when the address is no http(s)
    // address, nothing of a body arrived, or a redirect led elsewhere.
    // timeoutSeconds is the longest silence waited for; 0 or less means
    // kDefaultTimeoutSeconds.
    QString Get(const QString &url, int timeoutSeconds);

    // About the last Get: the HTTP status (0 when no answer came), whether it
    // ended for silence or the overall limit, and whether its body was cut at
    // kMaxBodyBytes.
    int HTTPStatusCode() const { return m_status; }
    bool TimedOut() const { return m_timedOut; }
    bool BodyCut() const { return m_bodyCut; }

private:
    int m_status = 0;
    bool m_timedOut = false;
    bool m_bodyCut = false;
};

} // namespace glyphnote
