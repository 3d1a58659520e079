// The bad-font list, the crash log check at start-up and the resume list, with
// real files in temporary application and user data folders and scripted
// message answers.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/identify/ResumeListWriter.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "framework/core/SpecialFolder.h"
#include "support/FileBytes.h"
#include "support/LastRun.h"
#include "support/MessageRecorder.h"

using namespace glyphnote;
using glyphnote::test::fileBytes;
using glyphnote::test::MessageRecorder;

namespace {

// Creates or truncates the file and writes the bytes. A failed open is recorded as a test failure
// but returns only from this helper, so the calling test still runs on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each slot runs between init and cleanup with its own fresh temporary application and user data
// folders, so the lists, crash log and resume list one test leaves never reach the next.
class TestBadFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void crashLogAddsItsFontAndAsks();
    void answerDecidesWhetherToContinue_data();
    void answerDecidesWhetherToContinue();
    void fontNamedByTwoCrashLogsStandsTwice();
    void questionLeftUnansweredIsAskedAgain();
    void listWithoutCrashLog_data();
    void listWithoutCrashLog();
    void appendedFontStartsItsOwnLine();
    void crashLogNamingNoFontAsksNothing();
    void listsInBothPlacesCount();
    void fontGoesToTheFirstListThatTakesIt_data();
    void fontGoesToTheFirstListThatTakesIt();
    void resumeLines_data();
    void resumeLines();
    void resumeListWriterRoundTrip();
    void resumeListFileIsLinesOfText();
    void resumeListsOfEitherFormat_data();
    void resumeListsOfEitherFormat();
    void resumeListWriterCadenceAndEnd();

private:
    // These helpers hold only while the temporary folders exist, that is between init and cleanup.
    // path names a file beside the program; userPath names one among the user's data.
    QString path(const char *name) const { return m_app->filePath(QString::fromLatin1(name)); }
    QString userPath(const char *name) const { return m_userData->filePath(QString::fromLatin1(name)); }
    // Held by pointer so that each init makes new folders and cleanup's reset removes them,
    // together with every file a test wrote into them.
    std::unique_ptr<QTemporaryDir> m_app;
    std::unique_ptr<QTemporaryDir> m_userData;
};

void TestBadFonts::init()
{
    m_app = std::make_unique<QTemporaryDir>();
    // The special folders are pointed at the temporary ones before anything reads them.
    // forgetLastRun then lets the test begin as a first start; tests call it again between two
    // identifyBadFonts calls to stand for the next start.
    setApplicationFolderForTesting(m_app->path());
    m_userData = std::make_unique<QTemporaryDir>();
    setUserDataFolderForTesting(m_userData->path());
    test::forgetLastRun();
}

void TestBadFonts::cleanup()
{
    // The special folders are set back to empty before the temporary folders go, so no later test
    // finds them pointing into deleted directories.
    setApplicationFolderForTesting(QString());
    setUserDataFolderForTesting(QString());
    test::forgetLastRun();
    m_app.reset();
    m_userData.reset();
}

void TestBadFonts::crashLogAddsItsFontAndAsks()
{
    writeAll(path(Fonts::kBadFontsFileName), "Zapf Dingbats\n");
    // A crash log holds the family, the picture path and the letter, one per line. The fourth line
    // is extra and must turn up nowhere.
    writeAll(path(Fonts::kCrashLogFileName), "Courier\n/pictures/a.png\nA\nignored\n");
    // Answers every question No and keeps each question's text, buttons and title for the checks
    // below.
    MessageRecorder messages(kAnswerNo);
    Fonts::identifyBadFonts();

    QCOMPARE(fileBytes(path(Fonts::kBadFontsFileName)), QByteArray("Zapf Dingbats\nCourier\n"));
    QCOMPARE(Fonts::badfonts, QStringList({"Zapf Dingbats", "Courier"}));
    // The log is deleted once its question is answered, which is why the second start below asks
    // nothing and adds no second Courier.
    QVERIFY(!QFile::exists(path(Fonts::kCrashLogFileName)));
    QCOMPARE(messages.asked.size(), 1);
    QCOMPARE(messages.asked.at(0).text,
             QStringLiteral("Glyphnote quit the last time because it encountered a problem with the font 'Courier'. "
                            "We are adding that font to the list of fonts to skip. Would you like to continue where "
                            "we left off?"));
    // A Yes/No question with an empty title.
    QCOMPARE(messages.asked.at(0).buttons, int(kMsgBoxYesNo));
    QCOMPARE(messages.asked.at(0).title, QString());
    QVERIFY(Identify::inBadList("Courier", Fonts::badfonts)); // the run passes over it from now on

    // The log is gone, so the next start asks nothing.
    test::forgetLastRun();
    Fonts::identifyBadFonts();
    QCOMPARE(messages.asked.size(), 1);
    QCOMPARE(Fonts::badfonts, QStringList({"Zapf Dingbats", "Courier"}));
}

