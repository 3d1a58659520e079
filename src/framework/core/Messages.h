// Modal message boxes reachable from headless code. The engine calls MsgBox; the
// desktop layer installs a handler that shows a real dialog (through its dialog
// host). Without a handler the text goes to stderr and the answer is the default.
#pragma once

#include <functional>

#include <QString>

namespace glyphnote {

// Button sets, as the framework's MsgBox numbers them.
enum MsgBoxButtons : int { kMsgBoxOk = 0, kMsgBoxOkCancel = 1, kMsgBoxYesNoCancel = 3, kMsgBoxYesNo = 4 };
// Answers. kAnswerNone: the box was not answered, because the program began
// to quit while it was up (a quit ends every modal loop).
enum MsgBoxAnswer : int { kAnswerNone = 0, kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// Shows text with the given buttons and title; returns the button pressed.
int MsgBox(const QString &text, int buttons = kMsgBoxOk, const QString &title = QString());

using MsgBoxHandler = std::function<int(const QString &text, int buttons, const QString &title)>;
// Installs the handler (an empty one restores the stderr default); returns the previous one.
MsgBoxHandler setMsgBoxHandler(MsgBoxHandler handler);

} // namespace glyphnote
