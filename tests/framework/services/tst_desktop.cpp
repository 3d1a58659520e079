// ShowURL and Launch hand addresses to the desktop; a URL handler installed
// here stands in for the browser and the document viewer.
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "framework/core/FolderItem.h"
#include "framework/services/Desktop.h"

using namespace glyphnote;

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_recorder.opened.clear(); }
    void showUrlOpensWebPages_data();
    void showUrlOpensWebPages();
    void launchOpensExistingFiles();

private:
    UrlRecorder m_recorder;
};

void TestDesktop::initTestCase()
{
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_recorder, "open");
}

void TestDesktop::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestDesktop::showUrlOpensWebPages_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("download-page") << "http://127.0.0.1:8080/demos/" << true;
    QTest::newRow("https") << "https://example.org/" << true;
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
    QCOMPARE(m_recorder.opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
}

void TestDesktop::launchOpensExistingFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Manual 1.x.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QVERIFY(Launch(FolderItem::fromPath(path)));
    QCOMPARE(m_recorder.opened, QList<QUrl>{QUrl::fromLocalFile(path)});

    m_recorder.opened.clear();
    QVERIFY(!Launch(FolderItem::fromPath(dir.filePath(QStringLiteral("missing.pdf")))));
    QVERIFY(!Launch(nullptr));
    QVERIFY(m_recorder.opened.isEmpty());
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
