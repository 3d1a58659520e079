/*
 * Each DialogHost override appends a Request describing the dialog, then asks take() for the front
 * of the answer queue. A missing or mismatched answer fails the test, and the override returns a
 * cancel-like default. The answer methods push onto the back of a deque, so answers are used
 * strictly in order. ScriptedDialogScope installs a fresh host through DialogHost::install, keeps
 * the previous host and routes the message-box handler through DialogHost::current(). Its
 * destructor restores both in reverse order.
 */
#include "support/ScriptedDialogHost.h"

#include <QTest>

namespace glyphnote {

void ScriptedDialogHost::answerMsgBox(int answer)
{
    // For a message box, number is the button code returned as is.
    m_answers.push_back(Answer{Kind::MsgBox, answer, {}, {}});
}

void ScriptedDialogHost::answerMessageDialog(MessageDialogAnswer answer)
{
    // The enum travels as an int in number and is cast back in messageDialog.
    m_answers.push_back(Answer{Kind::MessageDialog, static_cast<int>(answer), {}, {}});
}

void ScriptedDialogHost::answerOpenFile(const QString &path)
{
    m_answers.push_back(Answer{Kind::OpenFile, 0, path, {}});
}

void ScriptedDialogHost::answerSelectFolder(const QString &path)
{
    m_answers.push_back(Answer{Kind::SelectFolder, 0, path, {}});
}

void ScriptedDialogHost::answerPageSetup(bool confirmed)
{
    // The bool form wraps a script that leaves the printer untouched and returns confirmed.
    answerPageSetup([confirmed](QPrinter &) { return confirmed; });
}

void ScriptedDialogHost::answerPageSetup(PrinterScript script)
{
    m_answers.push_back(Answer{Kind::PageSetup, 0, {}, std::move(script)});
}

void ScriptedDialogHost::answerPrintDialog(bool confirmed)
{
    answerPrintDialog([confirmed](QPrinter &) { return confirmed; });
}

void ScriptedDialogHost::answerPrintDialog(PrinterScript script)
{
    m_answers.push_back(Answer{Kind::PrintDialog, 0, {}, std::move(script)});
}

// The return after the switch is reached only for a value outside the enum.
QString ScriptedDialogHost::kindName(Kind kind)
{
    switch (kind) {
    case Kind::MsgBox:
        return QStringLiteral("message box");
    case Kind::MessageDialog:
        return QStringLiteral("message dialog");
    case Kind::OpenFile:
        return QStringLiteral("open dialog");
    case Kind::SelectFolder:
        return QStringLiteral("folder dialog");
    case Kind::PageSetup:
        return QStringLiteral("page setup dialog");
    case Kind::PrintDialog:
        return QStringLiteral("print dialog");
    }
    return QString();
}

std::unique_ptr<ScriptedDialogHost::Answer> ScriptedDialogHost::take(Kind kind)
{
    // Every caller appends its request before calling take, so the list is not empty here and the
    // failure message can quote the dialog's text.
    const Request &request = m_requests.constLast();
    QString problem;
    if (m_answers.empty())
        problem = QStringLiteral("no answer is queued");
    else if (m_answers.front().kind != kind)
        problem = QStringLiteral("the next queued answer is for a %1").arg(kindName(m_answers.front().kind));
    if (problem.isEmpty()) {
        // The answer is moved out before pop_front destroys the front element.
        auto answer = std::make_unique<Answer>(std::move(m_answers.front()));
        m_answers.pop_front();
        return answer;
    }
    // Counted as well as failed, so a test can check unexpectedDialogs() after the fact.
    ++m_unexpected;
    const QString message = QStringLiteral("Unexpected %1 \"%2\": %3")
                                .arg(kindName(kind), request.text, problem);
    // qFail records the failure but returns here, so the caller still gets nullptr and answers
    // with its default rather than blocking.
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    return nullptr;
}

int ScriptedDialogHost::msgBox(const QString &text, int buttons, const QString &title)
{
    m_requests.append(Request{Kind::MsgBox, text, {}, title, buttons, {}, {}, {}});
    if (const auto answer = take(Kind::MsgBox))
        return answer->number;
    // Defaults: an OK box gets OK, a Yes/No box gets No, any other button set gets Cancel.
    return buttons == kMsgBoxOk ? kAnswerOk : (buttons == kMsgBoxYesNo ? kAnswerNo : kAnswerCancel);
}

DialogHost::MessageDialogAnswer ScriptedDialogHost::messageDialog(const MessageDialogRequest &dialog)
{
    // The action caption always comes first; cancel and alternate follow only when visible.
    QStringList captions{dialog.actionButton};
    if (dialog.cancelVisible)
        captions.append(dialog.cancelButton);
    if (dialog.alternateVisible)
        captions.append(dialog.alternateButton);
    m_requests.append(Request{Kind::MessageDialog, dialog.message, dialog.explanation, dialog.title, 0, captions, {}, {}});
    if (const auto answer = take(Kind::MessageDialog))
        return static_cast<MessageDialogAnswer>(answer->number);
    // Without a visible cancel button, Action is the only answer a real user could give.
    return dialog.cancelVisible ? MessageDialogAnswer::Cancel : MessageDialogAnswer::Action;
}

QString ScriptedDialogHost::openFile(const OpenDialogRequest &dialog)
{
    m_requests.append(Request{Kind::OpenFile, dialog.prompt, {}, dialog.title, 0, {dialog.actionButtonCaption},
                              dialog.nameFilters, dialog.initialFolder});
    if (const auto answer = take(Kind::OpenFile))
        return answer->path;
    // An empty path stands for a cancelled dialog.
    return QString();
}

QString ScriptedDialogHost::selectFolder(const QString &prompt, const QString &initialFolder)
{
    m_requests.append(Request{Kind::SelectFolder, prompt, {}, {}, 0, {}, {}, initialFolder});
    if (const auto answer = take(Kind::SelectFolder))
        return answer->path;
    return QString();
}

bool ScriptedDialogHost::pageSetup(QPrinter &printer)
{
    m_requests.append(Request{Kind::PageSetup, {}, {}, {}, 0, {}, {}, {}});
    if (const auto answer = take(Kind::PageSetup))
        return answer->printer ? answer->printer(printer) : false;
    return false;
}

bool ScriptedDialogHost::printDialog(QPrinter &printer, QWidget *)
{
    m_requests.append(Request{Kind::PrintDialog, {}, {}, {}, 0, {}, {}, {}});
    if (const auto answer = take(Kind::PrintDialog))
        return answer->printer ? answer->printer(printer) : false;
    return false;
}

ScriptedDialogScope::ScriptedDialogScope()
{
    auto host = std::make_unique<ScriptedDialogHost>();
    // The raw pointer is taken before ownership moves into install.
    m_host = host.get();
    m_previous = DialogHost::install(std::move(host));
    // Message boxes then reach whichever host is current, which is this one while the scope lives.
    m_previousMsgBox = setMsgBoxHandler([](const QString &text, int buttons, const QString &title) {
        return DialogHost::current().msgBox(text, buttons, title);
    });
}

ScriptedDialogScope::~ScriptedDialogScope()
{
    // Restored in reverse order of installation.
    setMsgBoxHandler(std::move(m_previousMsgBox));
    DialogHost::install(std::move(m_previous));
}

} // namespace glyphnote
