// The about box and start-up splash: its version and rights text, closing by a
// click or its timer (never a key), and the cached splash picture.
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "framework/core/SpecialFolder.h"
#include "framework/ui/TestApplication.h"
#include "framework/ui/Timer.h"
#include "ui/windows/AboutWindow.h"

using namespace glyphnote;

// Each slot runs against one AboutWindow made on demand by instance(), and cleanup closes it
// again, so no box carries over from one test to the next.
class TstAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void versionText_data();
    void versionText();
    void templateMarkersReplacedOnce();
    void boxShowsVersionYearAndRights();
    void clickClosesAndKeyDoesNot();
    void timerClosesTheSplash();
    void aboutDuringSplashReachesTheSameBox();
    void aboutBoxIsModalWithTimerOff();
    void splashIsCachedAndRetried();

private:
    // Stands in as the application folder for the whole run, so the splash picture is looked for
    // under its Resources subfolder, which starts out absent; QTemporaryDir removes the folder
    // when the test object is destroyed.
    QTemporaryDir m_appFolder;
};

void TstAboutWindow::initTestCase()
{
    QVERIFY(m_appFolder.isValid());
    // Set once before any test, so splashIsCachedAndRetried alone decides whether
    // Resources/splash.png exists.
    setApplicationFolderForTesting(m_appFolder.path());
}

void TstAboutWindow::cleanup()
{
    // Closing only when an instance exists keeps instance() from building a new box just so it can
    // be closed.
    if (hasImplicitInstance<AboutWindow>())
        AboutWindow::instance()->Close();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    // versionText changes the version, and boxShowsVersionYearAndRights expects the first line to
    // read v1.0.
    Application::instance()->setVersion(1, 0, 0);
    // Each test starts with no splash loaded or cached, so one test's picture cannot reach
    // another.
    AboutWindow::resetSplashCacheForTesting();
}

// The rows expect the third part only for bug 5, so 0 and -1 both give two parts, while zero major
// and minor parts are still printed.
void TstAboutWindow::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("bug");
    QTest::addColumn<QString>("text");
    QTest::newRow("bug-0-two-parts") << 1 << 2 << 0 << QStringLiteral("Glyphnote\u2122 v1.2");
    QTest::newRow("bug-5-three-parts") << 1 << 2 << 5 << QStringLiteral("Glyphnote\u2122 v1.2.5");
    QTest::newRow("zeros-shown") << 0 << 0 << 0 << QStringLiteral("Glyphnote\u2122 v0.0");
    QTest::newRow("negative-bug-left-out") << 2 << 10 << -1 << QStringLiteral("Glyphnote\u2122 v2.10");
}

void TstAboutWindow::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, bug);
    QFETCH(QString, text);
    QCOMPARE(aboutVersionText(major, minor, bug), text);

    // The open box shows the application's version on its first line.
    Application::instance()->setVersion(major, minor, bug);
    // instance() builds the box after the version is set, so its first line has to match the plain
    // function's result for the same numbers.
    AboutWindow *box = AboutWindow::instance();
    QCOMPARE(box->StaticText1->text().section(QLatin1Char('\n'), 0, 0), text);
}

void TstAboutWindow::templateMarkersReplacedOnce()
{
    // Each marker appears twice, and the expected text shows that only the first
    // "[ProgramVersion]" and the first lower-case "200x" are replaced; "200X" is left, and only
    // the capitalised "All Rights Reserved" is translated.
    const QString filled = fillAboutTemplate(
        QStringLiteral("[ProgramVersion] [ProgramVersion]\n200x-200x 200X\nAll Rights Reserved / all rights reserved"),
        QStringLiteral("V"), 2031, QStringLiteral("Alle Rechte vorbehalten"));
    QCOMPARE(filled, QStringLiteral("V [ProgramVersion]\n2031-200x 200X\nAlle Rechte vorbehalten / all rights reserved"));
}

void TstAboutWindow::boxShowsVersionYearAndRights()
{
    const QString year = QString::number(QDate::currentDate().year());
    AboutWindow *box = AboutWindow::instance();
    QCOMPARE(box->width(), AboutWindow::kWidth);
    QCOMPARE(box->Height(), AboutWindow::kHeight);
    QVERIFY(box->windowFlags().testFlag(Qt::FramelessWindowHint));
    // A new box has Timer1 in mode 0, which the tests treat as off, with a 5000 ms period ready
    // for when the splash turns it on.
    QCOMPARE(box->Timer1->Mode(), 0);
    QCOMPARE(box->Timer1->Period(), 5000);

    const QStringList lines = box->StaticText1->text().split(QLatin1Char('\n'));
    // Four lines: the version, a line not checked here, the year line and the rights line.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Glyphnote\u2122 v1.0"));
    // The year line has to hold the current year with no "200x" marker left over; QVERIFY2 prints
    // the line when this fails.
    QVERIFY2(lines[2].contains(year) && !lines[2].contains(QLatin1String("200x")), qPrintable(lines[2]));
    QCOMPARE(lines[3], QStringLiteral("All Rights Reserved"));
}

