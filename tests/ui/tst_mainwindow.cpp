// The main window with real widgets on the offscreen platform: its layout and
// resizing, the Identify button and character field, menu enabling, the stop
// chord, paste, drops on the picture canvas, the canvases' painting, and
// quitting when it closes. Pictures are drawn in the test with
// "Liberation Sans" (fonts-liberation).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "engine/identify/MyATSFontNotificationMBS.h"
#include "engine/pictures/ImageClarifier.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/Graphics.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/Beep.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/TestApplication.h"
#include "support/LetterImage.h"
#include "support/PictureCompare.h"
#include "support/ScriptedDialogHost.h"
#include "support/SendDrop.h"
#include "support/WindowCleanup.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowGeometry.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"

using namespace glyphnote;
using glyphnote::test::letterImage;
using glyphnote::test::sendDrop;

namespace {

// Builds an opaque picture of one colour; RGB32 has no alpha channel, so a pixel grabbed back can
// be compared exactly against the fill colour.
QImage solidImage(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Renders the whole widget afresh on each call and reads one pixel, so the result reflects the
// widget's state at the moment of the call.
QColor grabbedAt(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

} // namespace

// Each slot works on MainWindow::instance(). Because cleanup() closes every window and flushes
// deferred deletes, the next slot's call builds a fresh main window in its first state instead of
// reusing the one the previous slot changed.
class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void closingTheWindowQuits();
    void layoutAsDrawn_data();
    void layoutAsDrawn();
    void windowSettings();
    void oneInstance();
    void resizeLayout_data();
    void resizeLayout();
    void characterFieldDrivesIdentify();
    void returnPressesIdentifyOnlyWhenEnabled();
    void identifyMenuNeedsOpenedFileAndCharacter();
    void identifyMenuOffWhileRunning();
    void printSampleFollowsResultSelection();
    void cancelChordSetsStopBool();
    void pasteCleansClipboardPicture();
    void pasteWithoutPictureChangesNothing();
    void pasteChordInCharacterField_data();
    void pasteChordInCharacterField();
    void dropOnPictureCanvas_data();
    void dropOnPictureCanvas();
    void openStartsFontWatch();
    void paintArithmetic_data();
    void paintArithmetic();
    void pictureCanvasPaint();
    void sampleCanvasPaint();

private:
    QString savedLetter(const QString &name, const QString &letter);

    // Holds the application folder redirected in initTestCase(); QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir m_appFolder;
    // Holds the picture files written by savedLetter(). It lasts the whole run, so rows that name
    // the same file share it.
    QTemporaryDir m_files;
};

// Runs once before any slot. Standard paths are put into Qt's test mode and the application folder
// is pointed at a temporary one, so files the window writes stay out of the user's folders.
void TstMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_appFolder.isValid());
    setApplicationFolderForTesting(m_appFolder.path());
    FileTypes::_Initialize();
    PictureRoutines::setPicTypes();
    // The value matters later: windowSettings() checks that the picture canvas accepts exactly
    // this type list.
    QCOMPARE(AppGlobals::gPicTypes, QStringLiteral("PicTypesMac"));
}

// Runs after every slot and data row. It closes all windows and waits, with QTRY retrying until
// timeout, for the window count to fall to zero.
void TstMainWindow::cleanup()
{
    test::closeAllWindows();
    QTRY_COMPARE(Window::WindowCount(), 0);
    // Deferred deletes are flushed so the closed windows are really destroyed before the next slot
    // asks for instances.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Passes when no top-level widget exists or none that remains is visible; hidden widgets still
    // awaiting deletion are tolerated.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty() || [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return false;
        return true;
    }());
    // Clears the clipboard so a picture or text placed by one slot cannot be picked up by the next
    // slot's paste.
    QApplication::clipboard()->clear();
}

// Returns the path of a letter picture inside m_files, drawing and saving it only the first time
// the name is asked for. A later call with the same name but a different letter gets the earlier
// picture, so each name must always be paired with one letter.
QString TstMainWindow::savedLetter(const QString &name, const QString &letter)
{
    const QString path = m_files.filePath(name);
    if (!QFile::exists(path))
        letterImage(letter).save(path);
    return path;
}

