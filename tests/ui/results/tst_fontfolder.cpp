// The font folder: Fonts::Load and Fonts::Unload with a real folder of fonts
// (a copy of DejaVu Sans under its own family name, in a subfolder), the
// progress display while they work, the font-change watch that marks the
// folder as not activated, and a run that renders the folder's family.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "FontFixtures.h"
#include "app/MenuBar1.h"
#include "app/settings/AppGlobals.h"
#include "engine/identify/FamilyList.h"
#include "engine/identify/Fonts.h"
#include "engine/identify/MyATSFontNotificationMBS.h"
#include "engine/window/run/FontsActivation.h"
#include "engine/window/run/RunEventPoints.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/TestApplication.h"
#include "plugins/fonts/FontActivation.h"
#include "support/ScriptedDialogHost.h"
#include "ui/MainWindow.h"
#include "ui/results/MatchList.h"
#include "ui/results/MatchListBox.h"
#include "ui/windows/PrefWin.h"

#include "ResultsFixture.h"

using namespace glyphnote;

namespace {

const QString kFolderFamily = QStringLiteral("Glyphtest A");

} // namespace

class tst_fontfolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadActivatesOnce();
    void quietLoadLeavesStatus();
    void applicationFolderIsNoFontFolder();
    void unloadDeactivates();
    void unloadWithNothingActivated();
    void watchMarksFolderNotActivated();
    void runRendersFolderFamily();
    void folderChosenAfterARunServesTheNext();
    void fontChangeDuringARunKeepsTheFolderActive();
    void folderChangedDuringARunUnloadsAfterIt();
    void pictureOpenedWhileFontsLoadEmptiesStatus();

private:
    MainWindow *m_main = nullptr;
    std::unique_ptr<test::AppFolderScope> m_folder;
    std::unique_ptr<ScriptedDialogScope> m_dialogs; // any dialog here is unexpected
    QTemporaryDir m_fonts;
    FolderItemPtr m_fontFolder;
};

void tst_fontfolder::init()
{
    m_folder = std::make_unique<test::AppFolderScope>();
    m_dialogs = std::make_unique<ScriptedDialogScope>();
    m_main = test::cleanMainWindow();
    m_main->ProgressBar1->setMaximum(100);
    m_main->ProgressBar1->setValue(0);
    const QByteArray font = test::renamedDejaVuSans(kFolderFamily.toLatin1());
    if (font.isEmpty())
        QSKIP("DejaVu Sans (fonts-dejavu-core) is needed for the font folder");
    QVERIFY(test::writeFile(m_fonts.filePath(QStringLiteral("nested/deeper/GlyphtestA.ttf")), font));
    m_fontFolder = FolderItem::fromPath(m_fonts.path());
}

void tst_fontfolder::cleanup()
{
    RunEventPoints::setIntervalMs(RunEventPoints::kDefaultIntervalMs);
    PrefWin::setUnloadFontsHook({});
    if (hasImplicitInstance<PrefWin>())
        PrefWin::instance()->Close();
    Fonts::Unload(m_fontFolder);
    test::closeResultWindow();
    QCOMPARE((*m_dialogs)->unexpectedDialogs(), 0);
    m_dialogs.reset();
    m_folder.reset();
}

void tst_fontfolder::cleanupTestCase()
{
    MainWindow::instance()->Close();
}

void tst_fontfolder::loadActivatesOnce()
{
    QVERIFY(!Identify::buildFamilyList().contains(kFolderFamily));

    Fonts::Load(m_fontFolder, 0);

    QVERIFY(AppGlobals::gFontsLoaded);
    const std::int32_t handle = AppGlobals::gOSXFontHandle;
    QVERIFY(handle > 0);
    QCOMPARE(FontActivation::fontCount(handle), 1);
    QCOMPARE(AppGlobals::gFontCount, 0); // the activation's result code, 0 on success
    QVERIFY(Identify::buildFamilyList().contains(kFolderFamily));
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Loading Fonts...\n"));
    QCOMPARE(m_main->ProgressBar1->maximum(), 0);
    QVERIFY(m_main->ProgressBar1->isHidden());

    // A second load while activated does nothing.
    m_main->statustext->clear();
    Fonts::Load(m_fontFolder, 0);
    QCOMPARE(AppGlobals::gOSXFontHandle, handle);
    QVERIFY(m_main->statustext->text().isEmpty());
}

