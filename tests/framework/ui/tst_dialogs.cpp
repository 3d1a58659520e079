/*
 * Tests the dialog layer through two hosts. ScriptedDialogHost records each dialog request and
 * answers it from queued answers; QtDialogHost shows real Qt dialogs, which the tests answer by
 * pressing buttons from timers. A ScriptedDialogScope makes the scripted host the installed one,
 * so MsgBox, MessageDialog, OpenDialog and SelectFolder reach it through DialogHost. OpenDialog's
 * file-type resolver is static; cleanup() clears it after each slot so one test's resolver does
 * not leak into the next. main comes from GLYPHNOTE_APPLICATION_TEST_MAIN, so the application has
 * started before any test runs.
 */
#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "framework/core/Messages.h"
#include "framework/ui/MessageDialog.h"
#include "framework/ui/OpenDialog.h"
#include "framework/ui/QtDialogHost.h"
#include "framework/ui/Window.h"
#include "support/ScriptedDialogHost.h"
#include "TestApplication.h"

using namespace glyphnote;

namespace {

using Kind = ScriptedDialogHost::Kind;
using Answer = DialogHost::MessageDialogAnswer;

// Presses the button with this text on the message box that opens next.
void pressWhenShown(const QString &buttonText)
{
    // A zero-delay shot runs only once the event loop turns, which happens inside the modal dialog
    // the caller then blocks in, so the box is the active modal widget by then.
    QTimer::singleShot(0, [buttonText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons) {
            // Mnemonic ampersands are removed so "&No" matches "No".
            if (button->text().remove(QLatin1Char('&')) == buttonText) {
                button->click();
                return;
            }
        }
        // Fails the test when no button carries the text.
        QFAIL(qPrintable(QStringLiteral("no button ") + buttonText));
    });
}

// The resolver used by the tests maps two set names to patterns; any other name gives an empty
// list.
QStringList pictureTypes(const QString &name)
{
    if (name == QLatin1String("PicTypes"))
        return {QStringLiteral("*.png"), QStringLiteral("*.bmp")};
    if (name == QLatin1String("Pictures2"))
        return {QStringLiteral("*.bmp"), QStringLiteral("*.gif")};
    return {};
}

} // namespace

class TstDialogs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void scriptedHostRecordsAndAnswers();
    void printerScriptGetsThePrinter();
    void unexpectedDialogFailsTheTest();
    void openDialogFilters_data();
    void openDialogFilters();
    void qtHostMapsButtons();
    void qtHostDialogOutlivesItsWindow_data();
    void qtHostDialogOutlivesItsWindow();
};

void TstDialogs::cleanup()
{
    OpenDialog::setFileTypeResolver(nullptr);
}

void TstDialogs::scriptedHostRecordsAndAnswers()
{
    ScriptedDialogScope dialogs;
    QTemporaryDir dir;
    // Answers are queued per kind and used in the order dialogs of that kind are asked; an empty
    // path answers as cancelled.
    dialogs->answerMsgBox(kAnswerNo);
    dialogs->answerMessageDialog(Answer::Cancel);
    dialogs->answerOpenFile(dir.filePath(QStringLiteral("a.png")));
    dialogs->answerOpenFile(QString());
    dialogs->answerSelectFolder(dir.path());
    dialogs->answerSelectFolder(QString());

    // The core MsgBox goes through the installed host.
    QCOMPARE(MsgBox(QStringLiteral("Save?"), kMsgBoxYesNo, QStringLiteral("Title")), int(kAnswerNo));

    MessageDialog low;
    low.Message = QStringLiteral("Low contrast");
    low.Explanation = QStringLiteral("Make the background light.");
    low.ActionButton.Caption = QStringLiteral("Continue");
    low.CancelButton.Visible = true;
    // ShowModal returns the button that was pressed, and the Cancel answer maps to CancelButton.
    QCOMPARE(low.ShowModal(), &low.CancelButton);

    OpenDialog::setFileTypeResolver(pictureTypes);
    OpenDialog open;
    open.Filter = QStringLiteral("PicTypes");
    open.ActionButtonCaption = QStringLiteral("Choose");
    open.InitialDirectory = FolderItem::fromPath(dir.path());
    const FolderItemPtr chosen = open.ShowModal();
    QVERIFY(chosen);
    QCOMPARE(chosen->AbsolutePath(), dir.filePath(QStringLiteral("a.png")));
    // The second open-file answer is empty, which reads as cancelled and gives a null item.
    QVERIFY(!open.ShowModal()); // cancelled

    const FolderItemPtr folder = SelectFolder(QStringLiteral("Font folder"), FolderItem::fromPath(dir.path()));
    QVERIFY(folder && folder->AbsolutePath() == dir.path());
    QVERIFY(!SelectFolder());

    const QList<ScriptedDialogHost::Request> &asked = dialogs->requests();
    // Six requests: the message box, the message dialog, two open-file and two folder requests, so
    // index 4 is the first folder request.
    QCOMPARE(asked.size(), 6);
    QCOMPARE(asked[0].kind, Kind::MsgBox);
    QCOMPARE(asked[0].text, QStringLiteral("Save?"));
    QCOMPARE(asked[0].buttons, int(kMsgBoxYesNo));
    QCOMPARE(asked[0].title, QStringLiteral("Title"));
    QCOMPARE(asked[1].kind, Kind::MessageDialog);
    QCOMPARE(asked[1].explanation, low.Explanation);
    // Captions list only visible buttons, and the alternate button is hidden by default.
    QCOMPARE(asked[1].captions, QStringList({"Continue", "Cancel"})); // the hidden alternate is not there
    QCOMPARE(asked[2].kind, Kind::OpenFile);
    QCOMPARE(asked[2].nameFilters, QStringList({"*.png", "*.bmp"}));
    QCOMPARE(asked[2].initialFolder, dir.path());
    QCOMPARE(asked[2].captions, QStringList{"Choose"});
    QCOMPARE(asked[4].kind, Kind::SelectFolder);
    QCOMPARE(asked[4].text, QStringLiteral("Font folder"));
    // Every queued answer was used, and no dialog was asked for without an answer.
    QCOMPARE(dialogs->pendingAnswers(), 0);
    QCOMPARE(dialogs->unexpectedDialogs(), 0);
}

