// The application object's events and commands with the real start-up:
// documents from the command line and from a later launch, exceptions that
// escape a handler, the Help manual, the windows of the menu commands, the
// font folder's deactivation on Close, and quitting when the main window closes.
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Startup.h"
#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "engine/window/run/FontsActivation.h"
#include "framework/core/RuntimeException.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/Beep.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/Timer.h"
#include "support/FakeXdgMime.h"
#include "support/LetterImage.h"
#include "support/ScriptedDialogHost.h"
#include "support/WindowCleanup.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/PrefWin.h"
#include "ui/windows/TextPreview.h"

using namespace glyphnote;

namespace {

using Answers = QMap<QString, QString>; // what a fake xdg-mime names, by type

// Points at the temporary application folder that main creates, and stays valid for the whole run.
// placeManual and cleanup both build the manual's path inside it.
QTemporaryDir *g_appFolder = nullptr;
// Path of the picture that main hands to App::startUp before any test runs.
// documentFromCommandLine then checks that the main window loaded exactly this path.
QString g_commandLineDocument;

// Draws the letter into an image, writes it to path and returns that same path, so a call can
// build and name a test document in one expression.
QString savedLetter(const QString &path, const QString &letter)
{
    test::letterImage(letter).save(path);
    return path;
}

// A stand-in manual in the application folder; its path, or empty when it could not be written.
QString placeManual()
{
    // The manual goes under kManualFileName in the application folder. cleanup deletes it after
    // every test, so a test that does not place it, such as helpWithoutManual, starts without one.
    const QString manual = g_appFolder->filePath(QString::fromLatin1(kManualFileName));
    QFile file(manual);
    // A single header line is enough content: the tests only compare the path that gets handed on.
    // An empty return tells the caller the write failed.
    if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.4\n") < 0)
        return QString();
    return manual;
}

// What Help says when nothing on the desktop opens the manual.
QString manualNotOpenedText(const QString &manual)
{
    // Must match the program's text character for character, because the tests compare it with
    // QCOMPARE. The manual's full path follows the newline.
    return QStringLiteral("The manual could not be opened: no application on this computer opens PDF files. "
                          "You can find it at:\n")
        + manual;
}

// Runs the bar's enabling pass, then finds the item by name and dispatches it. A failing QVERIFY
// here leaves only this helper, so the calling test continues and its own checks then fail.
void chooseMenuItem(const char *name)
{
    MenuBar1::instance()->runEnabling();
    MenuItem *item = MenuBar1::instance()->FindItem(QString::fromLatin1(name));
    QVERIFY(item);
    dispatchMenuCommand(*item);
}

} // namespace

