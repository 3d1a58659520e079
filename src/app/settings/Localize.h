// The program's localizable texts: one function per constant, each returning
// the translation of its key for the user's language or its English default
// (see TextConstants for the table). Nothing is cached: every call looks anew.
#pragma once

#include <QString>

namespace glyphnote::Localize {

// Menus
QString kFileMenu();
QString kFileOpen();
QString kFilePrintSample();
QString kFileQuit();
QString kEditMenu();
QString kEditUndo();
QString kEditCut();
QString kEditCopy();
QString kEditPaste();
QString kEditClear();
QString kEditPreferences();
QString kFontMenu();
QString kFontRecognize();
QString kWindow();
QString kTextPreview();
QString kHelpMenu();
QString kHelpGlyphnote();
QString kAppleCheckForUpdates();
QString kAppleAboutGlyphnote();

// Main window
QString kCharacter();
QString kSymbolMode();
QString KIdentify();
QString kCharacterFieldHelp();
QString kIdentifyBtnHelp();
QString kSymbolCBHelp();
QString kSampleHelp();
QString kOriginalText();

// Picture intake and the identification run
QString kPleaseChoosePicture();
QString kNeedChar();
QString kNoFontFolder();
QString kRecognizeMessage();
QString kRecognizeExplanation();
QString kContinue();
QString kMatchListMatchingFonts();
QString kComplete();
QString kRestartGlyphnote();

// Result window and printing
QString kMatchListTitle();
QString kMatchListHelp();
QString kFont();
QString kMatch();
QString kSampleText();

// Preferences dialog
QString kPreferences();
QString kFontFolder();
QString kChoose();
QString kAutoImageReduction();
QString kMinMatch();
QString kMinimumMatchHelp();
QString kPrintedSampleText();
QString kSampleMenu();
QString kSampleTextHelp();

// Application and about box
QString kCouldNotFindHelpFiles();
QString kAllRightsReserved();

} // namespace glyphnote::Localize
