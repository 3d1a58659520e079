// The picture intake while an identification run works, and the character
// field after a run: an open dialog cancelled, a file that brings no picture
// or a picture too small to compare leaves the run at work and its results
// alone; a run that ends, or one that a new picture ended, leaves the keyboard
// in the character field.
// Runs go over the installed families on a "DejaVu Sans" (fonts-dejavu-core) letter.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/ui/MenuDispatch.h"
#include "framework/ui/TestApplication.h"
#include "support/LetterImage.h"
#include "support/SendDrop.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/results/MatchList.h"

#include "ResultsFixture.h"

using namespace glyphnote;

namespace {

const QString kDejaVu = QStringLiteral("DejaVu Sans");

// The pending results' names, as the result window holds them.
QStringList pendingNames(const MatchList *w)
{
    QStringList names;
    for (const QString &entry : w->pendingResults())
        names << entry.left(entry.lastIndexOf(QLatin1Char('|')));
    return names;
}

void dropFile(MainWindow *main, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    test::sendDrop(main->OriginalCanvas, data);
}

} // namespace

class tst_intakeduringrun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void nothingOpenedLeavesTheRunAtWork_data();
    void nothingOpenedLeavesTheRunAtWork();
    void fieldTakesTheKeyboardAfterARun_data();
    void fieldTakesTheKeyboardAfterARun();

private:
    // Runs on a "g" from start to end and gives the names it listed.
    QStringList undisturbedRun();

    MainWindow *m_main = nullptr;
    std::unique_ptr<test::RunCase> m_case;
};

void tst_intakeduringrun::initTestCase()
{
    FileTypes::_Initialize();
}

void tst_intakeduringrun::init()
{
    m_case = std::make_unique<test::RunCase>();
    m_main = m_case->main;
    // The picture canvas takes dropped picture files, as start-up sets it.
    PictureRoutines::setPicTypes();
    m_main->OriginalCanvas_Open();
}

void tst_intakeduringrun::cleanup()
{
    QApplication::clipboard()->clear();
    const QString left = m_case->leftovers();
    m_case.reset();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

void tst_intakeduringrun::cleanupTestCase()
{
    MainWindow::instance()->Close();
    FileTypes::release();
}

QStringList tst_intakeduringrun::undisturbedRun()
{
    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->_FontRecognize_Action();
    const QStringList names = pendingNames(MatchList::instance());
    test::closeResultWindow();
    return names;
}

void tst_intakeduringrun::nothingOpenedLeavesTheRunAtWork_data()
{
    // At the run's first event point the user opens a file, by File > Open
    // or by a drop, that brings no picture, or pastes a picture too small.
    QTest::addColumn<QString>("road");    // "file-open", "drop" or "paste" (the file's picture)
    QTest::addColumn<QString>("file");    // "" = the dialog cancelled
    QTest::addColumn<QString>("message"); // "" = none; "%1" stands for the file's path
    const QString notAPicture = QStringLiteral("The file must be a BMP, GIF, JPEG, PDF, PICT, PNG, TGA or TIF file!");
    const QString missing = QStringLiteral("The file \u201C%1\u201D cannot be found.");
    QTest::newRow("file-open-cancelled") << "file-open" << "" << "";
    QTest::newRow("file-open-text-named-png") << "file-open" << "text.png" << notAPicture;
    QTest::newRow("file-open-missing") << "file-open" << "missing.png" << missing;
    QTest::newRow("drop-truncated-png") << "drop" << "truncated.png" << notAPicture;
    QTest::newRow("drop-missing") << "drop" << "missing.png" << missing;
    // A picture of an "x" in lines one pixel thick, which the clean-up dissolves.
    const QString tooSmall = QStringLiteral("The picture is too small to compare: the character must be at least "
                                            "30 pixels high, drawn with lines at least 3 pixels thick.");
    QTest::newRow("file-open-thin-x") << "file-open" << "thin-x.png" << tooSmall;
    QTest::newRow("drop-thin-x") << "drop" << "thin-x.png" << tooSmall;
    QTest::newRow("paste-thin-x") << "paste" << "thin-x.png" << tooSmall;
}

void tst_intakeduringrun::nothingOpenedLeavesTheRunAtWork()
{
    QFETCH(QString, road);
    QFETCH(QString, file);
    QFETCH(QString, message);
    const PicturePtr g = test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50);
    m_main->setScannedpic(g);
    const QStringList undisturbed = undisturbedRun();
    QVERIFY(!undisturbed.isEmpty());

    const QString path = file.isEmpty() ? QString() : m_case->folder.filePath(file);
    if (file == QLatin1String("text.png")) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture\n") > 0);
    } else if (file == QLatin1String("truncated.png")) {
        QVERIFY(test::letterImage(QStringLiteral("A")).save(path));
        QVERIFY(QFile::resize(path, 40));
    } else if (file == QLatin1String("thin-x.png")) {
        QImage thin(40, 40, QImage::Format_RGB32);
        thin.fill(Qt::white);
        QPainter painter(&thin);
        painter.drawLine(4, 4, 35, 35);
        painter.drawLine(35, 4, 4, 35);
        painter.end();
        QVERIFY(thin.save(path));
        if (road == QLatin1String("paste"))
            QApplication::clipboard()->setImage(thin);
    }
    if (road == QLatin1String("file-open"))
        m_case->dialogs->answerOpenFile(path);
    if (!message.isEmpty())
        m_case->dialogs->answerMsgBox(kAnswerOk);

    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->SampleCanvas->BufferPic = nullptr;
    MatchList *during = nullptr;
    bool runningAfter = false;
    QTimer::singleShot(0, m_main, [&] {
        during = MatchList::instance();
        if (road == QLatin1String("file-open"))
            dispatchMenuCommand(*m_main->FileOpen());
        else if (road == QLatin1String("paste"))
            dispatchMenuCommand(*m_main->EditPaste());
        else
            dropFile(m_main, path);
        runningAfter = m_main->isRunning();
    });
    m_main->_FontRecognize_Action();

    // The run went on under the dialog and the message, to its normal end
    // over every family, on the same picture and into the same result window.
    QVERIFY(during);
    QVERIFY(runningAfter);
    QVERIFY(hasImplicitInstance<MatchList>());
    QCOMPARE(MatchList::instance(), during);
    QCOMPARE(pendingNames(during), undisturbed);
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));
    QCOMPARE(m_main->scannedpic(), g);
    QCOMPARE(m_main->OriginalCanvas->BufferPic, g);
    QVERIFY(m_main->SampleCanvas->BufferPic); // the best match's sample, shown at the end

    const qsizetype asked = (road == QLatin1String("file-open") ? 1 : 0) + (message.isEmpty() ? 0 : 1);
    QCOMPARE(m_case->dialogs->requests().size(), asked);
    if (!message.isEmpty())
        QCOMPARE(m_case->dialogs->requests().last().text, message.arg(path));
}