class TstAppEvents : public QObject
{
    Q_OBJECT

public slots:
    // Registered as the handler for file URLs, so every local file the program hands to
    // QDesktopServices is recorded here instead of being opened on the desktop.
    void openUrl(const QUrl &url) { m_opened.append(url); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void documentFromCommandLine();
    void documentFromLaterLaunch();
    void documentThatIsNoPicture_data();
    void documentThatIsNoPicture();
    void folderHandedOverIsIgnored();
    void exceptionEscapingHandler_data();
    void exceptionEscapingHandler();
    void helpOpensManual();
    void helpWithoutManual();
    void helpWithoutPdfApplication();
    void helpWithoutPdfViewerNamed_data();
    void helpWithoutPdfViewerNamed();
    void helpWithUnansweredQuery_data();
    void helpWithUnansweredQuery();
    void commandsShowTheirWindows_data();
    void commandsShowTheirWindows();
    void aboutCommandIsModalWithoutTimer();
    void closeDeactivatesFontFolder_data();
    void closeDeactivatesFontFolder();
    void closingMainWindowQuits();

private:
    // File URLs that openUrl received during the current test; cleanup empties the list.
    QList<QUrl> m_opened;
    // Holds the documents and font folders the tests create, for as long as the test object lives.
    QTemporaryDir m_files;
};

void TstAppEvents::initTestCase()
{
    // Every file: URL opened through QDesktopServices now goes to openUrl.
    // helpWithoutPdfApplication and helpWithUnansweredQuery remove this handler for a while and
    // put it back.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
}

void TstAppEvents::cleanupTestCase()
{
    // Unregistered here so that the handler does not outlive the test object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TstAppEvents::cleanup()
{
    test::closeWindowsBesides<MainWindow>();
    // Waits until the main window is the only one left, so the next test starts with a single
    // window.
    QTRY_VERIFY(Window::WindowCount() <= 1);
    QFile::remove(g_appFolder->filePath(QString::fromLatin1(kManualFileName)));
    m_opened.clear();
}

void TstAppEvents::documentFromCommandLine()
{
    // main() handed start-up the document, as run() does with the command line.
    MainWindow *w = MainWindow::instance();
    QVERIFY(w->scannedpic());
    // The command-line document set up in main must be the picture now shown, and the edit field
    // must show the letter drawn into it.
    QCOMPARE(w->scannedPicPath->AbsolutePath(), g_commandLineDocument);
    QCOMPARE(w->EditField1->text(), QStringLiteral("A"));
}

void TstAppEvents::documentFromLaterLaunch()
{
    MainWindow *w = MainWindow::instance();
    // Creates the results window, so the last check can show that a newly opened document closes
    // it.
    MatchList::instance();
    // Cleared first, so that true afterwards proves openDocuments set the flag.
    w->stopBool = false;
    // Kept to check that openDocuments replaced the picture object rather than keeping the old
    // one.
    const PicturePtr before = w->scannedpic();
    const QString path = savedLetter(m_files.filePath(QStringLiteral("later.png")), QStringLiteral("B"));

    App::instance()->openDocuments({path});

    QVERIFY(w->scannedpic());
    QVERIFY(w->scannedpic() != before);
    QCOMPARE(w->scannedPicPath->AbsolutePath(), path);
    QVERIFY(w->stopBool); // a run at work would stop
    QVERIFY(!hasImplicitInstance<MatchList>());
}

void TstAppEvents::documentThatIsNoPicture_data()
{
    // Two kinds of path that are not pictures, each expected to give its own message.
    QTest::addColumn<bool>("missing"); // a path that no longer exists, or a text file named .png
    QTest::newRow("text-named-png") << false;
    QTest::newRow("missing") << true;
}

void TstAppEvents::documentThatIsNoPicture()
{
    QFETCH(bool, missing);
    ScriptedDialogScope dialogs;
    // The scripted host answers the expected message box with OK, so no real dialog blocks the
    // test.
    dialogs->answerMsgBox(kAnswerOk);
    const QString path = m_files.filePath(QStringLiteral("notes.png"));
    // Removed first, so the "missing" row has no file at all; the other row then writes plain text
    // under a .png name.
    QFile::remove(path);
    if (!missing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    MainWindow *w = MainWindow::instance();
    // A known picture, so any replacement of it shows up in the comparison below.
    const PicturePtr before = NewPicture(4, 4, 32);
    w->setScannedpic(before);
    // If the same instance is returned afterwards, the results window was never closed.
    MatchList *results = MatchList::instance();
    w->stopBool = false;

    App::instance()->openDocuments({path});

    // The message, then the picture and its results as they were.
    QCOMPARE(dialogs->requests().size(), 1);
    // The missing path names the file in curly quotes; the text file gets the list of accepted
    // formats instead.
    QCOMPARE(dialogs->requests().first().text,
             missing ? QStringLiteral("The file \u201C%1\u201D cannot be found.").arg(path)
                     : QStringLiteral("The file must be a BMP, GIF, JPEG, PDF, PICT, PNG, TGA or TIF file!"));
    QCOMPARE(w->scannedpic(), before);
    QCOMPARE(MatchList::instance(), results);
    // stopBool staying false shows that a rejected document leaves any running work alone.
    QVERIFY(!w->stopBool);
}

void TstAppEvents::folderHandedOverIsIgnored()
{
    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    const PicturePtr before = NewPicture(4, 4, 32);
    w->setScannedpic(before);
    const FolderItemPtr path = w->scannedPicPath;

    // A folder path is dropped without a word: the picture, its path and the dialog list all stay
    // as they were.
    App::instance()->openDocuments({m_files.path()});
    QCOMPARE(w->scannedpic(), before);
    QCOMPARE(w->scannedPicPath, path);
    QVERIFY(dialogs->requests().isEmpty());
}

void TstAppEvents::exceptionEscapingHandler_data()
{
    QTest::addColumn<bool>("fromMenu"); // a menu handler, or a Qt event (a timer)
    QTest::newRow("menu-handler") << true;
    QTest::newRow("qt-event") << false;
}

void TstAppEvents::exceptionEscapingHandler()
{
    QFETCH(bool, fromMenu);
    // No answers are scripted here, so any dialog that appears is recorded in requests() and fails
    // the last check.
    ScriptedDialogScope dialogs; // the default would show the error: none may come
    // The count before the throw; exactly one more beep is expected afterwards.
    const int beeps = beepCount();
    bool after = false;
    if (fromMenu) {
        // The handler throws from inside the menu dispatch that chooseMenuItem starts.
        MainWindow::instance()->AddMenuHandler(QStringLiteral("EditClear"), []() -> bool {
            throw OutOfBoundsException("index out of bounds");
        });
        chooseMenuItem("EditClear");
    } else {
        // The zero-delay timer throws from the event loop. The one-millisecond timer comes after
        // it, and QTRY_VERIFY spins the loop until that one has run, which proves the loop
        // survived the throw.
        QTimer::singleShot(0, [] { throw NilObjectException("nil"); });
        QTimer::singleShot(1, [&after] { after = true; });
        QTRY_VERIFY(after);
    }
    QCOMPARE(beepCount(), beeps + 1);
    QVERIFY(dialogs->requests().isEmpty());
    QVERIFY(MainWindow::instance()->isVisible()); // the program goes on
}

void TstAppEvents::helpOpensManual()
{
    const QString manual = placeManual();
    QVERIFY(!manual.isEmpty());

    // The fake xdg-mime names a PDF viewer and records every query it is asked.
    test::FakeXdgMime desktop({{QStringLiteral("application/pdf"), QStringLiteral("org.gnome.Evince.desktop")}});
    ScriptedDialogScope dialogs;
    chooseMenuItem("HelpGlyphnote");
    // Help asks exactly once, for the default PDF application.
    QCOMPARE(desktop.questions(), QStringList{QStringLiteral("query default application/pdf")});
    // The manual reached the file URL handler, which stands in for the launcher.
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
    QVERIFY(dialogs->requests().isEmpty());
}

void TstAppEvents::helpWithoutManual()
{
    // No manual is placed, because cleanup removed the previous one.
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);
    chooseMenuItem("HelpGlyphnote");
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().text, QStringLiteral("Could not find the help files!"));
}

void TstAppEvents::helpWithoutPdfApplication()
{
    // A desktop with nothing that opens documents: no launcher on the path
    // and no browser named.
    const QString manual = placeManual();
    QVERIFY(!manual.isEmpty());
    // With the handler gone, QDesktopServices has to use the system launcher, which the empty PATH
    // and the unset BROWSER then hide.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QTemporaryDir emptyPath;
    // The old values are saved so they can be restored after the menu command.
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    qunsetenv("BROWSER");

    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);
    chooseMenuItem("HelpGlyphnote");

