// The picture intake through the main window: every picture format from files
// made here, letters in coloured ink, the open dialog, the character guess,
// files that hold no picture, and the status display (ProgWin). Letters are
// drawn in "Liberation Sans" (fonts-liberation); the guess compares them with
// the reference fonts.
#include <Magick++.h>

#include <functional>
#include <utility>

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "engine/pictures/PictureRoutines.h"
#include "engine/window/PictureIntake.h"
#include "engine/window/ProgWin.h"
#include "framework/core/SpecialFolder.h"
#include "framework/imageio/PictureFile.h"
#include "framework/ui/Beep.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/TestApplication.h"
#include "support/InkBounds.h"
#include "support/LetterImage.h"
#include "support/PictureCompare.h"
#include "support/ScriptedDialogHost.h"
#include "support/SendDrop.h"
#include "support/WindowCleanup.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/results/MatchList.h"

using namespace glyphnote;
using glyphnote::test::letterImage;

namespace {

// kWidth and kHeight give the picture size used by barImage and inkLetterImage.
constexpr int kWidth = 120;
constexpr int kHeight = 140;

// A broad bar: a picture the guess cannot match well with any letter.
QImage barImage()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The bar is 110 x 20 pixels, from x 5 and y 60, in the 120 x 140 picture. It is wide and
    // flat, so it resembles no letter.
    QPainter(&image).fillRect(5, 60, 110, 20, Qt::black);
    return image;
}

// A black square of side pixels filling its picture.
QImage blockImage(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // The whole picture is ink with no paper around it. The too-small row uses a 6 x 6 block.
    image.fill(Qt::black);
    return image;
}

// An "x" of two diagonal lines, thickness pixels wide, in a white square
// picture of side pixels with a margin of 4.
QImage crossImage(int side, int thickness)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, thickness));
    // Both lines run from 4 to side - 5 on each axis. For side 40 that is 4 to 35, with the pen
    // width setting the stroke thickness.
    painter.drawLine(4, 4, side - 5, side - 5);
    painter.drawLine(side - 5, 4, 4, side - 5);
    return image;
}