void TstMainWindow::closingTheWindowQuits()
{
    // The cast relies on the application being a TestApplication, which records application events
    // in its events list.
    auto *app = static_cast<TestApplication *>(Application::instance());
    MainWindow *w = MainWindow::instance();
    // Creating the results window too means the close must take down both windows, as the two
    // implicit-instance checks below confirm.
    MatchList::instance();
    QVERIFY(!app->events.contains(QStringLiteral("app-close")));
    w->Close();
    // Exactly one app-close is recorded, so the quit happens once even though two windows go away.
    QCOMPARE(app->events.count(QStringLiteral("app-close")), 1);
    QVERIFY(!hasImplicitInstance<MatchList>());
    QVERIFY(!hasImplicitInstance<MainWindow>());
}

// Each rect is a control at the window's first size of 300 by 325. Here the picture canvas is one
// pixel narrower than the sample canvas, whereas resizeLayout() expects both to be 124 wide after
// a resize to 300.
void TstMainWindow::layoutAsDrawn_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("OriginalCanvas") << "OriginalCanvas" << QRect(20, 14, 123, 141);
    QTest::newRow("RecogBtn") << "RecogBtn" << QRect(199, 286, 81, 20);
    QTest::newRow("EditField1") << "EditField1" << QRect(113, 252, 60, 20);
    QTest::newRow("ProgressBar1") << "ProgressBar1" << QRect(20, 228, 260, 12);
    QTest::newRow("statustext") << "statustext" << QRect(20, 167, 254, 49);
    QTest::newRow("StaticText1") << "StaticText1" << QRect(20, 253, 81, 20);
    QTest::newRow("SampleCanvas") << "SampleCanvas" << QRect(156, 14, 124, 141);
    QTest::newRow("SymbolModeCB") << "SymbolModeCB" << QRect(20, 285, 153, 20);
}

void TstMainWindow::layoutAsDrawn()
{
    QFETCH(QString, control);
    QFETCH(QRect, rect);
    MainWindow *w = MainWindow::instance();
    auto *widget = w->findChild<QWidget *>(control);
    QVERIFY(widget);
    // The control is looked up by object name, so a renamed control fails the QVERIFY above rather
    // than this comparison.
    QCOMPARE(widget->geometry(), rect);
}

void TstMainWindow::windowSettings()
{
    MainWindow *w = MainWindow::instance();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Glyphnote"));
    QCOMPARE(QSize(w->Width(), w->Height()), QSize(300, 325));
    QCOMPARE(w->menuBarModel(), MenuBar1::instance());

    // The first state: nothing to identify, no picture, bar hidden.
    QVERIFY(!w->RecogBtn->isEnabled());
    // isHidden() checks that the bar was explicitly hidden, which holds whether or not the window
    // itself has been shown.
    QVERIFY(w->ProgressBar1->isHidden());
    QCOMPARE(w->ProgressBar1->maximum(), 100);
    QVERIFY(w->EditField1->text().isEmpty());
    QVERIFY(w->statustext->text().isEmpty());
    QVERIFY(!w->SymbolModeCB->isChecked());
    QVERIFY(!w->scannedpic());
    QVERIFY(!w->SampleCanvas->BufferPic);
    // A maximum length of one is what lets characterFieldDrivesIdentify() drop the second typed
    // key.
    QCOMPARE(w->EditField1->maxLength(), 1);
    QCOMPARE(w->OriginalCanvas->acceptedFileTypes(), QStringLiteral("PicTypesMac"));
    QVERIFY(w->SampleCanvas->acceptedFileTypes().isEmpty());
    QCOMPARE(w->StaticText1->text(), QStringLiteral("Character:"));
    QCOMPARE(w->RecogBtn->text(), QStringLiteral("Identify"));

    // Never smaller than 300 x 300.
    w->setContentSize(100, 100);
    // Both requested dimensions are below the minimum, and both are raised to 300.
    QCOMPARE(QSize(w->Width(), w->Height()), QSize(300, 300));
}