    // Restored before the comparisons: a failing QCOMPARE returns at once and would otherwise
    // leave PATH, BROWSER and the handler changed for the tests that follow.
    qputenv("PATH", path);
    if (!browser.isNull())
        qputenv("BROWSER", browser);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().text, manualNotOpenedText(manual));
}

void TstAppEvents::helpWithoutPdfViewerNamed_data()
{
    // A usual desktop: the launcher is there (the URL handler stands in for
    // it and would take the manual), but the desktop names no PDF viewer.
    QTest::addColumn<bool>("installed");
    QTest::addColumn<Answers>("answers");
    // Three ways to get no PDF viewer: no xdg-mime at all, an xdg-mime with nothing to say, and
    // one that names only a handler for https.
    QTest::newRow("no xdg-mime") << false << Answers{};
    QTest::newRow("empty answer") << true << Answers{};
    QTest::newRow("only a web browser named")
        << true << Answers{{QStringLiteral("x-scheme-handler/https"), QStringLiteral("firefox.desktop")}};
}

void TstAppEvents::helpWithoutPdfViewerNamed()
{
    QFETCH(bool, installed);
    QFETCH(Answers, answers);
    const QString manual = placeManual();
    QVERIFY(!manual.isEmpty());
    // The fake answers only the types listed in answers; with installed false it is not there at
    // all.
    test::FakeXdgMime desktop(answers, installed);

    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);
    chooseMenuItem("HelpGlyphnote");

    // The URL handler is still installed, yet nothing is handed to it: without a named viewer Help
    // reports the problem instead of opening the file.
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().text, manualNotOpenedText(manual));
}

