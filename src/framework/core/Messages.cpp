/*
 * MsgBox hands each call to a single process-wide handler when one is installed; otherwise it
 * prints the text to stderr and answers No for yes/no sets and Ok for the rest.
 */
#include "framework/core/Messages.h"

#include <cstdio>

namespace glyphnote {

namespace {

MsgBoxHandler &installedHandler()
{
    static MsgBoxHandler handler;
    return handler;
}

} // namespace

int MsgBox(const QString &text, int buttons, const QString &title)
{
    if (const MsgBoxHandler &handler = installedHandler())
        return handler(text, buttons, title);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    switch (buttons) {
    case kMsgBoxYesNo:
    case kMsgBoxYesNoCancel:
        return kAnswerNo;
    default:
        return kAnswerOk;
    }
}

MsgBoxHandler setMsgBoxHandler(MsgBoxHandler handler)
{
    // Moved out first, so the caller gets back exactly the handler being replaced.
    MsgBoxHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

} // namespace glyphnote