// letter in "Liberation Sans" at pixelSize pixels, with a margin of 10.
QImage smallLetterImage(const QString &letter, int pixelSize)
{
    // The picture is pixelSize + 20 on each side; a 30 pixel letter gets a 50 x 50 picture.
    QImage image(pixelSize + 20, pixelSize + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    return image;
}

// letterImage's letter printed in a coloured ink instead of black.
QImage inkLetterImage(const QString &letter, const QColor &ink)
{
    // The letter is the same 110 pixel Liberation Sans in a 120 x 140 picture. Only the pen colour
    // changes, so rows differ only in how the ink's grey is judged.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(110);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    return image;
}

// QImageWriter encodes the image into memory. qFatal stops the whole run if the format cannot be
// written, rather than leaving a row with empty bytes.
QByteArray qtBytes(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        qFatal("cannot write %s: %s", format, qPrintable(writer.errorString()));
    return data;
}

// GraphicsMagick writes the GIF, TGA and PICT rows. Each scan line of an RGB888 QImage is padded
// to a multiple of 4 bytes, so only width × 3 bytes per row are copied: a 3 pixel row is 9 bytes,
// not 12. This builds the tightly packed "RGB" buffer that the Magick::Image constructor reads.
// image.magick(format) selects the output encoding for the write to the blob.
QByteArray magickBytes(const QImage &picture, const char *format)
{
    initializeGraphicsMagick();
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray rows;
    for (int y = 0; y < source.height(); ++y)
        rows.append(reinterpret_cast<const char *>(source.constScanLine(y)), source.width() * 3);
    Magick::Image image(source.width(), source.height(), "RGB", Magick::CharPixel, rows.constData());
    image.magick(format);
    Magick::Blob blob;
    image.write(&blob);
    return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}

// At 72 dots per inch one point is one pixel. The page has the picture's size in points and no
// margins, so the image drawn at 0,0 fills the single page exactly.
QByteArray pdfBytes(const QImage &picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(picture.width(), picture.height()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.drawImage(0, 0, picture);
    painter.end();
    return data;
}

// A scripted host whose open dialog lets something happen while it is up (a
// later launch handing over a picture) before it answers as queued.
class HandOverDialogHost : public ScriptedDialogHost
{
public:
    // whileOpen runs at most once: std::exchange empties it before the call, so a later open
    // dialog answers without running it again.
    std::function<void()> whileOpen;

    // whileOpen runs first, then the queued answer is returned as ScriptedDialogHost would return
    // it. The handover therefore happens while the caller is still waiting on the dialog.
    QString openFile(const OpenDialogRequest &dialog) override
    {
        if (const std::function<void()> meanwhile = std::exchange(whileOpen, nullptr))
            meanwhile();
        return ScriptedDialogHost::openFile(dialog);
    }
};

// Installs a HandOverDialogHost for its lifetime.
class HandOverDialogScope
{
public:
    // install is handed ownership of the new host and gives back the one it replaces. That one is
    // kept so the destructor can put it back. m_host points at the installed host only for use
    // through operator->.
    HandOverDialogScope()
    {
        auto host = std::make_unique<HandOverDialogHost>();
        m_host = host.get();
        m_previous = DialogHost::install(std::move(host));
    }
    ~HandOverDialogScope() { DialogHost::install(std::move(m_previous)); }
    // Copying is deleted so the previous host is put back exactly once.
    HandOverDialogScope(const HandOverDialogScope &) = delete;
    HandOverDialogScope &operator=(const HandOverDialogScope &) = delete;

    HandOverDialogHost *operator->() { return m_host; }

private:
    HandOverDialogHost *m_host;
    std::unique_ptr<DialogHost> m_previous;
};

} // namespace

class TstIntake : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eachPictureFormat_data();
    void eachPictureFormat();
    void openDialogAsAsked();
    void openDialogStartsAtHomeWithoutSamples();
    void guessProposedOrFieldEmptied();
    void proposalStaysSelectedAsTheWindowIsActivated_data();
    void proposalStaysSelectedAsTheWindowIsActivated();
    void colouredInkKept_data();
    void colouredInkKept();
    void proposalThreshold_data();
    void proposalThreshold();
    void cancelChangesNothing();
    void pictureHandedOverUnderOpenDialog_data();
    void pictureHandedOverUnderOpenDialog();
    void fileWithoutPicture_data();
    void fileWithoutPicture();
    void smallestCharacterNamedInTheMessageOpens_data();
    void smallestCharacterNamedInTheMessageOpens();
    void sameFileTwiceSameResult();
    void openingStopsRunAndEmptiesStatus();
    void statusLines();
    void progressValues();
    void hiddenWindowIgnoresStatusAndValue();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);

    // m_appFolder stands in as the application folder. Its samples subfolder is the open dialog's
    // starting folder.
    QTemporaryDir m_appFolder;
    // All test functions write into this one folder. writeFile overwrites a name used earlier, for
    // example g.png.
    QTemporaryDir m_files;
};

void TstIntake::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so the run does not use the user's own
    // folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_appFolder.isValid());
    setApplicationFolderForTesting(m_appFolder.path());
    FileTypes::_Initialize();
    PictureRoutines::setPicTypes();
}

void TstIntake::cleanupTestCase()
{
    FileTypes::release();
}

// S1 is emptied so status checks start from nothing. The samples folder is made again because
// openDialogStartsAtHomeWithoutSamples removes it.
void TstIntake::init()
{
    ProgWin::S1.clear();
    QDir(m_appFolder.path()).mkpath(QStringLiteral("samples"));
}

// All windows are closed and the window count must reach 0, so no window from one test survives
// into the next.
void TstIntake::cleanup()
{
    test::closeAllWindows();
    QTRY_COMPARE(Window::WindowCount(), 0);
}

