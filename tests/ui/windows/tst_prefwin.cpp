// The preferences dialog: settings in and out, the Choose/Clear folder states
// with a scripted folder dialog, when OK unloads the old folder's fonts, the
// threshold conversion and its range, a failed save, the sample kinds, the
// warning line, the label widening and the centred buttons. The preferences
// file lies in a temporary home.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/settings/AppGlobals.h"
#include "app/settings/RegGlobals.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Messages.h"
#include "framework/core/SpecialFolder.h"
#include "framework/ui/TestApplication.h"
#include "support/FileBytes.h"
#include "support/NoFileAccessOverride.h"
#include "support/ScriptedDialogHost.h"
#include "ui/controls/CheckBox_AutoResize.h"
#include "ui/controls/StaticTextWidth.h"
#include "ui/windows/PrefWin.h"

using namespace glyphnote;
namespace G = glyphnote::AppGlobals;

namespace {

// The sample text expected for sample kind 0, which also shows whenever the dialog switches back
// to that kind.
const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890");

// The static_cast holds only while the running application is a TestApplication; through it the
// tests read the exceptions it has recorded.
TestApplication *testApp()
{
    return static_cast<TestApplication *>(Application::instance());
}

// init deletes the preferences file, so a true result means the current test has saved.
bool prefFileExists()
{
    return RegGlobals::getPrefFile()->Exists();
}

} // namespace

// Each slot runs against one PrefWin made by instance(). The settings live in AppGlobals, the file
// sits in a temporary home, and the font-unload hook only records which folders it was given.
class TstPrefWin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithTheFolderState_data();
    void opensWithTheFolderState();
    void cancelledFolderDialogStaysInChooseState();
    void okUnloadsOnlyWhenTheFolderObjectChanged_data();
    void okUnloadsOnlyWhenTheFolderObjectChanged();
    void okStoresAndSavesEverySetting();
    void cancelChangesNothing();
    void thresholdConversion_data();
    void thresholdConversion();
    void thresholdOutsideTheRangeIsRefused_data();
    void thresholdOutsideTheRangeIsRefused();
    void sampleKinds();
    void openingWithEachStoredKind_data();
    void openingWithEachStoredKind();
    void warningLineWhenFontsAreLoaded();
    void failedSaveLeavesTheSettingsAsSaved_data();
    void failedSaveLeavesTheSettingsAsSaved();
    void thresholdLabelWidening();
    void centeredButtonLefts_data();
    void centeredButtonLefts();
    void resizingCentresTheButtons();
    void secondRequestKeepsTheEdits();

private:
    // Clicks the real button, so OK's checks, storing, saving and closing all run the same way as
    // for a user.
    void pressOK(PrefWin *dialog);

    // HOME points here, so the preferences file is written inside this folder and never in the
    // user's real home.
    QTemporaryDir m_home;
    // The executable path lies in this folder, so the program's own folder, which counts as no
    // font folder, is a temporary one.
    QTemporaryDir m_appFolder;
    // Parent of the font folders the tests choose, such as "A", "B" and "fonts"; the tests never
    // need these folders to exist.
    QTemporaryDir m_folders;
    // Each folder passed to the unload hook, in call order; init clears the list before every
    // test.
    QList<FolderItemPtr> m_unloaded;
};

void TstPrefWin::initTestCase()
{
    QVERIFY(m_home.isValid() && m_appFolder.isValid() && m_folders.isValid());
    // HOME and test mode are set before the first getPrefFile call, so the path it finds is
    // already redirected.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
    setExecutableFileForTesting(m_appFolder.filePath(QStringLiteral("Glyphnote")));
    // Checked once here so that no later save can write to a real preferences file.
    QVERIFY(RegGlobals::getPrefFile()->AbsolutePath().startsWith(m_home.path()));
    // The hook replaces the real unloading for the whole run, so a test sees which folder OK asked
    // to unload and nothing is actually unloaded.
    PrefWin::setUnloadFontsHook([this](const FolderItemPtr &folder) { m_unloaded.append(folder); });
}