void tst_fontfolder::quietLoadLeavesStatus()
{
    m_main->statustext->setText(QStringLiteral("before"));
    // A bar part way through, so that any reset of it shows.
    m_main->ProgressBar1->setMaximum(80);
    m_main->ProgressBar1->setValue(37);
    Fonts::Load(m_fontFolder, 1);
    QVERIFY(AppGlobals::gFontsLoaded);
    QCOMPARE(m_main->statustext->text(), QStringLiteral("before"));
    QCOMPARE(m_main->ProgressBar1->maximum(), 80);
    QCOMPARE(m_main->ProgressBar1->value(), 37);
}

void tst_fontfolder::applicationFolderIsNoFontFolder()
{
    Fonts::Load(GetFolderItem(QString()), 0);
    QVERIFY(!AppGlobals::gFontsLoaded);
    QCOMPARE(AppGlobals::gOSXFontHandle, 0);
    QVERIFY(m_main->statustext->text().isEmpty());
}

void tst_fontfolder::unloadDeactivates()
{
    Fonts::Load(m_fontFolder, 0);
    const std::int32_t handle = AppGlobals::gOSXFontHandle;

    // The argument is not used: the last activation is undone.
    Fonts::Unload(nullptr);

    QVERIFY(!AppGlobals::gFontsLoaded);
    QCOMPARE(AppGlobals::gFontCount, 0);
    QCOMPARE(AppGlobals::gOSXFontHandle, handle); // kept after deactivation
    QCOMPARE(FontActivation::fontCount(handle), 0);
    QVERIFY(!Identify::buildFamilyList().contains(kFolderFamily));
    QCOMPARE(m_main->statustext->text(), QStringLiteral("\n"));
    QCOMPARE(m_main->ProgressBar1->maximum(), 1);
    QCOMPARE(m_main->ProgressBar1->value(), 0);
    QVERIFY(m_main->ProgressBar1->isHidden());
}

void tst_fontfolder::unloadWithNothingActivated()
{
    m_main->statustext->setText(QStringLiteral("before"));
    Fonts::Unload(m_fontFolder);
    QCOMPARE(m_main->statustext->text(), QStringLiteral("before"));
    QVERIFY(!AppGlobals::gFontsLoaded);
}

void tst_fontfolder::watchMarksFolderNotActivated()
{
    Fonts::Load(m_fontFolder, 0);
    const std::int32_t first = AppGlobals::gOSXFontHandle;
    MyATSFontNotificationMBS watch;

    watch.Event_Changed();

    QVERIFY(AppGlobals::MacFontListChanged);
    QVERIFY(!AppGlobals::gFontsLoaded);
    // The next run's load activates the folder anew, with a new handle.
    m_main->statustext->clear();
    Fonts::Load(m_fontFolder, 0);
    QVERIFY(AppGlobals::gFontsLoaded);
    QVERIFY(AppGlobals::gOSXFontHandle != first);
    QCOMPARE(m_main->statustext->text(), QStringLiteral("Loading Fonts...\n"));
    // Both sets are active now; undo the older one too.
    ATSFontDeactivateMBS(first, kActivateNoNotify);
}

void tst_fontfolder::runRendersFolderFamily()
{
    AppGlobals::gFontFolder = m_fontFolder;
    // The folder's family is DejaVu Sans under another name: the same glyphs.
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));

    m_main->RecogBtn_Action();

    QVERIFY(AppGlobals::gFontsLoaded);
    MatchList *w = MatchList::instance();
    w->Timer1_Action();
    const QList<QTreeWidgetItem *> rows = w->ListBox1->findItems(kFolderFamily, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->text(1), QStringLiteral("99.9%"));
}

