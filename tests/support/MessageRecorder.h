// Answers every message box the headless code asks for while it lives, and
// keeps what was asked. Installed with setMsgBoxHandler on construction; the
// previous handler comes back on destruction.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "framework/core/Messages.h"

namespace glyphnote::test {

struct AskedMessage
{
    QString text;
    int buttons = -1;
    QString title;
};

class MessageRecorder
{
public:
    explicit MessageRecorder(int answer = kAnswerOk);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList texts;         // the texts alone, in the order asked
    QList<AskedMessage> asked; // the same messages with their buttons and title

private:
    MsgBoxHandler m_previous;
};

} // namespace glyphnote::test