void TstPrefWin::init()
{
    // Each test starts with default settings, no preferences file, an empty unload list and no
    // recorded exceptions.
    G::resetToDefaults();
    RegGlobals::getPrefFile()->Delete();
    m_unloaded.clear();
    testApp()->exceptions.clear();
}

void TstPrefWin::cleanup()
{
    if (hasImplicitInstance<PrefWin>())
        PrefWin::instance()->Close();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    // Settings go back to their defaults after the dialog is gone, so the next test's values
    // cannot leak in through a later instance().
    G::resetToDefaults();
}

void TstPrefWin::pressOK(PrefWin *dialog)
{
    dialog->OKBtn->click();
}

void TstPrefWin::opensWithTheFolderState_data()
{
    QTest::addColumn<QString>("folder"); // "": none; "app": the application folder
    QTest::addColumn<bool>("shown");
    QTest::newRow("no-folder") << QString() << false;
    QTest::newRow("a-folder") << QStringLiteral("fonts") << true;
    // The application's own folder stands for none: it shows as none.
    QTest::newRow("application-folder") << QStringLiteral("app") << false;
}

void TstPrefWin::opensWithTheFolderState()
{
    QFETCH(QString, folder);
    QFETCH(bool, shown);
    // The "app" row stores what parsing an empty path returns, which the tests treat as the
    // program's own folder.
    if (folder == QLatin1String("app"))
        G::gFontFolder = RegGlobals::parsePath(QString());
    else if (!folder.isEmpty())
        G::gFontFolder = FolderItem::fromPath(m_folders.filePath(folder));
    // With fonts marked as loaded, a change of folder would be unloaded, so an empty m_unloaded
    // below really means nothing was unloaded.
    G::gFontsLoaded = true;

    PrefWin *dialog = PrefWin::instance();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(dialog->Width(), 400);
    QCOMPARE(dialog->Height(), 352);
    // Only OK and Cancel can close the dialog.
    QVERIFY(!dialog->hasCloseButton());
    if (!shown) {
        QCOMPARE(dialog->FontFolderPath->text(), QString());
        QCOMPARE(dialog->BevelButton1->text(), QStringLiteral("Choose"));
        // With no folder shown, nothing is held as the edited folder.
        QVERIFY(!dialog->editedFolder());
        // OK stores none, and no folder was set whose fonts could be unloaded.
        pressOK(dialog);
        QVERIFY(!G::gFontFolder);
        QVERIFY(m_unloaded.isEmpty());
        return;
    }
    QCOMPARE(dialog->FontFolderPath->text(), G::gFontFolder->AbsolutePath());
    QCOMPARE(dialog->BevelButton1->text(), QStringLiteral("Clear"));

    // Clear then OK counts as a change of folder.
    const FolderItemPtr before = G::gFontFolder;
    // In the Clear state the button empties the path at once, without any folder dialog.
    dialog->BevelButton1->click();
    pressOK(dialog);
    QVERIFY(!G::gFontFolder);
    QCOMPARE(m_unloaded, QList<FolderItemPtr>{before});
}

void TstPrefWin::cancelledFolderDialogStaysInChooseState()
{
    // The scope's host answers dialogs in the order they were queued; an empty answer acts as a
    // cancelled folder dialog.
    ScriptedDialogScope dialogs;
    dialogs->answerSelectFolder(QString());
    dialogs->answerSelectFolder(QString());
    PrefWin *dialog = PrefWin::instance();

    dialog->BevelButton1->click();
    QCOMPARE(dialog->FontFolderPath->text(), QString());
    QCOMPARE(dialog->BevelButton1->text(), QStringLiteral("Choose"));
    dialog->BevelButton1->click(); // one click asks again
    // Both clicks opened a folder dialog, so a cancel leaves the button in its Choose state, ready
    // to ask again.
    QCOMPARE(dialogs->requests().size(), 2);
    QCOMPARE(dialogs->requests().at(0).kind, ScriptedDialogHost::Kind::SelectFolder);
    QCOMPARE(dialogs->requests().at(0).text, QString()); // no prompt
    QVERIFY(!dialog->editedFolder());
}