void TstAppEvents::helpWithUnansweredQuery_data()
{
    // xdg-mime hangs: which application opens PDF files is unknown, so the
    // manual is handed to the launcher all the same, and only a launcher that
    // fails is reported.
    QTest::addColumn<bool>("launcher");
    QTest::newRow("launcher opens it") << true;
    QTest::newRow("no launcher") << false;
}

void TstAppEvents::helpWithUnansweredQuery()
{
    QFETCH(bool, launcher);
    const QString manual = placeManual();
    QVERIFY(!manual.isEmpty());
    // PATH then names only the fake's folder: no xdg-open there either.
    test::FakeXdgMime desktop({{QStringLiteral("application/pdf"), QStringLiteral("evince.desktop")}}, true, true);
    const QByteArray browser = qgetenv("BROWSER");
    // The "no launcher" row removes the handler and BROWSER, the same way
    // helpWithoutPdfApplication does.
    if (!launcher) {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qunsetenv("BROWSER");
    }

    ScriptedDialogScope dialogs;
    if (!launcher)
        dialogs->answerMsgBox(kAnswerOk);
    chooseMenuItem("HelpGlyphnote");

    // Restored before any check, for the same reason: a failed comparison would return and skip
    // the restore.
    if (!launcher) {
        if (!browser.isNull())
            qputenv("BROWSER", browser);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    }
    // The query is still asked once, even though no answer ever comes.
    QCOMPARE(desktop.questions(), QStringList{QStringLiteral("query default application/pdf")});
    if (launcher) {
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
        QVERIFY(dialogs->requests().isEmpty());
    } else {
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(dialogs->requests().size(), 1);
        QCOMPARE(dialogs->requests().first().text, manualNotOpenedText(manual));
    }
    // Waits until the fake's hanging processes have ended, so none outlives this test.
    QTRY_COMPARE(desktop.runningProcesses(), QList<qint64>{});
}

void TstAppEvents::commandsShowTheirWindows_data()
{
    QTest::addColumn<QString>("item");
    // Registered as "editpreferences": reaches "EditPreferences" regardless of case.
    QTest::newRow("preferences") << "EditPreferences";
    QTest::newRow("text-preview") << "WindowTextPreview";
}

void TstAppEvents::commandsShowTheirWindows()
{
    QFETCH(QString, item);
    // chooseMenuItem takes a const char*, so the name from the data row is converted to Latin-1
    // first.
    chooseMenuItem(item.toLatin1().constData());
    if (item == QLatin1String("EditPreferences"))
        QVERIFY(hasImplicitInstance<PrefWin>());
    else
        QVERIFY(hasImplicitInstance<TextPreview>());
}

void TstAppEvents::aboutCommandIsModalWithoutTimer()
{
    // Looks at the box once the modal wait has begun, then closes it (a click would).
    Qt::WindowModality modality = Qt::NonModal;
    // Start values that the comparisons reject, so a poll that never saw the box fails the test
    // instead of passing.
    int timerMode = -1;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(0);
    // Runs on a zero-interval timer inside the modal loop, because chooseMenuItem does not return
    // while the About box is waiting.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!hasImplicitInstance<AboutWindow>())
            return;
        AboutWindow *about = AboutWindow::instance();
        // The box opens (and lets events run) before the modal wait begins.
        const bool waiting = about->isVisible() && about->windowModality() == Qt::ApplicationModal;
        // After 5000 ms the state is recorded anyway, so a box that never turns modal fails the
        // comparisons instead of hanging the run.
        if (!waiting && clock.elapsed() < 5000)
            return;
        modality = about->windowModality();
        timerMode = about->Timer1->Mode();
        poll.stop();
        // Closing the box ends the modal wait and lets chooseMenuItem return.
        about->Close();
    });
    poll.start();
    chooseMenuItem("AppleAboutGlyphnote");
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(timerMode, int(Timer::kModeOff));
}

