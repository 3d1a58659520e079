// The application folder that the build lays out beside the program: the sample
// pictures open through the program's own picture reader as black characters on
// white, the splash picture fits the about box, the manual is a whole PDF of this
// version whose headings stay on the page of what they introduce, and the
// translation template, once translated, is what the program's text lookup reads.
#include <memory>

#include <poppler-qt6.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "framework/core/LocalizedString.h"
#include "framework/core/RGBSurface.h"
#include "framework/imageio/PictureFile.h"

using namespace glyphnote;

namespace {

const QString kAppDir = QStringLiteral(GLYPHNOTE_APP_DIR);

struct SampleRow
{
    QString file;
    QString character;
};

// The sample manifest's rows: file | character | family | style | points | margin.
QList<SampleRow> sampleRows()
{
    QList<SampleRow> rows;
    QFile manifest(QStringLiteral(GLYPHNOTE_SAMPLE_MANIFEST));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!manifest.atEnd()) {
        const QString line = QString::fromUtf8(manifest.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'|');
        if (fields.size() >= 2)
            rows.append({fields[0].trimmed(), fields[1].trimmed()});
    }
    return rows;
}

int greyAt(const PicturePtr &p, int x, int y)
{
    const Color c = p->surface().Pixel(x, y);
    return (redOf(c) + greenOf(c) + blueOf(c)) / 3;
}

int darkPixels(const PicturePtr &p)
{
    int count = 0;
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x)
            if (greyAt(p, x, y) < 64)
                ++count;
    return count;
}

} // namespace

class TestAppFolder : public QObject
{
    Q_OBJECT

private slots:
    void samples_data();
    void samples();
    void samplesFolderHoldsOnlyTheSamples();
    void splashFitsTheAboutBox();
    void manualIsThisVersion();
    void manualHeadingsKeepWhatFollows();
    void translationTemplateReachesTheTextLookup();
};

void TestAppFolder::samples_data()
{
    QTest::addColumn<QString>("file");
    const QList<SampleRow> rows = sampleRows();
    QVERIFY2(rows.size() >= 6, "the sample manifest lists too few pictures");
    for (const SampleRow &row : rows)
        QTest::newRow(qPrintable(row.file)) << row.file;
}

// Each sample is offered by the open dialog's picture filter, opens as a picture
// and shows a dark character on a light background with room for the character.
void TestAppFolder::samples()
{
    QFETCH(QString, file);
    static const QSet<QString> filterExtensions = {
        QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("pct"),
        QStringLiteral("png"), QStringLiteral("tga"), QStringLiteral("tif"), QStringLiteral("pdf")};
    QVERIFY2(filterExtensions.contains(QFileInfo(file).suffix()),
             "the open dialog's filter would not list this sample");

    const QString path = kAppDir + QStringLiteral("/samples/") + file;
    const PicturePtr picture = openPictureFile(QFile::encodeName(path).toStdString());
    QVERIFY2(picture, qPrintable(path + QStringLiteral(" does not open as a picture")));
    QVERIFY(picture->Width() >= 40 && picture->Height() >= 40);

    const int right = picture->Width() - 1;
    const int bottom = picture->Height() - 1;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QVERIFY2(greyAt(picture, corner.x(), corner.y()) > 200, "the background is not white");
    const int dark = darkPixels(picture);
    const int area = picture->Width() * picture->Height();
    QVERIFY2(dark > area / 20, "the picture holds too little ink for a character");
    QVERIFY2(dark < area * 3 / 4, "the picture is mostly ink");
}

