// Picture intake (MainWindow::openScan) with files that are no pictures:
// truncated and corrupt files of every format, a PNG that declares 100000 x
// 100000 pixels, PDFs without a page or with a huge one, an empty file, and a
// folder, a pipe and a dangling link named like pictures. Each gives the
// "The file must be ..." message (the link to nothing: "cannot be found"),
// keeps the picture, the character field and the last opened file, and leaves
// the file as it was. A huge picture on the clipboard is no picture to paste.
// The fixtures are the picture fuzzer's seeds (fuzz/corpus/fuzz_picture).
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "framework/core/FolderItem.h"
#include "framework/core/SpecialFolder.h"
#include "framework/services/Clipboard.h"
#include "framework/ui/TestApplication.h"
#include "support/ScriptedDialogHost.h"
#include "support/WindowCleanup.h"
#include "ui/MainWindow.h"

using namespace glyphnote;

namespace {

const QString kNotAPicture = QStringLiteral("The file must be a BMP, GIF, JPEG, PDF, PICT, PNG, TGA or TIF file!");

QString seed(const QString &name)
{
    return QStringLiteral(GN_PICTURE_SEEDS "/") + name;
}

// Regular files only: opening the pipe would wait for a writer.
QByteArray readAll(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes with their middle fifth inverted: headers intact, data broken.
QByteArray corruptMiddle(const QByteArray &bytes)
{
    QByteArray out = bytes;
    for (qsizetype i = bytes.size() * 2 / 5; i < bytes.size() * 3 / 5; ++i)
        out[i] = char(~out[i]);
    return out;
}

} // namespace

class TstHostilePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filesThatAreNoPictures_data();
    void filesThatAreNoPictures();
    void corruptFilesOpenOrAreRefused_data();
    void corruptFilesOpenOrAreRefused();
    void hugeClipboardPictureIsNotPasted_data();
    void hugeClipboardPictureIsNotPasted();

private:
    // Opens path as File > Open and a drop do, storing the result.
    PicturePtr open(const QString &path);

    QTemporaryDir m_files;
    QString m_goodFile;
};

void TstHostilePictures::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_files.isValid());
    setApplicationFolderForTesting(m_files.path());
    m_goodFile = seed(QStringLiteral("a-small.png"));
    QVERIFY(QFile::exists(m_goodFile));
}

void TstHostilePictures::init()
{
    // Every case starts from a good picture with its proposed character.
    MainWindow *w = MainWindow::instance();
    QVERIFY(open(m_goodFile));
    QCOMPARE(w->EditField1->text(), QStringLiteral("a"));
}

void TstHostilePictures::cleanup()
{
    test::closeAllWindows();
    QTRY_COMPARE(Window::WindowCount(), 0);
}

PicturePtr TstHostilePictures::open(const QString &path)
{
    MainWindow *w = MainWindow::instance();
    const PicturePtr p = w->openScan(FolderItem::fromPath(path));
    w->setScannedpic(p);
    return p;
}

void TstHostilePictures::filesThatAreNoPictures_data()
{
    QTest::addColumn<QString>("file");
    const QStringList seeds{
        "zero-byte.png", "text-named-png.png", "png-declares-100000x100000.png", "tga-declares-65535x65535.tga",
        "no-pages.pdf", "page-200-inches.pdf", "truncated-half.png", "truncated-half.jpg", "truncated-half.gif",
        "truncated-half.bmp", "truncated-half.tif", "truncated-half.tga", "truncated-half.pct", "truncated-half.pdf",
    };
    for (const QString &name : seeds)
        QTest::newRow(qPrintable(name)) << seed(name);
    QTest::newRow("folder-named-like-a-picture") << m_files.filePath(QStringLiteral("folder.png"));
    QTest::newRow("pipe-named-like-a-picture") << m_files.filePath(QStringLiteral("pipe.jpg"));
    QTest::newRow("dangling-link-named-like-a-picture") << m_files.filePath(QStringLiteral("gone.gif"));
}