void TstAppEvents::closeDeactivatesFontFolder_data()
{
    QTest::addColumn<bool>("folderSet");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("loadedAfter");
    // loadedAfter is the flag expected after Close. Only a folder that was set, still exists and
    // was loaded gets deactivated; in "folder-deleted" and "no-folder" the flag stays true.
    QTest::newRow("active-folder") << true << true << true << false;
    QTest::newRow("folder-deleted") << true << false << true << true;
    QTest::newRow("never-activated") << true << true << false << false;
    QTest::newRow("no-folder") << false << false << true << true;
}

void TstAppEvents::closeDeactivatesFontFolder()
{
    QFETCH(bool, folderSet);
    QFETCH(bool, folderExists);
    QFETCH(bool, loaded);
    QFETCH(bool, loadedAfter);

    const QString folder = m_files.filePath(QStringLiteral("fonts"));
    // Starts each row from no folder; folderExists then decides whether it is created again.
    QDir(folder).removeRecursively();
    if (folderExists)
        QVERIFY(QDir().mkpath(folder));
    AppGlobals::gFontFolder = folderSet ? FolderItem::fromPath(folder) : nullptr;
    AppGlobals::gFontsLoaded = false;
    // Fonts are loaded only when both loaded and folderExists are set. The line after then forces
    // the flag to the row's value, so "no-folder" claims fonts are loaded without any real load.
    if (loaded && folderExists)
        Fonts::Load(AppGlobals::gFontFolder, 1);
    AppGlobals::gFontsLoaded = loaded;

    App::instance()->Event_Close();
    QCOMPARE(AppGlobals::gFontsLoaded, loadedAfter);
    // Reset so the globals do not carry into the next row or the next test.
    AppGlobals::gFontFolder = nullptr;
    AppGlobals::gFontsLoaded = false;
}

void TstAppEvents::closingMainWindowQuits()
{
    const QString folder = m_files.filePath(QStringLiteral("fonts-at-quit"));
    QVERIFY(QDir().mkpath(folder));
    AppGlobals::gFontFolder = FolderItem::fromPath(folder);
    Fonts::Load(AppGlobals::gFontFolder, 1);
    QVERIFY(AppGlobals::gFontsLoaded);
    // An extra window is open, so the checks can show that closing the main window also closes the
    // others.
    TextPreview::instance()->Show();

    MainWindow::instance()->Close();
    QVERIFY(!hasImplicitInstance<TextPreview>());
    // The font flag turning false shows the application's Close ran, as in
    // closeDeactivatesFontFolder.
    QVERIFY(!AppGlobals::gFontsLoaded); // the application's Close ran
    AppGlobals::gFontFolder = nullptr;
}

int main(int argc, char *argv[])
{
    // Qt's standard paths now point at test locations, so the preferences file does not touch the
    // user's own.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir appFolder;
    g_appFolder = &appFolder;
    // The application folder becomes the temporary directory; placeManual writes the manual there.
    setApplicationFolderForTesting(appFolder.path());
    // Nothing answers there: the start-up update check closes its window at once.
    qputenv("GLYPHNOTE_UPDATE_SERVER", "http://127.0.0.1:9");

    // Order matters: arguments first, then _Startup, then the saved preferences are deleted so the
    // run starts fresh, and only then is the document created and handed to startUp. All of this
    // happens before qExec, so documentFromCommandLine sees the result.
    setProgramArguments(argc, argv);
    _Startup();
    RegGlobals::getPrefFile()->Delete();
    g_commandLineDocument = savedLetter(appFolder.filePath(QStringLiteral("from-command-line.png")), "A");
    App::instance()->startUp({g_commandLineDocument});

    int result = 0;
    {
        // In its own scope, so the test object is destroyed, and its URL handler removed, before
        // the preferences are deleted and finalizeProgram runs.
        TstAppEvents tc;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&tc, argc, argv);
    }
    RegGlobals::getPrefFile()->Delete();
    finalizeProgram();
    return result;
}

#include "tst_appevents.moc"