void TstPrefWin::okUnloadsOnlyWhenTheFolderObjectChanged_data()
{
    // clicks are replayed in order on the folder button, stored is the path OK leaves in
    // gFontFolder, and unloadsA says whether OK passes folder A to the unload hook.
    QTest::addColumn<bool>("openWithA");
    QTest::addColumn<QStringList>("clicks"); // "clear", or "choose <folder>" ("app": the program's own)
    QTest::addColumn<QString>("stored");     // the folder stored by OK ("" = none)
    QTest::addColumn<bool>("unloadsA");
    QTest::newRow("untouched") << true << QStringList{} << QStringLiteral("A") << false;
    QTest::newRow("cleared") << true << QStringList{"clear"} << QString() << true;
    // The path ends up the same, yet A is unloaded: OK compares the folder objects, and choosing
    // again makes a new object.
    QTest::newRow("cleared-then-same-folder") << true << QStringList{"clear", "choose A"} << QStringLiteral("A") << true;
    QTest::newRow("cleared-then-other-folder") << true << QStringList{"clear", "choose B"} << QStringLiteral("B") << true;
    // Choosing a folder when none was set changes the folder, but there is no old folder to
    // unload.
    QTest::newRow("first-folder") << false << QStringList{"choose B"} << QStringLiteral("B") << false;
    // The program's own folder stands for none, and is stored as none.
    QTest::newRow("cleared-then-program-folder") << true << QStringList{"clear", "choose app"} << QString() << true;
    QTest::newRow("none-and-none") << false << QStringList{} << QString() << false;
}

void TstPrefWin::okUnloadsOnlyWhenTheFolderObjectChanged()
{
    QFETCH(bool, openWithA);
    QFETCH(QStringList, clicks);
    QFETCH(QString, stored);
    QFETCH(bool, unloadsA);
    // Made once, so that unchanged rows can compare identity with the object OK leaves behind.
    const FolderItemPtr a = FolderItem::fromPath(m_folders.filePath(QStringLiteral("A")));
    G::gFontsLoaded = true;
    if (openWithA)
        G::gFontFolder = a;

    ScriptedDialogScope dialogs;
    PrefWin *dialog = PrefWin::instance();
    for (const QString &click : std::as_const(clicks)) {
        // A "choose" click queues its answer first so that the folder dialog it opens finds one,
        // and mid(7) drops the seven characters of "choose ", turning "choose B" into "B"; a
        // "clear" click queues nothing because the button is in its Clear state at that point.
        if (click == QLatin1String("choose app"))
            dialogs->answerSelectFolder(GetFolderItem(QString())->AbsolutePath());
        else if (click.startsWith(QLatin1String("choose ")))
            dialogs->answerSelectFolder(m_folders.filePath(click.mid(7)));
        dialog->BevelButton1->click();
    }
    QCOMPARE(G::gFontFolder, openWithA ? a : nullptr); // nothing stored before OK
    pressOK(dialog);

    // A successful OK closes the dialog and releases the instance.
    QVERIFY(!hasImplicitInstance<PrefWin>());
    if (stored.isEmpty())
        QVERIFY(!G::gFontFolder);
    else
        QCOMPARE(G::gFontFolder->AbsolutePath(), m_folders.filePath(stored));
    // With no clicks OK must keep the very object it opened with, not an equal copy.
    if (clicks.isEmpty())
        QCOMPARE(G::gFontFolder, openWithA ? a : nullptr); // the very same object
    QCOMPARE(m_unloaded, unloadsA ? QList<FolderItemPtr>{a} : QList<FolderItemPtr>{});
    // Nothing left unused shows that every choose click did open a folder dialog.
    QCOMPARE(dialogs->pendingAnswers(), 0);
}

