/*
 * Returns the program's user-visible texts. Each function looks up the key "Localize." followed by
 * its own name in TextConstants and returns the result. Nothing is cached here: every call makes a
 * fresh lookup. A caller that stores the result, as the menu bar does when it is built, keeps the
 * text from that moment. Adding a text means adding a function here and a key under the same name
 * in the text constants.
 */
#include "app/settings/Localize.h"

#include "app/settings/TextConstants.h"

namespace glyphnote::Localize {

// MenuBar1 uses every function of this group, each once per build of the bar.
QString kFileMenu() { return TextConstants::text("Localize.kFileMenu"); }
QString kFileOpen() { return TextConstants::text("Localize.kFileOpen"); }
QString kFilePrintSample() { return TextConstants::text("Localize.kFilePrintSample"); }
QString kFileQuit() { return TextConstants::text("Localize.kFileQuit"); }
QString kEditMenu() { return TextConstants::text("Localize.kEditMenu"); }
QString kEditUndo() { return TextConstants::text("Localize.kEditUndo"); }
QString kEditCut() { return TextConstants::text("Localize.kEditCut"); }
QString kEditCopy() { return TextConstants::text("Localize.kEditCopy"); }
QString kEditPaste() { return TextConstants::text("Localize.kEditPaste"); }
QString kEditClear() { return TextConstants::text("Localize.kEditClear"); }
QString kEditPreferences() { return TextConstants::text("Localize.kEditPreferences"); }
QString kFontMenu() { return TextConstants::text("Localize.kFontMenu"); }
QString kFontRecognize() { return TextConstants::text("Localize.kFontRecognize"); }
QString kWindow() { return TextConstants::text("Localize.kWindow"); }
QString kTextPreview() { return TextConstants::text("Localize.kTextPreview"); }
QString kHelpMenu() { return TextConstants::text("Localize.kHelpMenu"); }
QString kHelpGlyphnote() { return TextConstants::text("Localize.kHelpGlyphnote"); }
QString kAppleCheckForUpdates() { return TextConstants::text("Localize.kAppleCheckForUpdates"); }
QString kAppleAboutGlyphnote() { return TextConstants::text("Localize.kAppleAboutGlyphnote"); }

// The key repeats the function name exactly, capital letters included, as in KIdentify below.
// Renaming a function without its key string leaves the lookup unchanged.
QString kCharacter() { return TextConstants::text("Localize.kCharacter"); }
QString kSymbolMode() { return TextConstants::text("Localize.kSymbolMode"); }
QString KIdentify() { return TextConstants::text("Localize.KIdentify"); }
QString kCharacterFieldHelp() { return TextConstants::text("Localize.kCharacterFieldHelp"); }
QString kIdentifyBtnHelp() { return TextConstants::text("Localize.kIdentifyBtnHelp"); }
QString kSymbolCBHelp() { return TextConstants::text("Localize.kSymbolCBHelp"); }
QString kSampleHelp() { return TextConstants::text("Localize.kSampleHelp"); }
QString kOriginalText() { return TextConstants::text("Localize.kOriginalText"); }

// The menu bar uses none of these groups; each call still performs its own lookup.
QString kPleaseChoosePicture() { return TextConstants::text("Localize.kPleaseChoosePicture"); }
QString kNeedChar() { return TextConstants::text("Localize.kNeedChar"); }
QString kNoFontFolder() { return TextConstants::text("Localize.kNoFontFolder"); }
QString kRecognizeMessage() { return TextConstants::text("Localize.kRecognizeMessage"); }
QString kRecognizeExplanation() { return TextConstants::text("Localize.kRecognizeExplanation"); }
QString kContinue() { return TextConstants::text("Localize.kContinue"); }
QString kMatchListMatchingFonts() { return TextConstants::text("Localize.kMatchListMatchingFonts"); }
QString kComplete() { return TextConstants::text("Localize.kComplete"); }
QString kRestartGlyphnote() { return TextConstants::text("Localize.kRestartGlyphnote"); }

// Key strings are plain literals, so a mistyped key compiles without complaint: the compiler
// cannot tie a key to an entry in the text constants.
QString kMatchListTitle() { return TextConstants::text("Localize.kMatchListTitle"); }
QString kMatchListHelp() { return TextConstants::text("Localize.kMatchListHelp"); }
QString kFont() { return TextConstants::text("Localize.kFont"); }
QString kMatch() { return TextConstants::text("Localize.kMatch"); }
QString kSampleText() { return TextConstants::text("Localize.kSampleText"); }

// Each of these takes no arguments and returns a QString by value, so callers can change their
// copy without touching the source text.
QString kPreferences() { return TextConstants::text("Localize.kPreferences"); }
QString kFontFolder() { return TextConstants::text("Localize.kFontFolder"); }
QString kChoose() { return TextConstants::text("Localize.kChoose"); }
QString kAutoImageReduction() { return TextConstants::text("Localize.kAutoImageReduction"); }
QString kMinMatch() { return TextConstants::text("Localize.kMinMatch"); }
QString kMinimumMatchHelp() { return TextConstants::text("Localize.kMinimumMatchHelp"); }
QString kPrintedSampleText() { return TextConstants::text("Localize.kPrintedSampleText"); }
QString kSampleMenu() { return TextConstants::text("Localize.kSampleMenu"); }
QString kSampleTextHelp() { return TextConstants::text("Localize.kSampleTextHelp"); }

// Like the others, the last group has no fallback text in this file; what a missing key yields is
// up to TextConstants::text.
QString kCouldNotFindHelpFiles() { return TextConstants::text("Localize.kCouldNotFindHelpFiles"); }
QString kAllRightsReserved() { return TextConstants::text("Localize.kAllRightsReserved"); }

} // namespace glyphnote::Localize