void TstMainWindow::oneInstance()
{
    MainWindow *first = MainWindow::instance();
    QCOMPARE(MainWindow::instance(), first);
    int mainWindows = 0;
    for (int i = 0; i < Window::WindowCount(); ++i)
        mainWindows += qobject_cast<MainWindow *>(Window::WindowAt(i)) ? 1 : 0;
    QCOMPARE(mainWindows, 1);
}

// The rows encode the column rule for a margin of 20. Each canvas gets half of the width beyond
// 52, truncated, so 400 gives (400 - 52) / 2 = 174 and 555 gives 251.5, cut to 251. The sample
// column always starts 32 pixels past the canvas width.
void TstMainWindow::resizeLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("canvasWidth");
    QTest::addColumn<int>("sampleLeft");
    QTest::newRow("300") << 300 << 124 << 156;
    QTest::newRow("400") << 400 << 174 << 206;
    // A width of 301 adds only half a pixel to each column, which truncates away and leaves the
    // 300 layout unchanged.
    QTest::newRow("301-truncates") << 301 << 124 << 156;
    QTest::newRow("555") << 555 << 251 << 283;
}

void TstMainWindow::resizeLayout()
{
    QFETCH(int, width);
    QFETCH(int, canvasWidth);
    QFETCH(int, sampleLeft);

    // The geometry function is checked first, then the same numbers through a real resize, so a
    // mismatch shows whether the rule or the window applying it differs.
    const MainWindowGeometry::CanvasColumns columns = MainWindowGeometry::canvasColumns(width, 20);
    QCOMPARE(columns.originalWidth, canvasWidth);
    QCOMPARE(columns.sampleLeft, sampleLeft);
    QCOMPARE(columns.sampleWidth, canvasWidth);

    MainWindow *w = MainWindow::instance();
    // A height of 425 is 100 more than the first height of 325, so the canvases grow from 141 to
    // 241 and every bottom-locked control moves down by 100.
    w->setContentSize(width, 425);
    QCOMPARE(w->OriginalCanvas->geometry(), QRect(20, 14, canvasWidth, 241));
    QCOMPARE(w->SampleCanvas->geometry(), QRect(sampleLeft, 14, canvasWidth, 241));
    // The other controls follow their locks.
    QCOMPARE(w->RecogBtn->geometry(), QRect(199 + width - 300, 386, 81, 20));
    // The button keeps its right and bottom distances, so it shifts right by width - 300. The
    // field keeps its left edge and grows by the same amount. Both move down 100 with the bottom
    // edge.
    QCOMPARE(w->EditField1->geometry(), QRect(113, 352, 60 + width - 300, 20));
}

void TstMainWindow::characterFieldDrivesIdentify()
{
    MainWindow *w = MainWindow::instance();
    w->EditField1->setFocus();
    // keyClicks sends real key events, so the field's length limit and its change handling run
    // just as they would for typing.
    QTest::keyClicks(w->EditField1, QStringLiteral("ab"));
    QCOMPARE(w->EditField1->text(), QStringLiteral("a")); // one character at most
    QVERIFY(w->RecogBtn->isEnabled());
    // Emptying the field must disable the button again, which shows that enabling follows the text
    // rather than being set once.
    QTest::keyClick(w->EditField1, Qt::Key_Backspace);
    QVERIFY(w->EditField1->text().isEmpty());
    QVERIFY(!w->RecogBtn->isEnabled());
}

void TstMainWindow::returnPressesIdentifyOnlyWhenEnabled()
{
    // The scripted dialogs record each dialog the window asks for instead of showing it, so
    // requests can be counted without blocking the test.
    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    // The flag is cleared first, so the final check shows that the run itself left it false.
    AppGlobals::gFontsLoaded = false;

    // Disabled: Return does nothing (a run would ask for a picture).
    QTest::keyClick(w, Qt::Key_Return);
    // Return is sent to the window, not to the button. With the button disabled no run starts, so
    // no open dialog is asked for.
    QVERIFY(dialogs->requests().isEmpty());

    // Enabled: Return presses the button; the run, finding no picture, asks
    // for one. No font folder is active, so none is marked as loaded.
    w->EditField1->setText(QStringLiteral("a"));
    // The answer is queued before Return, so the open-file request the run makes is met
    // immediately.
    dialogs->answerOpenFile(QString());
    // The beep count is global, so only its change across the key press is compared.
    const int beeps = beepCount();
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().kind, ScriptedDialogHost::Kind::OpenFile);
    QCOMPARE(beepCount(), beeps + 1);
    QVERIFY(!AppGlobals::gFontsLoaded);
}

