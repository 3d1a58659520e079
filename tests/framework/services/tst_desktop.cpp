// ShowURL and Launch hand addresses to the desktop; a URL handler installed
// here stands in for the browser and the document viewer. Which application
// the desktop would use is asked of a fake xdg-mime on the PATH; one that
// hangs gives no answer within about a second and leaves nothing running.
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "framework/core/FolderItem.h"
#include "framework/services/Desktop.h"
#include "support/FakeXdgMime.h"

using namespace glyphnote;

// Stands in for the desktop. QDesktopServices calls its open slot with each URL it would otherwise
// hand on, and the list keeps those URLs in order.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // This must stay a slot, because setUrlHandler reaches it only by the name "open".
    void open(const QUrl &url) { opened << url; }
};

class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Runs before every test function and every data row, so each check sees only the URLs from
    // its own call.
    void init() { m_recorder.opened.clear(); }
    void showUrlOpensWebPages_data();
    void showUrlOpensWebPages();
    void launchOpensExistingFiles();
    void defaultApplicationFor_data();
    void defaultApplicationFor();
    void defaultWebBrowser_data();
    void defaultWebBrowser();
    void hangingQueryIsUnknown_data();
    void hangingQueryIsUnknown();

private:
    UrlRecorder m_recorder;
};

void TestDesktop::initTestCase()
{
    // Every scheme the tests use, file and mailto included, is routed to the recorder. A URL
    // passed on by mistake then shows up in the list instead of opening anything.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_recorder, "open");
}

