/*
 * Swaps in a message-box handler that records each call and returns one fixed answer, restoring
 * the previous handler afterwards.
 */
#include "support/MessageRecorder.h"

namespace glyphnote::test {

MessageRecorder::MessageRecorder(int answer)
{
    // The lambda captures this, so the destructor must restore the old handler before the lists go
    // away.
    m_previous = setMsgBoxHandler([this, answer](const QString &text, int buttons, const QString &title) {
        texts << text;
        asked.append({text, buttons, title});
        return answer;
    });
}

MessageRecorder::~MessageRecorder()
{
    setMsgBoxHandler(m_previous);
}

} // namespace glyphnote::test