void TestBadFonts::answerDecidesWhetherToContinue_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("continues");
    QTest::newRow("Yes") << int(kAnswerYes) << true;
    QTest::newRow("No") << int(kAnswerNo) << false;
}

void TestBadFonts::answerDecidesWhetherToContinue()
{
    QFETCH(int, answer);
    QFETCH(bool, continues);
    writeAll(path(Fonts::kCrashLogFileName), "Courier\n/pictures/a.png\nA\n");
    // An old-style resume list: a blank line between rows, and text after a second bar that is
    // dropped. With Yes it gives two rows, Times at 85.5 and Arial at 12.
    writeAll(path(Fonts::kResumeListFileName), "Times|85.5|x\n\nArial|12\n");
    MessageRecorder messages(answer);
    Fonts::identifyBadFonts();

    QCOMPARE(Fonts::lastfile, continues ? QStringLiteral("/pictures/a.png") : QString());
    QCOMPARE(Fonts::lastletter, continues ? QStringLiteral("A") : QString());
    // With No the resume list is not taken up at all: no picture, no letter and no rows.
    if (!continues) {
        QVERIFY(Fonts::fontlist.empty());
        return;
    }
    QCOMPARE(Fonts::fontlist.size(), std::size_t(2));
    QCOMPARE(Fonts::fontlist[0].Name, QStringLiteral("Times"));
    QCOMPARE(Fonts::fontlist[0].Match, 85.5f);
    QCOMPARE(Fonts::fontlist[1].Name, QStringLiteral("Arial"));
    QCOMPARE(Fonts::fontlist[1].Match, 12.0f);
}

void TestBadFonts::fontNamedByTwoCrashLogsStandsTwice()
{
    // Two crashes in the same family, each found by its own start: the list
    // records each crash, and the run reads both lines.
    writeAll(path(Fonts::kBadFontsFileName), "Zapf Dingbats\n");
    MessageRecorder messages(kAnswerNo);
    // Each pass is a separate start. The log is written again because the previous pass deleted
    // it, and each log appends its own Courier line; duplicates are never removed.
    for (int start = 0; start < 2; ++start) {
        test::forgetLastRun();
        writeAll(path(Fonts::kCrashLogFileName), "Courier\n/pictures/a.png\nA\n");
        Fonts::identifyBadFonts();
        QVERIFY(!QFile::exists(path(Fonts::kCrashLogFileName)));
    }
    QCOMPARE(fileBytes(path(Fonts::kBadFontsFileName)), QByteArray("Zapf Dingbats\nCourier\nCourier\n"));
    QCOMPARE(Fonts::badfonts, QStringList({"Zapf Dingbats", "Courier", "Courier"}));
    QCOMPARE(messages.asked.size(), 2); // one question per crash log
}

