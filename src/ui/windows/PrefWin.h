// The preferences dialog: a modeless document window without a close box in
// which the user edits the settings AppGlobals keeps (font folder, automatic
// reduction, match threshold, printed sample kind and text). It copies them in
// when it opens; OK writes them back, saves the preferences file and unloads the
// fonts of the folder set before when the folder changed; Cancel changes nothing.
// A threshold outside 0..100 or a failed save keeps the dialog open with a
// message, and leaves the settings as the preferences file holds them.
// One implicit instance; folder dialogs go through the dialog host.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <QString>

#include "framework/core/FolderItem.h"
#include "framework/ui/Window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace glyphnote {

class CheckBox_AutoResize;
class StaticText_AutoResize;
class StaticTextWidth;

class PrefWin : public Window
{
    Q_OBJECT

public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 352;

    // The open dialog (edits intact), or a new one that reads the settings.
    static PrefWin *instance();

    PrefWin();

    void BevelButton1_Action();
    void OKBtn_Action();
    void CancelBtn_Action();
    void StaticText4_Open();
    void sampletype_Change();
    void Event_Resizing() override;
    void Event_Resized() override;
    void Event_Open() override;
    void centerButtons();

    // The folder as edited in the dialog (nullptr: none).
    const FolderItemPtr &editedFolder() const { return fld; }

    // What OK calls to deactivate the fonts of the folder set before, when the
    // folder changed: Fonts::Unload unless replaced (tests record the calls
    // here, since the real unload drives the main window's progress bar);
    // an empty hook restores Fonts::Unload.
    using UnloadFontsHook = std::function<void(const FolderItemPtr &)>;
    static void setUnloadFontsHook(UnloadFontsHook hook);

    StaticText_AutoResize *StaticText1 = nullptr;
    QLabel *FontFolderPath = nullptr;
    QPushButton *BevelButton1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    CheckBox_AutoResize *AutoReduceCB = nullptr;
    QLabel *StaticText2 = nullptr;
    StaticTextWidth *StaticText4 = nullptr;
    QLineEdit *MatchThresh = nullptr;
    QLabel *StaticText5 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QComboBox *sampletype = nullptr;
    QPlainTextEdit *sampletext = nullptr;

protected:
    QString lastfold; // path of the font folder when the dialog opened

private:
    void showFolder(const FolderItemPtr &folder);

    FolderItemPtr fld;
    FolderItemPtr lastfld;
};

// The left edges of CancelBtn and OKBtn for a window width: 12 pixels apart
// about the middle, Cancel on the left; computed in double, then toInt32.
std::pair<int, int> centeredButtonLefts(int windowWidth, int cancelWidth);

// The threshold as typed: the leading decimal number of the text, converted
// with toInt32 (so "12.7" gives 12); none when the text has no number or the
// number lies outside 0 to 100.
std::optional<std::int32_t> thresholdFromText(const QString &text);
// What the user is told when OK meets a threshold that thresholdFromText refuses.
QString thresholdOutOfRangeMessage();

// The text of the sample field for a sample kind: the alphabet for 0,
// Localize.kSampleText for 1; nothing for other kinds.
QString sampleTextForKind(int kind);

} // namespace glyphnote
