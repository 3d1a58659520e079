#include "framework/ui/QtDialogHost.h"

#include <QApplication>
#include <QDir>
#include <QWindow>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

#include "framework/core/Messages.h"

namespace glyphnote {

namespace {

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

// The window a dialog is asked over: the given one, else the active window,
// else the frontmost visible one.
QWidget *anchorWindow(QWidget *preferred = nullptr)
{
    if (preferred)
        return preferred->window();
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && !window->isMinimized())
            return window;
    }
    return nullptr;
}

// Every dialog here lives on the stack of its request and belongs to no
// window: a window closed or released while the dialog waits (a splash whose
// timer fires, a result window, an update check answering) would otherwise
// delete it as its child under the running exec(). The dialog is still made
// transient for the window it is asked over, so the window manager keeps it
// above that window and centres it there; when that window goes, the dialog
// simply stays.
void standOver(QWidget &dialog, QWidget *anchor)
{
    if (!anchor || !anchor->windowHandle())
        return;
    dialog.winId(); // the dialog's own native window, so it can name its transient parent
    if (QWindow *window = dialog.windowHandle())
        window->setTransientParent(anchor->windowHandle());
}

} // namespace

int QtDialogHost::msgBox(const QString &text, int buttons, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, titleOr(title), text, QMessageBox::NoButton);
    standOver(box, anchorWindow());
    switch (buttons) {
    case kMsgBoxOkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case kMsgBoxYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case kMsgBoxYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return kAnswerYes;
    case QMessageBox::No:
        return kAnswerNo;
    case QMessageBox::Cancel:
        return kAnswerCancel;
    default:
        // Closing a box without a Cancel button counts as its only answer.
        return buttons == kMsgBoxYesNo ? kAnswerNo : kAnswerOk;
    }
}

DialogHost::MessageDialogAnswer QtDialogHost::messageDialog(const MessageDialogRequest &dialog)
{
    QMessageBox box(QMessageBox::NoIcon, titleOr(dialog.title), dialog.message, QMessageBox::NoButton);
    standOver(box, anchorWindow());
    box.setInformativeText(dialog.explanation);
    QPushButton *action = box.addButton(dialog.actionButton.isEmpty() ? QStringLiteral("OK") : dialog.actionButton,
                                        QMessageBox::AcceptRole);
    QPushButton *cancel = nullptr;
    if (dialog.cancelVisible)
        cancel = box.addButton(dialog.cancelButton.isEmpty() ? QStringLiteral("Cancel") : dialog.cancelButton,
                               QMessageBox::RejectRole);
    QPushButton *alternate = nullptr;
    if (dialog.alternateVisible)
        alternate = box.addButton(dialog.alternateButton, QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == action)
        return MessageDialogAnswer::Action;
    if (alternate && box.clickedButton() == alternate)
        return MessageDialogAnswer::Alternate;
    // Cancel, Escape or the close box: not the action.
    return MessageDialogAnswer::Cancel;
}

QString QtDialogHost::openFile(const OpenDialogRequest &request)
{
    // The prompt names the task; it serves as the title when no title is given.
    QFileDialog dialog(nullptr, titleOr(request.title.isEmpty() ? request.prompt : request.title),
                       request.initialFolder);
    standOver(dialog, anchorWindow());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilter(request.nameFilters.join(QLatin1Char(' ')));
    if (!request.actionButtonCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.actionButtonCaption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir(dialog.selectedFiles().constFirst()).absolutePath();
}

QString QtDialogHost::selectFolder(const QString &prompt, const QString &initialFolder)
{
    QFileDialog dialog(nullptr, prompt, initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    standOver(dialog, anchorWindow());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir(dialog.selectedFiles().constFirst()).absolutePath();
}

bool QtDialogHost::pageSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer);
    standOver(dialog, anchorWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogHost::printDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer);
    standOver(dialog, anchorWindow(parent));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace glyphnote