void tst_intakeduringrun::fieldTakesTheKeyboardAfterARun_data()
{
    // How the run ends; the character field then holds this text, selected,
    // and has the keyboard, so typing replaces it.
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("field");
    QTest::newRow("normal-end") << "normal" << "";
    QTest::newRow("stop-key") << "stop-key" << "";
    QTest::newRow("picture-opened-by-file-open") << "file-open" << "R";
    QTest::newRow("picture-dropped") << "drop" << "R";
}

void tst_intakeduringrun::fieldTakesTheKeyboardAfterARun()
{
    QFETCH(QString, end);
    QFETCH(QString, field);
    const QString r = m_case->folder.filePath(QStringLiteral("r.png"));
    QVERIFY(test::letterImage(QStringLiteral("R")).save(r));
    m_main->setScannedpic(test::renderedCharacter(kDejaVu, QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    if (end == QLatin1String("file-open"))
        m_case->dialogs->answerOpenFile(r);
    // Something else has the keyboard when the run starts.
    m_main->SymbolModeCB->setFocus();
    // Ctrl+. reaches the window at the run's first event point.
    if (end == QLatin1String("stop-key"))
        QCoreApplication::postEvent(m_main, new QKeyEvent(QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier,
                                                          QStringLiteral(".")));

    QTimer::singleShot(0, m_main, [&] {
        if (end == QLatin1String("file-open"))
            dispatchMenuCommand(*m_main->FileOpen());
        else if (end == QLatin1String("drop"))
            dropFile(m_main, r);
    });
    m_main->_FontRecognize_Action();

    QVERIFY(!m_main->isRunning());
    QVERIFY(m_main->EditField1->isEnabled());
    QCOMPARE(m_main->EditField1->text(), field);
    QCOMPARE(m_main->EditField1->selectedText(), field);
    QCOMPARE(m_main->focusWidget(), m_main->EditField1);
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_intakeduringrun)
#include "tst_intakeduringrun.moc"
