// `cmake --install` of this build into a fresh prefix whose path holds a blank:
// the self-contained application folder, the launcher in bin, the desktop entry
// (checked by desktop-file-validate) and the icons it names.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An exitCode of -1 marks a run that did not start, did not finish in time or did not exit
// normally.
struct Run
{
    int exitCode = -1;
    QString output;
};

// Output and errors are merged into one text. The run waits up to 300000 ms, that is five minutes,
// because an install can be slow. Only a normal exit returns the real exit code.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(300000))
        return {-1, program + QStringLiteral(" did not run: ") + process.errorString()};
    if (process.exitStatus() != QProcess::NormalExit)
        return {-1, QString::fromLocal8Bit(process.readAll())};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// Hidden files are included so that leftover dot files show up. Sorting by name lets callers
// compare against fixed, sorted lists.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The keys of a desktop entry's [Desktop Entry] group, read as written.
QHash<QString, QString> desktopEntry(const QString &path)
{
    // Every line that starts with '[' switches groups, so keys from other groups are ignored. The
    // value is everything after the first '=', which keeps any later '=' in it. A repeated key
    // keeps its last value. A missing file gives an empty hash.
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.contains(u'=') && !line.startsWith(u'#'))
            keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return keys;
}

// These are the hicolor sizes at which an application icon must be installed.
const QList<int> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

} // namespace

class TestInstallation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void applicationFolder();
    void desktopEntryValidates();
    void desktopEntryNamesWhatIsInstalled();
    void icons_data();
    void icons();
    void launcher_data();
    void launcher();

private:
    // The temporary root lives as long as the test object, so the install stays in place for every
    // slot and is removed afterwards.
    QTemporaryDir m_root;
    QString m_prefix;
    QString appDir() const { return m_prefix + QStringLiteral("/lib/glyphnote"); }
};

// The prefix path holds a blank, so install rules that split paths at blanks fail here. A failure
// in initTestCase stops Qt Test from running any other slot.
void TestInstallation::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_prefix = m_root.filePath(QStringLiteral("install prefix"));
    const Run install = run(QStringLiteral(GLYPHNOTE_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(GLYPHNOTE_BUILD_DIR),
                             QStringLiteral("--prefix"), m_prefix});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

// Only the program and the files made for it: nothing that running the program
// from the build tree may have left in its folder (bad-font list, crash files).
void TestInstallation::applicationFolder()
{
    // The listing must match exactly, so any extra file fails the test.
    QCOMPARE(entries(appDir()), QStringList({QStringLiteral("Glyphnote"), QStringLiteral("Manual 1.x.pdf"),
                                             QStringLiteral("Resources"), QStringLiteral("samples")}));
    QVERIFY(QFileInfo(appDir() + QStringLiteral("/Glyphnote")).isExecutable());
    QCOMPARE(entries(appDir() + QStringLiteral("/Resources")),
             QStringList({QStringLiteral("glyphnote.png"), QStringLiteral("splash.png"),
                          QStringLiteral("translations")}));
    QVERIFY(QFileInfo(appDir() + QStringLiteral("/Resources/translations")).isDir());
    QCOMPARE(entries(appDir() + QStringLiteral("/Resources/translations")), QStringList());

    // Samples are compared with the folder the build made, so the install must copy exactly the
    // build's samples.
    const QStringList built = entries(QStringLiteral(GLYPHNOTE_APP_DIR "/samples"));
    QVERIFY(!built.isEmpty());
    QCOMPARE(entries(appDir() + QStringLiteral("/samples")), built);
}

void TestInstallation::desktopEntryValidates()
{
    // A missing validator fails the test instead of skipping it.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing: install the Debian package desktop-file-utils");
    const Run validate =
        run(validator, {m_prefix + QStringLiteral("/share/applications/glyphnote.desktop")});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
    // Exit code 0 is not enough: any warning in the validator's output also fails.
    QVERIFY2(!validate.output.contains(QStringLiteral("warning")), qPrintable(validate.output));
}