void TstPrefWin::okStoresAndSavesEverySetting()
{
    ScriptedDialogScope dialogs;
    dialogs->answerSelectFolder(m_folders.path());
    PrefWin *dialog = PrefWin::instance();
    // In the Choose state the click opens the folder dialog, which answers with m_folders itself.
    dialog->BevelButton1->click();
    dialog->AutoReduceCB->setChecked(true);
    dialog->MatchThresh->setText(QStringLiteral("60"));
    // Kind 2 is the custom kind, which enables the text area so that the typed keys reach it.
    dialog->sampletype->setCurrentIndex(2);
    QTest::keyClicks(dialog->sampletext, QStringLiteral("Sphinx of black quartz"));
    pressOK(dialog);

    QVERIFY(prefFileExists());
    // Resetting before reading checks what the file holds, not what OK left in memory.
    G::resetToDefaults();
    RegGlobals::readprefs();
    // Compared with QDir's absolute form of the same path.
    QCOMPARE(G::gFontFolder->AbsolutePath(), QDir(m_folders.path()).absolutePath());
    QVERIFY(G::gAutoReduce);
    QCOMPARE(G::gMatchThreshold, 60);
    QCOMPARE(G::gSampleType, 2);
    QCOMPARE(G::gSampleCustomText, QStringLiteral("Sphinx of black quartz"));

    // The next dialog shows what was stored.
    dialog = PrefWin::instance();
    QCOMPARE(dialog->MatchThresh->text(), QStringLiteral("60"));
    QVERIFY(dialog->AutoReduceCB->isChecked());
    QCOMPARE(dialog->sampletype->currentIndex(), 2);
    QVERIFY(dialog->sampletext->isEnabled());
    QCOMPARE(dialog->sampletext->toPlainText(), QStringLiteral("Sphinx of black quartz"));
}

void TstPrefWin::cancelChangesNothing()
{
    const FolderItemPtr a = FolderItem::fromPath(m_folders.path());
    G::gFontFolder = a;
    G::gFontsLoaded = true;
    G::gMatchThreshold = 40;
    G::gSampleCustomText = QStringLiteral("kept");
    PrefWin *dialog = PrefWin::instance();
    // Clearing in the dialog changes nothing until OK, so Cancel must neither store it nor unload
    // the old folder.
    dialog->BevelButton1->click(); // clear
    dialog->AutoReduceCB->setChecked(true);
    dialog->MatchThresh->setText(QStringLiteral("99"));
    dialog->sampletype->setCurrentIndex(2);
    dialog->sampletext->setPlainText(QStringLiteral("changed"));
    dialog->CancelBtn->click();

    QVERIFY(!hasImplicitInstance<PrefWin>());
    QCOMPARE(G::gFontFolder, a);
    QVERIFY(!G::gAutoReduce);
    QCOMPARE(G::gMatchThreshold, 40);
    QCOMPARE(G::gSampleType, 0);
    QCOMPARE(G::gSampleCustomText, QStringLiteral("kept"));
    // init deleted the file, so its absence shows that Cancel did not save.
    QVERIFY(!prefFileExists());
    QVERIFY(m_unloaded.isEmpty());
}

void TstPrefWin::thresholdConversion_data()
{
    // A fraction is cut off rather than rounded, as with "12.7" giving 12, and a leading space or
    // a trailing "%" is ignored, so " 42%" gives 42; 0 and 100 are both accepted.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("60") << QStringLiteral("60") << 60;
    QTest::newRow("lowest") << QStringLiteral("0") << 0;
    QTest::newRow("highest") << QStringLiteral("100") << 100;
    QTest::newRow("fraction-truncated") << QStringLiteral("12.7") << 12;
    QTest::newRow("trailing-text") << QStringLiteral(" 42%") << 42;
}

void TstPrefWin::thresholdConversion()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    // The plain conversion is checked first, then the same text through the dialog's OK.
    QCOMPARE(thresholdFromText(typed), std::optional<std::int32_t>(stored));

    G::gMatchThreshold = 33;
    PrefWin *dialog = PrefWin::instance();
    QCOMPARE(dialog->MatchThresh->text(), QStringLiteral("33"));
    dialog->MatchThresh->setText(typed);
    pressOK(dialog);
    QCOMPARE(G::gMatchThreshold, stored);
    // A new dialog shows the stored whole number, for example "12" after "12.7" was typed.
    QCOMPARE(PrefWin::instance()->MatchThresh->text(), QString::number(stored));
}