// qFatal stops the run if the file cannot be opened or fewer bytes are written than given.
QString TstIntake::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TstIntake::eachPictureFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Every row holds the same "A" picture, so each format must yield a picture and the guess "A".
    const QImage a = letterImage(QStringLiteral("A"));
    QTest::newRow("bmp") << "a.bmp" << qtBytes(a, "bmp");
    QTest::newRow("gif") << "a.gif" << magickBytes(a, "GIF");
    QTest::newRow("jpeg") << "a.jpg" << qtBytes(a, "jpeg");
    QTest::newRow("png") << "a.png" << qtBytes(a, "png");
    QTest::newRow("tiff") << "a.tif" << qtBytes(a, "tiff");
    QTest::newRow("tga") << "a.tga" << magickBytes(a, "TGA");
    QTest::newRow("pict") << "a.pct" << magickBytes(a, "PICT");
    QTest::newRow("pdf") << "a.pdf" << pdfBytes(a);
}

void TstIntake::eachPictureFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = writeFile(name, bytes);

    ScriptedDialogScope dialogs;
    dialogs->answerOpenFile(path);
    MainWindow *w = MainWindow::instance();
    dispatchMenuCommand(*w->FileOpen());

    QVERIFY2(w->scannedpic(), "the file opened as no picture");
    QCOMPARE(w->OriginalCanvas->BufferPic, w->scannedpic());
    QCOMPARE(w->currentFilePath()->AbsolutePath(), path);
    QCOMPARE(w->scannedPicPath->AbsolutePath(), path);
    QCOMPARE(w->EditField1->text(), QStringLiteral("A"));
    // The only dialog request is the open dialog itself, so the file opened without any message.
    QCOMPARE(dialogs->requests().size(), 1); // no message
}

void TstIntake::openDialogAsAsked()
{
    ScriptedDialogScope dialogs;
    // An empty answer is the open dialog cancelled. Only the request itself is checked here.
    dialogs->answerOpenFile(QString());
    MainWindow *w = MainWindow::instance();
    dispatchMenuCommand(*w->FileOpen());

    QCOMPARE(dialogs->requests().size(), 1);
    const ScriptedDialogHost::Request &asked = dialogs->requests().first();
    QCOMPARE(asked.kind, ScriptedDialogHost::Kind::OpenFile);
    QCOMPARE(asked.captions, QStringList{QStringLiteral("Open")});
    QCOMPARE(asked.text, QStringLiteral("Please choose a picture"));
    QStringList filters = asked.nameFilters;
    // The filters are sorted before comparing, so their order in the request does not matter, only
    // the set of extensions.
    filters.sort();
    QCOMPARE(filters, (QStringList{"*.bmp", "*.gif", "*.jpg", "*.pct", "*.pdf", "*.png", "*.tga", "*.tif"}));
    QCOMPARE(QDir(asked.initialFolder), QDir(m_appFolder.filePath(QStringLiteral("samples"))));
}

// With no samples folder, the initial picture folder falls back to the home folder.
void TstIntake::openDialogStartsAtHomeWithoutSamples()
{
    QDir(m_appFolder.filePath(QStringLiteral("samples"))).removeRecursively();
    QCOMPARE(QDir(PictureIntake::initialPictureFolder()->AbsolutePath()), QDir::home());
}

void TstIntake::guessProposedOrFieldEmptied()
{
    MainWindow *w = MainWindow::instance();
    w->setScannedpic(w->openScan(FolderItem::fromPath(writeFile("g.png", qtBytes(letterImage("g"), "png")))));
    QCOMPARE(w->EditField1->text(), QStringLiteral("g"));
    QCOMPARE(w->EditField1->selectedText(), QStringLiteral("g")); // typing replaces it
    QCOMPARE(w->focusWidget(), w->EditField1);
    QVERIFY(w->RecogBtn->isEnabled());

    // A bar resembles no letter: the field is emptied, Identify goes off.
    w->setScannedpic(w->openScan(FolderItem::fromPath(writeFile("bar.png", qtBytes(barImage(), "png")))));
    QVERIFY(w->scannedpic());
    QVERIFY(w->EditField1->text().isEmpty());
    QVERIFY(!w->RecogBtn->isEnabled());
}

