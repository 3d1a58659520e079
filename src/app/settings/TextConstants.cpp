/*
 * Holds one constant table of keys and UTF-8 English defaults and answers lookups into it. find
 * scans the rows in order, comparing C strings. englishDefault turns a found row's default into a
 * QString. text hands key and default to LocalizedString, which picks the translation. The array's
 * declared size must equal the number of rows: extra rows do not compile, and missing ones would
 * leave rows with null keys that find would hand to strcmp.
 */
#include "app/settings/TextConstants.h"

#include <array>
#include <cstring>

#include "framework/core/LocalizedString.h"

namespace glyphnote::TextConstants {

namespace {

// Defaults byte for byte: "\xE2\x84\xA2" is the trade mark sign, "\r" separates
// the rows of the sample-kind menu.
constexpr std::array<TextConstant, 59> kTable{{
    // Menus
    {"Localize.kFileMenu", "&File"},
    {"Localize.kFileOpen", "Open"},
    {"Localize.kFilePrintSample", "Print Sample..."},
    {"Localize.kFileQuit", "Quit"},
    {"Localize.kEditMenu", "&Edit"},
    {"Localize.kEditUndo", "&Undo"},
    {"Localize.kEditCut", "Cu&t"},
    {"Localize.kEditCopy", "&Copy"},
    {"Localize.kEditPaste", "&Paste"},
    {"Localize.kEditClear", "Clear"},
    {"Localize.kEditPreferences", "Preferences..."},
    {"Localize.kFontMenu", "&Font"},
    {"Localize.kFontRecognize", "Identify"},
    {"Localize.kWindow", "Window"},
    {"Localize.kTextPreview", "Text Preview"},
    {"Localize.kHelpMenu", "&Help"},
    {"Localize.kHelpGlyphnote", "Glyphnote &Help"},
    {"Localize.kAppleCheckForUpdates", "Check For Updates..."},
    {"Localize.kAppleAboutGlyphnote", "About Glyphnote"},
    // Main window
    {"Localize.kCharacter", "Character:"},
    {"Localize.kSymbolMode", "Symbol Mode"},
    {"Localize.KIdentify", "Identify"},
    {"Localize.kCharacterFieldHelp", "Character to match to"},
    {"Localize.kIdentifyBtnHelp", "Click here to start the identification process"},
    {"Localize.kSymbolCBHelp", "Check this box to make Glyphnote check EVERY character"},
    {"Localize.kSampleHelp", "Drop your character image here"},
    {"Localize.kOriginalText", "Original"},
    // Picture intake and the identification run
    {"Localize.kPleaseChoosePicture", "Please choose a picture"},
    {"Localize.kNeedChar", "You must enter a character to match to!"},
    {"Localize.kNoFontFolder", "The specified font folder does not exist. Please check it and try again."},
    {"Localize.kRecognizeMessage", "The picture you selected may not have enough contrast to get a good match."},
    {"Localize.kRecognizeExplanation", "Please make sure the background is light and the character is dark."},
    {"Localize.kContinue", "Continue"},
    {"Localize.kMatchListMatchingFonts", "Matching Fonts"},
    {"Localize.kComplete", "Complete"},
    {"Localize.kRestartGlyphnote", "You must restart Glyphnote to take advantage of the new (or cleared) font folder!"},
    // Result window and printing
    {"Localize.kMatchListTitle", "Matching Fonts"},
    {"Localize.kMatchListHelp", "List of matches and a probability that the selected font is a match"},
    {"Localize.kFont", "Font"},
    {"Localize.kMatch", "Match"},
    {"Localize.kSampleText", "The quick brown fox jumps over the lazy dog. Pack my box with six dozen liquor jugs."},
    // Preferences dialog
    {"Localize.kPreferences", "Preferences"},
    {"Localize.kFontFolder", "Font Folder:"},
    {"Localize.kChoose", "Choose"},
    {"Localize.kAutoImageReduction", "Auto Image Reduction"},
    {"Localize.kMinMatch", "Minimum Match Threshold:"},
    {"Localize.kMinimumMatchHelp",
     "Minimum allowed match. Setting this value higher will reduce the number of matches you are shown."},
    {"Localize.kPrintedSampleText", "Printed Sample Text:"},
    {"Localize.kSampleMenu",
     "Alphabet - A-Z a-z 1-9\rText - The quick brown fox...\rCustom - Enter your own text below"},
    {"Localize.kSampleTextHelp", "This text will appear on the printed sample pages"},
    // Application and about box
    {"Localize.kCouldNotFindHelpFiles", "Could not find the help files!"},
    {"Localize.kAllRightsReserved", "All Rights Reserved"},
    // Shared buttons and the update check
    {"RegGlobals.kCheckForUpdates", "Check For Updates"},
    {"RegGlobals.kOk", "OK"},
    {"RegGlobals.kCancel", "Cancel"},
    {"UpdatesWindow.kCheckingForUpdates", "Checking for updates to Glyphnote\xE2\x84\xA2"},
    {"UpdatesWindow.kUpdate", "Update"},
    {"UpdatesWindow.kVersionAvailable", "Version 1 is available"},
    {"UpdatesWindow.kNoUpdates", "No updates available."},
}};

// A linear scan of all 59 rows at every lookup, since nothing is cached; with a duplicated key the
// earlier row wins.
const TextConstant *find(const char *key)
{
    for (const TextConstant &row : kTable) {
        // Keys are compared byte for byte, so case matters: "Localize.KIdentify" matches only that
        // exact spelling.
        if (std::strcmp(row.key, key) == 0)
            return &row;
    }
    // nullptr tells callers that the key is not in the table.
    return nullptr;
}

} // namespace

std::span<const TextConstant> all()
{
    // The span views the static table itself, so it stays valid for the whole program and lists
    // rows in the table's order.
    return kTable;
}

QString englishDefault(const char *key)
{
    const TextConstant *row = find(key);
    // fromUtf8 turns each multi-byte sequence, such as the trade mark sign's three bytes, into one
    // character.
    return row ? QString::fromUtf8(row->englishDefault) : QString();
}

QString text(const char *key)
{
    // The key reaches LocalizedString even when it is missing from the table, only with an empty
    // default beside it.
    return LocalizedString(QString::fromUtf8(key), englishDefault(key));
}

} // namespace glyphnote::TextConstants
