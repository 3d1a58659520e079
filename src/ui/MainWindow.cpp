/*
 * Builds the main window. The constructor sets the frame and size limits, creates the eight
 * controls at fixed positions with their locks, tooltips and event hooks, and then registers the
 * menu handlers. Control events reach member handlers through lambdas, and clicks and field edits
 * pass through runGuarded. The menu-item accessors look each item up by name in the window's menu
 * bar model.
 */
#include "ui/MainWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>

#include "app/MenuBar1.h"
#include "app/settings/Localize.h"
#include "framework/ui/ControlText.h"
#include "framework/ui/Dispatch.h"
#include "ui/controls/CharacterField.h"
#include "ui/controls/DoubleBufferCanvas.h"

namespace glyphnote {

namespace {

// The two canvases are locked to every edge of the window; the other controls keep only some
// sides.
constexpr Locks kAllSides = Lock::Left | Lock::Top | Lock::Right | Lock::Bottom;

// Black text on an opaque background, as the window's labels are drawn.
void setBlackText(QWidget *control, bool opaque)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    control->setPalette(palette);
    // opaque decides whether the widget fills its background from the palette before its text is
    // drawn.
    control->setAutoFillBackground(opaque);
}

} // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MainWindow"));
    // Window setup comes first, then the controls, then the four menu handlers registered by item
    // name.
    Layout();
    CreateControls();
    AddMenuHandlers(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::Layout()
{
    setMenuBar(MenuBar1::instance());
    setWindowTitle(QStringLiteral("Glyphnote"));
    setFrame(Frame::Document);
    setWindowButtons(true, true, true);
    setResizable(true);
    setMinimumContentSize(300, 300);
    setMaximumContentSize(32000, 32000);
    // The control positions below fit this starting width: RecogBtn at x 199 and 81 wide ends at
    // 280, leaving the same 20-pixel margin as the controls at x 20.
    setContentSize(300, 325);
    setVisibleOnOpen(true);
}

void MainWindow::CreateControls()
{
    _CreateControls0();
}

void MainWindow::_CreateControls0()
{
    // addControl takes left, top, width, height and the locks; the picture canvas spans 20 to 143.
    OriginalCanvas = addControl(new DoubleBufferCanvas, 20, 14, 123, 141, kAllSides);
    OriginalCanvas->setObjectName(QStringLiteral("OriginalCanvas"));
    OriginalCanvas->setToolTip(Localize::kSampleHelp());
    // The action code of a drop is passed on, and OriginalCanvas_DropObject ignores it.
    OriginalCanvas->setDropHandler([this](DragItem &obj, int action) { OriginalCanvas_DropObject(obj, action); });
    OriginalCanvas->setPaintHandler([this](Graphics &g) { OriginalCanvas_Paint(g); });
    // The open handler is where the canvas is told to accept file drops of the types in gPicTypes.
    addControlOpenHandler(OriginalCanvas, [this] { OriginalCanvas_Open(); });

    RecogBtn = addControl(new QPushButton(Localize::KIdentify()), 199, 286, 81, 20, Lock::Right | Lock::Bottom);
    RecogBtn->setObjectName(QStringLiteral("RecogBtn"));
    RecogBtn->setToolTip(Localize::kIdentifyBtnHelp());
    setControlFont(RecogBtn, QStringLiteral("System"), 12);
    // Off until the field holds text: EditField1_TextChange enables it whenever the text is
    // non-empty.
    RecogBtn->setEnabled(false);
    setDefaultButton(RecogBtn);
    connect(RecogBtn, &QPushButton::clicked, this, [this] { runGuarded([this] { RecogBtn_Action(); }); });
    addControlOpenHandler(RecogBtn, [this] { RecogBtn_Open(); });

    EditField1 = addControl(new CharacterField, 113, 252, 60, 20, Lock::Left | Lock::Right | Lock::Bottom);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setToolTip(Localize::kCharacterFieldHelp());
    setControlFont(EditField1, QStringLiteral("System"), 12);
    // One character at most, and any non-empty text enables Identify, so a single typed letter
    // suffices.
    EditField1->setMaxLength(1);
    EditField1->setFrame(true);
    {
        // Black text on a white base, whatever the palette the field inherits.
        QPalette palette = EditField1->palette();
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Base, Qt::white);
        EditField1->setPalette(palette);
    }
    connect(EditField1, &QLineEdit::textChanged, this, [this] { runGuarded([this] { EditField1_TextChange(); }); });
    // The window sees the field's shortcut overrides, so its eventFilter can keep the paste chord
    // from the field when the clipboard holds a picture.
    EditField1->installEventFilter(this);

    ProgressBar1 = addControl(new QProgressBar, 20, 228, 260, 12, Lock::Left | Lock::Right | Lock::Bottom);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setToolTip(QStringLiteral("Progress Bar"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false); // no room for a percentage in 12 pixels
    // The bar runs from 0 to 100, starts at 0, and is hidden here.
    ProgressBar1->hide();

    statustext = addControl(new QLabel, 20, 167, 254, 49, Lock::Left | Lock::Right | Lock::Bottom);
    statustext->setObjectName(QStringLiteral("statustext"));
    statustext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statustext->setWordWrap(true);
    // Plain text, so a status message is never read as markup; word wrap breaks long messages at
    // the 254-pixel width.
    statustext->setTextFormat(Qt::PlainText);
    statustext->setTextInteractionFlags(Qt::NoTextInteraction);
    setControlFont(statustext, QStringLiteral("System"), 12);
    setBlackText(statustext, true);

    StaticText1 = addControl(new QLabel(Localize::kCharacter()), 20, 253, 81, 20, Lock::Left | Lock::Bottom);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    setControlFont(StaticText1, QStringLiteral("System"), 12);
    setBlackText(StaticText1, true);

    // The sample canvas gets only a paint handler: it takes no drops and has no open handler.
    SampleCanvas = addControl(new DoubleBufferCanvas, 156, 14, 124, 141, kAllSides);
    SampleCanvas->setObjectName(QStringLiteral("SampleCanvas"));
    SampleCanvas->setPaintHandler([this](Graphics &g) { SampleCanvas_Paint(g); });

    SymbolModeCB = addControl(new QCheckBox(Localize::kSymbolMode()), 20, 285, 153, 20, Lock::Left | Lock::Bottom);
    SymbolModeCB->setObjectName(QStringLiteral("SymbolModeCB"));
    SymbolModeCB->setToolTip(Localize::kSymbolCBHelp());
    setControlFont(SymbolModeCB, QStringLiteral("System"), 0);
    SymbolModeCB->setChecked(false);

    // Tab order of the table; the canvases and labels take no focus, so the
    // keyboard visits the button, the field and the check box.
    setTabOrder(RecogBtn, EditField1);
    setTabOrder(EditField1, SymbolModeCB);
}

void MainWindow::RecogBtn_Open()
{
}

namespace {
// A null bar gives nullptr. The names are ASCII literals, so the Latin-1 conversion keeps them
// exact.
MenuItem *findItem(const MenuBar *bar, const char *name)
{
    return bar ? bar->FindItem(QString::fromLatin1(name)) : nullptr;
}
} // namespace

// Each accessor searches again on every call. Nothing is cached, so the result follows the menu
// bar model as it is then.
MenuItem *MainWindow::HelpMenu() const { return findItem(menuBarModel(), "HelpMenu"); }
MenuItem *MainWindow::AppleAboutGlyphnote() const { return findItem(menuBarModel(), "AppleAboutGlyphnote"); }
MenuItem *MainWindow::UntitledMenu4() const { return findItem(menuBarModel(), "UntitledMenu4"); }
MenuBar *MainWindow::AppleCheckForUpdates() const
{
    // A found item that is not a MenuBar comes back as nullptr, as does a missing one.
    return dynamic_cast<MenuBar *>(findItem(menuBarModel(), "AppleCheckForUpdates"));
}
MenuItem *MainWindow::UntitledMenu0() const { return findItem(menuBarModel(), "UntitledMenu0"); }
MenuItem *MainWindow::HelpGlyphnote() const { return findItem(menuBarModel(), "HelpGlyphnote"); }
MenuItem *MainWindow::WindowMenu() const { return findItem(menuBarModel(), "WindowMenu"); }
MenuItem *MainWindow::WindowTextPreview() const { return findItem(menuBarModel(), "WindowTextPreview"); }
MenuItem *MainWindow::FontMenu() const { return findItem(menuBarModel(), "FontMenu"); }
MenuItem *MainWindow::FontRecognize() const { return findItem(menuBarModel(), "FontRecognize"); }
MenuItem *MainWindow::EditMenu() const { return findItem(menuBarModel(), "EditMenu"); }
MenuItem *MainWindow::EditPreferences() const { return findItem(menuBarModel(), "EditPreferences"); }
MenuItem *MainWindow::UntitledMenu1() const { return findItem(menuBarModel(), "UntitledMenu1"); }
MenuItem *MainWindow::EditClear() const { return findItem(menuBarModel(), "EditClear"); }
MenuItem *MainWindow::EditPaste() const { return findItem(menuBarModel(), "EditPaste"); }
MenuItem *MainWindow::EditCopy() const { return findItem(menuBarModel(), "EditCopy"); }
MenuItem *MainWindow::EditCut() const { return findItem(menuBarModel(), "EditCut"); }
MenuItem *MainWindow::UntitledMenu2() const { return findItem(menuBarModel(), "UntitledMenu2"); }
MenuItem *MainWindow::EditUndo() const { return findItem(menuBarModel(), "EditUndo"); }
MenuItem *MainWindow::FileMenu() const { return findItem(menuBarModel(), "FileMenu"); }
MenuItem *MainWindow::FileQuit() const { return findItem(menuBarModel(), "FileQuit"); }
MenuItem *MainWindow::UntitledItem() const { return findItem(menuBarModel(), "UntitledItem"); }
MenuItem *MainWindow::FilePrintSample() const { return findItem(menuBarModel(), "FilePrintSample"); }
MenuItem *MainWindow::FileOpen() const { return findItem(menuBarModel(), "FileOpen"); }

} // namespace glyphnote