void TstIntake::proposalStaysSelectedAsTheWindowIsActivated_data()
{
    // The main window activated and deactivated around the proposal, step by
    // step with no event handled in between but where a step says "events",
    // as at start-up, when the splash and the update window appear over it.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("activated-before-the-field-can-take-the-focus")
        << QStringList{"disable", "activate", "deactivate", "enable", "open", "events"};
    QTest::newRow("activated-while-disabled-opened-while-active")
        << QStringList{"disable", "activate", "enable", "open", "deactivate", "events"};
    QTest::newRow("deactivated-again-before-events-run")
        << QStringList{"open", "activate", "deactivate", "events"};
}

// The window is first shown and all windows deactivated, then the row's steps run. A final
// activation with events handled is where focus and selection are checked.
void TstIntake::proposalStaysSelectedAsTheWindowIsActivated()
{
    QFETCH(QStringList, steps);
    const QString path = writeFile("g.png", qtBytes(letterImage("g"), "png"));
    MainWindow *w = MainWindow::instance();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    for (const QString &step : steps) {
        if (step == QLatin1String("disable"))
            w->content()->setEnabled(false);
        else if (step == QLatin1String("enable"))
            w->content()->setEnabled(true);
        else if (step == QLatin1String("activate"))
            QApplication::setActiveWindow(w);
        else if (step == QLatin1String("deactivate"))
            QApplication::setActiveWindow(nullptr);
        else if (step == QLatin1String("open"))
            w->setScannedpic(w->openScan(FolderItem::fromPath(path)));
        else if (step == QLatin1String("events"))
            QCoreApplication::processEvents();
    }
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();

    // Once the window is active, the field has the focus and the letter is
    // still selected, so the letter typed replaces it.
    QCOMPARE(QApplication::focusWidget(), w->EditField1);
    QCOMPARE(w->EditField1->text(), QStringLiteral("g"));
    QCOMPARE(w->EditField1->selectedText(), QStringLiteral("g"));
    // Typing K replaces the selected "g" entirely, leaving "k".
    QTest::keyClick(w->EditField1, Qt::Key_K);
    QCOMPARE(w->EditField1->text(), QStringLiteral("k"));
}

void TstIntake::colouredInkKept_data()
{
    // Ink counts by its grey, the mean of the three channels: every grey below
    // 128 is ink, whatever the colour. The prepared picture is the letter cut to
    // its ink plus two columns and rows; a coloured letter's anti-aliased rim is
    // a little lighter than a black one's, so its cut is a pixel or two smaller.
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("bounds");
    // Each size is the bounds plus 2, for example 66 x 78 around 64 x 76. Blue 30,40,200 has grey
    // 270 / 3 = 90 and red 200,30,30 has grey about 86, both below 128, so both are kept as ink.
    QTest::newRow("black") << QColor(0, 0, 0) << QSize(66, 78) << QRect(0, 0, 64, 76);
    QTest::newRow("blue-30-40-200") << QColor(30, 40, 200) << QSize(64, 77) << QRect(0, 0, 62, 75);
    QTest::newRow("red-200-30-30") << QColor(200, 30, 30) << QSize(64, 77) << QRect(0, 0, 62, 75);
    // The lightest grey the intake's threshold keeps; the clean-up loop's own
    // threshold (127) would take it for paper.
    QTest::newRow("grey-127") << QColor(127, 127, 127) << QSize(64, 77) << QRect(0, 0, 62, 75);
}