void TstPrefWin::thresholdOutsideTheRangeIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("above-100") << QStringLiteral("150");
    // "100.5" is refused although "12.7" is cut down to 12, so the range is checked before the
    // fraction is dropped.
    QTest::newRow("just-above-100") << QStringLiteral("100.5");
    QTest::newRow("negative") << QStringLiteral("-5");
    // Too large for 32 bits, so it fails before any range check could wrap it round into 0 to 100.
    QTest::newRow("beyond-32-bits") << QStringLiteral("99999999999");
    QTest::newRow("exponent") << QStringLiteral("1e12");
    QTest::newRow("not-a-number") << QStringLiteral("abc");
    QTest::newRow("empty") << QString();
}

void TstPrefWin::thresholdOutsideTheRangeIsRefused()
{
    QFETCH(QString, typed);
    QCOMPARE(thresholdFromText(typed), std::nullopt);

    G::gMatchThreshold = 33;
    ScriptedDialogScope dialogs;
    // Queues the OK press for the one message box that tells the user the value is refused.
    dialogs->answerMsgBox(kAnswerOk);
    PrefWin *dialog = PrefWin::instance();
    // A second edit, to show that a refused value stops the other settings from being stored as
    // well.
    dialog->AutoReduceCB->setChecked(true);
    dialog->MatchThresh->setText(typed);
    pressOK(dialog);

    // Told, and nothing stored or saved; the dialog waits for a correction.
    QCOMPARE(dialogs->requests().size(), 1);
    QCOMPARE(dialogs->requests().first().text, QStringLiteral("The Minimum Match Threshold must be a number from 0 to 100."));
    // The dialog stays open, still showing the refused text, so the user can correct it.
    QVERIFY(hasImplicitInstance<PrefWin>());
    QCOMPARE(dialog->MatchThresh->text(), typed);
    QCOMPARE(G::gMatchThreshold, 33);
    QVERIFY(!G::gAutoReduce);
    QVERIFY(!prefFileExists());

    // Once corrected, the same dialog stores the threshold and the earlier checkbox change
    // together.
    dialog->MatchThresh->setText(QStringLiteral("100"));
    pressOK(dialog);
    QVERIFY(!hasImplicitInstance<PrefWin>());
    QCOMPARE(G::gMatchThreshold, 100);
    QVERIFY(G::gAutoReduce);
}

void TstPrefWin::sampleKinds()
{
    G::gSampleCustomText = QStringLiteral("my own");
    PrefWin *dialog = PrefWin::instance();

    dialog->sampletype->setCurrentIndex(1);
    // The fixed kinds show their text read-only.
    QVERIFY(!dialog->sampletext->isEnabled());
    QCOMPARE(dialog->sampletext->toPlainText(),
             QStringLiteral("The quick brown fox jumps over the lazy dog. Pack my box with six dozen liquor jugs."));

    dialog->sampletype->setCurrentIndex(2);
    QVERIFY(dialog->sampletext->isEnabled());
    QCOMPARE(dialog->sampletext->toPlainText(), QString()); // custom always starts empty

    dialog->sampletext->setPlainText(QStringLiteral("typed"));
    // Switching away from custom replaces what was typed, so OK with kind 0 never stores "typed".
    dialog->sampletype->setCurrentIndex(0);
    QVERIFY(!dialog->sampletext->isEnabled());
    QCOMPARE(dialog->sampletext->toPlainText(), kAlphabet);
    pressOK(dialog);
    QCOMPARE(G::gSampleType, 0);
    QCOMPARE(G::gSampleCustomText, QStringLiteral("my own")); // kept for kinds 0 and 1
}

