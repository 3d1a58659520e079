/*
 * Builds the preferences dialog's controls at fixed window coordinates and wires each button and
 * the popup through runGuarded to its handler. Event_Open copies the AppGlobals settings into the
 * controls and records the folder in effect at opening. OKBtn_Action validates the threshold, then
 * stores the edited settings and saves them, putting the prior values back if the save throws.
 * When the folder object differs from the one at opening, it schedules the unload hook for the old
 * folder for when no long operation runs. The free functions at the end hold the arithmetic and
 * text, which can be checked without a window.
 */
#include "ui/windows/PrefWin.h"

#include <optional>

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/settings/AppGlobals.h"
#include "app/settings/Localize.h"
#include "app/settings/RegGlobals.h"
#include "engine/window/run/FontsActivation.h"
#include "framework/core/Conversion.h"
#include "framework/core/Messages.h"
#include "framework/core/RuntimeException.h"
#include "framework/ui/Application.h"
#include "framework/ui/ControlText.h"
#include "framework/ui/DialogHost.h"
#include "framework/ui/Dispatch.h"
#include "framework/ui/LongOperation.h"
#include "ui/controls/CheckBox_AutoResize.h"
#include "ui/controls/StaticTextWidth.h"
#include "ui/controls/StaticText_AutoResize.h"

