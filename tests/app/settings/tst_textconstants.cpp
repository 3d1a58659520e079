// The text constants: every English default byte for byte, each constant looked
// up under its own key, and the sample-kind menu's rows.
#include <set>
#include <string>

#include <QTemporaryDir>
#include <QTest>

#include "app/settings/Localize.h"
#include "app/settings/RegGlobals.h"
#include "app/settings/TextConstants.h"
#include "app/settings/UpdatesWindowText.h"
#include "framework/core/LocalizedString.h"
#include "framework/core/SpecialFolder.h"
#include "framework/files/QmCatalogue.h"

using namespace glyphnote;

namespace {

using ConstantFunction = QString (*)();

// One row of the expected table: the lookup key, the function that returns the text, and the text
// it must return when no catalogue applies.
struct Constant
{
    // Class-qualified name such as "Localize.kFileMenu", used both to look up the English default
    // and as the translation key.
    const char *key;
    ConstantFunction function;
    const char *englishDefault; // UTF-8, as the program must return it
};

// Written out independently of the program's own table, so
// a wrong default, key or function-to-key pairing shows up.
const Constant kConstants[] = {
    {"Localize.kFileMenu", Localize::kFileMenu, "&File"},
    {"Localize.kFileOpen", Localize::kFileOpen, "Open"},
    {"Localize.kFilePrintSample", Localize::kFilePrintSample, "Print Sample..."},
    {"Localize.kFileQuit", Localize::kFileQuit, "Quit"},
    {"Localize.kEditMenu", Localize::kEditMenu, "&Edit"},
    {"Localize.kEditUndo", Localize::kEditUndo, "&Undo"},
    {"Localize.kEditCut", Localize::kEditCut, "Cu&t"},
    {"Localize.kEditCopy", Localize::kEditCopy, "&Copy"},
    {"Localize.kEditPaste", Localize::kEditPaste, "&Paste"},
    {"Localize.kEditClear", Localize::kEditClear, "Clear"},
    {"Localize.kEditPreferences", Localize::kEditPreferences, "Preferences..."},
    {"Localize.kFontMenu", Localize::kFontMenu, "&Font"},
    {"Localize.kFontRecognize", Localize::kFontRecognize, "Identify"},
    {"Localize.kWindow", Localize::kWindow, "Window"},
    {"Localize.kTextPreview", Localize::kTextPreview, "Text Preview"},
    {"Localize.kHelpMenu", Localize::kHelpMenu, "&Help"},
    {"Localize.kHelpGlyphnote", Localize::kHelpGlyphnote, "Glyphnote &Help"},
    {"Localize.kAppleCheckForUpdates", Localize::kAppleCheckForUpdates, "Check For Updates..."},
    {"Localize.kAppleAboutGlyphnote", Localize::kAppleAboutGlyphnote, "About Glyphnote"},
    {"Localize.kCharacter", Localize::kCharacter, "Character:"},
    {"Localize.kSymbolMode", Localize::kSymbolMode, "Symbol Mode"},
    {"Localize.KIdentify", Localize::KIdentify, "Identify"},
    {"Localize.kCharacterFieldHelp", Localize::kCharacterFieldHelp, "Character to match to"},
    {"Localize.kIdentifyBtnHelp", Localize::kIdentifyBtnHelp, "Click here to start the identification process"},
    {"Localize.kSymbolCBHelp", Localize::kSymbolCBHelp, "Check this box to make Glyphnote check EVERY character"},
    {"Localize.kSampleHelp", Localize::kSampleHelp, "Drop your character image here"},
    {"Localize.kOriginalText", Localize::kOriginalText, "Original"},
    {"Localize.kPleaseChoosePicture", Localize::kPleaseChoosePicture, "Please choose a picture"},
    {"Localize.kNeedChar", Localize::kNeedChar, "You must enter a character to match to!"},
    {"Localize.kNoFontFolder", Localize::kNoFontFolder,
     "The specified font folder does not exist. Please check it and try again."},
    {"Localize.kRecognizeMessage", Localize::kRecognizeMessage,
     "The picture you selected may not have enough contrast to get a good match."},
    {"Localize.kRecognizeExplanation", Localize::kRecognizeExplanation,
     "Please make sure the background is light and the character is dark."},
    {"Localize.kContinue", Localize::kContinue, "Continue"},
    {"Localize.kMatchListMatchingFonts", Localize::kMatchListMatchingFonts, "Matching Fonts"},
    {"Localize.kComplete", Localize::kComplete, "Complete"},
    {"Localize.kRestartGlyphnote", Localize::kRestartGlyphnote,
     "You must restart Glyphnote to take advantage of the new (or cleared) font folder!"},
    {"Localize.kMatchListTitle", Localize::kMatchListTitle, "Matching Fonts"},
    {"Localize.kMatchListHelp", Localize::kMatchListHelp,
     "List of matches and a probability that the selected font is a match"},
    {"Localize.kFont", Localize::kFont, "Font"},
    {"Localize.kMatch", Localize::kMatch, "Match"},
    {"Localize.kSampleText", Localize::kSampleText,
     "The quick brown fox jumps over the lazy dog. Pack my box with six dozen liquor jugs."},
    {"Localize.kPreferences", Localize::kPreferences, "Preferences"},
    {"Localize.kFontFolder", Localize::kFontFolder, "Font Folder:"},
    {"Localize.kChoose", Localize::kChoose, "Choose"},
    {"Localize.kAutoImageReduction", Localize::kAutoImageReduction, "Auto Image Reduction"},
    {"Localize.kMinMatch", Localize::kMinMatch, "Minimum Match Threshold:"},
    {"Localize.kMinimumMatchHelp", Localize::kMinimumMatchHelp,
     "Minimum allowed match. Setting this value higher will reduce the number of matches you are shown."},
    {"Localize.kPrintedSampleText", Localize::kPrintedSampleText, "Printed Sample Text:"},
    {"Localize.kSampleMenu", Localize::kSampleMenu,
     "Alphabet - A-Z a-z 1-9\x0D" "Text - The quick brown fox...\x0D" "Custom - Enter your own text below"},
    {"Localize.kSampleTextHelp", Localize::kSampleTextHelp, "This text will appear on the printed sample pages"},
    {"Localize.kCouldNotFindHelpFiles", Localize::kCouldNotFindHelpFiles, "Could not find the help files!"},
    {"Localize.kAllRightsReserved", Localize::kAllRightsReserved, "All Rights Reserved"},
    {"RegGlobals.kCheckForUpdates", RegGlobals::kCheckForUpdates, "Check For Updates"},
    {"RegGlobals.kOk", RegGlobals::kOk, "OK"},
    {"RegGlobals.kCancel", RegGlobals::kCancel, "Cancel"},
    {"UpdatesWindow.kCheckingForUpdates", UpdatesWindowText::kCheckingForUpdates,
     "Checking for updates to Glyphnote\xE2\x84\xA2"},
    {"UpdatesWindow.kUpdate", UpdatesWindowText::kUpdate, "Update"},
    {"UpdatesWindow.kVersionAvailable", UpdatesWindowText::kVersionAvailable, "Version 1 is available"},
    {"UpdatesWindow.kNoUpdates", UpdatesWindowText::kNoUpdates, "No updates available."},
};

} // namespace

