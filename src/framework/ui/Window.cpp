/*
 * Keeps each program window's content area, size limits, open and close lifecycle and window
 * events in step with Qt, and keeps one shared front-to-back list of open windows. A window joins
 * the list when constructed, moves to the front when Qt activates it, and leaves it when it closes
 * or is destroyed. Size changes from setContentSize or from the content widget's Resize events go
 * through contentResized, which moves locked controls, raises Event_Resizing, and later
 * Event_Resized once the event loop turns. Open handlers wait until raiseOpenEvents runs them, and
 * closeEvent marks the window released, which turns later calls into no-ops and ends any ShowModal
 * wait.
 */
#include "framework/ui/Window.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include "framework/ui/Application.h"
#include "framework/ui/Dispatch.h"
#include "framework/ui/MenuBar.h"
#include "framework/ui/ScreenPlacement.h"

namespace glyphnote {

namespace {

// Front to back: index 0 is the frontmost window.
std::vector<Window *> &openWindows()
{
    // A function-local static, so the list exists before the first window is constructed; it holds
    // plain pointers, so each window must leave it when it closes or is destroyed.
    static std::vector<Window *> windows;
    return windows;
}

void forget(Window *window)
{
    // Erasing a window that is no longer listed does nothing, so closeEvent and the destructor may
    // both call this.
    std::erase(openWindows(), window);
}

int clampedSum(int a, int b)
{
    // Adds in 64 bits so that a height near QWIDGETSIZE_MAX plus a menu bar's height cannot
    // overflow; QWIDGETSIZE_MAX plus 20 gives QWIDGETSIZE_MAX.
    return static_cast<int>(std::min<long long>(static_cast<long long>(a) + b, QWIDGETSIZE_MAX));
}

} // namespace

QString keyDownText(int key, const QString &text)
{
    // Keys with a framework code get that code whatever text Qt gives for them; every other key
    // passes Qt's text through unchanged.
    switch (key) {
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Tab:
        return QString(QChar(9));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return text;
    }
}

Window::Window()
    : QMainWindow(nullptr)
{
    // Qt deletes the window after a close that closeEvent accepts; implicitInstance then builds a
    // fresh one on its next call.
    setAttribute(Qt::WA_DeleteOnClose);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    setCentralWidget(m_content);
    // The filter turns the content widget's own resizes and mouse presses into contentResized and
    // Event_MouseDown.
    m_content->installEventFilter(this);
    // A zero-interval single-shot timer fires once the event loop turns; restarting it on every
    // change coalesces a run of changes into one Event_Resized.
    m_resizedTimer.setSingleShot(true);
    m_resizedTimer.setInterval(0);
    connect(&m_resizedTimer, &QTimer::timeout, this, [this] {
        // Skipped for a window that closed after the timer was started.
        if (!m_released)
            runGuarded([this] { Event_Resized(); });
    });
    // A new window counts as frontmost until another one is activated.
    openWindows().insert(openWindows().begin(), this);
    applyWindowFlags();
    // The window has not opened yet, so this sets the initial size without raising resize events.
    setContentSize(300, 300);
}

Window::~Window()
{
    forget(this);
}

void Window::setFrame(Frame frame)
{
    m_frame = frame;
    applyWindowFlags();
}

void Window::setWindowButtons(bool closeButton, bool minimizeButton, bool maximizeButton)
{
    m_closeButton = closeButton;
    m_minimizeButton = minimizeButton;
    m_maximizeButton = maximizeButton;
    applyWindowFlags();
}

void Window::applyWindowFlags()
{
    Qt::WindowFlags flags;
    switch (m_frame) {
    case Frame::Document:
        flags = Qt::Window;
        break;
    case Frame::Floating:
        flags = Qt::Tool;
        break;
    case Frame::PlainBox:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    }
    // With all three buttons wanted, the platform's default decorations stand. Otherwise the title
    // bar is customised and only the chosen buttons are added: close alone gives
    // CustomizeWindowHint, WindowTitleHint and WindowCloseButtonHint. A PlainBox gets none of
    // these.
    if (m_frame != Frame::PlainBox && !(m_closeButton && m_minimizeButton && m_maximizeButton)) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_closeButton)
            flags |= Qt::WindowCloseButtonHint;
        if (m_minimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (m_maximizeButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
}

int Window::menuBarHeightFor(int width) const
{
    auto *bar = qobject_cast<QMenuBar *>(menuWidget());
    // A native menu bar sits outside the window, so it adds no height.
    if (!bar || bar->isNativeMenuBar())
        return 0;
    const int height = bar->heightForWidth(width);
    // Falls back to the size hint when the bar reports no height for the width.
    return height > 0 ? height : bar->sizeHint().height();
}

void Window::applySizeLimits()
{
    const int extra = menuBarHeightFor(m_contentSize.width());
    // A window that is not resizable gets its current content size as both minimum and maximum. A
    // maximum below the minimum is raised to it, and both heights include the menu bar so that the
    // limits bind the content area.
    const QSize minimum = m_resizable ? m_minimumContent : m_contentSize;
    const QSize maximum = m_resizable ? m_maximumContent.expandedTo(m_minimumContent) : m_contentSize;
    setMinimumSize(minimum.width(), clampedSum(minimum.height(), extra));
    setMaximumSize(maximum.width(), clampedSum(maximum.height(), extra));
}

void Window::setContentSize(int width, int height)
{
    QSize size(width, height);
    // With minimum 200x100 and maximum 50x50, the effective maximum is 200x100, so a request for
    // 300x300 becomes 200x100.
    if (m_resizable)
        size = size.expandedTo(m_minimumContent).boundedTo(m_maximumContent.expandedTo(m_minimumContent));
    // Negative sizes become zero, also for a window that is not resizable.
    size = size.expandedTo(QSize(0, 0));
    // Records the size before resizing, so the content widget's later Resize event finds the same
    // size and contentResized returns early.
    contentResized(size);
    applySizeLimits();
    // The window is made taller than the content by the menu bar's height at the new width.
    resize(size.width(), clampedSum(size.height(), menuBarHeightFor(size.width())));
}

void Window::setMinimumContentSize(int width, int height)
{
    m_minimumContent = QSize(std::max(0, width), std::max(0, height));
    applySizeLimits();
    // Grows the content only when it is now below the new minimum in either dimension.
    if (m_contentSize != m_contentSize.expandedTo(m_minimumContent))
        setContentSize(m_contentSize.width(), m_contentSize.height());
}

void Window::setMaximumContentSize(int width, int height)
{
    m_maximumContent = QSize(std::clamp(width, 0, QWIDGETSIZE_MAX), std::clamp(height, 0, QWIDGETSIZE_MAX));
    applySizeLimits();
    // The new maximum is first raised to the minimum; the content shrinks only when it exceeds the
    // result.
    const QSize bounded = m_contentSize.boundedTo(m_maximumContent.expandedTo(m_minimumContent));
    if (bounded != m_contentSize)
        setContentSize(bounded.width(), bounded.height());
}

void Window::setResizable(bool resizable)
{
    m_resizable = resizable;
    applySizeLimits();
}

void Window::setBackColor(const QColor &color)
{
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, color);
    m_content->setPalette(palette);
    // Without auto-fill the palette colour would not be painted behind the controls.
    m_content->setAutoFillBackground(true);
}

void Window::setMenuBar(MenuBar *model)
{
    m_menuModel = model;
    if (model)
        QMainWindow::setMenuBar(model->createQMenuBar(this));
    else
        setMenuWidget(nullptr); // the main window deletes the old bar
    // The window grows or shrinks by the menu bar; the content area keeps its size.
    setContentSize(m_contentSize.width(), m_contentSize.height());
}

void Window::placeControl(QWidget *control, int left, int top, int width, int height, Locks locks)
{
    if (!control)
        return;
    // Reparenting into the content area makes the position relative to it; Qt hides a widget when
    // its parent changes, so it must be shown again.
    control->setParent(m_content);
    control->setGeometry(left, top, std::max(0, width), std::max(0, height));
    control->show();
    lockControl(control, locks);
}

void Window::lockControl(QWidget *control, Locks locks)
{
    m_anchors.lock(control, locks);
}

void Window::setDefaultButton(QAbstractButton *button)
{
    // Takes the default look off the previous button when it is a push button that still exists.
    if (auto *old = qobject_cast<QPushButton *>(m_defaultButton.data()))
        old->setDefault(false);
    m_defaultButton = button;
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setDefault(true); // drawn as the default button
}

void Window::setCancelButton(QAbstractButton *button)
{
    m_cancelButton = button;
}

bool Window::pressButtonFor(int key)
{
    QAbstractButton *button = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        button = m_defaultButton;
    else if (key == Qt::Key_Escape)
        button = m_cancelButton;
    // A missing, disabled or hidden button leaves the key to Event_KeyDown; isVisibleTo judges
    // visibility relative to this window, so it holds even before the window is shown.
    if (!button || !button->isEnabled() || !button->isVisibleTo(this))
        return false;
    button->click();
    return true;
}

void Window::addControlOpenHandler(QWidget *control, std::function<void()> handler)
{
    if (!handler)
        return;
    // Once the window has opened the handler runs at once; before that it waits for
    // raiseOpenEvents.
    if (m_opened) {
        runGuarded(handler);
        return;
    }
    m_controlOpens.push_back(ControlOpen{control, std::move(handler)});
}

int Window::Left() const
{
    // geometry() of a top-level widget is its client area without the frame, so Left and Top
    // exclude the decorations.
    return geometry().x();
}

int Window::Top() const
{
    return geometry().y();
}

int Window::Width() const
{
    return m_contentSize.width();
}

int Window::Height() const
{
    return m_contentSize.height();
}

void Window::setLeft(int left)
{
    // Marks the position as chosen, so Show no longer centres a PlainBox window.
    m_placed = true;
    setGeometry(QRect(QPoint(left, Top()), size()));
}

void Window::setTop(int top)
{
    m_placed = true;
    setGeometry(QRect(QPoint(Left(), top), size()));
}

void Window::setWidth(int width)
{
    setContentSize(width, Height());
}

QMargins Window::decorationMargins() const
{
    if (m_frame == Frame::PlainBox)
        return QMargins();
    const auto framedMargins = [](const Window *window) {
        const QWindow *handle = window->windowHandle();
        return handle && window->isVisible() ? handle->frameMargins() : QMargins();
    };
    // The window's own margins count only once it is visible and has a native window; null margins
    // mean it is not framed yet.
    if (const QMargins own = framedMargins(this); !own.isNull())
        return own;
    for (const Window *other : openWindows()) {
        if (other != this && other->m_frame != Frame::PlainBox) {
            if (const QMargins margins = framedMargins(other); !margins.isNull())
                return margins;
        }
    }
    // Last resort: a title bar of the style's height, with no side or bottom borders.
    return QMargins(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 0, 0);
}

QRect Window::frameRect() const
{
    return geometry().marginsAdded(decorationMargins());
}

QRect Window::availableArea() const
{
    // Tries the screen under the window's centre, then the widget's own screen, then the primary
    // screen; with none, the area is an empty rectangle.
    const QScreen *at = QGuiApplication::screenAt(geometry().center());
    if (!at)
        at = screen();
    if (!at)
        at = QGuiApplication::primaryScreen();
    return at ? at->availableGeometry() : QRect();
}

void Window::moveFrameTo(const QPoint &topLeft)
{
    const QMargins decorations = decorationMargins();
    m_placed = true;
    // setGeometry places the client area, so the decoration offsets are added: with left 5 and top
    // 30, a frame at (100,100) puts the client area at (105,130).
    setGeometry(QRect(topLeft + QPoint(decorations.left(), decorations.top()), size()));
}

void Window::keepOnScreen()
{
    const QRect frame = frameRect();
    const QRect kept = keptWithin(frame, availableArea());
    // Moves only when keptWithin changed the frame, so a window already inside stays put and is
    // not marked as placed.
    if (kept != frame)
        moveFrameTo(kept.topLeft());
}

void Window::setHeight(int height)
{
    setContentSize(Width(), height);
}

void Window::open()
{
    // Opening happens at most once; a held or closed window ignores further calls.
    if (m_opened || m_openHeld || m_released)
        return;
    // While the application holds opens, the window is registered with it, and Application later
    // calls raiseOpenEvents.
    if (Application *app = Application::instance(); app && app->holdsWindowOpens()) {
        m_openHeld = true;
        app->holdWindowOpen(this);
        // The default window is on screen from the start, as a desktop program
        // shows it; only its Open events wait for the application's. Windows
        // that start-up shows later (a splash, a message) stand above it.
        if (m_visibleOnOpen) {
            show();
            bringToFront();
        }
        return;
    }
    raiseOpenEvents();
}

void Window::raiseOpenEvents()
{
    // The hold is cleared in every case, even when the window has already opened or closed.
    m_openHeld = false;
    if (m_opened || m_released)
        return;
    m_opened = true;
    // A handler may close or delete the window; the guarded pointer and m_released are checked
    // after every step, and the remaining steps are dropped.
    const QPointer<Window> self(this);
    // Moved out first, so handlers added while these run find m_opened set and run at once instead
    // of joining this list.
    const std::vector<ControlOpen> controlOpens = std::move(m_controlOpens);
    m_controlOpens.clear();
    for (const ControlOpen &controlOpen : controlOpens) {
        if (!self || m_released)
            return;
        // Handlers whose control has been destroyed are skipped.
        if (controlOpen.control)
            runGuarded(controlOpen.handler);
    }
    if (!self || m_released)
        return;
    // A window shown while its Open events were held keeps its place: raising
    // it now would cover what start-up showed above it.
    if (m_visibleOnOpen && !isVisible())
        Show();
    if (!self || m_released)
        return;
    runGuarded([this] { Event_Open(); });
}

void Window::Show()
{
    if (m_released)
        return;
    // For a window not yet opened, Show sets m_visibleOnOpen and calls open. raiseOpenEvents then
    // calls Show again, now opened, so the window appears before Event_Open.
    if (!m_opened) {
        // Shown as soon as it opens.
        m_visibleOnOpen = true;
        open();
        return;
    }
    // A PlainBox window that was never positioned is centred on the primary screen's available
    // area the first time it is shown.
    if (m_frame == Frame::PlainBox && !m_placed && !isVisible()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    const bool wasVisible = isVisible();
    show();
    if (wasVisible)
        raise(); // a window just shown is in front already
    activateWindow();
    // Moves the window to the front of the list at once, without waiting for Qt's WindowActivate
    // event.
    bringToFront();
}

void Window::Hide()
{
    hide();
}

void Window::Close()
{
    close();
}

void Window::ShowModal()
{
    if (m_released)
        return;
    if (isVisible() && windowModality() != Qt::ApplicationModal)
        hide(); // Qt takes a new modality only when the window is shown again.
    setWindowModality(Qt::ApplicationModal);
    Show();
    // Not shown (closed by its Open event, or held until the application has opened): no wait.
    if (m_released || !isVisible())
        return;
    // The nested loop runs until closeEvent emits closed or the window is destroyed.
    QEventLoop loop;
    connect(this, &Window::closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
}

void Window::AddMenuHandler(const QString &name, std::function<bool()> handler)
{
    m_menuHandlers.add(name, std::move(handler));
}

bool Window::offerMenuCommand(const QString &name)
{
    return m_menuHandlers.offer(name);
}

int Window::WindowCount()
{
    return static_cast<int>(openWindows().size());
}

Window *Window::WindowAt(int index)
{
    // An index out of range gives nullptr.
    if (index < 0 || index >= WindowCount())
        return nullptr;
    return openWindows()[static_cast<size_t>(index)];
}

Window *Window::activeProgramWindow()
{
    auto *window = qobject_cast<Window *>(QApplication::activeWindow());
    // A window that is closing is not reported as active.
    return window && !window->isReleased() ? window : nullptr;
}

bool Window::Event_KeyDown(const QString &)
{
    // By default the key is not handled, so keyPressEvent passes it on to QMainWindow.
    return false;
}

bool Window::Event_MouseDown(int, int)
{
    return false;
}

void Window::bringToFront()
{
    std::vector<Window *> &windows = openWindows();
    const auto it = std::find(windows.begin(), windows.end(), this);
    if (it == windows.end())
        return;
    // Rotating moves only this window: with [A, B, C] and this window C, the list becomes [C, A,
    // B], and A and B keep their order.
    std::rotate(windows.begin(), it, it + 1);
}

void Window::contentResized(const QSize &newSize)
{
    // Equal sizes do nothing, so setContentSize followed by the content's own Resize event is
    // handled once.
    if (newSize == m_contentSize)
        return;
    const QSize oldSize = m_contentSize;
    m_contentSize = newSize;
    // Controls move by their locks on every change, even before the window opens.
    m_anchors.containerResized(oldSize, newSize);
    // Before opening or after closing only the controls move; once open, Event_Resizing runs on
    // every change, and the restarted timer delivers Event_Resized later.
    if (!m_opened || m_released)
        return;
    runGuarded([this] { Event_Resizing(); });
    m_resizedTimer.start();
}

bool Window::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_released)
        bringToFront();
    return QMainWindow::event(event);
}

void Window::closeEvent(QCloseEvent *event)
{
    // A released window accepts further close requests without raising events again.
    if (m_released) {
        event->accept();
        return;
    }
    // Without a close box only the program closes the window.
    if (!m_closeButton && event->spontaneous()) {
        event->ignore();
        return;
    }
    // When Event_CancelClose returns true, the close is ignored and the window stays open and
    // listed.
    bool cancelled = false;
    runGuarded([&] { cancelled = Event_CancelClose(); });
    if (cancelled) {
        event->ignore();
        return;
    }
    // The window is marked released, unlisted and its timer stopped before Event_Close runs, so
    // WindowCount no longer counts it during that event and no Event_Resized follows.
    m_released = true;
    forget(this);
    m_resizedTimer.stop();
    runGuarded([this] { Event_Close(); });
    // Ends any ShowModal wait; the accepted event then lets WA_DeleteOnClose delete the window.
    emit closed();
    event->accept();
}

void Window::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        // A modifier pressed alone is no key of its own.
        QMainWindow::keyPressEvent(event);
        return;
    default:
        break;
    }
    // The default and cancel buttons take Return, Enter and Escape before Event_KeyDown sees them.
    if (pressButtonFor(event->key())) {
        event->accept();
        return;
    }
    const QString key = keyDownText(event->key(), event->text());
    bool handled = false;
    runGuarded([&] { handled = Event_KeyDown(key); });
    if (handled)
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content) {
        switch (event->type()) {
        case QEvent::Resize:
            // Resizes that come from the window's own layout, such as the user dragging the frame,
            // reach contentResized here.
            contentResized(static_cast<QResizeEvent *>(event)->size());
            break;
        case QEvent::MouseButtonPress: {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            // Coordinates are relative to the content area; Event_MouseDown's result is ignored
            // here.
            runGuarded([&] { Event_MouseDown(at.x(), at.y()); });
            break;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace glyphnote
