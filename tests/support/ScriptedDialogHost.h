// A dialog host for tests: it records every dialog the program asks for and
// answers from a queue the test fills beforehand. A dialog with no answer
// queued, or whose queued answer is for another kind of dialog, fails the
// running test (QTest::qFail) and is answered as cancelled, so the program
// never blocks. Installed for a scope by ScriptedDialogScope.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "framework/core/Messages.h"
#include "framework/ui/DialogHost.h"

namespace glyphnote {

class ScriptedDialogHost : public DialogHost
{
public:
    enum class Kind { MsgBox, MessageDialog, OpenFile, SelectFolder, PageSetup, PrintDialog };

    // What the program asked for.
    struct Request
    {
        Kind kind;
        QString text;        // msgBox text, message, or prompt
        QString explanation; // message dialog
        QString title;
        int buttons = 0;     // msgBox button set
        QStringList captions; // message dialog: visible buttons, action first; open: action caption
        QStringList nameFilters;
        QString initialFolder;
    };

    using PrinterScript = std::function<bool(QPrinter &printer)>;

    // Queue answers, in the order the dialogs will come.
    void answerMsgBox(int answer);
    void answerMessageDialog(MessageDialogAnswer answer);
    void answerOpenFile(const QString &path);     // empty: cancelled
    void answerSelectFolder(const QString &path); // empty: cancelled
    void answerPageSetup(bool confirmed);
    void answerPageSetup(PrinterScript script); // may configure the printer; returns confirmed
    void answerPrintDialog(bool confirmed);
    void answerPrintDialog(PrinterScript script); // e.g. points the printer at a PDF file

    const QList<Request> &requests() const { return m_requests; }
    // Answers still queued.
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    // Dialogs that found no fitting answer.
    int unexpectedDialogs() const { return m_unexpected; }

    int msgBox(const QString &text, int buttons, const QString &title) override;
    MessageDialogAnswer messageDialog(const MessageDialogRequest &dialog) override;
    QString openFile(const OpenDialogRequest &dialog) override;
    QString selectFolder(const QString &prompt, const QString &initialFolder) override;
    bool pageSetup(QPrinter &printer) override;
    bool printDialog(QPrinter &printer, QWidget *parent) override;

    static QString kindName(Kind kind);

private:
    struct Answer
    {
        Kind kind;
        int number = 0;
        QString path;
        PrinterScript printer;
    };

    // The queued answer for a dialog of this kind, or nullptr after failing the test.
    std::unique_ptr<Answer> take(Kind kind);

    QList<Request> m_requests;
    std::deque<Answer> m_answers;
    int m_unexpected = 0;
};

// Installs a ScriptedDialogHost (and routes MsgBox to it) for its lifetime,
// then restores what was there before.
class ScriptedDialogScope
{
public:
    ScriptedDialogScope();
    ~ScriptedDialogScope();
    ScriptedDialogScope(const ScriptedDialogScope &) = delete;
    ScriptedDialogScope &operator=(const ScriptedDialogScope &) = delete;

    ScriptedDialogHost &host() { return *m_host; }
    ScriptedDialogHost *operator->() { return m_host; }

private:
    ScriptedDialogHost *m_host;
    std::unique_ptr<DialogHost> m_previous;
    MsgBoxHandler m_previousMsgBox;
};

} // namespace glyphnote