// The letter R is written as a PNG and opened directly. The prepared picture's size, the ink
// bounds found in it and the proposed letter must all match the row.
void TstIntake::colouredInkKept()
{
    QFETCH(QColor, ink);
    QFETCH(QSize, size);
    QFETCH(QRect, bounds);
    const QString path = writeFile(QStringLiteral("ink.png"), qtBytes(inkLetterImage(QStringLiteral("R"), ink), "png"));
    MainWindow *w = MainWindow::instance();
    w->setScannedpic(w->openScan(FolderItem::fromPath(path)));
    QVERIFY2(w->scannedpic(), "the file opened as no picture");
    QCOMPARE(QSize(w->scannedpic()->Width(), w->scannedpic()->Height()), size);
    QCOMPARE(test::inkBounds(w->scannedpic()), bounds);
    QCOMPARE(w->EditField1->text(), QStringLiteral("R"));
}

// The proposal threshold is inclusive: a match of exactly 0.3 proposes "e", while 0.29999999 and
// 0.0 give an empty proposal.
void TstIntake::proposalThreshold_data()
{
    QTest::addColumn<double>("match");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("exactly-0.3") << 0.3 << "e";
    QTest::newRow("just-below") << 0.29999999 << "";
    QTest::newRow("perfect") << 1.0 << "e";
    QTest::newRow("nothing") << 0.0 << "";
}

void TstIntake::proposalThreshold()
{
    QFETCH(double, match);
    QFETCH(QString, proposal);
    QCOMPARE(PictureIntake::proposedCharacter(QStringLiteral("e"), match), proposal);
}

// A run's visible state is set first (status "Complete!", stopBool false, a MatchList present), so
// a cancelled open dialog can be shown to leave each of them as it was.
void TstIntake::cancelChangesNothing()
{
    const QString path = writeFile(QStringLiteral("x.png"), qtBytes(letterImage(QStringLiteral("x")), "png"));
    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    w->setScannedpic(w->openScan(FolderItem::fromPath(path)));
    const PicturePtr picture = w->scannedpic();
    QVERIFY(picture);
    MatchList *results = MatchList::instance();
    w->statustext->setText(QStringLiteral("Complete!"));
    w->stopBool = false;

    dialogs->answerOpenFile(QString());
    dispatchMenuCommand(*w->FileOpen());

    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(w->scannedpic(), picture);
    QCOMPARE(w->OriginalCanvas->BufferPic, picture);
    QVERIFY(hasImplicitInstance<MatchList>());
    QCOMPARE(MatchList::instance(), results);
    QCOMPARE(w->statustext->text(), QStringLiteral("Complete!"));
    QCOMPARE(w->EditField1->text(), QStringLiteral("x"));
    QCOMPARE(w->currentFilePath()->AbsolutePath(), path);
    QVERIFY(!w->stopBool);
}

void TstIntake::pictureHandedOverUnderOpenDialog_data()
{
    // While the open dialog is up (asked for by File > Open, or by Identify
    // with no picture), a later launch hands over a picture of an "A" (as the
    // application's open-document event does); then the dialog answers.
    QTest::addColumn<QString>("road");   // "file-open" or "identify"
    QTest::addColumn<QString>("answer"); // the file chosen; "" = cancelled
    QTest::addColumn<QString>("letter"); // the letter of the picture shown afterwards, proposed in the field
    QTest::newRow("file-open-cancelled-keeps-handed-over") << "file-open" << "" << "A";
    QTest::newRow("file-open-chosen-file-wins") << "file-open" << "chosen-w.png" << "W";
    // The user cancelled: the run ends with a beep, without running.
    QTest::newRow("identify-cancelled-keeps-handed-over") << "identify" << "" << "A";
}