void TstPrefWin::openingWithEachStoredKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::newRow("alphabet") << 0 << 0 << false << kAlphabet;
    QTest::newRow("pangram") << 1 << 1 << false << QStringLiteral("The quick brown fox jumps over the lazy dog. Pack my box with six dozen liquor jugs.");
    QTest::newRow("custom") << 2 << 2 << true << QStringLiteral("stored text");
    // A stored kind outside the three items selects nothing (index -1) and leaves the text area
    // disabled and empty.
    QTest::newRow("damaged-kind") << 7 << -1 << false << QString();
}

void TstPrefWin::openingWithEachStoredKind()
{
    QFETCH(int, kind);
    QFETCH(int, selected);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    G::gSampleType = kind;
    G::gSampleCustomText = QStringLiteral("stored text");
    PrefWin *dialog = PrefWin::instance();
    QCOMPARE(dialog->sampletype->count(), 3);
    QCOMPARE(dialog->sampletype->itemText(2), QStringLiteral("Custom - Enter your own text below"));
    QCOMPARE(dialog->sampletype->currentIndex(), selected);
    QCOMPARE(dialog->sampletext->isEnabled(), enabled);
    QCOMPARE(dialog->sampletext->toPlainText(), text);

    // OK with nothing selected keeps the stored kind rather than inventing one.
    pressOK(dialog);
    // The kind and the custom text stay as stored, even for the out-of-range 7.
    QCOMPARE(G::gSampleType, kind);
    QCOMPARE(G::gSampleCustomText, QStringLiteral("stored text"));
}

