#include <QAbstractButton>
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
    QTimer::singleShot(0, [buttonText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons) {
            if (button->text().remove(QLatin1Char('&')) == buttonText) {
                button->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button ") + buttonText));
    });
}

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
    QCOMPARE(low.ShowModal(), &low.CancelButton);

    OpenDialog::setFileTypeResolver(pictureTypes);
    OpenDialog open;
    open.Filter = QStringLiteral("PicTypes");
    open.ActionButtonCaption = QStringLiteral("Choose");
    open.InitialDirectory = FolderItem::fromPath(dir.path());
    const FolderItemPtr chosen = open.ShowModal();
    QVERIFY(chosen);
    QCOMPARE(chosen->AbsolutePath(), dir.filePath(QStringLiteral("a.png")));
    QVERIFY(!open.ShowModal()); // cancelled

    const FolderItemPtr folder = SelectFolder(QStringLiteral("Font folder"), FolderItem::fromPath(dir.path()));
    QVERIFY(folder && folder->AbsolutePath() == dir.path());
    QVERIFY(!SelectFolder());

    const QList<ScriptedDialogHost::Request> &asked = dialogs->requests();
    QCOMPARE(asked.size(), 6);
    QCOMPARE(asked[0].kind, Kind::MsgBox);
    QCOMPARE(asked[0].text, QStringLiteral("Save?"));
    QCOMPARE(asked[0].buttons, int(kMsgBoxYesNo));
    QCOMPARE(asked[0].title, QStringLiteral("Title"));
    QCOMPARE(asked[1].kind, Kind::MessageDialog);
    QCOMPARE(asked[1].explanation, low.Explanation);
    QCOMPARE(asked[1].captions, QStringList({"Continue", "Cancel"})); // the hidden alternate is not there
    QCOMPARE(asked[2].kind, Kind::OpenFile);
    QCOMPARE(asked[2].nameFilters, QStringList({"*.png", "*.bmp"}));
    QCOMPARE(asked[2].initialFolder, dir.path());
    QCOMPARE(asked[2].captions, QStringList{"Choose"});
    QCOMPARE(asked[4].kind, Kind::SelectFolder);
    QCOMPARE(asked[4].text, QStringLiteral("Font folder"));
    QCOMPARE(dialogs->pendingAnswers(), 0);
    QCOMPARE(dialogs->unexpectedDialogs(), 0);
}

void TstDialogs::printerScriptGetsThePrinter()
{
    ScriptedDialogScope dialogs;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    dialogs->answerPageSetup(false);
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
    QEXPECT_FAIL("", "a message box with no answer queued fails the test", Continue);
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
    QTest::newRow("two sets merged") << true << "PicTypes; Pictures2" << QStringList{"*.png", "*.bmp", "*.gif"};
    QTest::newRow("no filter") << true << "" << QStringList();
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
    pressWhenShown(QStringLiteral("No"));
    QCOMPARE(host.msgBox(QStringLiteral("Replace?"), kMsgBoxYesNoCancel, QString()), int(kAnswerNo));
    pressWhenShown(QStringLiteral("Cancel"));
    QCOMPARE(host.msgBox(QStringLiteral("Go on?"), kMsgBoxOkCancel, QString()), int(kAnswerCancel));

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
    QPointer<Window> splash = new Window;
    splash->setFrame(Window::Frame::PlainBox);
    splash->Show();
    QVERIFY(QTest::qWaitForWindowActive(splash));
    QCOMPARE(QApplication::activeWindow(), splash.data());
    QTimer::singleShot(0, splash, [splash] { splash->Close(); });

    bool answered = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (splash || !dialog)
            return; // the window is not gone yet
        poll.stop();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->parentWidget(), nullptr);
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            box->buttons().constFirst()->click();
        else if (auto *files = qobject_cast<QFileDialog *>(dialog))
            files->reject();
        answered = true;
    });
    poll.start(10);

    QtDialogHost host;
    if (kind == QLatin1String("msgBox")) {
        QCOMPARE(host.msgBox(QStringLiteral("Go on?"), kMsgBoxOk, QString()), int(kAnswerOk));
    } else if (kind == QLatin1String("messageDialog")) {
        DialogHost::MessageDialogRequest dialog;
        dialog.message = QStringLiteral("Low contrast");
        dialog.actionButton = QStringLiteral("Continue");
        QCOMPARE(host.messageDialog(dialog), Answer::Action);
    } else if (kind == QLatin1String("openFile")) {
        QCOMPARE(host.openFile(DialogHost::OpenDialogRequest{}), QString());
    } else {
        QCOMPARE(host.selectFolder(QStringLiteral("Font folder"), QDir::tempPath()), QString());
    }
    QVERIFY(answered);
    QVERIFY(!splash);
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