void TstIntake::pictureHandedOverUnderOpenDialog()
{
    QFETCH(QString, road);
    QFETCH(QString, answer);
    QFETCH(QString, letter);
    const QString handed = writeFile(QStringLiteral("handed-a.png"), qtBytes(letterImage(QStringLiteral("A")), "png"));
    // Only rows with a chosen file write one, holding a "W". An empty answer stays empty and makes
    // the dialog cancel.
    const QString chosen =
        answer.isEmpty() ? QString() : writeFile(answer, qtBytes(letterImage(QStringLiteral("W")), "png"));

    HandOverDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    PicturePtr handedOver;
    dialogs->whileOpen = [&] {
        w->setScannedpic(w->openScan(FolderItem::fromPath(handed)));
        handedOver = w->scannedpic();
    };
    dialogs->answerOpenFile(chosen);
    const int beeps = beepCount();
    // With no picture open, Identify asks for one through the open dialog. After the cancel it
    // beeps once, does not start a run and creates no MatchList, even though a picture was handed
    // over meanwhile.
    if (road == QLatin1String("identify")) {
        QVERIFY(!w->scannedpic());
        w->EditField1->setText(QStringLiteral("k"));
        QTest::mouseClick(w->RecogBtn, Qt::LeftButton);
        QCOMPARE(beepCount(), beeps + 1);
        QVERIFY(!w->isRunning());
        QVERIFY(!hasImplicitInstance<MatchList>());
    } else {
        dispatchMenuCommand(*w->FileOpen());
        QCOMPARE(beepCount(), beeps);
    }

    QCOMPARE(dialogs->requests().size(), 1);
    QVERIFY2(handedOver, "the handed-over file opened as no picture");
    QVERIFY(w->scannedpic());
    QCOMPARE(w->OriginalCanvas->BufferPic, w->scannedpic());
    QCOMPARE(w->scannedPicPath->AbsolutePath(), answer.isEmpty() ? handed : chosen);
    // The handed-over picture stays shown only when the dialog was cancelled. A chosen file
    // replaces it.
    QCOMPARE(w->scannedpic() == handedOver, answer.isEmpty());
    QCOMPARE(w->EditField1->text(), letter);
}

void TstIntake::fileWithoutPicture_data()
{
    // A file that brings no picture to compare: the message, then everything
    // as it was.
    QTest::addColumn<QString>("road"); // "file-open" or "drop"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // "missing": the path does not exist (any more)
    const QByteArray png = qtBytes(letterImage(QStringLiteral("A")), "png");
    const QByteArray text("not a picture at all\n");
    // The truncated row keeps only the first 40 bytes of a valid PNG. The missing rows never write
    // their file, so their bytes are unused.
    QTest::newRow("truncated-after-header") << "file-open" << "truncated.png" << png.left(40) << "not-a-picture";
    QTest::newRow("text-named-jpg") << "file-open" << "text.jpg" << text << "not-a-picture";
    QTest::newRow("empty-file") << "file-open" << "empty.gif" << QByteArray() << "not-a-picture";
    QTest::newRow("pdf-without-pages") << "file-open" << "broken.pdf" << QByteArray("%PDF-1.4\n%%EOF\n")
                                       << "not-a-picture";
    QTest::newRow("missing") << "file-open" << "gone.png" << QByteArray() << "missing";
    QTest::newRow("dropped-text-named-png") << "drop" << "text.png" << text << "not-a-picture";
    QTest::newRow("dropped-missing") << "drop" << "gone.png" << QByteArray() << "missing";
    // Too few pixels for the clean-up to begin with, and a character of lines
    // one pixel thick that the clean-up's blur dissolves.
    QTest::newRow("block-6x6") << "file-open" << "tiny.png" << qtBytes(blockImage(6), "png") << "too-small";
    QTest::newRow("thin-x-40x40") << "file-open" << "thin-x.png" << qtBytes(crossImage(40, 1), "png")
                                  << "too-small";
    QTest::newRow("dropped-thin-x-40x40") << "drop" << "thin-x.png" << qtBytes(crossImage(40, 1), "png")
                                          << "too-small";
}