void TstMainWindow::identifyMenuNeedsOpenedFileAndCharacter()
{
    MainWindow *w = MainWindow::instance();
    MenuBar1 *bar = MenuBar1::instance();
    // Menu items change state only when runEnabling() runs, so it is called after every change and
    // before an item's state is read.
    bar->runEnabling();
    QVERIFY(!w->FontRecognize()->Enabled());
    // Paste is enabled even with an empty clipboard; pasteWithoutPictureChangesNothing() checks
    // that using it then changes nothing.
    QVERIFY(w->EditPaste()->Enabled());
    QVERIFY(!w->FilePrintSample()->Enabled());

    // A pasted picture and a character: the button works, the menu item does not.
    QApplication::clipboard()->setImage(letterImage(QStringLiteral("A")));
    // Dispatches the Paste item the way the menu would, not through the key chord.
    dispatchMenuCommand(*w->EditPaste());
    QVERIFY(w->scannedpic());
    w->EditField1->setText(QStringLiteral("A"));
    bar->runEnabling();
    QVERIFY(w->RecogBtn->isEnabled());
    // The pasted picture has no file path. That is why the menu item stays off while the button,
    // which needs only a picture and a character, is on.
    QVERIFY(!w->FontRecognize()->Enabled());

    // With a picture file opened, the character decides.
    w->setScannedpic(w->openScan(FolderItem::fromPath(savedLetter(QStringLiteral("a.png"), QStringLiteral("A")))));
    // openScan() proposes a letter into the field; setting the text again ensures the character is
    // present before enabling runs.
    w->EditField1->setText(QStringLiteral("A"));
    bar->runEnabling();
    QVERIFY(w->FontRecognize()->Enabled());
    w->EditField1->clear();
    bar->runEnabling();
    // With the file still open, clearing the character alone switches the item off.
    QVERIFY(!w->FontRecognize()->Enabled());
}

void TstMainWindow::identifyMenuOffWhileRunning()
{
    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    MenuBar1 *bar = MenuBar1::instance();
    // Opening the R picture fills the field with the proposed letter, as the next line checks, so
    // the run can start with no typing.
    w->setScannedpic(w->openScan(FolderItem::fromPath(savedLetter(QStringLiteral("r.png"), QStringLiteral("R")))));
    QCOMPARE(w->EditField1->text(), QStringLiteral("R"));
    bar->runEnabling();
    QVERIFY(w->FontRecognize()->Enabled());

    // The run lets events through before its first family: the menu enabling
    // that runs there (a menu opened, a shortcut pressed) finds the run at work.
    bool sawRun = false;
    // Starts true so that a timer that never fires fails the check instead of passing it.
    bool enabledDuringRun = true;
    // A zero timer fires at the first event processing, which happens inside the run started by
    // the click below, so the lambda sees the window mid-run. The locals captured by reference
    // outlive that single call, because the click returns only after the run is over.
    QTimer::singleShot(0, w, [&] {
        sawRun = w->isRunning();
        bar->runEnabling();
        enabledDuringRun = w->FontRecognize()->Enabled();
    });
    QTest::mouseClick(w->RecogBtn, Qt::LeftButton);
    QVERIFY(sawRun);
    QVERIFY(!enabledDuringRun);

    // The run over, it empties the field; a character typed turns the item on.
    QCOMPARE(w->statustext->text(), QStringLiteral("Complete!"));
    // The click has returned and the run is finished, so this confirms that isRunning() was reset.
    QVERIFY(!w->isRunning());
    QVERIFY(w->EditField1->text().isEmpty());
    w->EditField1->setText(QStringLiteral("R"));
    bar->runEnabling();
    QVERIFY(w->FontRecognize()->Enabled());
    // The run asked for no dialog because the picture was already open.
    QVERIFY(dialogs->requests().isEmpty());
}

