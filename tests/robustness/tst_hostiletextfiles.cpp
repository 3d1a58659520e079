// The three text files beside the application at their worst: broken UTF-8,
// every kind of line end, NUL bytes, a 10 MB line, folders in their place, and
// an application folder that refuses writes. Start-up reads what it can, asks
// about a crash log's font at most once a start, lists it once, and never
// loses a line of the bad-font list.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "engine/identify/Fonts.h"
#include "framework/core/Messages.h"
#include "framework/core/SpecialFolder.h"
#include "robustness/RefusingFolder.h"
#include "support/FileBytes.h"
#include "support/MessageRecorder.h"

using namespace glyphnote;
using glyphnote::test::fileBytes;
using glyphnote::test::MessageRecorder;

namespace {

constexpr qsizetype kLongLine = 10 * 1024 * 1024;

QByteArray longName()
{
    return QByteArray(kLongLine, 'W');
}

} // namespace

class TestHostileTextFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void badFontListContents_data();
    void badFontListContents();
    void crashLogContents_data();
    void crashLogContents();
    void resumeListContents_data();
    void resumeListContents();
    void foldersNamedLikeTheFiles();
    void refusingApplicationFolder_data();
    void refusingApplicationFolder();

private:
    QString path(const char *name) const { return m_app->filePath(QString::fromLatin1(name)); }
    void write(const char *name, const QByteArray &bytes) const;
    QByteArray read(const char *name) const;

    std::unique_ptr<QTemporaryDir> m_app;
    std::unique_ptr<QTemporaryDir> m_userData;
};

void TestHostileTextFiles::initTestCase()
{
    RefusingFolder::unavailableReason(); // before any thread starts
}

void TestHostileTextFiles::init()
{
    m_app = std::make_unique<QTemporaryDir>();
    QVERIFY(m_app->isValid());
    setApplicationFolderForTesting(m_app->path());
    m_userData = std::make_unique<QTemporaryDir>();
    QVERIFY(m_userData->isValid());
    setUserDataFolderForTesting(m_userData->path());
    Fonts::badfonts.clear();
    Fonts::fontlist.clear();
    Fonts::lastfile.clear();
    Fonts::lastletter.clear();
}

void TestHostileTextFiles::cleanup()
{
    setApplicationFolderForTesting(QString());
    setUserDataFolderForTesting(QString());
    m_app.reset();
    m_userData.reset();
}

void TestHostileTextFiles::write(const char *name, const QByteArray &bytes) const
{
    QFile f(path(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray TestHostileTextFiles::read(const char *name) const
{
    return fileBytes(path(name));
}

void TestHostileTextFiles::badFontListContents_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("badfonts");

    QTest::newRow("invalid-utf8") << QByteArray("Ti\xffmes\n\xc3\n") << QStringList{"Ti\uFFFDmes", "\uFFFD"};
    QTest::newRow("cr-only-line-ends") << QByteArray("A\rB\rC") << QStringList{"A", "B", "C"};
    QTest::newRow("mixed-line-ends") << QByteArray("A\r\nB\nC\rD\n\rE") << QStringList{"A", "B", "C", "D", "", "E"};
    QTest::newRow("only-line-ends") << QByteArray("\n\r\n\r") << QStringList{"", "", ""};
    QTest::newRow("byte-order-mark") << QByteArray("\xef\xbb\xbfSymbol\n") << QStringList{"Symbol"};
    QTest::newRow("nul-inside-a-name") << QByteArray("Sym\0bol\n", 8) << QStringList{QString::fromUtf8("Sym\0bol", 7)};
    QTest::newRow("10-MB-line") << longName() + "\nCourier\n" << QStringList{QString::fromLatin1(longName()), "Courier"};
}

void TestHostileTextFiles::badFontListContents()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, badfonts);
    write(Fonts::kBadFontsFileName, list);
    MessageRecorder answers(kAnswerNo);
    Fonts::identifyBadFonts();
    QVERIFY(answers.texts.isEmpty());
    QCOMPARE(Fonts::badfonts, badfonts);
    QCOMPARE(read(Fonts::kBadFontsFileName), list);
}