class TestTextConstants : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void englishDefaults_data();
    void englishDefaults();
    void tableHoldsExactlyTheseConstants();
    void sampleMenuHasThreeCarriageReturnRows();
    void eachConstantUsesItsOwnKey();

private:
    // Rebuilt in every init, so a catalogue written by one test is not there for the next.
    std::unique_ptr<QTemporaryDir> m_appFolder;
};

void TestTextConstants::init()
{
    // An application folder without catalogues: every constant is English.
    m_appFolder = std::make_unique<QTemporaryDir>();
    // Points the program at an empty folder, so no catalogue is found and every constant falls
    // back to English.
    setApplicationFolderForTesting(m_appFolder->path());
    // Reloads so lookups use the folder just set rather than the previous one.
    reloadLocalizedStringsForTesting();
}

void TestTextConstants::cleanup()
{
    // Clears the folder override and the German default locale eachConstantUsesItsOwnKey sets,
    // then reloads so later tests see neither.
    setApplicationFolderForTesting(QString());
    QLocale::setDefault(QLocale::system());
    reloadLocalizedStringsForTesting();
}

void TestTextConstants::englishDefaults_data()
{
    QTest::addColumn<int>("index");
    // One data row per constant, named by its key, so a failure names the constant.
    for (int i = 0; i < int(std::size(kConstants)); ++i)
        QTest::newRow(kConstants[i].key) << i;
}