void TstMainWindow::printSampleFollowsResultSelection()
{
    MainWindow *w = MainWindow::instance();
    MenuBar1 *bar = MenuBar1::instance();
    MatchList *results = MatchList::instance();
    // Adds one result row; a tab separates the family from its score. Selecting row 0 therefore
    // selects a font to print.
    results->ListBox1->AddRow(QStringLiteral("Liberation Sans\t90.0"));

    bar->runEnabling();
    QVERIFY(!w->FilePrintSample()->Enabled());
    // Selecting the row is not enough on its own; the item changes only on the next runEnabling().
    results->ListBox1->setSelected(0, true);
    bar->runEnabling();
    QVERIFY(w->FilePrintSample()->Enabled());
    results->ListBox1->setSelected(0, false);
    bar->runEnabling();
    QVERIFY(!w->FilePrintSample()->Enabled());

    // A result window that closed with a selection leaves nothing to print.
    results->ListBox1->setSelected(0, true);
    // As the block above showed, the item is on with the row selected, so the check after the
    // close shows that the close itself turned it off.
    bar->runEnabling();
    results->Close();
    bar->runEnabling();
    QVERIFY(!w->FilePrintSample()->Enabled());
}

void TstMainWindow::cancelChordSetsStopBool()
{
    MainWindow *w = MainWindow::instance();
    w->EditField1->setText(QStringLiteral("k"));
    w->EditField1->setFocus();
    // A fresh window starts with no stop requested.
    QVERIFY(!w->stopBool);
    // Ctrl+Period is the stop chord. Sent to the focused field, it must set the flag without being
    // typed as text, so the field still reads k.
    QTest::keyClick(w->EditField1, Qt::Key_Period, Qt::ControlModifier);
    QVERIFY(w->stopBool);
    QCOMPARE(w->EditField1->text(), QStringLiteral("k"));

    // A plain key reaching the window requests nothing.
    w->stopBool = false;
    // Focusing the checkbox sends the plain key to a control that takes no text, so the key can
    // reach the window.
    w->SymbolModeCB->setFocus();
    QTest::keyClick(w->SymbolModeCB, Qt::Key_Period);
    QVERIFY(!w->stopBool);
}

void TstMainWindow::pasteCleansClipboardPicture()
{
    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    const QImage image = letterImage(QStringLiteral("B"));
    // The field, the status and the sample are given values first, so the checks below can show
    // that paste left them as they were.
    w->EditField1->setText(QStringLiteral("q"));
    w->statustext->setText(QStringLiteral("status"));
    // A distinct 4 by 4 picture; comparing its pointer afterwards shows that the sample canvas was
    // not replaced.
    const PicturePtr sample = NewPicture(4, 4, 32);
    w->SampleCanvas->BufferPic = sample;

    QApplication::clipboard()->setImage(image);
    dispatchMenuCommand(*w->EditPaste());

    ImageClarifier clarifier;
    // The expected picture is made the same way the paste should make it: converted at 32 bits,
    // then clarified by a fresh ImageClarifier.
    const PicturePtr expected = clarifier.ClarifyImage(pictureFromImage(image, 32));
    QVERIFY(expected);
    // Compares the pictures' contents, since the paste builds its own picture object.
    GN_COMPARE_PICTURES(w->scannedpic(), expected);
    // The canvas must show the same picture object that became the scanned picture.
    QCOMPARE(w->OriginalCanvas->BufferPic, w->scannedpic());
    // Only cleaned: no guess, and the rest stays as it was.
    QCOMPARE(w->EditField1->text(), QStringLiteral("q"));
    QCOMPARE(w->statustext->text(), QStringLiteral("status"));
    QCOMPARE(w->SampleCanvas->BufferPic, sample);
    // A pasted picture has no file, so neither path is set.
    QVERIFY(!w->currentFilePath());
    QVERIFY(!w->scannedPicPath);
    QVERIFY(dialogs->requests().isEmpty());
}

void TstMainWindow::pasteWithoutPictureChangesNothing()
{
    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    // A 3 by 3 picture whose pointer shows afterwards that nothing replaced it.
    const PicturePtr before = NewPicture(3, 3, 32);
    w->setScannedpic(before);
    QApplication::clipboard()->setText(QStringLiteral("just text"));
    dispatchMenuCommand(*w->EditPaste());
    // Plain text on the clipboard is not a picture, so the scanned picture is kept.
    QCOMPARE(w->scannedpic(), before);
    QApplication::clipboard()->clear();
    dispatchMenuCommand(*w->EditPaste());
    // An empty clipboard is ignored in the same way.
    QCOMPARE(w->scannedpic(), before);
    QVERIFY(dialogs->requests().isEmpty());
}