void TstIntake::fileWithoutPicture()
{
    QFETCH(QString, road);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const bool missing = message == QLatin1String("missing");
    const QString good = writeFile(QStringLiteral("good.png"), qtBytes(letterImage(QStringLiteral("A")), "png"));
    const QString broken = missing ? m_files.filePath(name) : writeFile(name, bytes);

    ScriptedDialogScope dialogs;
    MainWindow *w = MainWindow::instance();
    // The state before the failure is built from a good picture, a 4 x 4 sample picture, a
    // MatchList and a finished status. Every piece must be unchanged afterwards.
    w->setScannedpic(w->openScan(FolderItem::fromPath(good)));
    const PicturePtr picture = w->scannedpic();
    QVERIFY(picture);
    const PicturePtr sample = NewPicture(4, 4, 32);
    w->SampleCanvas->BufferPic = sample;
    MatchList *results = MatchList::instance();
    w->statustext->setText(QStringLiteral("Complete!"));
    w->stopBool = false;

    // A drop needs only the message answer queued; File > Open first needs the file answer and
    // then the message answer.
    if (road == QLatin1String("drop")) {
        dialogs->answerMsgBox(kAnswerOk);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(broken)});
        test::sendDrop(w->OriginalCanvas, data);
    } else {
        dialogs->answerOpenFile(broken);
        dialogs->answerMsgBox(kAnswerOk);
        dispatchMenuCommand(*w->FileOpen());
    }
    // No queued answer is left over, so the message box was shown and answered.
    QCOMPARE(dialogs->pendingAnswers(), 0);

    // The message, then everything as it was.
    const ScriptedDialogHost::Request &shown = dialogs->requests().last();
    QCOMPARE(shown.kind, ScriptedDialogHost::Kind::MsgBox);
    if (missing)
        QCOMPARE(shown.text, QStringLiteral("The file \u201C%1\u201D cannot be found.").arg(broken));
    else if (message == QLatin1String("too-small"))
        QCOMPARE(shown.text, QStringLiteral("The picture is too small to compare: the character must be at least "
                                            "30 pixels high, drawn with lines at least 3 pixels thick."));
    else
        QCOMPARE(shown.text, QStringLiteral("The file must be a BMP, GIF, JPEG, PDF, PICT, PNG, TGA or TIF file!"));
    QCOMPARE(w->scannedpic(), picture);
    QCOMPARE(w->OriginalCanvas->BufferPic, picture);
    QCOMPARE(w->SampleCanvas->BufferPic, sample);
    QVERIFY(hasImplicitInstance<MatchList>());
    QCOMPARE(MatchList::instance(), results);
    QCOMPARE(w->statustext->text(), QStringLiteral("Complete!"));
    QVERIFY(!w->stopBool);
    QCOMPARE(w->EditField1->text(), QStringLiteral("A"));
    // The failed file's path is still recorded in scannedPicPath, while currentFilePath keeps the
    // good file.
    QCOMPARE(w->scannedPicPath->AbsolutePath(), broken);
    QCOMPARE(w->currentFilePath()->AbsolutePath(), good);
}

void TstIntake::smallestCharacterNamedInTheMessageOpens_data()
{
    // The sizes the too-small message names: a character 30 pixels high in
    // lines 3 pixels thick is kept, in a picture just large enough for it.
    QTest::addColumn<QImage>("image");
    QTest::newRow("cross-30-lines-3") << crossImage(30, 3);
    for (const QString &letter : {QStringLiteral("x"), QStringLiteral("g"), QStringLiteral("W"), QStringLiteral("i")})
        QTest::newRow(qPrintable(QStringLiteral("liberation-sans-30-") + letter)) << smallLetterImage(letter, 30);
}

void TstIntake::smallestCharacterNamedInTheMessageOpens()
{
    QFETCH(QImage, image);
    // No answers are queued, and the requests list must stay empty afterwards.
    ScriptedDialogScope dialogs; // a message would fail the test
    MainWindow *w = MainWindow::instance();
    w->setScannedpic(w->openScan(FolderItem::fromPath(writeFile(QStringLiteral("small.png"), qtBytes(image, "png")))));
    QVERIFY2(w->scannedpic(), "the picture opened as no picture");
    QVERIFY(dialogs->requests().isEmpty());
}