// The build replaces the folder whole, so a renamed or dropped sample leaves
// nothing stale behind.
void TestAppFolder::samplesFolderHoldsOnlyTheSamples()
{
    QStringList expected;
    for (const SampleRow &row : sampleRows())
        expected.append(row.file);
    expected.sort();
    const QStringList present =
        QDir(kAppDir + QStringLiteral("/samples")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(present, expected);
}

// The about box shows the picture from its top-left corner in a 200 x 237 area on
// a white window, so the picture is exactly that size and white at its corners.
void TestAppFolder::splashFitsTheAboutBox()
{
    const QString path = kAppDir + QStringLiteral("/Resources/splash.png");
    const PicturePtr splash = openPictureFile(QFile::encodeName(path).toStdString());
    QVERIFY2(splash, "Resources/splash.png does not open as a picture");
    QCOMPARE(splash->Width(), 200);
    QCOMPARE(splash->Height(), 237);
    QCOMPARE(splash->surface().Pixel(0, 0), RGB(255, 255, 255));
    QCOMPARE(splash->surface().Pixel(199, 236), RGB(255, 255, 255));
    QVERIFY2(greyAt(splash, 100, 118) < 128, "the splash picture is blank");
}

// The manual opens beside the program: a PDF of several pages for this version,
// its fonts embedded so that every viewer shows it the same.
void TestAppFolder::manualIsThisVersion()
{
    const std::unique_ptr<Poppler::Document> manual =
        Poppler::Document::load(kAppDir + QStringLiteral("/Manual 1.x.pdf"));
    QVERIFY2(manual && !manual->isLocked(), "the manual is missing or no PDF");
    QVERIFY(manual->numPages() >= 3);

    const QString version = QStringLiteral(GLYPHNOTE_SHOWN_VERSION);
    QCOMPARE(manual->info(QStringLiteral("Title")), QStringLiteral("Glyphnote %1 User Manual").arg(version));
    const std::unique_ptr<Poppler::Page> first = manual->page(0);
    QVERIFY(first);
    QVERIFY2(first->text(QRectF()).contains(QStringLiteral("Glyphnote %1").arg(version)),
             "the first page does not name this version");

    const QList<Poppler::FontInfo> fonts = manual->fonts();
    QVERIFY(!fonts.isEmpty());
    for (const Poppler::FontInfo &font : fonts)
        QVERIFY2(font.isEmbedded(), qPrintable(font.name() + QStringLiteral(" is not embedded")));
}

// No page ends with a heading: what a heading introduces (text or a table)
// starts on the heading's page. Headings are the lines that read as an entry
// of the manual's outline, number first ("12. Menus and keys").
void TestAppFolder::manualHeadingsKeepWhatFollows()
{
    const std::unique_ptr<Poppler::Document> manual =
        Poppler::Document::load(kAppDir + QStringLiteral("/Manual 1.x.pdf"));
    QVERIFY2(manual && !manual->isLocked(), "the manual is missing or no PDF");

    QSet<QString> titles;
    QList<Poppler::OutlineItem> entries = manual->outline();
    while (!entries.isEmpty()) {
        const Poppler::OutlineItem entry = entries.takeFirst();
        titles.insert(entry.name());
        entries.append(entry.children());
    }
    QVERIFY2(titles.size() >= 10, "the manual's outline lists too few headings");
    static const QRegularExpression numbered(QStringLiteral("^[0-9]+(\\.[0-9]+)*\\.\\s+(.+)$"));
    static const QRegularExpression footer(QStringLiteral("\\bpage [0-9]+$"));

    int headings = 0;
    for (int i = 0; i < manual->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = manual->page(i);
        QVERIFY(page);
        QStringList lines;
        for (const QString &line : page->text(QRectF()).split(u'\n')) {
            if (!line.trimmed().isEmpty() && !footer.match(line.trimmed()).hasMatch())
                lines.append(line.trimmed());
        }
        for (qsizetype j = 0; j < lines.size(); ++j) {
            const QRegularExpressionMatch heading = numbered.match(lines[j]);
            if (!heading.hasMatch() || !titles.contains(heading.captured(2)))
                continue;
            ++headings;
            QVERIFY2(j + 1 < lines.size(),
                     qPrintable(QStringLiteral("page %1 ends with the heading \u201C%2\u201D").arg(i + 1).arg(lines[j])));
        }
    }
    QCOMPARE(headings, titles.size()); // every heading was found on its page
}

// A translator's road: fill in the template, compile it with lrelease, and the
// catalogue answers the program's lookup (its context, the key as source text).
void TestAppFolder::translationTemplateReachesTheTextLookup()
{
    const QString lrelease = QStringLiteral(GLYPHNOTE_LRELEASE);
    if (lrelease.isEmpty() || !QFileInfo(lrelease).isExecutable())
        QSKIP("lrelease is not installed (Debian package qt6-l10n-tools)");

    QFile templateFile(QStringLiteral(GLYPHNOTE_TRANSLATION_TEMPLATE));
    QVERIFY2(templateFile.open(QIODevice::ReadOnly), "the translation template was not made");
    QString ts = QString::fromUtf8(templateFile.readAll());

    // What the translator writes into the file, and the text the lookup then gives;
    // menu rows are separated by carriage returns, written as the template says.
    struct Translation
    {
        QString key;
        QString written;
        QString text;
    };
    const QList<Translation> translations = {
        {QStringLiteral("Localize.kFileOpen"), QStringLiteral("Öffnen"), QStringLiteral("Öffnen")},
        {QStringLiteral("UpdatesWindow.kNoUpdates"), QStringLiteral("Keine Aktualisierungen verfügbar."),
         QStringLiteral("Keine Aktualisierungen verfügbar.")},
        {QStringLiteral("Localize.kSampleMenu"), QStringLiteral("Alphabet&#13;Text&#13;Eigener Text"),
         QStringLiteral("Alphabet\rText\rEigener Text")},
    };
    for (const Translation &t : translations) {
        const qsizetype source = ts.indexOf(QStringLiteral("<source>%1</source>").arg(t.key));
        QVERIFY2(source >= 0, qPrintable(t.key + QStringLiteral(" is not in the template")));
        const QString empty = QStringLiteral("<translation type=\"unfinished\"/>");
        const qsizetype slot = ts.indexOf(empty, source);
        QVERIFY(slot > source);
        ts.replace(slot, empty.size(), QStringLiteral("<translation>%1</translation>").arg(t.written));
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile translated(dir.filePath(QStringLiteral("glyphnote_de.ts")));
    QVERIFY(translated.open(QIODevice::WriteOnly));
    translated.write(ts.toUtf8());
    translated.close();

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString qm = dir.filePath(QStringLiteral("glyphnote_de.qm"));
    process.start(lrelease, {translated.fileName(), QStringLiteral("-qm"), qm});
    QVERIFY(process.waitForFinished());
    QVERIFY2(process.exitCode() == 0, process.readAll().constData());

    QTranslator translator;
    QVERIFY(translator.load(qm));
    for (const Translation &t : translations)
        QCOMPARE(translator.translate(kTranslationContext, t.key.toUtf8().constData()), t.text);
    QVERIFY(translator.translate(kTranslationContext, "Localize.kFileQuit").isEmpty());
}

QTEST_MAIN(TestAppFolder)
#include "tst_appfolder.moc"