namespace glyphnote {

namespace {

const QString kSystem = QStringLiteral("System");
// Index of the custom entry in the sample popup; only this kind enables the text field and keeps
// what is typed there.
constexpr int kCustomKind = 2;

// A function-local static, so the hook is set on first use rather than during static
// initialisation; setUnloadFontsHook writes through the returned reference.
PrefWin::UnloadFontsHook &unloadFontsHook()
{
    static PrefWin::UnloadFontsHook hook = &Fonts::Unload;
    return hook;
}

// A string read as a double: its leading decimal number; none when it has none.
std::optional<double> CDbl(const QString &text)
{
    // Compiled once. Blanks and a sign may lead, and trailing text is ignored: "  -3.5e2x" reads
    // -350, ".5%" reads 0.5, and text starting with a letter reads none.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale keeps the point as the decimal separator whatever the user's locale is.
    const double value = QLocale::c().toDouble(match.captured(1), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The settings the dialog edits, as AppGlobals holds them.
struct EditedSettings
{
    FolderItemPtr fontFolder;
    bool autoReduce = false;
    std::int32_t sampleType = 0;
    QString customText;
    std::int32_t matchThreshold = 0;

    // A snapshot of the current globals; OKBtn_Action keeps one as the values to restore after a
    // failed save.
    static EditedSettings held()
    {
        return {AppGlobals::gFontFolder, AppGlobals::gAutoReduce, AppGlobals::gSampleType,
                AppGlobals::gSampleCustomText, AppGlobals::gMatchThreshold};
    }

    // Writes all five fields back together, so a restore after a failed save undoes every edit at
    // once.
    void store() const
    {
        AppGlobals::gFontFolder = fontFolder;
        AppGlobals::gAutoReduce = autoReduce;
        AppGlobals::gSampleType = sampleType;
        AppGlobals::gSampleCustomText = customText;
        AppGlobals::gMatchThreshold = matchThreshold;
    }
};

// Sends a button's click through runGuarded into a PrefWin member function, the same guard the
// popup's change handler uses.
template<class Button>
void connectAction(PrefWin *window, Button *button, void (PrefWin::*action)())
{
    QObject::connect(button, &QAbstractButton::clicked, window,
                     [window, action] { runGuarded([window, action] { (window->*action)(); }); });
}

} // namespace

PrefWin *PrefWin::instance()
{
    return implicitInstance<PrefWin>();
}

void PrefWin::setUnloadFontsHook(UnloadFontsHook hook)
{
    // An empty std::function counts as no hook and puts Fonts::Unload back, so this call never
    // leaves the hook that OKBtn_Action reads empty.
    unloadFontsHook() = hook ? std::move(hook) : UnloadFontsHook(&Fonts::Unload);
}

PrefWin::PrefWin()
{
    setObjectName(QStringLiteral("PrefWin"));
    setWindowTitle(Localize::kPreferences());
    setFrame(Frame::Document);
    setWindowButtons(false, false, false);
    // The shared menu bar is attached only when an application object with a menu bar model
    // exists, so the window can be built without one.
    if (const Application *app = Application::instance(); app && app->menuBarModel())
        setMenuBar(app->menuBarModel());
    setResizable(true);
    setContentSize(kWidth, kHeight);
    setMinimumContentSize(kWidth, kHeight);
    // The height stays fixed: only the width can change.
    setMaximumContentSize(32000, kHeight);

    StaticText1 = addControl(new StaticText_AutoResize, 20, 39, 360, 20);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setTextStyle(kSystem, 12);
    StaticText1->setText(Localize::kFontFolder());
    addControlOpenHandler(StaticText1, [this] { StaticText1->Event_Open(); });

    // Locked left and right, so the path label widens with the window while the folder button,
    // locked right, stays beside it.
    FontFolderPath = addControl(new QLabel, 20, 71, 288, 20, Lock::Left | Lock::Top | Lock::Right);
    FontFolderPath->setObjectName(QStringLiteral("FontFolderPath"));
    FontFolderPath->setTextFormat(Qt::PlainText);
    setControlFont(FontFolderPath, kSystem, 12);

    BevelButton1 = addControl(new QPushButton(Localize::kChoose()), 320, 69, 60, 22, Lock::Top | Lock::Right);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    // No focus and not auto-default, so Return keeps going to OKBtn rather than to the folder
    // button.
    BevelButton1->setFocusPolicy(Qt::NoFocus);
    BevelButton1->setAutoDefault(false);
    setControlFont(BevelButton1, kSystem, 12);
    connectAction(this, BevelButton1, &PrefWin::BevelButton1_Action);

    // Locked right and bottom; centerButtons still moves both buttons horizontally on every
    // resize.
    OKBtn = addControl(new QPushButton(RegGlobals::kOk()), 206, 312, 69, 20, Lock::Right | Lock::Bottom);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    setControlFont(OKBtn, kSystem, 12);
    setDefaultButton(OKBtn);
    connectAction(this, OKBtn, &PrefWin::OKBtn_Action);

    CancelBtn = addControl(new QPushButton(RegGlobals::kCancel()), 125, 312, 69, 20, Lock::Right | Lock::Bottom);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    setControlFont(CancelBtn, kSystem, 12);
    setCancelButton(CancelBtn);
    connectAction(this, CancelBtn, &PrefWin::CancelBtn_Action);

    AutoReduceCB = addControl(new CheckBox_AutoResize, 20, 115, 154, 20);
    AutoReduceCB->setObjectName(QStringLiteral("AutoReduceCB"));
    AutoReduceCB->setTextStyle(kSystem, 12);
    AutoReduceCB->setText(Localize::kAutoImageReduction());
    addControlOpenHandler(AutoReduceCB, [this] { AutoReduceCB->Event_Open(); });

    // The warning line at the top; it stays empty unless Event_Open finds fonts already loaded.
    StaticText2 = addControl(new QLabel, 20, 14, 360, 15, Lock::Left | Lock::Top | Lock::Right);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setTextFormat(Qt::PlainText);
    StaticText2->setAlignment(Qt::AlignCenter);
    setControlFont(StaticText2, kSystem, 9);

    StaticText4 = addControl(new StaticTextWidth, 20, 147, 161, 20);
    StaticText4->setObjectName(QStringLiteral("StaticText4"));
    StaticText4->setTextStyle(kSystem, 12);
    StaticText4->setText(Localize::kMinMatch());
    addControlOpenHandler(StaticText4, [this] { StaticText4_Open(); });

    // Starts at 0 and is overwritten by Event_Open; OK accepts only what thresholdFromText
    // accepts.
    MatchThresh = addControl(new QLineEdit(QStringLiteral("0")), 186, 145, 49, 22);
    MatchThresh->setObjectName(QStringLiteral("MatchThresh"));
    MatchThresh->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MatchThresh->setToolTip(Localize::kMinimumMatchHelp());

    StaticText5 = addControl(new QLabel(QStringLiteral("%")), 241, 147, 21, 20);
    StaticText5->setObjectName(QStringLiteral("StaticText5"));
    setControlFont(StaticText5, kSystem, 12);

    // Locked to the right as well, so the group's frame keeps enclosing the
    // text area, which stretches with the window.
    GroupBox1 = addControl(new QGroupBox(Localize::kPrintedSampleText()), 20, 179, 360, 121,
                           Lock::Left | Lock::Top | Lock::Right);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));