// Opening the same file twice must give two separate picture objects with equal pixels and the
// same guess "R".
void TstIntake::sameFileTwiceSameResult()
{
    const QString path = writeFile(QStringLiteral("twice.png"), qtBytes(letterImage(QStringLiteral("R")), "png"));
    MainWindow *w = MainWindow::instance();
    const PicturePtr first = w->openScan(FolderItem::fromPath(path));
    const QString firstGuess = w->EditField1->text();
    const PicturePtr second = w->openScan(FolderItem::fromPath(path));
    QVERIFY(first && second && first != second);
    GN_COMPARE_PICTURES(first, second);
    QCOMPARE(w->EditField1->text(), firstGuess);
    QCOMPARE(firstGuess, QStringLiteral("R"));
}

// Opening a picture while status shows a run must set stopBool, end the run and empty the status
// label.
void TstIntake::openingStopsRunAndEmptiesStatus()
{
    MainWindow *w = MainWindow::instance();
    w->stopBool = false;
    w->statustext->setText(QStringLiteral("Matching Fonts"));
    const QString path = writeFile(QStringLiteral("o.png"), qtBytes(letterImage(QStringLiteral("o")), "png"));
    w->openScan(FolderItem::fromPath(path));
    QVERIFY(w->stopBool);
    QVERIFY(!w->isRunning());
    QVERIFY(w->statustext->text().isEmpty());
    QCOMPARE(ProgWin::S1, QString()); // the status module's own line is not touched
}

// setStatus shows the text followed by a line break in the label, and keeps the bare text in S1.
// An empty status leaves just the line break.
void TstIntake::statusLines()
{
    MainWindow *w = MainWindow::instance();
    ProgWin::setStatus(QStringLiteral("Loading Fonts..."));
    QCOMPARE(w->statustext->text(), QStringLiteral("Loading Fonts...\n"));
    QCOMPARE(ProgWin::S1, QStringLiteral("Loading Fonts..."));
    ProgWin::setStatus(QString());
    QCOMPARE(w->statustext->text(), QStringLiteral("\n"));
    QCOMPARE(ProgWin::S1, QString());
}

// setValue takes a value and a maximum. A maximum of -1 leaves the maximum as it was, so 5 is
// shown out of 10. A maximum of 0 makes QProgressBar show a busy bar with no known end.
void TstIntake::progressValues()
{
    MainWindow *w = MainWindow::instance();
    QVERIFY(w->ProgressBar1->isHidden());
    ProgWin::Show();
    QVERIFY(w->ProgressBar1->isVisible());
    ProgWin::setValue(0, 10);
    ProgWin::setValue(5, -1);
    QCOMPARE(w->ProgressBar1->maximum(), 10);
    QCOMPARE(w->ProgressBar1->value(), 5);
    ProgWin::setValue(0, 1);
    QCOMPARE(w->ProgressBar1->maximum(), 1);
    QCOMPARE(w->ProgressBar1->value(), 0);
    ProgWin::setValue(0, 0); // while fonts activate: a bar without a known end
    QCOMPARE(w->ProgressBar1->maximum(), 0);
    ProgWin::Close();
    QVERIFY(w->ProgressBar1->isHidden());
}

// While the main window is hidden, status and values are ignored: S1 and the label stay empty, and
// the bar keeps QProgressBar's default maximum of 100 and value 0. Show and Close still show and
// hide the bar.
void TstIntake::hiddenWindowIgnoresStatusAndValue()
{
    MainWindow *w = MainWindow::instance();
    w->Hide();
    ProgWin::setStatus(QStringLiteral("Loading Fonts..."));
    ProgWin::setValue(7, 20);
    QCOMPARE(ProgWin::S1, QString());
    QVERIFY(w->statustext->text().isEmpty());
    QCOMPARE(w->ProgressBar1->maximum(), 100);
    QCOMPARE(w->ProgressBar1->value(), 0);
    ProgWin::Show();
    QVERIFY(!w->ProgressBar1->isHidden());
    ProgWin::Close();
    QVERIFY(w->ProgressBar1->isHidden());
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstIntake)
#include "tst_intake.moc"
