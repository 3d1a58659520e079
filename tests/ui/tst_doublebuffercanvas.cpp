// The double-buffered canvas: what the owner's Paint gets, what reaches the
// screen, repaint requests, a failing paint, and which drops it passes on.
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QTemporaryDir>

#include "framework/core/Graphics.h"
#include "framework/core/RuntimeException.h"
#include "framework/services/DragItem.h"
#include "framework/services/FileType.h"
#include "framework/ui/Beep.h"
#include "framework/ui/TestApplication.h"
#include "support/SendDrop.h"
#include "ui/controls/DoubleBufferCanvas.h"

using namespace glyphnote;
using glyphnote::test::sendDrop;

namespace {

// A canvas shown in a top-level widget of its own, painted before it returns.
struct ShownCanvas
{
    ShownCanvas(int width, int height)
    {
        canvas = new DoubleBufferCanvas(&top);
        canvas->setGeometry(0, 0, width, height);
        top.resize(width, height);
        // A grey palette, so that the canvas's own white buffer stands out.
        QPalette palette = canvas->palette();
        palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        canvas->setPalette(palette);
    }
    QWidget top;
    DoubleBufferCanvas *canvas = nullptr;
};

QString touch(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}

} // namespace

class TstDoubleBufferCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paintGetsBufferOfPaintedSize();
    void bufferCoversWholeControlWithoutHandler();
    void setPosterAssignsAndRepaints();
    void refreshEraseFlag();
    void failingPaintReachesUnhandledException();
    void dropPassesOnlyAcceptedFiles_data();
    void dropPassesOnlyAcceptedFiles();

private:
    FileType m_pictures;
};

void TstDoubleBufferCanvas::initTestCase()
{
    m_pictures.Name = QStringLiteral("TestPictures");
    m_pictures.Extensions = QStringLiteral(".png;.bmp");
    m_pictures.Register();
}

// grab() paints the widget into a pixmap, which runs the paint handler. The handler records the
// buffer's size at each paint and fills a 10 x 10 square in black. So pixel 2,2 must be black and
// pixel 20,20 must keep the buffer's white. More than one paint can happen, so only the last
// recorded size is checked.
void TstDoubleBufferCanvas::paintGetsBufferOfPaintedSize()
{
    ShownCanvas shown(40, 30);
    QList<QSize> sizes;
    shown.canvas->setPaintHandler([&](Graphics &g) {
        sizes.append(QSize(g.Width(), g.Height()));
        g.ForeColor = 0;
        g.FillRect(0, 0, 10, 10);
    });
    QImage screen = shown.canvas->grab().toImage();
    QVERIFY(!sizes.isEmpty());
    QCOMPARE(sizes.last(), QSize(40, 30));
    QCOMPARE(screen.pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(screen.pixelColor(20, 20), QColor(Qt::white));

    // A resized canvas gets a buffer of its new size at its next paint.
    shown.canvas->resize(60, 50);
    screen = shown.canvas->grab().toImage();
    QCOMPARE(sizes.last(), QSize(60, 50));
    // Pixel 55,45 lies outside the old 40 x 30 area, so its white shows that the new buffer covers
    // the grown control.
    QCOMPARE(screen.pixelColor(55, 45), QColor(Qt::white));
}

void TstDoubleBufferCanvas::bufferCoversWholeControlWithoutHandler()
{
    // Without an owner's handler the untouched (white) buffer still covers the
    // whole control, hiding the grey background that the erase painted.
    ShownCanvas shown(20, 20);
    QVERIFY(!shown.canvas->hasPaintHandler());
    const QImage screen = shown.canvas->grab().toImage();
    QCOMPARE(screen.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(screen.pixelColor(19, 19), QColor(Qt::white));
}

// The window is really shown here because SetPoster's repaint comes through the event loop, and
// QTRY_VERIFY processes events while it waits for that paint.
void TstDoubleBufferCanvas::setPosterAssignsAndRepaints()
{
    ShownCanvas shown(30, 30);
    shown.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.top));
    int paints = 0;
    PicturePtr seen;
    shown.canvas->setPaintHandler([&](Graphics &) {
        ++paints;
        // BufferPic is read at paint time, so seen records which picture the canvas held when the
        // repaint ran.
        seen = shown.canvas->BufferPic;
    });

    const PicturePtr p = NewPicture(5, 5, 32);
    const int before = paints;
    shown.canvas->BufferPic = p; // a plain assignment does not repaint
    // Handling the pending events first means an unchanged count proves that no repaint was queued
    // by the assignment.
    QCoreApplication::processEvents();
    QCOMPARE(paints, before);

    shown.canvas->SetPoster(p);
    QTRY_VERIFY(paints > before);
    QCOMPARE(seen, p);

    // SetPoster(nil) clears the picture and still repaints.
    const int afterPoster = paints;
    shown.canvas->SetPoster(nullptr);
    QVERIFY(!shown.canvas->BufferPic);
    QTRY_VERIFY(paints > afterPoster);
    QCOMPARE(seen, PicturePtr());
}