void TstDialogs::printerScriptGetsThePrinter()
{
    ScriptedDialogScope dialogs;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    dialogs->answerPageSetup(false);
    // The script gets the printer itself: it points it at a PDF file, and the non-empty file after
    // drawing shows the setting reached the printer used for painting.
    dialogs->answerPrintDialog([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QPrinter printer;
    QVERIFY(!DialogHost::current().pageSetup(printer));
    QVERIFY(DialogHost::current().printDialog(printer, nullptr));
    QPainter painter(&printer);
    painter.drawText(100, 100, QStringLiteral("Sample"));
    painter.end();
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TstDialogs::unexpectedDialogFailsTheTest()
{
    ScriptedDialogScope dialogs;
    dialogs->answerOpenFile(QStringLiteral("/a.png"));
    // The failure the scripted host reports for the unanswered box is marked as expected, and the
    // test goes on.
    QEXPECT_FAIL("", "a message box with no answer queued fails the test", Continue);
    // Only an open-file answer is queued, so this box counts as unexpected.
    QCOMPARE(MsgBox(QStringLiteral("Surprise"), kMsgBoxYesNo), int(kAnswerNo)); // answered as cancelled
    QCOMPARE(dialogs->unexpectedDialogs(), 1);
    QCOMPARE(dialogs->pendingAnswers(), 1); // the open answer is kept for the open dialog
}

void TstDialogs::openDialogFilters_data()
{
    QTest::addColumn<bool>("resolver");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one set") << true << "PicTypes" << QStringList{"*.png", "*.bmp"};
    // Sets are split on ";" with spaces around names ignored, and repeats are merged:
    // "*.png","*.bmp" plus "*.bmp","*.gif" gives three patterns.
    QTest::newRow("two sets merged") << true << "PicTypes; Pictures2" << QStringList{"*.png", "*.bmp", "*.gif"};
    QTest::newRow("no filter") << true << "" << QStringList();
    // One unknown set makes the whole filter empty, so any file is allowed.
    QTest::newRow("unknown set: any file") << true << "PicTypes;Nothing" << QStringList();
    QTest::newRow("no resolver: any file") << false << "PicTypes" << QStringList();
}

void TstDialogs::openDialogFilters()
{
    QFETCH(bool, resolver);
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    if (resolver)
        OpenDialog::setFileTypeResolver(pictureTypes);
    OpenDialog dialog;
    dialog.Filter = filter;
    QCOMPARE(dialog.nameFilters(), expected);
}

void TstDialogs::qtHostMapsButtons()
{
    QtDialogHost host;
    // The press is scheduled before the blocking call that shows the box, and the answer comes
    // back as the core answer constant.
    pressWhenShown(QStringLiteral("No"));
    QCOMPARE(host.msgBox(QStringLiteral("Replace?"), kMsgBoxYesNoCancel, QString()), int(kAnswerNo));
    pressWhenShown(QStringLiteral("Cancel"));
    QCOMPARE(host.msgBox(QStringLiteral("Go on?"), kMsgBoxOkCancel, QString()), int(kAnswerCancel));

    // All three buttons are visible, so each press maps to its own answer.
    DialogHost::MessageDialogRequest dialog;
    dialog.message = QStringLiteral("Low contrast");
    dialog.actionButton = QStringLiteral("Continue");
    dialog.cancelButton = QStringLiteral("Stop");
    dialog.cancelVisible = true;
    dialog.alternateButton = QStringLiteral("Other");
    dialog.alternateVisible = true;
    pressWhenShown(QStringLiteral("Stop"));
    QCOMPARE(host.messageDialog(dialog), Answer::Cancel);
    pressWhenShown(QStringLiteral("Other"));
    QCOMPARE(host.messageDialog(dialog), Answer::Alternate);
    pressWhenShown(QStringLiteral("Continue"));
    QCOMPARE(host.messageDialog(dialog), Answer::Action);
}

void TstDialogs::qtHostDialogOutlivesItsWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("message box") << QStringLiteral("msgBox");
    QTest::newRow("message dialog") << QStringLiteral("messageDialog");
    QTest::newRow("open dialog") << QStringLiteral("openFile");
    QTest::newRow("folder dialog") << QStringLiteral("selectFolder");
}

void TstDialogs::qtHostDialogOutlivesItsWindow()
{
    // A splash-like window is the active window when the dialog opens; its
    // timer closes it (and so releases it) while the dialog waits. The dialog
    // must stay up, answer, and leave nothing dangling (ASan watches).
    QFETCH(QString, kind);
    // The QPointer becomes null once the window is deleted, which is how the test tells the window
    // was released.
    QPointer<Window> splash = new Window;
    splash->setFrame(Window::Frame::PlainBox);
    splash->Show();
    QVERIFY(QTest::qWaitForWindowActive(splash));
    QCOMPARE(QApplication::activeWindow(), splash.data());
    // The close is posted, so it runs only once the dialog's event loop is running, while the
    // dialog waits.
    QTimer::singleShot(0, splash, [splash] { splash->Close(); });

    // The poll answers the dialog once the window is gone. Whatever it finds
    // wrong is noted and the dialog closed all the same, so that a failure
    // ends the test instead of leaving it waiting on the dialog.
    bool answered = false;
    QString wrong;
    QTimer poll;
    // Bounds the wait to 10 s, after which the poll gives up and records what went wrong.
    QDeadlineTimer deadline(10000);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        const bool waiting = splash || !dialog;
        if (waiting && !deadline.hasExpired())
            return; // the window is not gone yet
        poll.stop();
        if (waiting) {
            wrong = splash ? QStringLiteral("the window was not released while the dialog waited")
                           : QStringLiteral("no dialog came up");
        } else if (!dialog->isVisible()) {
            wrong = QStringLiteral("the dialog is not visible");
        } else if (dialog->parentWidget()) {
            wrong = QStringLiteral("the dialog has a parent");
        }
        // The message box has one button and the message dialog shows only its action button, so
        // the first button gives Ok or Action.
        if (auto *box = qobject_cast<QMessageBox *>(dialog); box && wrong.isEmpty()) {
            box->buttons().constFirst()->click();
        } else if (auto *files = qobject_cast<QFileDialog *>(dialog); files && wrong.isEmpty()) {
            // Rejecting a file dialog gives an empty path.
            files->reject();
        } else {
            // Whatever the host shows, modal or not, goes away.
            const QWidgetList windows = QApplication::topLevelWidgets();
            // After a failure, every visible dialog is rejected so the blocked call below returns.
            for (QWidget *window : windows) {
                if (auto *open = qobject_cast<QDialog *>(window); open && open->isVisible())
                    open->reject();
            }
        }
        answered = true;
    });
    // Polls every 10 ms.
    poll.start(10);

    QtDialogHost host;
    int msgBoxAnswer = 0;
    Answer messageDialogAnswer = Answer::Cancel;
    QString chosen;
    if (kind == QLatin1String("msgBox")) {
        msgBoxAnswer = host.msgBox(QStringLiteral("Go on?"), kMsgBoxOk, QString());
    } else if (kind == QLatin1String("messageDialog")) {
        DialogHost::MessageDialogRequest dialog;
        dialog.message = QStringLiteral("Low contrast");
        dialog.actionButton = QStringLiteral("Continue");
        messageDialogAnswer = host.messageDialog(dialog);
    } else if (kind == QLatin1String("openFile")) {
        chosen = host.openFile(DialogHost::OpenDialogRequest{});
    } else {
        chosen = host.selectFolder(QStringLiteral("Font folder"), QDir::tempPath());
    }
    // Read before the fallback close below, which would otherwise release the window too.
    const bool released = !splash;
    // A window still present is closed so it does not outlive the test.
    if (splash)
        splash->Close();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(answered);
    QVERIFY(released);
    if (kind == QLatin1String("msgBox"))
        QCOMPARE(msgBoxAnswer, int(kAnswerOk));
    else if (kind == QLatin1String("messageDialog"))
        QCOMPARE(messageDialogAnswer, Answer::Action);
    else
        QCOMPARE(chosen, QString());
}

// Makes and starts the application object before running the tests.
GLYPHNOTE_APPLICATION_TEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