void TestBadFonts::questionLeftUnansweredIsAskedAgain()
{
    // The program ends while the question is up (a quit, or killed): the next
    // start asks again, and the family stands in the list once.
    writeAll(path(Fonts::kBadFontsFileName), "Zapf Dingbats\n");
    writeAll(path(Fonts::kCrashLogFileName), "Courier\n/pictures/a.png\nA\n");
    writeAll(path(Fonts::kResumeListFileName), "Times|85.5\n");
    QByteArray listWhileAsking;
    // The handler takes a copy of the bad-font list at the moment the question is shown, then
    // returns kAnswerNone, the same as a question nobody answered.
    const MsgBoxHandler previous = setMsgBoxHandler([&](const QString &, int, const QString &) {
        listWhileAsking = fileBytes(path(Fonts::kBadFontsFileName));
        return int(kAnswerNone);
    });
    Fonts::identifyBadFonts();
    // The earlier handler is put back so that the recorder below and the later tests are
    // unaffected.
    setMsgBoxHandler(previous);

    // Courier is already in the file while the question is up, so the family is appended before
    // anyone is asked.
    QCOMPARE(listWhileAsking, QByteArray("Zapf Dingbats\nCourier\n"));
    // With no answer, both the crash log and the resume list stay, ready for the next start.
    QVERIFY(QFile::exists(path(Fonts::kCrashLogFileName)));
    QVERIFY(QFile::exists(path(Fonts::kResumeListFileName)));
    QVERIFY(Fonts::lastfile.isEmpty() && Fonts::lastletter.isEmpty() && Fonts::fontlist.empty());
    QCOMPARE(Fonts::badfonts, QStringList({"Zapf Dingbats", "Courier"}));

    // The next start: the same question, Yes brings the rows back.
    test::forgetLastRun();
    MessageRecorder messages(kAnswerYes);
    Fonts::identifyBadFonts();
    QCOMPARE(messages.texts, QStringList{Fonts::crashMessage("Courier")});
    // Unlike two separate crash logs, the same unanswered log asked a second time adds no second
    // Courier line.
    QCOMPARE(fileBytes(path(Fonts::kBadFontsFileName)), QByteArray("Zapf Dingbats\nCourier\n"));
    QCOMPARE(Fonts::badfonts, QStringList({"Zapf Dingbats", "Courier"}));
    QCOMPARE(Fonts::lastfile, QStringLiteral("/pictures/a.png"));
    QCOMPARE(Fonts::lastletter, QStringLiteral("A"));
    QCOMPARE(Fonts::fontlist.size(), std::size_t(1));
    QCOMPARE(Fonts::fontlist[0].Name, QStringLiteral("Times"));
    QVERIFY(!QFile::exists(path(Fonts::kCrashLogFileName)));
}

void TestBadFonts::listWithoutCrashLog_data()
{
    QTest::addColumn<QByteArray>("file"); // "<none>" for no file
    QTest::addColumn<QStringList>("badfonts");
    QTest::newRow("no list") << QByteArray("<none>") << QStringList{};
    // An empty file still yields one entry, the empty string.
    QTest::newRow("empty list gives one empty entry") << QByteArray("") << QStringList{""};
    QTest::newRow("lines in file order, duplicates kept") << QByteArray("B\nA\nB\n") << QStringList{"B", "A", "B"};
    QTest::newRow("last line without line end") << QByteArray("B\nA") << QStringList{"B", "A"};
    QTest::newRow("CR LF line ends") << QByteArray("B\r\nA\r\n") << QStringList{"B", "A"};
}

void TestBadFonts::listWithoutCrashLog()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, badfonts);
    if (file != "<none>")
        writeAll(path(Fonts::kBadFontsFileName), file);
    MessageRecorder messages(kAnswerYes);
    Fonts::identifyBadFonts();
    QCOMPARE(Fonts::badfonts, badfonts);
    QVERIFY(messages.asked.isEmpty());
    // In no row, the empty entry included, does inBadList match Courier.
    QVERIFY(!Identify::inBadList("Courier", Fonts::badfonts));
}

void TestBadFonts::appendedFontStartsItsOwnLine()
{
    // The list lacks a final line end. The appended name must not join its last line, which would
    // give "Zapf DingbatsCourier".
    writeAll(path(Fonts::kBadFontsFileName), "Zapf Dingbats");
    writeAll(path(Fonts::kCrashLogFileName), "Courier\n");
    MessageRecorder messages(kAnswerNo);
    Fonts::identifyBadFonts();
    QCOMPARE(fileBytes(path(Fonts::kBadFontsFileName)), QByteArray("Zapf Dingbats\nCourier\n"));
    QCOMPARE(Fonts::badfonts, QStringList({"Zapf Dingbats", "Courier"}));
}