void tst_fontfolder::folderChosenAfterARunServesTheNext()
{
    // A run with no font folder, then the folder is chosen (the preferences
    // dialog stores it; no folder was set before, so nothing is unloaded) and
    // the next run uses it without a restart.
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->RecogBtn_Action();
    QVERIFY(!AppGlobals::gFontsLoaded); // nothing was activated, nothing to warn about
    MatchList *w = MatchList::instance();
    w->Timer1_Action();
    QVERIFY(w->ListBox1->findItems(kFolderFamily, Qt::MatchExactly).isEmpty());

    AppGlobals::gFontFolder = m_fontFolder;
    m_main->EditField1->setText(QStringLiteral("g"));
    m_main->RecogBtn_Action();

    QVERIFY(AppGlobals::gFontsLoaded);
    w = MatchList::instance();
    w->Timer1_Action();
    const QList<QTreeWidgetItem *> rows = w->ListBox1->findItems(kFolderFamily, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->text(1), QStringLiteral("99.9%"));
}

void tst_fontfolder::fontChangeDuringARunKeepsTheFolderActive()
{
    // A font change noticed while a run started with the button works (its
    // event point before the first family) still leaves the folder counted as
    // activated afterwards, as its fonts stay active.
    AppGlobals::gFontFolder = m_fontFolder;
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    MyATSFontNotificationMBS watch;
    bool noticed = false;
    QTimer::singleShot(0, m_main, [&] {
        watch.Event_Changed();
        noticed = !AppGlobals::gFontsLoaded;
    });
    m_main->RecogBtn_Action();
    QVERIFY(noticed);
    QVERIFY(AppGlobals::gFontsLoaded);
}

GLYPHNOTE_RESULTS_TEST_MAIN(tst_fontfolder)
#include "tst_fontfolder.moc"

void tst_fontfolder::folderChangedDuringARunUnloadsAfterIt()
{
    // Preferences OK with the folder cleared while a run works on its fonts:
    // they stay active until the run has ended, then are unloaded.
    Fonts::badfonts = Identify::buildFamilyList(); // the folder's family alone is rendered
    AppGlobals::gFontFolder = m_fontFolder;
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("g"));
    int unloads = 0;
    bool unloadedWhileRunning = false;
    PrefWin::setUnloadFontsHook([&](const FolderItemPtr &folder) {
        ++unloads;
        unloadedWhileRunning = unloadedWhileRunning || m_main->isRunning();
        Fonts::Unload(folder);
    });
    // At the event point before the folder's family, once the fonts are active
    // (events pass before every family here).
    RunEventPoints::setIntervalMs(0);
    QTimer atFirstFamily;
    connect(&atFirstFamily, &QTimer::timeout, this, [&] {
        if (!m_main->statustext->text().contains(kFolderFamily))
            return;
        atFirstFamily.stop();
        PrefWin *prefs = PrefWin::instance();
        prefs->BevelButton1_Action(); // with a folder set, the button clears it
        prefs->OKBtn_Action();
    });
    atFirstFamily.start(0);

    m_main->RecogBtn_Action();
    atFirstFamily.stop();

    MatchList *w = MatchList::instance();
    w->Timer1_Action();
    QCOMPARE(w->ListBox1->findItems(kFolderFamily, Qt::MatchExactly).size(), 1);
    QVERIFY(!AppGlobals::gFontFolder);
    QTRY_COMPARE(unloads, 1);
    QVERIFY(!unloadedWhileRunning);
    QVERIFY(!AppGlobals::gFontsLoaded);
    QVERIFY(!Fonts::folderFontsActive());
}

void tst_fontfolder::pictureOpenedWhileFontsLoadEmptiesStatus()
{
    AppGlobals::gFontFolder = m_fontFolder;
    const QString file = m_folder->filePath(QStringLiteral("g.png"));
    QVERIFY(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("g"), 40, 50)->image().save(file));
    m_main->setScannedpic(test::renderedCharacter(QStringLiteral("DejaVu Sans"), QStringLiteral("R"), 40, 50));
    m_main->EditField1->setText(QStringLiteral("R"));
    // Loading the folder lets events through before it activates the fonts.
    QTimer::singleShot(0, m_main, [&] { m_main->setScannedpic(m_main->openScan(FolderItem::fromPath(file))); });

    m_main->_FontRecognize_Action();

    // The run ended for the new picture, whose intake emptied the status line.
    QVERIFY(!m_main->isRunning());
    QVERIFY(!hasImplicitInstance<MatchList>());
    QCOMPARE(m_main->statustext->text(), QString());
    QCOMPARE(m_main->EditField1->text(), QStringLiteral("g"));
}
