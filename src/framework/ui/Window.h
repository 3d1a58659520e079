// The base of the program's windows: a top-level QMainWindow whose content area
// holds plain Qt controls at absolute positions, kept in place by control locks.
// It raises the window events the program's windows override, keeps the list of
// open windows in front-to-back order, and gives each window class one implicit
// instance (implicitInstance<W>()). A window deletes itself once closed.
//
// Opening: implicitInstance<W>() constructs the window, then open() raises the
// controls' Open handlers, shows the window (when visible on open) and raises
// Event_Open. A window made before the application's Open event has run (the
// default window) is shown at once, but its Open events are held and raised
// right after the application's (see Application), so the application opens first.
//
// Geometry: Width/Height are the content area's size; Left/Top the window's
// client area inside the frame. A document window shows its menu bar above the
// content area, so the window is taller than Height by the menu bar's height.
//
//   class PrefWin : public Window {
//   public:
//       static PrefWin *instance() { return implicitInstance<PrefWin>(); }
//       PrefWin() { setContentSize(400, 352); OKBtn = addControl(new QPushButton, 206, 312, 69, 20,
//                                                                 Lock::Right | Lock::Bottom); }
//       void Event_Open() override; // settings into the controls
//       QPushButton *OKBtn;
//   };
#pragma once

#include <functional>
#include <vector>

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include "framework/ui/Anchoring.h"
#include "framework/ui/MenuHandlers.h"

class QAbstractButton;
class QColor;

namespace glyphnote {

class MenuBar;

class Window : public QMainWindow
{
    Q_OBJECT

public:
    enum class Frame {
        Document, // a normal window
        Floating, // a tool window that floats above the document windows
        PlainBox, // no title bar and no frame
    };

    Window();
    ~Window() override;

    // Settings, made in the constructor, before the window opens.
    void setFrame(Frame frame);
    Frame frame() const { return m_frame; }
    void setWindowButtons(bool closeButton, bool minimizeButton, bool maximizeButton);
    bool hasCloseButton() const { return m_closeButton; }
    void setContentSize(int width, int height);
    void setMinimumContentSize(int width, int height);
    // A maximum below the minimum is raised to the minimum.
    void setMaximumContentSize(int width, int height);
    // Not resizable: the content area keeps its current size.
    void setResizable(bool resizable);
    void setVisibleOnOpen(bool visible) { m_visibleOnOpen = visible; }
    void setBackColor(const QColor &color);
    // Shows model in this window's menu bar (nullptr: no menu bar). The model
    // must outlive the window. (Named menuBarModel, not MenuBar, so that the
    // class name MenuBar stays usable inside window classes.)
    void setMenuBar(MenuBar *model);
    MenuBar *menuBarModel() const { return m_menuModel; }

    // Controls.
    QWidget *content() const { return m_content; }
    // Places control in the content area at the given position and size, with locks.
    template<class C>
    C *addControl(C *control, int left, int top, int width, int height, Locks locks = Lock::Left | Lock::Top)
    {
        placeControl(control, left, top, width, height, locks);
        return control;
    }
    void placeControl(QWidget *control, int left, int top, int width, int height, Locks locks);
    void lockControl(QWidget *control, Locks locks);
    // Return and Enter press the default button, Escape the cancel button, when
    // no control takes the key and the button is enabled and visible.
    void setDefaultButton(QAbstractButton *button);
    void setCancelButton(QAbstractButton *button);
    // A control's Open event: runs when the window opens (at once when it already has),
    // before the window's own Event_Open, in the order the handlers were added.
    void addControlOpenHandler(QWidget *control, std::function<void()> handler);

    // Framework-style geometry (see the class comment).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