void TestDesktop::cleanupTestCase()
{
    // The handlers are removed before the recorder, a member of this object, is destroyed.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestDesktop::showUrlOpensWebPages_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("download-page") << "http://127.0.0.1:8080/demos/" << true;
    QTest::newRow("https") << "https://example.org/" << true;
    // Only http and https count as web pages. Local files, other schemes, text that is not an
    // address, and the empty string are refused, and nothing is opened for them.
    QTest::newRow("local-file") << "file:///etc/passwd" << false;
    QTest::newRow("other-scheme") << "mailto:someone@example.org" << false;
    QTest::newRow("no-address") << "not an address" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDesktop::showUrlOpensWebPages()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    QCOMPARE(ShowURL(url), opened);
    // A successful call must pass the URL on exactly once and unchanged; a refused call must pass
    // nothing.
    QCOMPARE(m_recorder.opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
}

void TestDesktop::launchOpensExistingFiles()
{
    QTemporaryDir dir;
    // A name with a space and extra points checks that the path survives conversion to a file URL.
    const QString path = dir.filePath(QStringLiteral("Manual 1.x.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QVERIFY(Launch(FolderItem::fromPath(path)));
    // Launch hands the file over as a file URL built from its local path.
    QCOMPARE(m_recorder.opened, QList<QUrl>{QUrl::fromLocalFile(path)});

    m_recorder.opened.clear();
    // Launch refuses a file that does not exist and also a null item, and nothing is opened in
    // either case.
    QVERIFY(!Launch(FolderItem::fromPath(dir.filePath(QStringLiteral("missing.pdf")))));
    QVERIFY(!Launch(nullptr));
    QVERIFY(m_recorder.opened.isEmpty());
}

using Answers = QMap<QString, QString>;

void TestDesktop::defaultApplicationFor_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("application");
    const QString pdf = QStringLiteral("application/pdf");
    // Even without xdg-mime the result holds a value, an empty string, and no question is asked.
    // Only a hanging query gives no value, as hangingQueryIsUnknown checks.
    QTest::newRow("no xdg-mime") << false << Answers{} << QString();
    QTest::newRow("empty answer") << true << Answers{} << QString();
    QTest::newRow("answer only for another type")
        << true << Answers{{QStringLiteral("x-scheme-handler/https"), QStringLiteral("firefox.desktop")}} << QString();
    QTest::newRow("answer") << true << Answers{{pdf, QStringLiteral("org.gnome.Evince.desktop")}}
                            << QStringLiteral("org.gnome.Evince.desktop");
    // The answer is trimmed, so an answer of blanks only trims down to empty.
    QTest::newRow("answer with blanks around it") << true << Answers{{pdf, QStringLiteral("  okular.desktop  ")}}
                                                  << QStringLiteral("okular.desktop");
    QTest::newRow("blank answer") << true << Answers{{pdf, QStringLiteral("   ")}} << QString();
}

void TestDesktop::defaultApplicationFor()
{
    QFETCH(bool, installed);
    QFETCH(Answers, answers);
    QFETCH(QString, application);
    test::FakeXdgMime desktop(answers, installed);
    QVERIFY(desktop.isValid());
    QCOMPARE(glyphnote::defaultApplicationFor(QStringLiteral("application/pdf")), std::optional<QString>(application));
    // Exactly one question is asked when xdg-mime is present, and none when it is missing.
    QCOMPARE(desktop.questions(),
             installed ? QStringList{QStringLiteral("query default application/pdf")} : QStringList{});
}

void TestDesktop::defaultWebBrowser_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("browser");
    QTest::addColumn<QStringList>("asked");
    const QString https = QStringLiteral("x-scheme-handler/https");
    const QString http = QStringLiteral("x-scheme-handler/http");
    const QString askedHttps = QStringLiteral("query default ") + https;
    const QString askedHttp = QStringLiteral("query default ") + http;
    // The https answer is used as is, and http is not asked once https has answered.
    QTest::newRow("for https") << Answers{{https, QStringLiteral("firefox.desktop")}, {http, QStringLiteral("other")}}
                               << QStringLiteral("firefox.desktop") << QStringList{askedHttps};
    // With no answer for https, http is asked next and its answer is used.
    QTest::newRow("for http only") << Answers{{http, QStringLiteral("chromium.desktop")}}
                                   << QStringLiteral("chromium.desktop") << QStringList{askedHttps, askedHttp};
    // An answer for an unrelated type does not count. Both schemes are asked, and the result is
    // empty.
    QTest::newRow("none") << Answers{{QStringLiteral("application/pdf"), QStringLiteral("evince.desktop")}}
                          << QString() << QStringList{askedHttps, askedHttp};
}

void TestDesktop::defaultWebBrowser()
{
    QFETCH(Answers, answers);
    QFETCH(QString, browser);
    QFETCH(QStringList, asked);
    test::FakeXdgMime desktop(answers);
    QVERIFY(desktop.isValid());
    QCOMPARE(glyphnote::defaultWebBrowser(), std::optional<QString>(browser));
    QCOMPARE(desktop.questions(), asked);
}

void TestDesktop::hangingQueryIsUnknown_data()
{
    QTest::addColumn<bool>("browser"); // defaultWebBrowser, or the application for PDF files
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("pdf-viewer") << false << QStringList{QStringLiteral("query default application/pdf")};
    // No second question after an unanswered one: it could hang as long again.
    QTest::newRow("web-browser") << true << QStringList{QStringLiteral("query default x-scheme-handler/https")};
}

void TestDesktop::hangingQueryIsUnknown()
{
    QFETCH(bool, browser);
    QFETCH(QStringList, asked);
    // The script would name both, but waits on a child process before it answers.
    test::FakeXdgMime desktop({{QStringLiteral("application/pdf"), QStringLiteral("evince.desktop")},
                               {QStringLiteral("x-scheme-handler/https"), QStringLiteral("firefox.desktop")}},
                              true, true);
    QVERIFY(desktop.isValid());

    // The timer covers only the query, not the setup of the fake.
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> answer =
        browser ? glyphnote::defaultWebBrowser() : glyphnote::defaultApplicationFor(QStringLiteral("application/pdf"));
    const qint64 waited = clock.elapsed();

    QVERIFY(!answer.has_value()); // unknown, not "none"
    // namesNoApplication must tell an unknown answer apart from one that names no application, and
    // it gives false when there is no value.
    QVERIFY(!namesNoApplication(answer));
    // The query gives up after a second; three leave room for a busy machine to
    // start and end the script, and still fail a wait of several seconds.
    QVERIFY2(waited < 3000, qPrintable(QStringLiteral("waited %1 ms").arg(waited)));
    QCOMPARE(desktop.questions(), asked);
    // The script and the child it waited on both ran, and neither is left running.
    QCOMPARE(desktop.processes().size(), 2);
    // QTRY_COMPARE polls until the list is empty or its timeout runs out, leaving time for the
    // processes to end after the query returns.
    QTRY_COMPARE(desktop.runningProcesses(), QList<qint64>{});
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