void TestBadFonts::crashLogNamingNoFontAsksNothing()
{
    // An empty log names no family, so there is no question and no list file is created, yet the
    // log is still deleted.
    writeAll(path(Fonts::kCrashLogFileName), "");
    MessageRecorder messages(kAnswerYes);
    Fonts::identifyBadFonts();
    QVERIFY(messages.asked.isEmpty());
    QVERIFY(!QFile::exists(path(Fonts::kBadFontsFileName)));
    QVERIFY(!QFile::exists(path(Fonts::kCrashLogFileName)));
    QVERIFY(Fonts::badfonts.isEmpty());
}

void TestBadFonts::listsInBothPlacesCount()
{
    // A list beside the program and one among the user's data: both are
    // skipped, the one beside the program first.
    writeAll(path(Fonts::kBadFontsFileName), "Zapf Dingbats\n");
    writeAll(userPath(Fonts::kBadFontsFileName), "Courier\n");
    MessageRecorder messages(kAnswerNo);
    Fonts::identifyBadFonts();
    QCOMPARE(Fonts::badfonts, QStringList({"Zapf Dingbats", "Courier"}));
    QVERIFY(messages.asked.isEmpty());
}

void TestBadFonts::fontGoesToTheFirstListThatTakesIt_data()
{
    // Which lists refuse: a folder in a list's place can be neither appended
    // to nor read, whoever runs the test.
    QTest::addColumn<bool>("besideProgramRefuses");
    QTest::addColumn<bool>("userDataRefuses");
    QTest::addColumn<QByteArray>("besideProgram"); // the list's bytes after the start, "<folder>" for none
    QTest::addColumn<QByteArray>("userData");
    // When the list beside the program takes the font, the user data list is never created.
    QTest::newRow("beside the program") << false << false << QByteArray("Courier\n") << QByteArray("<none>");
    QTest::newRow("list beside the program refuses") << true << false << QByteArray("<folder>")
                                                     << QByteArray("Courier\n");
    QTest::newRow("both refuse") << true << true << QByteArray("<folder>") << QByteArray("<folder>");
}

void TestBadFonts::fontGoesToTheFirstListThatTakesIt()
{
    QFETCH(bool, besideProgramRefuses);
    QFETCH(bool, userDataRefuses);
    QFETCH(QByteArray, besideProgram);
    QFETCH(QByteArray, userData);
    if (besideProgramRefuses)
        QVERIFY(QDir(m_app->path()).mkdir(QString::fromLatin1(Fonts::kBadFontsFileName)));
    if (userDataRefuses)
        QVERIFY(QDir(m_userData->path()).mkdir(QString::fromLatin1(Fonts::kBadFontsFileName)));
    writeAll(path(Fonts::kCrashLogFileName), "Courier\n");
    MessageRecorder messages(kAnswerNo);
    Fonts::identifyBadFonts();

    const auto contents = [](const QString &file) {
        // The order matters: a folder is checked before existence, because QFile::exists is also
        // true for a folder.
        return QFileInfo(file).isDir() ? QByteArray("<folder>")
                                       : QFile::exists(file) ? fileBytes(file) : QByteArray("<none>");
    };
    QCOMPARE(contents(path(Fonts::kBadFontsFileName)), besideProgram);
    QCOMPARE(contents(userPath(Fonts::kBadFontsFileName)), userData);
    // Skipped this session in any case; the question claims the addition
    // only when a list took the font.
    QCOMPARE(Fonts::badfonts, QStringList{"Courier"});
    // Only when both lists refuse does the question name the user data list's path through
    // unlistedCrashMessage, instead of claiming the font was added.
    const QString question = userDataRefuses
        ? Fonts::unlistedCrashMessage("Courier", userPath(Fonts::kBadFontsFileName))
        : Fonts::crashMessage("Courier");
    QCOMPARE(messages.texts, QStringList{question});
    QVERIFY(!QFile::exists(path(Fonts::kCrashLogFileName)));

    // The next start still skips it when a list took it.
    test::forgetLastRun();
    Fonts::identifyBadFonts();
    // Nothing was stored when both refused, so the next start reads an empty list.
    QCOMPARE(Fonts::badfonts, userDataRefuses ? QStringList{} : QStringList{"Courier"});
    QCOMPARE(messages.texts.size(), 1);
}