    // The window manager's decorations around the content area's window (title
    // bar, borders). Until the manager has framed this window, those of
    // another framed window of the program stand in; with none framed yet, a
    // title bar of the style's height.
    QMargins decorationMargins() const;
    // The outer frame on the screen: the window with its decorations.
    QRect frameRect() const;
    // The part of the window's screen that windows may use.
    QRect availableArea() const;
    // Places the window so that its outer frame starts at topLeft.
    void moveFrameTo(const QPoint &topLeft);
    // Moves the window, decorations included, within the available area.
    void keepOnScreen();

    // Raises the Open events, or holds them until the application has opened.
    void open();
    bool isOpened() const { return m_opened; }
    void Show();
    void Hide();
    void Close();
    // Shows the window application-modal and returns once it has closed.
    void ShowModal();
    // The window has closed (or is closing): it no longer counts as open.
    bool isReleased() const { return m_released; }

    // Menu handlers, by item name in any letter case (see MenuDispatch.h).
    void AddMenuHandler(const QString &name, std::function<bool()> handler);
    bool offerMenuCommand(const QString &name);

    // The open windows, front to back (index 0 is the frontmost).
    static int WindowCount();
    static Window *WindowAt(int index);
    // The active window when it is one of ours; nullptr otherwise.
    static Window *activeProgramWindow();

    // Events the program's windows override.
    virtual void Event_Open() {}
    // Before the window closes: true keeps it open.
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Close() {}
    // While the content area changes size, after the locks have moved the controls.
    virtual void Event_Resizing() {}
    // Once a run of size changes has been handled (when the event loop next turns).
    virtual void Event_Resized() {}
    // A key press that reached the window (no control took it); key as in keyDownText().
    virtual bool Event_KeyDown(const QString &key);
    // A mouse press on the content area or on a control that passed it on.
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_EnableMenuItems() {}

    // Raises the held Open events; the Application calls it after its Open event.
    void raiseOpenEvents();

signals:
    // Emitted once, when the window has closed.
    void closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyWindowFlags();
    void applySizeLimits();
    void contentResized(const QSize &newSize);
    void bringToFront();
    bool pressButtonFor(int key);
    int menuBarHeightFor(int width) const;

    struct ControlOpen
    {
        QPointer<QWidget> control;
        std::function<void()> handler;
    };

    QWidget *m_content = nullptr;
    MenuBar *m_menuModel = nullptr;
    Frame m_frame = Frame::Document;
    bool m_closeButton = true;
    bool m_minimizeButton = true;
    bool m_maximizeButton = true;
    bool m_visibleOnOpen = true;
    bool m_opened = false;
    bool m_openHeld = false;
    bool m_released = false;
    bool m_placed = false;
    bool m_resizable = true;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
    QSize m_contentSize;
    QSize m_minimumContent{0, 0};
    QSize m_maximumContent{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    ControlAnchors m_anchors;
    MenuHandlers m_menuHandlers;
    std::vector<ControlOpen> m_controlOpens;
    QTimer m_resizedTimer;
};

// The text Event_KeyDown receives: the key's character, or for keys without one
// the framework's codes (Return 13, Enter 3, Tab 9, Backspace 8, Escape 27,
// Delete 127, arrows 28 to 31 for left, right, up, down); empty for other keys.
QString keyDownText(int key, const QString &text);

namespace detail {
template<class W>
QPointer<W> &implicitSlot()
{
    static QPointer<W> slot;
    return slot;
}
} // namespace detail

// The open window of class W, or a new one (constructed, then opened). Once that
// window has closed, the next call makes a fresh one. The returned pointer stays
// valid until control returns to the event loop after the window closes.
template<class W>
W *implicitInstance()
{
    QPointer<W> &slot = detail::implicitSlot<W>();
    if (slot && !slot->isReleased())
        return slot.data();
    W *window = new W();
    slot = window;
    window->open();
    return window;
}

// True when a window of class W is open; never creates one.
template<class W>
bool hasImplicitInstance()
{
    const QPointer<W> &slot = detail::implicitSlot<W>();
    return slot && !slot->isReleased();
}

} // namespace glyphnote