void TestTextConstants::englishDefaults()
{
    QFETCH(int, index);
    const Constant &c = kConstants[index];
    // Both the function and TextConstants' own entry under the same key must give exactly the
    // UTF-8 bytes of the literal.
    QCOMPARE(c.function().toUtf8(), QByteArray(c.englishDefault));
    QCOMPARE(TextConstants::englishDefault(c.key).toUtf8(), QByteArray(c.englishDefault));
}

void TestTextConstants::tableHoldsExactlyTheseConstants()
{
    // The template generator iterates the table: it must hold every constant once.
    std::set<std::string> expected;
    for (const Constant &c : kConstants)
        expected.insert(c.key);
    std::set<std::string> inTable;
    for (const TextConstant &row : TextConstants::all())
        QVERIFY2(inTable.insert(row.key).second, row.key);
    // Equal sets mean no key is missing and none is extra.
    QCOMPARE(inTable, expected);
    // An unknown key gives an empty string.
    QCOMPARE(TextConstants::englishDefault("Localize.kNoSuchText"), QString());
}

void TestTextConstants::sampleMenuHasThreeCarriageReturnRows()
{
    const QString menu = Localize::kSampleMenu();
    QVERIFY(!menu.contains(QLatin1Char('\n')));
    // Rows are split on carriage returns only; a line feed anywhere would already have failed the
    // check above.
    const QStringList rows = menu.split(QChar(13));
    QCOMPARE(rows, (QStringList{QStringLiteral("Alphabet - A-Z a-z 1-9"), QStringLiteral("Text - The quick brown fox..."),
                                QStringLiteral("Custom - Enter your own text below")}));
}

void TestTextConstants::eachConstantUsesItsOwnKey()
{
    // A catalogue that translates every key into "<key> (de)": each constant must
    // return the translation of its own key, also where two share a default.
    glyphnote::testing::Translations translations;
    // Each translation is built from its own key, so each is unique: constants that share an
    // English default, such as the two "Identify" texts and the two "Matching Fonts" texts, must
    // still come back different.
    for (const Constant &c : kConstants)
        translations.append({QString::fromLatin1(c.key), QString::fromLatin1(c.key) + QStringLiteral(" (de)")});
    const QString error = glyphnote::testing::makeCatalogue(
        m_appFolder->filePath(QStringLiteral("Resources/translations")), QStringLiteral("de"), translations);
    // If no catalogue can be built, the test is skipped, and the returned error gives the reason.
    if (!error.isEmpty())
        QSKIP(qPrintable(error));
    // A German default locale and a reload make the de catalogue the one expected to be used.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    reloadLocalizedStringsForTesting();

    for (const Constant &c : kConstants)
        QCOMPARE(c.function(), QString::fromLatin1(c.key) + QStringLiteral(" (de)"));
}

QTEST_GUILESS_MAIN(TestTextConstants)
#include "tst_textconstants.moc"