void TstMainWindow::pasteChordInCharacterField_data()
{
    // After a picture opens, the field holds its proposed letter, selected
    // and focused; Ctrl+V is pressed there.
    QTest::addColumn<QString>("picture"); // letter drawn on the clipboard; "" = none
    QTest::addColumn<QString>("text");    // text on the clipboard; "" = none
    QTest::addColumn<QString>("field");   // the field afterwards
    QTest::newRow("picture-pasted-letter-kept") << "B" << "" << "A";
    QTest::newRow("text-only-goes-to-field") << "" << "z" << "z";
    // With both a picture and text on the clipboard, the field still shows A, so the text is not
    // pasted into it.
    QTest::newRow("picture-and-text-picture-wins") << "B" << "z" << "A";
}

void TstMainWindow::pasteChordInCharacterField()
{
    QFETCH(QString, picture);
    QFETCH(QString, text);
    QFETCH(QString, field);

    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w)); // the chord is a shortcut of the whole program
    // Opening the file leaves its proposed letter selected in the focused field, the state the
    // chord is pressed in, as the two checks below confirm.
    w->setScannedpic(w->openScan(FolderItem::fromPath(savedLetter(QStringLiteral("paste-a.png"), QStringLiteral("A")))));
    const PicturePtr opened = w->scannedpic();
    QVERIFY(opened);
    QCOMPARE(w->EditField1->selectedText(), QStringLiteral("A"));
    QCOMPARE(QApplication::focusWidget(), w->EditField1);

    // setMimeData() below hands this object to the clipboard, which takes ownership of it, so it
    // is not deleted here.
    auto *data = new QMimeData;
    // An empty letter name puts no image on the clipboard at all.
    const QImage image = picture.isEmpty() ? QImage() : letterImage(picture);
    if (!image.isNull())
        data->setImageData(image);
    if (!text.isEmpty())
        data->setText(text);
    QApplication::clipboard()->setMimeData(data);
    // The chord goes to the field, where both the field's own paste and the program-wide shortcut
    // could act; the checks below tell which one did.
    QTest::keyClick(w->EditField1, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(w->EditField1->text(), field);
    if (image.isNull()) {
        // Without a picture on the clipboard, the opened picture object itself must remain, not
        // merely an equal one.
        QCOMPARE(w->scannedpic(), opened);
    } else {
        ImageClarifier clarifier;
        const PicturePtr expected = clarifier.ClarifyImage(pictureFromImage(image, 32));
        QVERIFY(expected);
        // Compares contents, as in pasteCleansClipboardPicture().
        GN_COMPARE_PICTURES(w->scannedpic(), expected);
        QCOMPARE(w->OriginalCanvas->BufferPic, w->scannedpic());
    }
    QVERIFY(dialogs->requests().isEmpty());
}

void TstMainWindow::dropOnPictureCanvas_data()
{
    QTest::addColumn<QStringList>("files"); // "" stands for a text without a file
    QTest::addColumn<QString>("opened");    // the file that becomes the picture; "" = none
    QTest::newRow("one-file") << QStringList{"drop-a.png"} << "drop-a.png";
    // The second file is drawn as W rather than A, so a field showing A after the drop proves that
    // only the first file was opened.
    QTest::newRow("several-files-first-only") << QStringList{"drop-a.png", "drop-b.png"} << "drop-a.png";
    QTest::newRow("text-only") << QStringList{""} << "";
    // The .txt extension is not among the accepted picture types, so the drop is refused just as
    // plain text is.
    QTest::newRow("no-picture-type") << QStringList{"notes.txt"} << "";
}