void TstPrefWin::warningLineWhenFontsAreLoaded()
{
    PrefWin *dialog = PrefWin::instance();
    // Without loaded fonts the warning line is empty.
    QCOMPARE(dialog->StaticText2->text(), QString());
    // Closed so the next instance() reads gFontsLoaded again when it opens.
    dialog->Close();

    G::gFontsLoaded = true;
    dialog = PrefWin::instance();
    QCOMPARE(dialog->StaticText2->text(),
             QStringLiteral("Changing the font folder will unload any previously loaded fonts!"));
    // The warning is drawn in red, at 9 pixels and centred.
    QCOMPARE(dialog->StaticText2->palette().color(QPalette::WindowText), QColor(0xCC, 0x00, 0x00));
    QCOMPARE(dialog->StaticText2->font().pixelSize(), 9);
    QCOMPARE(dialog->StaticText2->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // The line keeps the state it had at open.
    G::gFontsLoaded = false;
    QCOMPARE(dialog->StaticText2->text().isEmpty(), false);
}

void TstPrefWin::failedSaveLeavesTheSettingsAsSaved_data()
{
    QTest::addColumn<QString>("fault");
    // The read-only row expects an empty string, which every message contains, so for it only the
    // start of the message is checked.
    QTest::addColumn<QString>("told"); // what the message says after the file's name
    QTest::newRow("folder-path-over-255-bytes") << QStringLiteral("long-path")
                                                << QStringLiteral("font folder's path is longer than 255 bytes");
    QTest::newRow("custom-text-over-255-bytes") << QStringLiteral("long-text")
                                                << QStringLiteral("custom sample text is 280 bytes long");
    QTest::newRow("preferences-folder-not-writable") << QStringLiteral("read-only") << QString();
}

void TstPrefWin::failedSaveLeavesTheSettingsAsSaved()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    // Settings as the last save left them, in the session and in the file.
    const FolderItemPtr a = FolderItem::fromPath(m_folders.path());
    G::gFontFolder = a;
    G::gFontsLoaded = true;
    G::gMatchThreshold = 40;
    G::gSampleType = 2;
    G::gSampleCustomText = QStringLiteral("saved text");
    // Writes the file, whose bytes are kept to show later that the failed OK left them unchanged.
    RegGlobals::saveprefs();
    const QByteArray saved = test::fileBytes(RegGlobals::getPrefFile()->AbsolutePath());

    ScriptedDialogScope dialogs;
    PrefWin *dialog = PrefWin::instance();
    dialog->BevelButton1->click(); // clear
    // A slash and 300 letters, well past the 255-byte limit that the long-path message names.
    const QString deep = QStringLiteral("/") + QString(300, QLatin1Char('f'));
    if (fault == QLatin1String("long-path")) {
        dialogs->answerSelectFolder(deep);
        // The first click cleared the folder, so this second one opens the folder dialog and picks
        // the deep path.
        dialog->BevelButton1->click();
    }
    dialog->AutoReduceCB->setChecked(true);
    dialog->MatchThresh->setText(QStringLiteral("70"));
    const QString text = fault == QLatin1String("long-text") ? QString(280, QLatin1Char('t')) : QStringLiteral("new text");
    dialog->sampletext->setPlainText(text);
    // The answer for the message box that reports the failed save.
    dialogs->answerMsgBox(kAnswerOk);
    if (fault == QLatin1String("read-only")) {
        const QString folder = RegGlobals::getPrefFile()->Parent()->AbsolutePath();
        const test::NoFileAccessOverride asAUser;
        // The test only runs while asAUser is active; otherwise the write protection cannot be
        // counted on and the row is skipped.
        if (!asAUser.isActive())
            QSKIP("the permission bits cannot be made to hold for this thread");
        // The folder stays read-only only for the length of the save, then gets its write bit
        // back.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        pressOK(dialog);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    } else {
        pressOK(dialog);
    }

    // The user reads what failed and where, and finds the dialog as they left it.
    QCOMPARE(dialogs->requests().size(), fault == QLatin1String("long-path") ? 2 : 1);
    const QString message = dialogs->requests().last().text;
    QVERIFY2(message.startsWith(QStringLiteral("Cannot save the preferences to \"")
                                + RegGlobals::getPrefFile()->AbsolutePath() + QStringLiteral("\"")),
             qPrintable(message));
    QVERIFY2(message.contains(told), qPrintable(message));
    // The failure reaches the user as a message box, not as an exception recorded by the
    // application.
    QVERIFY(testApp()->exceptions.isEmpty());
    QVERIFY(hasImplicitInstance<PrefWin>());
    // Every field still shows the rejected edits, so the user can fix them and press OK again.
    QCOMPARE(dialog->FontFolderPath->text(), fault == QLatin1String("long-path") ? deep : QString());
    QCOMPARE(dialog->MatchThresh->text(), QStringLiteral("70"));
    QCOMPARE(dialog->sampletext->toPlainText(), text);

    // The session keeps what the file holds, and Cancel forgets the edits.
    const auto settingsAsSaved = [&] {
        QCOMPARE(G::gFontFolder, a);
        QVERIFY(!G::gAutoReduce);
        QCOMPARE(G::gMatchThreshold, 40);
        QCOMPARE(G::gSampleType, 2);
        QCOMPARE(G::gSampleCustomText, QStringLiteral("saved text"));
        QCOMPARE(test::fileBytes(RegGlobals::getPrefFile()->AbsolutePath()), saved);
        QVERIFY(m_unloaded.isEmpty());
    };
    // Run twice, once after the failed OK and once after Cancel; a QCOMPARE failure inside the
    // lambda only returns from the lambda, hence the check below.
    settingsAsSaved();
    // Stops before Cancel when the first run has already failed, so one fault is not reported
    // twice.
    if (QTest::currentTestFailed())
        return;
    dialog->CancelBtn->click();
    QVERIFY(!hasImplicitInstance<PrefWin>());
    settingsAsSaved();
}