    // The group's controls sit in the content area above the group box, at
    // window coordinates.
    sampletype = addControl(new QComboBox, 29, 204, 342, 20);
    sampletype->setObjectName(QStringLiteral("sampletype"));
    // The items arrive as one string split at carriage returns; their order gives the kind index:
    // 0 alphabet, 1 localized sample, 2 custom.
    sampletype->addItems(Localize::kSampleMenu().split(QLatin1Char('\r')));
    // Selecting 0 here is what lets Event_Open tell whether setting the stored kind will raise a
    // change.
    sampletype->setCurrentIndex(0);
    // Fires for user choices and also when Event_Open sets the index.
    connect(sampletype, &QComboBox::currentIndexChanged, this,
            [this] { runGuarded([this] { sampletype_Change(); }); });

    sampletext = addControl(new QPlainTextEdit, 29, 237, 342, 54, Lock::Left | Lock::Top | Lock::Right);
    sampletext->setObjectName(QStringLiteral("sampletext"));
    sampletext->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sampletext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sampletext->setTabChangesFocus(true);
    sampletext->setToolTip(Localize::kSampleTextHelp());
    // Disabled until the custom kind is chosen; sampletype_Change switches it.
    sampletext->setEnabled(false);

    // The folder button takes no focus and is left out of the tab chain.
    QWidget::setTabOrder(OKBtn, CancelBtn);
    QWidget::setTabOrder(CancelBtn, AutoReduceCB);
    QWidget::setTabOrder(AutoReduceCB, MatchThresh);
    QWidget::setTabOrder(MatchThresh, sampletype);
    QWidget::setTabOrder(sampletype, sampletext);
}

// The button reads Clear while a folder is shown and Choose while none is; BevelButton1_Action
// tests fld to match that.
void PrefWin::showFolder(const FolderItemPtr &folder)
{
    fld = folder;
    const QString path = folder ? folder->AbsolutePath() : QString();
    FontFolderPath->setText(path);
    FontFolderPath->setToolTip(path); // a long path is cut at the label's edge
    BevelButton1->setText(folder ? QStringLiteral("Clear") : Localize::kChoose());
}

void PrefWin::Event_Open()
{
    // The application's own folder stands for none and shows as none.
    if (!RegGlobals::standsForNoFontFolder(AppGlobals::gFontFolder))
        fld = AppGlobals::gFontFolder;
    // lastfld and lastfold record the folder in effect at opening, and OK compares fld with
    // lastfld. With no folder they stay empty, and OK then never unloads.
    if (fld) {
        showFolder(fld);
        lastfld = fld;
        lastfold = fld->AbsolutePath();
    }
    // Shown in red only when fonts are loaded; otherwise the label stays blank.
    if (AppGlobals::gFontsLoaded) {
        StaticText2->setText(QStringLiteral("Changing the font folder will unload any previously loaded fonts!"));
        QPalette palette = StaticText2->palette();
        palette.setColor(QPalette::WindowText, QColor(0xCC, 0x00, 0x00));
        StaticText2->setPalette(palette);
    }
    AutoReduceCB->setChecked(AppGlobals::gAutoReduce);
    // The popup raises its change only when the item changes; the kind already
    // selected (0) is set up all the same. A kind the popup lacks selects nothing.
    const int kind = AppGlobals::gSampleType;
    const bool changes = sampletype->currentIndex() != kind;
    sampletype->setCurrentIndex(kind >= 0 && kind < sampletype->count() ? kind : -1);
    if (!changes)
        sampletype_Change();
    // This must follow the change handler, which clears the field for the custom kind.
    if (kind == kCustomKind)
        sampletext->setPlainText(AppGlobals::gSampleCustomText);
    // The stored threshold is shown as a whole number.
    MatchThresh->setText(QString::number(AppGlobals::gMatchThreshold));
}

// A press with a folder clears it; a press with none asks for one. A cancelled dialog gives an
// empty path and leaves none.
void PrefWin::BevelButton1_Action()
{
    if (fld) {
        showFolder(nullptr);
        return;
    }
    const QString chosen = DialogHost::current().selectFolder(QString(), QString());
    showFolder(chosen.isEmpty() ? nullptr : FolderItem::fromPath(chosen));
}

// Kinds 0 and 1 fill the field with fixed text and keep it disabled; kind 2 clears and enables it;
// any other index, including -1, disables it and leaves its text.
void PrefWin::sampletype_Change()
{
    const int index = sampletype->currentIndex();
    sampletext->setEnabled(index == kCustomKind);
    if (index == 0 || index == 1)
        sampletext->setPlainText(sampleTextForKind(index));
    else if (index == kCustomKind)
        sampletext->clear();
}

// Example: text 180 wide in the 161-wide label gives d = 19. The label becomes 180 wide,
// MatchThresh moves from 186 to 205 and the % sign from 241 to 260. Text that fits changes
// nothing, and the label never shrinks.
void PrefWin::StaticText4_Open()
{
    const int d = StaticText4->TextWidth() - StaticText4->width();
    if (d <= 0)
        return;
    StaticText4->resize(StaticText4->width() + d, StaticText4->height());
    MatchThresh->move(MatchThresh->x() + d, MatchThresh->y());
    StaticText5->move(StaticText5->x() + d, StaticText5->y());
}

void PrefWin::OKBtn_Action()
{
    // A threshold the list cannot use is refused before anything is stored.
    const std::optional<std::int32_t> threshold = thresholdFromText(MatchThresh->text());
    if (!threshold) {
        MsgBox(thresholdOutOfRangeMessage());
        MatchThresh->setFocus();
        MatchThresh->selectAll();
        return;
    }
    // Taken before store, so the catch can put the globals back exactly.
    const EditedSettings before = EditedSettings::held();
    EditedSettings edited = before;
    // A folder that stands for none is stored as nullptr.
    edited.fontFolder = RegGlobals::standsForNoFontFolder(fld) ? nullptr : fld;
    edited.autoReduce = AutoReduceCB->isChecked();
    // Nothing selected (a damaged stored kind): the stored kind stays.
    if (const int kind = sampletype->currentIndex(); kind >= 0) {
        edited.sampleType = kind;
        if (kind == kCustomKind)
            edited.customText = sampletext->toPlainText();
    }
    edited.matchThreshold = *threshold;
    edited.store();
    // A failed save puts the settings back to what the file holds, so that the
    // session and the file agree; the dialog stays open with what the user set,
    // for a correction or Cancel.
    try {
        RegGlobals::saveprefs();
    } catch (const IOException &error) {
        before.store();
        MsgBox(QString::fromUtf8(error.what()));
        return;
    }
    // Compared as objects: a folder cleared or chosen anew counts as changed.
    // A run at work keeps the fonts it lists until it has ended.
    if (lastfld && fld != lastfld) {
        if (const UnloadFontsHook &unload = unloadFontsHook())
            LongOperation::whenNoneRunning([unload, folder = lastfld] { unload(folder); });
    }
    Close();
}

void PrefWin::CancelBtn_Action()
{
    Close();
}

// Both the live resize and its end recenter, so the buttons follow the edge during a drag.
void PrefWin::Event_Resizing()
{
    centerButtons();
}

void PrefWin::Event_Resized()
{
    centerButtons();
}

void PrefWin::centerButtons()
{
    const auto [cancelLeft, okLeft] = centeredButtonLefts(Width(), CancelBtn->width());
    CancelBtn->move(cancelLeft, CancelBtn->y());
    OKBtn->move(okLeft, OKBtn->y());
}

// With the dialog's 400 width and the 69-pixel Cancel: middle 200, Cancel at 200 - 69 - 6 = 125,
// OK at 206. These are the constructor's positions, with Cancel's right edge at 194, 12 pixels
// short of OK.
std::pair<int, int> centeredButtonLefts(int windowWidth, int cancelWidth)
{
    const double middle = windowWidth / 2.0;
    return {toInt32(middle - cancelWidth - 6), toInt32(middle + 6)};
}

std::optional<std::int32_t> thresholdFromText(const QString &text)
{
    const std::optional<double> typed = CDbl(text);
    // The range is checked on the double before any conversion, so "-0.5" is refused.
    if (!typed || !(*typed >= 0 && *typed <= AppGlobals::kMaxMatchThreshold))
        return std::nullopt;
    return toInt32(*typed);
}

QString thresholdOutOfRangeMessage()
{
    // Built from the same constant as the check, so the stated range always matches what is
    // refused.
    return QStringLiteral("The Minimum Match Threshold must be a number from 0 to %1.").arg(AppGlobals::kMaxMatchThreshold);
}

QString sampleTextForKind(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890");
    case 1:
        return Localize::kSampleText();
    default:
        return QString();
    }
}

} // namespace glyphnote