void TestBadFonts::resumeLines_data()
{
    // A line is a record only if it holds a bar. The name is the text before the first bar; the
    // match is the number at the start of what follows.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("match");
    QTest::newRow("name and match") << "Times|85.5" << true << "Times" << 85.5f;
    QTest::newRow("text after a second bar") << "Times|85.5|x" << true << "Times" << 85.5f;
    // Leading blanks are skipped and trailing text is ignored, so "7.25pt" reads as 7.25 and " 7"
    // as 7.
    QTest::newRow("number then text") << "Times|7.25pt" << true << "Times" << 7.25f;
    QTest::newRow("blank before number") << "Times| 7" << true << "Times" << 7.0f;
    QTest::newRow("exponent") << "Times|1e1" << true << "Times" << 10.0f;
    // With no number after the bar the match is 0, yet the line still counts as a record.
    QTest::newRow("no number") << "Times|abc" << true << "Times" << 0.0f;
    QTest::newRow("nothing after bar") << "Times|" << true << "Times" << 0.0f;
    QTest::newRow("empty name") << "|5" << true << "" << 5.0f;
    QTest::newRow("symbol-mode name") << "Times: A|40" << true << "Times: A" << 40.0f;
    // 1e999 is out of range for a float, and the match falls back to 0.
    QTest::newRow("huge number") << "Times|1e999" << true << "Times" << 0.0f;
    QTest::newRow("empty line") << "" << false << "" << 0.0f;
    QTest::newRow("no bar") << "Times 85.5" << false << "" << 0.0f;
}

void TestBadFonts::resumeLines()
{
    QFETCH(QString, line);
    QFETCH(bool, record);
    QFETCH(QString, name);
    QFETCH(float, match);
    // Empty for a line that is not a record, so Name and Match are checked only when one came
    // back.
    const std::optional<Glyphnote> parsed = Fonts::resumeRecord(line);
    QCOMPARE(bool(parsed), record);
    if (parsed) {
        QCOMPARE(parsed->Name, name);
        QCOMPARE(parsed->Match, match);
    }
}

void TestBadFonts::resumeListWriterRoundTrip()
{
    // Every row a run shows is kept, whatever its name holds: a bar, line
    // breaks, a backslash, other control codes.
    const QList<std::pair<QString, float>> results{{"Times", 85.5f},
                                                   {"Liberation Serif", 99.9f},
                                                   {"Nimbus Roman: \u00e9", 33.333332f},
                                                   {"Low", 0.0001f},
                                                   {"Times: |", 50.0f},
                                                   {"Times: \n", 41.5f},
                                                   {"Times: \r", 41.25f},
                                                   {"Times: \\", 40.0f},
                                                   {"Times: \\n", 39.0f},
                                                   {"Times: " + QString(QChar(u'\0')), 38.0f},
                                                   {"Times: \t", 37.0f},
                                                   {"Odd|Family|: x", 36.0f}};
    // A threshold of 0 keeps every row; the cadence test below shows that rows below the threshold
    // are dropped.
    ResumeListWriter writer(0.0f);
    // true marks a symbol-mode run, which the reader reports back through lastrun->symbolMode.
    writer.start(true);
    for (const auto &[name, match] : results)
        writer.add(name, match);
    // Rows added so far are committed under this finished family. Its bar and line break must
    // survive the round trip, as the last check shows.
    writer.familyFinished("Odd|Family\nname");
    QVERIFY(writer.flush());

    // Reads the resume list into fontlist and lastrun.
    Fonts::loadBadFontList();
    QCOMPARE(Fonts::fontlist.size(), std::size_t(results.size()));
    for (qsizetype i = 0; i < results.size(); ++i) {
        QCOMPARE(Fonts::fontlist[std::size_t(i)].Name, results.at(i).first);
        // Compared exactly: a value such as 33.333332f must be written with enough digits to come
        // back as the same float.
        QCOMPARE(Fonts::fontlist[std::size_t(i)].Match, results.at(i).second); // same single-precision value
    }
    QVERIFY(Fonts::lastrun);
    QVERIFY(Fonts::lastrun->symbolMode);
    QCOMPARE(Fonts::lastrun->lastFinished, std::optional<QString>("Odd|Family\nname"));
}