void TstPrefWin::thresholdLabelWidening()
{
    PrefWin *dialog = PrefWin::instance();
    // At open the label already has the width its text needs, when more than 161.
    const int opened = std::max(161, dialog->StaticText4->TextWidth());
    QCOMPARE(dialog->StaticText4->width(), opened);
    // The field moves right by as much as the label grew: with a text width of 180, the label is
    // 180 wide and the field sits at 186 + 180 - 161 = 205.
    QCOMPARE(dialog->MatchThresh->x(), 186 + opened - 161);

    // Puts the three controls back at their drawn places before each text, so StaticText4_Open
    // always measures from the original layout.
    const auto layOut = [dialog](const QString &text) {
        dialog->StaticText4->setGeometry(20, 147, 161, 20);
        dialog->MatchThresh->setGeometry(186, 145, 49, 22);
        dialog->StaticText5->setGeometry(241, 147, 21, 20);
        dialog->StaticText4->setText(text);
        dialog->StaticText4_Open();
    };

    // A text that fits leaves the layout as drawn.
    layOut(QStringLiteral("Minimum:"));
    QCOMPARE(dialog->StaticText4->geometry(), QRect(20, 147, 161, 20));
    QCOMPARE(dialog->MatchThresh->x(), 186);
    QCOMPARE(dialog->StaticText5->x(), 241);

    // A longer text widens the label and moves the field and "%" along.
    layOut(QStringLiteral("Mindestübereinstimmung für die Anzeige:"));
    const int needed = dialog->StaticText4->TextWidth();
    QVERIFY(needed > 161);
    // How far the label grows, which is also how far the field and the "%" label move.
    const int d = needed - 161;
    QCOMPARE(dialog->StaticText4->geometry(), QRect(20, 147, needed, 20));
    QCOMPARE(dialog->MatchThresh->geometry(), QRect(186 + d, 145, 49, 22));
    QCOMPARE(dialog->StaticText5->geometry(), QRect(241 + d, 147, 21, 20));
    QCOMPARE(dialog->Width(), 400); // the window does not grow
}

// With two buttons 69 wide, a width of 400 puts Cancel at 125 and OK at 206, leaving 12 pixels
// between them; 500 shifts both by half of the extra 100, and 401 gives the same as 400 because
// the half pixel is dropped.
void TstPrefWin::centeredButtonLefts_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cancelLeft");
    QTest::addColumn<int>("okLeft");
    QTest::newRow("laid-out-400") << 400 << 125 << 206;
    QTest::newRow("widened-500") << 500 << 175 << 256;
    QTest::newRow("odd-401-truncates") << 401 << 125 << 206;
}

void TstPrefWin::centeredButtonLefts()
{
    QFETCH(int, width);
    QFETCH(int, cancelLeft);
    QFETCH(int, okLeft);
    QCOMPARE(glyphnote::centeredButtonLefts(width, 69), std::make_pair(cancelLeft, okLeft));
}

void TstPrefWin::resizingCentresTheButtons()
{
    PrefWin *dialog = PrefWin::instance();
    dialog->setWidth(500);
    // QTRY_COMPARE waits until the new width has been applied to the layout, then expects the same
    // places as the widened-500 row.
    QTRY_COMPARE(dialog->CancelBtn->x(), 175);
    QCOMPARE(dialog->OKBtn->x(), 256);
    QCOMPARE(dialog->OKBtn->y(), 312);
    // The group's frame still encloses the stretched text area.
    QCOMPARE(dialog->sampletext->geometry().right(), 370 + 100);
    // The text area's right edge moves out by the same 100 pixels the window grew.
    QVERIFY(dialog->GroupBox1->geometry().contains(dialog->sampletext->geometry()));

    // The height stays fixed at 352 however the window is asked to change.
    dialog->setHeight(310);
    // Asking for a smaller or a larger height both leave 352, and the buttons stay at the same y.
    QCOMPARE(dialog->Height(), 352);
    dialog->setHeight(500);
    QCOMPARE(dialog->Height(), 352);
    QCOMPARE(dialog->OKBtn->y(), 312);
}

void TstPrefWin::secondRequestKeepsTheEdits()
{
    PrefWin *dialog = PrefWin::instance();
    dialog->MatchThresh->setText(QStringLiteral("55"));
    G::gMatchThreshold = 10; // a later change of the settings is not followed
    dialog->Show();
    // A second request gives back the open dialog with its unsaved "55", and does not load the
    // newer gMatchThreshold of 10.
    QCOMPARE(PrefWin::instance(), dialog);
    QCOMPARE(dialog->MatchThresh->text(), QStringLiteral("55"));
}

GLYPHNOTE_APPLICATION_TEST_MAIN(TstPrefWin)
#include "tst_prefwin.moc"