void TstAboutWindow::clickClosesAndKeyDoesNot()
{
    AboutWindow *box = AboutWindow::instance();
    QTest::keyClick(box, Qt::Key_A);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Return);
    // None of these keys closes the box; the instance is still alive after all three.
    QVERIFY(box->isVisible());
    QVERIFY(hasImplicitInstance<AboutWindow>());

    // A click on the text reaches the box as well as one on the background.
    QTest::mouseClick(box->StaticText1, Qt::LeftButton, {}, QPoint(5, 5));
    // This is checked straight after the click with no waiting, so a click closes the box at once.
    QVERIFY(!hasImplicitInstance<AboutWindow>());

    box = AboutWindow::instance();
    // A second box, clicked on its content area away from the text.
    QTest::mouseClick(box->content(), Qt::LeftButton, {}, QPoint(500, 260));
    QVERIFY(!hasImplicitInstance<AboutWindow>());
}

void TstAboutWindow::timerClosesTheSplash()
{
    AboutWindow *splash = AboutWindow::instance();
    splash->Timer1->setPeriod(20); // the real 5000 ms only make the test slow
    splash->Timer1->setMode(1);
    // Mode 1 turns the timer on, and QTRY_VERIFY polls until its firing has closed the splash.
    QTRY_VERIFY(!hasImplicitInstance<AboutWindow>());
}

void TstAboutWindow::aboutDuringSplashReachesTheSameBox()
{
    AboutWindow *splash = AboutWindow::instance();
    splash->Show();
    splash->Timer1->setMode(1);
    // Asking for the about box while the splash is up returns that same window with its timer
    // still running, rather than a new box.
    QCOMPARE(AboutWindow::instance(), splash);
    QCOMPARE(AboutWindow::instance()->Timer1->Mode(), 1);
    // Closing drops the instance, so the next instance() builds a new box.
    splash->Close();

    // After the splash has gone, a new box has its timer off again.
    QCOMPARE(AboutWindow::instance()->Timer1->Mode(), 0);
}

void TstAboutWindow::aboutBoxIsModalWithTimerOff()
{
    AboutWindow *box = AboutWindow::instance();
    bool modal = false;
    int mode = -1;
    // A zero-delay single shot runs only once ShowModal's event loop is running, so the box is
    // checked while it is modal, and the click inside then ends that loop.
    QTimer::singleShot(0, box, [&] {
        modal = box->isModal();
        mode = box->Timer1->Mode();
        QTest::mouseClick(box->content(), Qt::LeftButton, {}, QPoint(10, 10));
    });
    box->ShowModal(); // returns once the click has closed it
    QVERIFY(modal);
    QCOMPARE(mode, 0);
    // The closing click also released the implicit instance.
    QVERIFY(!hasImplicitInstance<AboutWindow>());
}

void TstAboutWindow::splashIsCachedAndRetried()
{
    const QString resources = m_appFolder.filePath(QStringLiteral("Resources"));
    const QString file = resources + QStringLiteral("/splash.png");

    // No resources folder, then a folder without the picture: nothing, and
    // the box works without it.
    QVERIFY(!AboutWindow::splash());
    QVERIFY(QDir().mkpath(resources));
    // Neither a missing Resources folder nor a folder without splash.png gives a picture.
    QVERIFY(!AboutWindow::splash());
    // Without a splash the canvas has no pixmap, yet the box still opens.
    QVERIFY(AboutWindow::instance()->Canvas1->pixmap().isNull());
    // Closed so that the box built at the end of the test is new and takes the cached picture.
    AboutWindow::instance()->Close();

    // Tried again after a failure.
    QImage image(200, 237, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(file));
    // The earlier failed lookups were not remembered, so this call finds the file that now exists.
    const PicturePtr first = AboutWindow::splash();
    QVERIFY(first);
    QCOMPARE(first->Width(), 200);

    // Once loaded it stays, without going back to the disk.
    QVERIFY(QFile::remove(file));
    // Returning the same pointer after the file is gone shows the picture came from the cache and
    // not from the disk.
    QCOMPARE(AboutWindow::splash(), first);
    const QImage shown = AboutWindow::instance()->Canvas1->grab().toImage();
    // A new box paints the cached picture, so its top-left pixel is the blue fill.
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::blue));
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstAboutWindow)
#include "tst_aboutwindow.moc"