void TstHostilePictures::filesThatAreNoPictures()
{
    QFETCH(QString, file);
    QDir().mkpath(m_files.filePath(QStringLiteral("folder.png")));
    ::mkfifo(QFile::encodeName(m_files.filePath(QStringLiteral("pipe.jpg"))).constData(), 0644);
    QFile::link(m_files.filePath(QStringLiteral("nowhere.gif")), m_files.filePath(QStringLiteral("gone.gif")));
    const QByteArray before = readAll(file);

    MainWindow *w = MainWindow::instance();
    const PicturePtr picture = w->scannedpic();
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);
    QCOMPARE(open(file), picture);

    // A link to nothing names a file that is not there.
    const bool missing = !QFileInfo::exists(file);
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().text,
             missing ? QStringLiteral("The file \u201C%1\u201D cannot be found.").arg(file) : kNotAPicture);
    QCOMPARE(w->scannedpic(), picture);
    QCOMPARE(w->EditField1->text(), QStringLiteral("a"));
    QCOMPARE(w->currentFilePath()->AbsolutePath(), m_goodFile);
    QCOMPARE(w->scannedPicPath->AbsolutePath(), FolderItem::fromPath(file)->AbsolutePath());
    QCOMPARE(readAll(file), before);
    QVERIFY(QFileInfo(m_files.filePath(QStringLiteral("folder.png"))).isDir());
}

void TstHostilePictures::corruptFilesOpenOrAreRefused_data()
{
    QTest::addColumn<QString>("format");
    for (const char *format : {"png", "jpg", "gif", "bmp", "tif", "tga", "pct", "pdf"})
        QTest::newRow(qPrintable(QStringLiteral("corrupt-middle-%1").arg(QLatin1String(format)))) << QString::fromLatin1(format);
}

void TstHostilePictures::corruptFilesOpenOrAreRefused()
{
    QFETCH(QString, format);
    const QString source = seed(format == QLatin1String("pdf") ? QStringLiteral("a-glyph.pdf") : "a-small." + format);
    const QByteArray bytes = corruptMiddle(readAll(source));
    QVERIFY(!bytes.isEmpty());
    const QString file = m_files.filePath("corrupt." + format);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();

    // Damaged pixel data may still be a picture (raw BMP or TGA rows are any
    // bytes); what never happens is a new picture and the message together.
    MainWindow *w = MainWindow::instance();
    const PicturePtr picture = w->scannedpic();
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);
    const PicturePtr p = open(file);
    const bool refused = dialogs->pendingAnswers() == 0;
    QCOMPARE(p == picture, refused);
    if (refused) {
        QCOMPARE(dialogs->requests().first().text, kNotAPicture);
        QCOMPARE(w->currentFilePath()->AbsolutePath(), m_goodFile);
    } else {
        QCOMPARE(w->currentFilePath()->AbsolutePath(), file);
    }
    QCOMPARE(readAll(file), bytes);
}

void TstHostilePictures::hugeClipboardPictureIsNotPasted_data()
{
    QTest::addColumn<bool>("asImage");
    QTest::newRow("image-of-20000x20000-pixels") << true;
    QTest::newRow("png-bytes-declaring-100000x100000") << false;
}

void TstHostilePictures::hugeClipboardPictureIsNotPasted()
{
    QFETCH(bool, asImage);
    // One bit per pixel keeps the test's own picture at 50 MB; at the
    // program's 32 bits it would need 1.6 GB.
    auto *data = new QMimeData;
    if (asImage) {
        QImage huge(20000, 20000, QImage::Format_Mono);
        QVERIFY(!huge.isNull());
        huge.fill(0);
        data->setImageData(huge);
    } else {
        data->setData(QStringLiteral("image/png"), readAll(seed(QStringLiteral("png-declares-100000x100000.png"))));
    }
    QApplication::clipboard()->setMimeData(data);

    MainWindow *w = MainWindow::instance();
    const PicturePtr before = w->scannedpic();
    ScriptedDialogScope dialogs;
    QVERIFY(!Clipboard().PictureAvailable());
    QVERIFY(!Clipboard().Picture());
    w->_EditPaste_Action();
    QCOMPARE(w->scannedpic(), before);
    QVERIFY(dialogs->requests().isEmpty());
    QApplication::clipboard()->clear();
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstHostilePictures)
#include "tst_hostilepictures.moc"
