/*
 * Builds the floating result window and feeds it. addFont queues the results that reach the
 * threshold, and Timer1_Action moves queued entries not yet shown into the list each second and
 * re-sorts it by match. Selection changes render a sample and switch the Print Sample menu item.
 * Placement keeps the window beside the main window or, where there is no room, somewhere that
 * keeps the sample canvas in view.
 */
#include "ui/results/MatchList.h"

#include <QRect>

#include "app/settings/AppGlobals.h"
#include "app/settings/Localize.h"
#include "framework/ui/Application.h"
#include "framework/ui/ControlText.h"
#include "framework/ui/Dispatch.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/Timer.h"
#include "ui/MainWindow.h"
#include "ui/controls/DoubleBufferCanvas.h"
#include "ui/results/MatchListBox.h"
#include "ui/results/ResultRules.h"

namespace glyphnote {

MatchList::MatchList()
{
    Layout();
    CreateControls();
    AddMenuHandlers(this);
}

MatchList::~MatchList() = default;

void MatchList::Layout()
{
    setWindowTitle(Localize::kMatchListTitle());
    setFrame(Frame::Floating);
    setWindowButtons(true, true, true);
    setContentSize(300, 300);
    setMinimumContentSize(300, 300);
    setResizable(true);
    setVisibleOnOpen(true);
}

void MatchList::CreateControls()
{
    _CreateControls0();
}

void MatchList::_CreateControls0()
{
    // Locked on all four sides, so it grows with the window; in the 300 x 300 content it leaves 20
    // pixels at the right and the bottom (20+260+20, 14+266+20).
    ListBox1 = addControl(new MatchListBox(2), 20, 14, 260, 266, Lock::Left | Lock::Top | Lock::Right | Lock::Bottom);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setColumnWidths(QStringLiteral("75%,25%"));
    ListBox1->setInitialValue(Localize::kFont() + QLatin1Char('\t') + Localize::kMatch());
    setControlFont(ListBox1, QStringLiteral("System"), 12);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setToolTip(Localize::kMatchListHelp());
    ListBox1->setFocusPolicy(Qt::StrongFocus);
    ListBox1->setCompareRowsHandler(
        [this](int row1, int row2, int column, int &result) { return ListBox1_CompareRows(row1, row2, column, result); });
    // A failure in the sample rendering reaches the application's handler.
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, [this] { runGuarded([this] { ListBox1_Change(); }); });

    Timer1 = new Timer(this);
    Timer1->setPeriod(1000);
    Timer1->setAction([this] { Timer1_Action(); });
    // Fires every 1000 ms in the repeating mode.
    Timer1->setMode(Timer::kModeMultiple);
}

bool MatchList::ListBox1_CompareRows(int row1, int row2, int column, int &result)
{
    const int direction = ListBox1->ColumnSortDirection(column);
    // Compares the parsed numbers of column 1 whatever column is passed, and returns true, so the
    // list never falls back to comparing cell text.
    result = Results::compareMatchValues(ListBox1->CellNumber(row1, 1), ListBox1->CellNumber(row2, 1), direction);
    return true;
}

void MatchList::ListBox1_Change()
{
    const int selected = ListBox1->SelCount();
    // Only a single selected row renders a sample; a selection of one or more rows enables Print
    // Sample, and no selection disables it.
    if (selected == 1)
        RenderSelection();
    if (Application *app = Application::instance(); app && app->menuBarModel()) {
        if (MenuItem *item = app->menuBarModel()->FindItem(QStringLiteral("FilePrintSample")))
            item->setEnabled(selected >= 1);
    }
}

bool MatchList::ListBox1_CellTextPaint(Graphics &, int, int, int, int)
{
    return false;
}

void MatchList::Timer1_Action()
{
    // Static, so this guard is shared by every MatchList, and a tick that starts while another one
    // runs returns at once.
    static bool timerrunning = false;
    if (timerrunning)
        return;
    timerrunning = true;
    struct Done
    {
        ~Done() { timerrunning = false; }
    } done;

    const std::int32_t n = std::int32_t(fontlist.size());
    // Nothing new since the last tick means no new rows and no re-sort.
    if (n <= lastshown)
        return;
    // Example: with lastshown at 3 and five pending entries, entries 3 and 4 become rows and
    // lastshown becomes 5.
    for (std::int32_t i = lastshown; i < n; ++i) {
        const Results::PendingResult result = Results::splitPendingEntry(fontlist.at(i));
        ListBox1->AddRow(result.name);
        ListBox1->setCell(ListBox1->LastIndex(), 1, Results::matchCellText(result.match));
    }
    ListBox1->setSortedColumn(1);
    ListBox1->setColumnSortDirection(1, -1);
    ListBox1->Sort();
    lastshown = n;
}

void MatchList::AddMenuHandlers(Window *w)
{
    w->AddMenuHandler(QStringLiteral("FilePrintSample"), [this] { return _FilePrintSample_Action(); });
}

void MatchList::Event_Open()
{
    setPos();
    ListBox1->setColumnSortDirection(1, -1);
    ListBox1->setSortedColumn(1);
    ListBox1->Sort();
}

bool MatchList::_FilePrintSample_Action()
{
    return false; // the main window's handler prints
}

void MatchList::clearList()
{
    // lastshown and fontlist are left as they are, so cleared rows do not come back on later
    // ticks; only entries queued afterwards appear.
    ListBox1->DeleteAllRows();
}

void MatchList::addFont(const QString &name, float match)
{
    if (match >= float(AppGlobals::gMatchThreshold))
        fontlist.append(Results::pendingEntry(name, match));
}

void MatchList::setPos()
{
    if (!hasImplicitInstance<MainWindow>())
        return; // nothing to stand beside
    const MainWindow *main = MainWindow::instance();
    placeBesideMainWindow(Results::besideMainWindow(QPoint(Left(), Top()),
                                                    QRect(main->Left(), main->Top(), main->Width(), main->Height())));
}

void MatchList::keepClearOfWidenedMainWindow()
{
    if (!hasImplicitInstance<MainWindow>())
        return;
    const MainWindow *main = MainWindow::instance();
    const QPoint at = Results::besideWidenedMainWindow(QPoint(Left(), Top()), frameRect(),
                                                       QRect(main->Left(), main->Top(), main->Width(), main->Height()),
                                                       main->frameRect());
    // Moves only when the computed point differs, so a window that is already clear stays where it
    // is.
    if (at != QPoint(Left(), Top()))
        placeBesideMainWindow(at);
}

void MatchList::placeBesideMainWindow(QPoint at)
{
    const MainWindow *main = MainWindow::instance();
    // Beside the main window where the screen has room for it; where it has
    // not, somewhere on the screen that leaves the sample in view.
    const QMargins decorations = decorationMargins();
    // The content rectangle at `at`, grown by the frame decorations, so that screen fitting works
    // on the whole frame.
    const QRect wanted = QRect(at, size()).marginsAdded(decorations);
    const QRect sample(main->SampleCanvas->mapToGlobal(QPoint(0, 0)), main->SampleCanvas->size());
    const QRect placed = Results::resultWindowFrame(wanted, main->frameRect(), sample, availableArea());
    // placed is a frame position; adding the left and top decorations gives its content corner.
    // Example: decorations of 1 and 28 with placed at (400, 100) put the content at (401, 128).
    if (placed.topLeft() + QPoint(decorations.left(), decorations.top()) != QPoint(Left(), Top()))
        moveFrameTo(placed.topLeft());
}

} // namespace glyphnote