void TstMainWindow::dropOnPictureCanvas()
{
    QFETCH(QStringList, files);
    QFETCH(QString, opened);

    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    // Distinct pictures whose pointers show, for a refused drop, that nothing was replaced.
    const PicturePtr before = NewPicture(3, 3, 32);
    const PicturePtr sample = NewPicture(4, 4, 32);
    w->setScannedpic(before);
    w->SampleCanvas->BufferPic = sample;

    QMimeData data;
    QList<QUrl> urls;
    for (const QString &name : files) {
        if (name.isEmpty()) {
            // A blank name puts text on the drop instead of a file URL.
            data.setText(QStringLiteral("some text"));
        } else {
            // Only drop-b.png is drawn as W; every other name is drawn as A.
            const QString letter = name == QLatin1String("drop-b.png") ? QStringLiteral("W") : QStringLiteral("A");
            urls.append(QUrl::fromLocalFile(savedLetter(name, letter)));
        }
    }
    if (!urls.isEmpty())
        data.setUrls(urls);
    // Delivers the drop straight to the picture canvas.
    sendDrop(w->OriginalCanvas, data);

    if (opened.isEmpty()) {
        QCOMPARE(w->scannedpic(), before);
        QCOMPARE(w->SampleCanvas->BufferPic, sample);
        QVERIFY(!w->scannedPicPath);
    } else {
        QVERIFY(w->scannedpic());
        QVERIFY(w->scannedpic() != before);
        // Opening a dropped file clears the sample canvas, whereas paste keeps it.
        QVERIFY(!w->SampleCanvas->BufferPic);
        // Only the file name is compared, since the folder is the temporary m_files.
        QCOMPARE(w->scannedPicPath->Name(), opened);
        QCOMPARE(w->EditField1->text(), QStringLiteral("A"));
    }
    QVERIFY(dialogs->requests().isEmpty());
}

void TstMainWindow::openStartsFontWatch()
{
    // The watcher and its flag are reset before the window is created, so the three checks below
    // can pass only if creating the window set them.
    AppGlobals::myATS.reset();
    AppGlobals::MacFontListChanged = false;
    // cleanup() closed any earlier window, so this call creates a new one and runs its opening.
    MainWindow::instance();
    QVERIFY(AppGlobals::myATS);
    QVERIFY(AppGlobals::myATS->isWatching());
    QVERIFY(AppGlobals::MacFontListChanged);
}

void TstMainWindow::paintArithmetic_data()
{
    // The rows check two rules, both truncating halves. The original is centred in the part of the
    // canvas below the label and is never placed left of 0 or above the label. The sample is
    // centred in the whole canvas and may start at a negative offset.
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<int>("labelHeight");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("original");
    QTest::addColumn<QPoint>("sample");
    // Original: x = (123 - 21) / 2 = 51, y = 15 + (141 - 15 - 31) / 2 = 15 + 47 = 62. Sample: y =
    // (141 - 31) / 2 = 55.
    QTest::newRow("small-centred") << QSize(123, 141) << 15 << QSize(21, 31) << QPoint(51, 62) << QPoint(51, 55);
    // The original's x = (123 - 200) / 2 and y = 15 + (126 - 200) / 2 = -22 are raised to 0 and
    // 15. The sample keeps (123 - 200) / 2 = -38 and (141 - 200) / 2 = -29, with halves cut toward
    // zero.
    QTest::newRow("larger-than-canvas") << QSize(123, 141) << 15 << QSize(200, 200) << QPoint(0, 15)
                                        << QPoint(-38, -29);
    // The original's y = 15 + (126 - 130) / 2 = 13 is raised to 15, while x = 57 is unaffected.
    // The sample's y is (141 - 130) / 2 = 5.
    QTest::newRow("taller-than-below-label") << QSize(124, 141) << 15 << QSize(10, 130) << QPoint(57, 15)
                                             << QPoint(57, 5);
    // Odd differences drop a half: x = (124 - 11) / 2 = 56 and the sample's y = (141 - 12) / 2 =
    // 64.
    QTest::newRow("odd-difference-truncates") << QSize(124, 141) << 15 << QSize(11, 12) << QPoint(56, 72)
                                              << QPoint(56, 64);
}

