// The main window's events and menu commands.
#include "ui/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/settings/AppGlobals.h"
#include "engine/identify/MyATSFontNotificationMBS.h"
#include "engine/pictures/ImageClarifier.h"
#include "engine/window/PictureIntake.h"
#include "engine/window/run/FontsActivation.h"
#include "framework/core/Messages.h"
#include "framework/services/Clipboard.h"
#include "framework/ui/Application.h"
#include "framework/ui/LongOperation.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/UserCancelled.h"
#include "framework/ui/WhenOnScreen.h"
#include "ui/MainWindowGeometry.h"
#include "ui/MatchListLink.h"
#include "ui/controls/DoubleBufferCanvas.h"

namespace glyphnote {

void MainWindow::AddMenuHandlers(MainWindow *w)
{
    w->AddMenuHandler(QStringLiteral("FileOpen"), [w] { return w->_FileOpen_Action(); });
    w->AddMenuHandler(QStringLiteral("FontRecognize"), [w] { return w->_FontRecognize_Action(); });
    w->AddMenuHandler(QStringLiteral("EditPaste"), [w] { return w->_EditPaste_Action(); });
    w->AddMenuHandler(QStringLiteral("FilePrintSample"), [w] { return w->_FilePrintSample_Action(); });
}

void MainWindow::EditField1_TextChange()
{
    RecogBtn->setEnabled(!EditField1->text().isEmpty());
}

void MainWindow::RecogBtn_Action()
{
    recognize();
    // The folder's fonts count as activated after the run, also when a font
    // change noticed meanwhile cleared the flag; but only while fonts of a
    // folder really are active: otherwise a folder chosen after this run
    // would never be activated, and the preferences would warn of fonts
    // that were never loaded.
    if (Fonts::folderFontsActive())
        AppGlobals::gFontsLoaded = true;
}

void MainWindow::Event_EnableMenuItems()
{
    if (MenuItem *identify = FontRecognize())
        identify->setEnabled(!gRunning && curFilePath && !EditField1->text().isEmpty());
    if (MenuItem *paste = EditPaste())
        paste->setEnabled(true);
    // Print Sample needs an open result window with a selected row; without
    // one the item goes off, so a result window closed with a selection does
    // not leave it on.
    bool printable = false;
    for (int i = 0; i < WindowCount(); ++i) {
        if (const std::optional<bool> selected = MatchListLink::hasSelection(WindowAt(i)))
            printable = *selected;
    }
    if (MenuItem *printSample = FilePrintSample())
        printSample->setEnabled(printable);
}

void MainWindow::focusCharacterField()
{
    EditField1->setFocus(Qt::OtherFocusReason);
    // The result window took the keyboard when the run showed it (or showed
    // it again), or is about to once the window system has it on screen; the
    // next character is typed here. A user who has gone to another window or
    // program meanwhile keeps it.
    QWidget *active = QApplication::activeWindow();
    if (active != this && !MatchListLink::isResultWindow(active))
        return;
    // Once the result window is on screen: one mapped later would take the
    // keyboard back. Activated, this window comes to the front; the result
    // window floats above it again, so that where the two overlap (no side of
    // the screen has room beside it) the best matches stay in view.
    const QPointer<MainWindow> self(this);
    constexpr int kLongestWaitMilliseconds = 2000;
    whenOnScreen({MatchListLink::openMatchList()}, kLongestWaitMilliseconds, [self] {
        if (!self || self->isReleased())
            return;
        self->activateWindow();
        MatchListLink::raiseMatchList();
    });
}

bool MainWindow::Event_CancelClose()
{
    // Closing quits. While a run is at work the quit first stops it, and the
    // window stays open until the run has ended: the run works on its controls.
    if (!LongOperation::anyRunning())
        return false;
    if (Application *app = Application::instance())
        app->Quit(0);
    return true;
}

void MainWindow::Event_Close()
{
    if (Application *app = Application::instance())
        app->Quit(0);
}

bool MainWindow::Event_KeyDown(const QString &)
{
    if (UserCancelled())
        stopBool = true;
    return false;
}

void MainWindow::Event_Open()
{
    auto watch = std::make_shared<MyATSFontNotificationMBS>();
    AppGlobals::myATS = watch;
    watch->Create(1);
    AppGlobals::MacFontListChanged = true;
}

void MainWindow::Event_Resized()
{
    const MainWindowGeometry::CanvasColumns columns = MainWindowGeometry::canvasColumns(Width(), OriginalCanvas->x());
    OriginalCanvas->resize(columns.originalWidth, OriginalCanvas->height());
    SampleCanvas->setGeometry(columns.sampleLeft, SampleCanvas->y(), columns.sampleWidth, SampleCanvas->height());
}

void MainWindow::Event_Resizing()
{
    Event_Resized();
}

bool MainWindow::_FileOpen_Action()
{
    // Cancelled, or a file that brings no picture: the current picture stays
    // (also one handed over while the dialog was up).
    if (const std::optional<PicturePtr> p = tryOpenScan(nullptr))
        setScannedpic(*p);
    return false;
}

bool MainWindow::_FontRecognize_Action()
{
    recognize();
    return false;
}

bool MainWindow::_EditPaste_Action()
{
    Clipboard clipboard;
    if (clipboard.PictureAvailable()) {
        ImageClarifier clarifier;
        const PicturePtr cleaned = clarifier.ClarifyImage(clipboard.Picture());
        // As for an opened file: a picture too small to compare changes nothing.
        if (!cleaned) {
            MsgBox(PictureIntake::tooSmallMessage());
            return false;
        }
        // A run at work ends as it does for an opened picture: nothing more of
        // it is scored against the pasted picture, and its unfinished results go.
        if (gRunning) {
            gRunning = false;
            stopBool = true;
            MatchListLink::closeMatchList();
            statustext->setText(QString());
        }
        setScannedpic(cleaned);
        // No file holds this picture: a run on it names none in its crash log.
        m_pictureFile = nullptr;
    }
    return false;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The field would take Ctrl+V for itself and, finding no text, replace the
    // proposed letter with nothing. With a picture on the clipboard the chord
    // is left to Edit > Paste; with text the field takes it as usual.
    if (watched == EditField1 && event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste) && Clipboard().PictureAvailable()) {
            event->ignore();
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

bool MainWindow::_FilePrintSample_Action()
{
    MatchListLink::printSamples();
    return false;
}

} // namespace glyphnote