void TestBadFonts::resumeListFileIsLinesOfText()
{
    // One line per row, readable as text: no line break, no control code and,
    // apart from the rows' own, no bar.
    ResumeListWriter writer(0.0f);
    writer.start(true);
    writer.add("Times: |", 50.0f);
    writer.add("Times: \n", 41.5f);
    writer.add("Times: \\", 40.0f);
    writer.add("Times: " + QString(QChar(u'\x01')), 7.0f);
    writer.familyFinished("Odd|Family");
    QVERIFY(writer.flush());
    QCOMPARE(fileBytes(path(Fonts::kResumeListFileName)), QByteArray("#Glyphnote resume list 2\n"
                                                                     "#mode symbol\n"
                                                                     "#finished Odd\\x7CFamily\n"
                                                                     "Times: ||50\n"
                                                                     "Times: \\n|41.5\n"
                                                                     "Times: \\\\|40\n"
                                                                     "Times: \\x01|7\n"));
}

void TestBadFonts::resumeListsOfEitherFormat_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows"); // "name=match"
    QTest::addColumn<QString>("mark");     // "mode, last finished family", or "none"
    // With no header line the file is read in the old format: rows only, lastrun absent, and a
    // backslash taken as itself.
    QTest::newRow("list written before the mark: rows only")
        << QByteArray("Times|85.5|x\n\nArial|12\n") << QStringList{"Times=85.5", "Arial=12"} << "none";
    QTest::newRow("list written before the mark: a backslash is itself")
        << QByteArray("Times: \\n|40\n") << QStringList{"Times: \\n=40"} << "none";
    QTest::newRow("symbol run, a family finished")
        << QByteArray("#Glyphnote resume list 2\n#mode symbol\n#finished DejaVu Sans\n"
                      "DejaVu Sans: ||99.9\nDejaVu Sans: \\r|41.7\n")
        << QStringList{"DejaVu Sans: |=99.9", "DejaVu Sans: \r=41.7"} << "symbol, DejaVu Sans";
    QTest::newRow("character run, no family finished yet")
        << QByteArray("#Glyphnote resume list 2\n#mode character\n") << QStringList{} << "character, -";
    QTest::newRow("family with a bar and a backslash")
        << QByteArray("#Glyphnote resume list 2\n#mode character\n#finished A\\x7CB\\\\C\nA|B\\\\C|20\n")
        << QStringList{"A|B\\C=20"} << "character, A|B\\C";
    // An unknown mark line and an empty line are skipped, and no family is finished.
    QTest::newRow("marks not known and empty lines tell nothing")
        << QByteArray("#Glyphnote resume list 2\n#mode symbol\n#colour blue\n\nTimes: A|5\n")
        << QStringList{"Times: A=5"} << "symbol, -";
    // A backslash that begins no known escape, such as "\q" or the short "\x4", is kept as
    // written.
    QTest::newRow("a lone backslash stays") << QByteArray("#Glyphnote resume list 2\n#mode symbol\nA\\|1\nB\\q\\x4|2\n")
                                            << QStringList{"A\\=1", "B\\q\\x4=2"} << "symbol, -";
}

