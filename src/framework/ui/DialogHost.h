// The one place every modal dialog of the program goes through: message boxes,
// the message dialog, file and folder choosers, page setup and printing.
// The process holds one installed host (Qt's own dialogs by default); tests
// install a scripted host that records each request and answers from a queue.
#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace glyphnote {

class DialogHost
{
public:
    virtual ~DialogHost();

    // The installed host; a host showing Qt's dialogs until another is installed.
    static DialogHost &current();
    // Installs host (nullptr restores the Qt host); returns the previous one.
    static std::unique_ptr<DialogHost> install(std::unique_ptr<DialogHost> host);

    // Buttons and answers as framework/core/Messages.h numbers them.
    virtual int msgBox(const QString &text, int buttons, const QString &title) = 0;

    struct MessageDialogRequest
    {
        QString message, explanation, actionButton, cancelButton, alternateButton;
        bool cancelVisible = false, alternateVisible = false;
        QString title;
    };
    enum class MessageDialogAnswer { Action, Cancel, Alternate };
    virtual MessageDialogAnswer messageDialog(const MessageDialogRequest &dialog) = 0;

    struct OpenDialogRequest
    {
        QString actionButtonCaption, prompt, title;
        QStringList nameFilters; // patterns such as "*.bmp"; empty = any file
        QString initialFolder;
    };
    // The chosen file's absolute path; empty when cancelled.
    virtual QString openFile(const OpenDialogRequest &dialog) = 0;
    // The chosen folder's absolute path; empty when cancelled.
    virtual QString selectFolder(const QString &prompt, const QString &initialFolder) = 0;

    // True when the user confirmed; the printer then holds the choices.
    virtual bool pageSetup(QPrinter &printer) = 0;
    virtual bool printDialog(QPrinter &printer, QWidget *parent) = 0;
};

} // namespace glyphnote