void TestHostileTextFiles::crashLogContents_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("lastfile");
    QTest::addColumn<QString>("lastletter");

    QTest::newRow("invalid-utf8-font") << QByteArray("Cour\xffier\n/p/a.png\na\n") << "Cour\uFFFDier" << "/p/a.png" << "a";
    QTest::newRow("cr-line-ends") << QByteArray("Courier\r/p/a.png\ra") << "Courier" << "/p/a.png" << "a";
    QTest::newRow("crlf-line-ends") << QByteArray("Courier\r\n/p/a.png\r\na\r\n") << "Courier" << "/p/a.png" << "a";
    QTest::newRow("font-line-only") << QByteArray("Courier") << "Courier" << "" << "";
    QTest::newRow("more-than-three-lines") << QByteArray("Courier\nf\nx\nextra\nlines\n") << "Courier" << "f" << "x";
    QTest::newRow("10-MB-font-line") << longName() + "\nf\nx\n" << QString::fromLatin1(longName()) << "f" << "x";
    QTest::newRow("empty-first-line") << QByteArray("\nf\nx\n") << "" << "" << "";
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\x03", 4) << QString::fromUtf8("\x00\x01\x02\x03", 4) << "" << "";
}

void TestHostileTextFiles::crashLogContents()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, family);
    QFETCH(QString, lastfile);
    QFETCH(QString, lastletter);

    write(Fonts::kBadFontsFileName, "Zapf Dingbats\n");
    write(Fonts::kCrashLogFileName, log);
    MessageRecorder answers(kAnswerYes);
    Fonts::identifyBadFonts();

    QVERIFY(!QFile::exists(path(Fonts::kCrashLogFileName)));
    if (family.isEmpty()) {
        // A log that names no font asks nothing and adds nothing.
        QVERIFY(answers.texts.isEmpty());
        QCOMPARE(read(Fonts::kBadFontsFileName), QByteArray("Zapf Dingbats\n"));
        QCOMPARE(Fonts::badfonts, QStringList{"Zapf Dingbats"});
        return;
    }
    QCOMPARE(answers.texts, QStringList{Fonts::crashMessage(family)});
    QCOMPARE(read(Fonts::kBadFontsFileName), "Zapf Dingbats\n" + family.toUtf8() + "\n");
    QCOMPARE(Fonts::badfonts, (QStringList{"Zapf Dingbats", family}));
    QCOMPARE(Fonts::lastfile, lastfile);
    QCOMPARE(Fonts::lastletter, lastletter);
}

void TestHostileTextFiles::resumeListContents_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<float>>("matches");

    QTest::newRow("invalid-utf8") << QByteArray("Ti\xffmes|85.5\n") << QStringList{"Ti\uFFFDmes"} << QList<float>{85.5f};
    QTest::newRow("mixed-line-ends") << QByteArray("A|1\r\nB|2\rC|3\n\r\n") << QStringList{"A", "B", "C"}
                                     << QList<float>{1, 2, 3};
    QTest::newRow("10-MB-line") << "A|1\n" + longName() + "|2\nB|3" << QStringList{"A", QString::fromLatin1(longName()), "B"}
                                << QList<float>{1, 2, 3};
    QTest::newRow("10-MB-number") << "A|" + QByteArray(kLongLine, '9') + "\n" << QStringList{"A"} << QList<float>{0};
    QTest::newRow("match-beyond-single-precision") << QByteArray("A|1e39\nB|-1e39\n") << QStringList{"A", "B"}
                                                   << QList<float>{0, 0};
    QTest::newRow("not-a-number-texts") << QByteArray("A|nan\nB|inf\nC|0x1p3\n") << QStringList{"A", "B", "C"}
                                        << QList<float>{0, 0, 0};
    QTest::newRow("lines-without-bar") << QByteArray("Times 85.5\n\n|\n") << QStringList{""} << QList<float>{0};
}

void TestHostileTextFiles::resumeListContents()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, names);
    QFETCH(QList<float>, matches);

    write(Fonts::kCrashLogFileName, "Courier\n");
    write(Fonts::kResumeListFileName, list);
    MessageRecorder answers(kAnswerYes);
    Fonts::identifyBadFonts();

    QStringList readNames;
    QList<float> readMatches;
    for (const Glyphnote &record : Fonts::fontlist) {
        readNames << record.Name;
        readMatches << record.Match;
    }
    QCOMPARE(readNames, names);
    QCOMPARE(readMatches, matches);
    QCOMPARE(read(Fonts::kResumeListFileName), list); // read, never changed
}