void TstMainWindow::paintArithmetic()
{
    QFETCH(QSize, canvas);
    QFETCH(int, labelHeight);
    QFETCH(QSize, picture);
    QFETCH(QPoint, original);
    QFETCH(QPoint, sample);
    QCOMPARE(MainWindowGeometry::originalPicturePosition(canvas.width(), canvas.height(), labelHeight,
                                                         picture.width(), picture.height()),
             original);
    QCOMPARE(MainWindowGeometry::samplePicturePosition(canvas.width(), canvas.height(), picture.width(),
                                                       picture.height()),
             sample);
}

void TstMainWindow::pictureCanvasPaint()
{
    MainWindow *w = MainWindow::instance();
    // The label line's height, measured as the canvas measures it.
    const PicturePtr probe = NewPicture(10, 10, 32);
    probe->graphics().TextFont = QStringLiteral("Arial");
    probe->graphics().TextSize = 12;
    const int th = probe->graphics().StringHeight(QStringLiteral("Original"), 1000);
    // A positive height is needed for the th - 1 and th rows below to name a real label boundary.
    QVERIFY(th > 0);

    // At 200 by 200 the picture is larger than the 123 by 141 canvas, so by the rule checked in
    // paintArithmetic() it is drawn from x 0 and from y th, just under the label.
    const PicturePtr big = pictureFromImage(solidImage(200, 200, Qt::black), 32);
    w->setScannedpic(big);
    QCOMPARE(big->Transparent, 0);
    const QImage screen = w->OriginalCanvas->grab().toImage();
    QCOMPARE(big->Transparent, 1); // white is left out when it is drawn
    // Row th - 1 is the last label row and stays white; row th is the first row of the picture.
    QCOMPARE(screen.pixelColor(3, th - 1), QColor(Qt::white));
    QCOMPARE(screen.pixelColor(3, th), QColor(Qt::black));
    // The bottom-right pixel is black, which holds whether the frame or the picture covers it.
    QCOMPARE(screen.pixelColor(122, 140), QColor(Qt::black));

    // Without a picture: white inside a black frame.
    w->setScannedpic(nullptr);
    const QImage empty = w->OriginalCanvas->grab().toImage();
    // The left edge at mid-height is the frame; (3, 100) lies inside the frame and is blank.
    QCOMPARE(empty.pixelColor(0, 70), QColor(Qt::black));
    QCOMPARE(empty.pixelColor(3, 100), QColor(Qt::white));
    QCOMPARE(empty.pixelColor(122, 140), QColor(Qt::black));
}

void TstMainWindow::sampleCanvasPaint()
{
    MainWindow *w = MainWindow::instance();
    // A 10 by 10 black sample in a 124 by 141 canvas sits at x = (124 - 10) / 2 = 57 and y = (141
    // - 10) / 2 = 65, covering 57..66 by 65..74. The four checks test the two opposite corners and
    // the pixel just past each.
    w->SampleCanvas->SetPoster(pictureFromImage(solidImage(10, 10, Qt::black), 32));
    QImage screen = w->SampleCanvas->grab().toImage();
    QCOMPARE(screen.pixelColor(57, 65), QColor(Qt::black));
    QCOMPARE(screen.pixelColor(66, 74), QColor(Qt::black));
    QCOMPARE(screen.pixelColor(56, 65), QColor(Qt::white));
    QCOMPARE(screen.pixelColor(67, 74), QColor(Qt::white));

    // A larger sample is cut evenly; the frame stays on top of it.
    w->SampleCanvas->SetPoster(pictureFromImage(solidImage(200, 200, QColor(0x40, 0x80, 0xC0)), 32));
    // The 200 by 200 sample starts at (-38, -29), so every inner pixel shows the sample colour
    // while the outer corners stay black.
    screen = w->SampleCanvas->grab().toImage();
    QCOMPARE(screen.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(screen.pixelColor(60, 70), QColor(0x40, 0x80, 0xC0));
    QCOMPARE(screen.pixelColor(123, 140), QColor(Qt::black));
    // Pixel (1, 1) already shows the sample, so the frame is one pixel wide.
    QCOMPARE(grabbedAt(w->SampleCanvas, 1, 1), QColor(0x40, 0x80, 0xC0));
}

// Supplies main() for the test; closingTheWindowQuits() expects the application it runs under to
// be a TestApplication.
GLYPHNOTE_APPLICATION_TEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