// The entry starts the installed launcher with the chosen files, shows the
// installed icon, and offers the program for every picture format it reads.
void TestInstallation::desktopEntryNamesWhatIsInstalled()
{
    const QHash<QString, QString> entry = desktopEntry(m_prefix + QStringLiteral("/share/applications/glyphnote.desktop"));
    // Exec and TryExec use the bare launcher name, found through PATH. %F passes the chosen files
    // as separate arguments.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("glyphnote %F"));
    QCOMPARE(entry.value(QStringLiteral("TryExec")), QStringLiteral("glyphnote"));
    QVERIFY(QFileInfo(m_prefix + QStringLiteral("/bin/glyphnote")).isExecutable());
    QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("glyphnote"));

    // The list is split on ';' with empty parts skipped, because MimeType ends with ';'. Comparing
    // sets ignores order, but both Targa types are required.
    const QStringList types = entry.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    const QSet<QString> offered(types.cbegin(), types.cend());
    const QSet<QString> read = {
        QStringLiteral("image/bmp"),   QStringLiteral("image/gif"),   QStringLiteral("image/jpeg"),
        QStringLiteral("image/x-pict"), QStringLiteral("image/png"),  QStringLiteral("image/x-tga"),
        QStringLiteral("image/x-targa"), QStringLiteral("image/tiff"), QStringLiteral("application/pdf")};
    QCOMPARE(offered, read);
}

void TestInstallation::icons_data()
{
    QTest::addColumn<int>("size");
    for (int size : kIconSizes)
        QTest::addRow("%dx%d", size, size) << size;
}

void TestInstallation::icons()
{
    QFETCH(int, size);
    const QString path =
        m_prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/glyphnote.png").arg(size);
    // QImage is null when the file is missing or cannot be read, and every icon must carry
    // transparency.
    const QImage icon(path);
    QVERIFY2(!icon.isNull(), qPrintable(path + QStringLiteral(" is missing or no picture")));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
}

void TestInstallation::launcher_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("from bin") << false;
    QTest::newRow("through a symbolic link elsewhere") << true;
}

// The installed launcher, copied into a prefix with a blank in its path whose
// program is a stand-in that reports how it was started: the launcher must find
// the application folder from its own place and pass every argument unchanged.
void TestInstallation::launcher()
{
    QFETCH(bool, throughLink);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A second prefix, also with a blank, differs from the install prefix, so the launcher cannot
    // rely on the path it was installed to.
    const QString prefix = dir.filePath(QStringLiteral("moved prefix"));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/bin")));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/lib/glyphnote")));
    const QString launcher = prefix + QStringLiteral("/bin/glyphnote");
    QVERIFY(QFile::copy(m_prefix + QStringLiteral("/bin/glyphnote"), launcher));

    const QString standIn = prefix + QStringLiteral("/lib/glyphnote/Glyphnote");
    QFile program(standIn);
    QVERIFY(program.open(QIODevice::WriteOnly));
    // The script prints $0, then the argument count, then each argument on its own line. printf
    // repeats its format for each argument, so an empty argument gives an empty line.
    program.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$#\" \"$@\"\n");
    program.close();
    QVERIFY(program.setPermissions(program.permissions() | QFile::ExeOwner));

    QString started = launcher;
    if (throughLink) {
        // Through a symbolic link in another folder, the launcher has to resolve the link to reach
        // lib/glyphnote. The link's own folder holds no lib folder next to it.
        started = dir.filePath(QStringLiteral("elsewhere/gn"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
        QVERIFY(QFile::link(launcher, started));
    }
    // A blank, an empty string, a glob and a leading dash would each change if the launcher split
    // words, dropped empties, expanded patterns or parsed options.
    const QStringList arguments = {QStringLiteral("two words.png"), QString(), QStringLiteral("*.jpg"),
                                   QStringLiteral("--x")};
    const Run launched = run(started, arguments);
    QVERIFY2(launched.exitCode == 0, qPrintable(launched.output));

    // The output ends with a newline, so the last part after splitting is empty.
    QStringList lines = launched.output.split(u'\n');
    QCOMPARE(lines.takeLast(), QString());
    QVERIFY(lines.size() >= 2);
    // Canonical paths resolve any links before $0 is compared with the script's real path.
    QCOMPARE(QFileInfo(lines.takeFirst()).canonicalFilePath(), QFileInfo(standIn).canonicalFilePath());
    // The count must be 4, which shows the empty argument was not dropped.
    QCOMPARE(lines.takeFirst(), QString::number(arguments.size()));
    // The remaining lines must read "two words.png", "", "*.jpg" and "--x", in that order.
    QCOMPARE(lines, arguments);
}

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