void TestHostileTextFiles::foldersNamedLikeTheFiles()
{
    // Folders (each with a file inside, so none can be removed as empty) where
    // the three files belong: nothing to read, nothing asked, nothing deleted.
    for (const char *name : {Fonts::kCrashLogFileName, Fonts::kBadFontsFileName, Fonts::kResumeListFileName}) {
        QVERIFY(QDir(m_app->path()).mkpath(QString::fromLatin1(name)));
        write((QByteArray(name) + "/keep").constData(), "x");
    }
    MessageRecorder answers(kAnswerYes);
    Fonts::identifyBadFonts();
    QVERIFY(answers.texts.isEmpty());
    QVERIFY(Fonts::badfonts.isEmpty());
    QVERIFY(Fonts::fontlist.empty());
    for (const char *name : {Fonts::kCrashLogFileName, Fonts::kBadFontsFileName, Fonts::kResumeListFileName})
        QVERIFY(QFile::exists(path(name) + QStringLiteral("/keep")));
}

void TestHostileTextFiles::refusingApplicationFolder_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("read-only-file-system") << false;
    QTest::newRow("full-file-system") << true;
}

void TestHostileTextFiles::refusingApplicationFolder()
{
    QFETCH(bool, full);
    if (const QString reason = RefusingFolder::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));

    // A list that ends one byte short of a page boundary, so that the crash
    // log's font would need a page the full file system cannot give.
    QByteArray list;
    while (list.size() < 4095 - 20)
        list += "Zapf Dingbats\n";
    list += QByteArray(4095 - list.size() - 1, 'Z') + "\n";
    QCOMPARE(list.size(), 4095);

    const RefusingFolder refusing(m_app->path(),
                                  full ? RefusingFolder::Kind::Full : RefusingFolder::Kind::ReadOnly,
                                  [&](const QString &) {
                                      write(Fonts::kBadFontsFileName, list);
                                      write(Fonts::kCrashLogFileName, "Courier\n/p/a.png\na\n");
                                      // A second name for the log, so that deleting the log
                                      // before the append frees no room.
                                      QCOMPARE(::link(QFile::encodeName(path(Fonts::kCrashLogFileName)).constData(),
                                                      QFile::encodeName(path("log-second-name")).constData()),
                                               0);
                                  });
    if (!refusing.mounted())
        QSKIP(qPrintable(refusing.error()));
    QVERIFY2(refusing.error().isEmpty(), qPrintable(refusing.error()));

    MessageRecorder answers(kAnswerNo);
    Fonts::identifyBadFonts();
    QCOMPARE(answers.texts, QStringList{Fonts::crashMessage(QStringLiteral("Courier"))});
    // The font went to the list among the user's data, and the list beside
    // the program lost nothing.
    const QString userList = m_userData->filePath(QString::fromLatin1(Fonts::kBadFontsFileName));
    QCOMPARE(fileBytes(userList), QByteArray("Courier\n"));
    QCOMPARE(Fonts::badfonts.last(), QStringLiteral("Courier"));
    QCOMPARE(Fonts::badfonts.size(), list.count('\n') + 1);
    QCOMPARE(read(Fonts::kBadFontsFileName), list);
    // A full file system still lets the log go; a read-only one keeps it (no
    // crash log could have been written there in the first place).
    QCOMPARE(QFile::exists(path(Fonts::kCrashLogFileName)), !full);

    // The next start still skips the font; a log that stayed is asked about
    // again, but its font is not listed a second time.
    Fonts::badfonts.clear();
    Fonts::identifyBadFonts();
    QCOMPARE(answers.texts.size(), full ? 1 : 2);
    QCOMPARE(fileBytes(userList), QByteArray("Courier\n"));
    QCOMPARE(Fonts::badfonts.last(), QStringLiteral("Courier"));
    QCOMPARE(Fonts::badfonts.size(), list.count('\n') + 1);
}

QTEST_GUILESS_MAIN(TestHostileTextFiles)
#include "tst_hostiletextfiles.moc"