void TestBadFonts::resumeListsOfEitherFormat()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    QFETCH(QString, mark);
    writeAll(path(Fonts::kResumeListFileName), file);
    Fonts::loadBadFontList();
    QStringList read;
    for (const Glyphnote &record : Fonts::fontlist)
        read << record.Name + "=" + QString::number(double(record.Match));
    QCOMPARE(read, rows);
    // Gives "none" when the file carried no mode mark, otherwise "mode, last finished family",
    // with "-" when no family has finished.
    const QString readMark = !Fonts::lastrun ? QStringLiteral("none")
                                             : QString(Fonts::lastrun->symbolMode ? "symbol" : "character") + ", "
            + Fonts::lastrun->lastFinished.value_or("-");
    QCOMPARE(readMark, mark);
}

void TestBadFonts::resumeListWriterCadenceAndEnd()
{
    const QString list = path(Fonts::kResumeListFileName);
    const QByteArray head = "#Glyphnote resume list 2\n#mode character\n";
    writeAll(list, "Stale|99\n");
    {
        // A threshold of 50 and a long interval, so the list is written only on flush. The nullptr
        // makes the list go beside the program, where path() looks.
        ResumeListWriter writer(50.0f, nullptr, 3600 * 1000);
        // Constructing the writer already removes the stale list.
        QVERIFY(!QFile::exists(list)); // an earlier run's list never passes for this one's
        writer.start(false);
        QCOMPARE(fileBytes(list), head); // the run's mode, before any family
        // 49.9 is below the threshold of 50 and is dropped, while exactly 50 is kept.
        writer.add("Below", 49.9f);
        writer.add("Above", 50.0f);
        QVERIFY(writer.rows().isEmpty()); // the family is still at work
        QVERIFY(writer.flush());
        // Flushing before any family has finished writes only the head.
        QCOMPARE(fileBytes(list), head);
        writer.familyFinished("Above");
        QCOMPARE(writer.rows(), QStringList{"Above|50"});
        QCOMPARE(fileBytes(list), head); // not written before the interval has passed
        QVERIFY(writer.flush());
        QCOMPARE(fileBytes(list), head + "#finished Above\nAbove|50\n");
        // finish removes the list, since a completed run leaves nothing to resume.
        writer.finish();
        QVERIFY(!QFile::exists(list));
    }
    // With an interval of 0, each familyFinished writes the file straight away.
    ResumeListWriter everyTime(0.0f, nullptr, 0);
    everyTime.start(false);
    everyTime.add("First", 1.0f);
    everyTime.familyFinished("First");
    QCOMPARE(fileBytes(list), head + "#finished First\nFirst|1\n");
    everyTime.add("Second", 2.0f); // the family cut short by a crash: not listed
    QCOMPARE(fileBytes(list), head + "#finished First\nFirst|1\n");
    everyTime.familyFinished("Second");
    // The finished mark names only the latest family, while the rows build up.
    QCOMPARE(fileBytes(list), head + "#finished Second\nFirst|1\nSecond|2\n");
    // Each write leaves the list as the folder's only file.
    QCOMPARE(QDir(m_app->path()).entryList(QDir::Files), QStringList{Fonts::kResumeListFileName}); // no temporaries left

    // A run that goes on with a restored one starts with its rows and place.
    ResumeListWriter goingOn(0.0f, nullptr, 0);
    // The restored rows and the last finished family are written at start. A default Glyphnote
    // comes out as "|0", an empty name with match 0.
    goingOn.start(true, {Glyphnote{}, [] { Glyphnote g; g.Name = "A: |"; g.Match = 3.5f; return g; }()}, "A");
    QCOMPARE(fileBytes(list), QByteArray("#Glyphnote resume list 2\n#mode symbol\n#finished A\n|0\nA: ||3.5\n"));

    // A folder that cannot take the list costs nothing.
    ResumeListWriter nowhere(0.0f, FolderItem::fromPath("/nonexistent/glyphnote/Glyphnote.list"), 0);
    nowhere.start(false);
    nowhere.add("Times", 50.0f);
    nowhere.familyFinished("Times");
    QVERIFY(!nowhere.flush());
}

QTEST_MAIN(TestBadFonts)
#include "tst_badfonts.moc"
