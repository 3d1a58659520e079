// Identification runs over a font folder at its worst: damaged fonts that the
// loader may still accept, files that are no fonts, a pipe, a dangling link, a
// folder named like a font and a link loop; and a folder that vanishes while
// its fonts are activated. The run renders, trims and compares every family it
// lists without a message or a crash, and the folder's good font still scores.
// A folder that may not be read is named before the run, which does not start.
// The damaged fonts come from the font tests' fixtures (fonts-dejavu-core).
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "FontFixtures.h"
#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "app/settings/Localize.h"
#include "engine/identify/CharacterScore.h"
#include "engine/identify/FamilyList.h"
#include "engine/window/run/FontsActivation.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/TestApplication.h"
#include "support/NoFileAccessOverride.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"
#include "ui/results/ResultsFixture.h"

using namespace glyphnote;

namespace {

// Family names of the fixtures are exactly 11 characters long.
const QString kGoodFamily = QStringLiteral("Gnote Hgood");
const QString kVanishingFamily = QStringLiteral("Gnote Hvani");
const QString kLockedFamily = QStringLiteral("Gnote Hlock");

} // namespace

class TstHostileFontFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void hostileFolderDoesNotStopTheRun();
    void folderThatVanishesWhileActivated();
    void unreadableFolderIsNamedBeforeTheRun();

private:
    // Runs Identify on a 'g' drawn in DejaVu Sans, as the user would.
    void identifyG();

    MainWindow *m_main = nullptr;
    std::unique_ptr<test::AppFolderScope> m_appFolder;
    std::unique_ptr<QTemporaryDir> m_fonts;
};

void TstHostileFontFolder::init()
{
    m_appFolder = std::make_unique<test::AppFolderScope>();
    m_main = test::cleanMainWindow();
    m_fonts = std::make_unique<QTemporaryDir>();
    if (test::renamedDejaVuSans(kGoodFamily.toLatin1()).isEmpty())
        QSKIP("DejaVu Sans (fonts-dejavu-core) is needed for the font fixtures");
}

void TstHostileFontFolder::cleanup()
{
    Fonts::Unload(AppGlobals::gFontFolder);
    AppGlobals::gFontFolder.reset();
    test::closeResultWindow();
    m_fonts.reset();
    m_appFolder.reset();
}

void TstHostileFontFolder::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void TstHostileFontFolder::identifyG()
{
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->RecogBtn_Action();
}

void TstHostileFontFolder::hostileFolderDoesNotStopTheRun()
{
    struct Damaged
    {
        const char *file;
        const char *family;
        QByteArray (*damage)(const QByteArray &);
    };
    const Damaged damaged[] = {
        {"truncated-after-table-directory.ttf", "Gnote Hdam1", test::truncatedAfterTableDirectory},
        {"truncated-halfway.ttf", "Gnote Hdam2", test::truncatedHalfway},
        {"tables-zeroed.ttf", "Gnote Hdam3", test::tablesZeroed},
        {"glyphs-scrambled.ttf", "Gnote Hdam4", [](const QByteArray &f) { return test::tableScrambled(f, "glyf"); }},
        {"glyph-index-scrambled.ttf", "Gnote Hdam5", [](const QByteArray &f) { return test::tableScrambled(f, "loca"); }},
        {"character-map-scrambled.ttf", "Gnote Hdam6", [](const QByteArray &f) { return test::tableScrambled(f, "cmap"); }},
        {"metrics-zeroed.ttf", "Gnote Hdam7", [](const QByteArray &f) { return test::tableZeroed(f, "hmtx"); }},
        {"header-zeroed.ttf", "Gnote Hdam8", [](const QByteArray &f) { return test::tableZeroed(f, "head"); }},
    };
    const QDir folder(m_fonts->path());
    for (const Damaged &font : damaged)
        QVERIFY(test::writeFile(folder.filePath(font.file), font.damage(test::renamedDejaVuSans(font.family))));
    QVERIFY(test::writeFile(folder.filePath("good/nested/good.ttf"), test::renamedDejaVuSans(kGoodFamily.toLatin1())));
    QVERIFY(test::writeFile(folder.filePath("noise-with-font-signature.ttf"), test::garbageWithFontMagic(40000)));
    QVERIFY(test::writeFile(folder.filePath("empty.otf"), QByteArray()));
    QVERIFY(test::writeFile(folder.filePath("readme.txt"), "not a font\n"));
    QVERIFY(folder.mkpath("folder-named.ttf"));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("pipe.ttf")).constData(), 0644), 0);
    QVERIFY(QFile::link(folder.filePath("nowhere.ttf"), folder.filePath("dangling.ttf")));
    QVERIFY(QFile::link(folder.path(), folder.filePath("good/loop")));

    AppGlobals::gFontFolder = FolderItem::fromPath(folder.path());
    ScriptedDialogScope dialogs; // no answers: any message fails the test
    identifyG();

    QVERIFY(dialogs->requests().isEmpty());
    QVERIFY(AppGlobals::gFontsLoaded);
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Complete!"));
    MatchList *results = MatchList::instance();
    results->Timer1_Action();
    const QList<QTreeWidgetItem *> rows = results->ListBox1->findItems(kGoodFamily, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->text(1), QStringLiteral("99.9%"));
}