// erasesNextPaint reports whether the next paint erases first. Refresh(false) clears it for one
// paint, the paint done by grab() sets it again, and Refresh(true) leaves it set.
void TstDoubleBufferCanvas::refreshEraseFlag()
{
    ShownCanvas shown(10, 10);
    shown.canvas->Refresh(false);
    QVERIFY(!shown.canvas->erasesNextPaint());
    shown.canvas->grab();
    // Paints the system asks for erase again.
    QVERIFY(shown.canvas->erasesNextPaint());
    shown.canvas->Refresh(true);
    QVERIFY(shown.canvas->erasesNextPaint());
}

// The handler fills the buffer black and then throws. The test expects exactly one recorded
// exception with its message, exactly one beep, and the screen pixel 5,5 not black, which shows
// the failed buffer was not copied.
void TstDoubleBufferCanvas::failingPaintReachesUnhandledException()
{
    // The static_cast assumes that the running application is a TestApplication, whose exceptions
    // list records what reached the unhandled-exception path.
    auto *app = static_cast<TestApplication *>(Application::instance());
    ShownCanvas shown(10, 10);
    bool copied = false;
    shown.canvas->setPaintHandler([&](Graphics &g) {
        g.ForeColor = 0;
        g.FillRect(0, 0, 10, 10);
        throw NilObjectException("paint failed");
    });
    // The beep and exception counts are taken first, so that only the increase caused by this
    // paint is compared.
    const int beeps = beepCount();
    const qsizetype reported = app->exceptions.size();
    const QImage screen = shown.canvas->grab().toImage();
    copied = screen.pixelColor(5, 5) == QColor(Qt::black);
    QCOMPARE(app->exceptions.size(), reported + 1);
    QCOMPARE(app->exceptions.last(), QStringLiteral("paint failed"));
    QCOMPARE(beepCount(), beeps + 1);
    QVERIFY2(!copied, "a buffer whose paint failed must not reach the screen");
}

// Rows cover a file of another type before an accepted one (only the accepted one is passed), no
// accepted file at all, a web address alone, and an empty accepted-type list. Each of the last
// three gives no call to the drop handler.
void TstDoubleBufferCanvas::dropPassesOnlyAcceptedFiles_data()
{
    QTest::addColumn<QStringList>("names");    // files in the drag, in order ("" = a web address)
    QTest::addColumn<QString>("acceptedTypes");
    QTest::addColumn<QStringList>("delivered"); // the files the owner's DragItem walks through

    QTest::newRow("one-picture") << QStringList{"a.png"} << "TestPictures" << QStringList{"a.png"};
    QTest::newRow("several-pictures") << QStringList{"a.png", "b.bmp"} << "TestPictures"
                                      << QStringList{"a.png", "b.bmp"};
    QTest::newRow("other-file-first") << QStringList{"notes.txt", "b.bmp"} << "TestPictures"
                                      << QStringList{"b.bmp"};
    QTest::newRow("no-picture") << QStringList{"notes.txt"} << "TestPictures" << QStringList();
    QTest::newRow("web-address-only") << QStringList{""} << "TestPictures" << QStringList();
    QTest::newRow("no-accepted-type") << QStringList{"a.png"} << "" << QStringList();
}

void TstDoubleBufferCanvas::dropPassesOnlyAcceptedFiles()
{
    QFETCH(QStringList, names);
    QFETCH(QString, acceptedTypes);
    QFETCH(QStringList, delivered);

    // Each file is created by touch, so the local URLs point at real files. An empty name becomes
    // a web address instead.
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const QString &name : names)
        urls.append(name.isEmpty() ? QUrl(QStringLiteral("https://example.org/a.png"))
                                   : QUrl::fromLocalFile(touch(dir, name)));
    QMimeData data;
    data.setUrls(urls);

    ShownCanvas shown(20, 20);
    shown.canvas->AcceptFileDrop(acceptedTypes);
    int drops = 0;
    QStringList seen;
    // The handler walks the drag's items with a do-while on NextItem. It keeps the name of each
    // item that offers a FolderItem and counts how many times it is called.
    shown.canvas->setDropHandler([&](DragItem &item, int) {
        ++drops;
        do {
            if (item.FolderItemAvailable())
                seen.append(item.FolderItem()->Name());
        } while (item.NextItem());
    });
    sendDrop(shown.canvas, data);

    // The owner's handler runs once when anything is delivered and never when nothing is.
    QCOMPARE(drops, delivered.isEmpty() ? 0 : 1);
    QCOMPARE(seen, delivered);
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstDoubleBufferCanvas)
#include "tst_doublebuffercanvas.moc"
