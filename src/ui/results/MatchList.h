// The floating result window. The identification run reports every result to
// addFont; results at or above the minimum match wait in fontlist, and Timer1
// moves the new ones into ListBox1 once a second, sorted by match, highest
// first. Selecting one row renders its sample beside the character picture
// (RenderSelection); File > Print Sample prints the selected rows (PrintSamples).
// One implicit instance (MatchList::instance()); closing it drops its pending
// results. Relies on MainWindow for placement, the sample and symbol mode.
#pragma once

#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>

#include "framework/ui/Window.h"

namespace glyphnote {

class Graphics;
class MatchListBox;
class Timer;

class MatchList : public Window
{
    Q_OBJECT

public:
    MatchList();
    ~MatchList() override;

    // The open result window, or a new one (created visible).
    static MatchList *instance() { return implicitInstance<MatchList>(); }

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // Control events.
    bool ListBox1_CompareRows(int row1, int row2, int column, int &result);
    void ListBox1_Change();
    bool ListBox1_CellTextPaint(Graphics &g, int row, int column, int x, int y);
    void Timer1_Action();

    void AddMenuHandlers(Window *w);
    void Event_Open() override;
    bool _FilePrintSample_Action();

    // Empties the list; pending results and the count of moved ones stay.
    void clearList();
    // Keeps the result when match reaches the minimum match threshold.
    void addFont(const QString &name, float match);

    // The selected row's sample in the main window's sample canvas.
    void RenderSelection();

    // Sample sheets of the selected rows.
    void PrintSamples();
    // The page footer (address, then the name and version above it); returns 0.
    static std::int32_t printHeader(Graphics &g);
    // Draws s centred across g with its baseline at y; returns its height.
    static std::int32_t centerString(Graphics &g, const QString &s, std::int32_t y);
    // s broken character-wise into lines no wider than g, in g's font.
    static QString choptext(Graphics &g, const QString &s);

    // The character of the last identification run.
    QString matchChar;

    MatchListBox *ListBox1 = nullptr;
    Timer *Timer1 = nullptr;

    // Read access for tests.
    const QStringList &pendingResults() const { return fontlist; }
    std::int32_t shownCount() const { return lastshown; }

protected:
    void setPos();

private:
    // After RenderSelection widened the main window: moves this window out of
    // the way only when it now overlaps the main window.
    void keepClearOfWidenedMainWindow();
    // Moves this window so that its content area starts at `at`, or, where the
    // screen has no room there, somewhere on the screen that leaves the sample
    // in view.
    void placeBesideMainWindow(QPoint at);

    std::int32_t lastshown = 0; // entries of fontlist moved into the list
    QStringList fontlist;       // pending results, "name|match", in the order reported
};

} // namespace glyphnote