void TstHostileFontFolder::folderThatVanishesWhileActivated()
{
    QVERIFY(test::writeFile(m_fonts->filePath("vanishing.ttf"), test::renamedDejaVuSans(kVanishingFamily.toLatin1())));
    const FolderItemPtr folder = FolderItem::fromPath(m_fonts->path());
    AppGlobals::gFontFolder = folder;
    Fonts::Load(folder, 1);
    QVERIFY(Identify::iteratedFamilyNames().contains(kVanishingFamily));

    // Gone before anything was drawn with its fonts.
    QVERIFY(QDir(m_fonts->path()).removeRecursively());
    const PicturePtr g = test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50);
    const std::optional<float> score = Identify::scoreCharacter(g, kVanishingFamily, QStringLiteral("g"), 40, 50);
    // Qt keeps the face it opened, so the family still draws its "g" (DejaVu
    // Sans's own) and matches the picture as before the folder went.
    QVERIFY(score);
    QCOMPARE(*score, 99.9f);

    // The next run says the folder is missing and does not start.
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);
    identifyG();
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().text, Localize::kNoFontFolder());
    QVERIFY(!m_main->isRunning());

    Fonts::Unload(folder);
    QVERIFY(!Identify::iteratedFamilyNames().contains(kVanishingFamily));
}

void TstHostileFontFolder::unreadableFolderIsNamedBeforeTheRun()
{
    QVERIFY(test::writeFile(m_fonts->filePath("locked/nested/locked.ttf"), test::renamedDejaVuSans(kLockedFamily.toLatin1())));
    const QString folder = m_fonts->filePath(QStringLiteral("locked"));
    AppGlobals::gFontFolder = FolderItem::fromPath(folder);
    const QFile::Permissions readable = QFile::permissions(folder);
    ScriptedDialogScope dialogs;
    dialogs->answerMsgBox(kAnswerOk);
    {
        // The folder's permission bits hold for this thread even as root.
        const test::NoFileAccessOverride asAUser;
        if (!asAUser.isActive())
            QSKIP("the permission bits cannot be made to hold for this thread");
        QVERIFY(QFile::setPermissions(folder, QFile::Permissions()));
        identifyG();
        QVERIFY(QFile::setPermissions(folder, readable));
    }

    // The user learns which folder, and no run goes on without its fonts.
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().text,
             QStringLiteral("The font folder \u201C") + folder
                 + QStringLiteral("\u201D cannot be read. Please check its permissions and try again."));
    QVERIFY(!m_main->isRunning());
    QVERIFY(!AppGlobals::gFontsLoaded);
    QVERIFY(!hasImplicitInstance<MatchList>());
    QVERIFY(m_main->EditField1->isEnabled());

    // Once readable again, the next run has the folder's family.
    identifyG();
    QCOMPARE(dialogs->requests().size(), 1);
    MatchList *results = MatchList::instance();
    results->Timer1_Action();
    QCOMPARE(results->ListBox1->findItems(kLockedFamily, Qt::MatchExactly).size(), 1);
}

GLYPHNOTE_RESULTS_TEST_MAIN(TstHostileFontFolder)
#include "tst_hostilefontfolder.moc"
