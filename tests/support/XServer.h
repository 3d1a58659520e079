// A test's own connection to the X server the program under test runs on, for
// what only a real window system shows: keys pressed as the keyboard would
// press them (through the XTEST extension, delivered to the focused window),
// what the server holds on screen, and the window manager's stacking order.
// Each thread that uses one makes its own; it does not touch Qt.
#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>

struct xcb_connection_t;

namespace glyphnote::test {

class XServer
{
public:
    // Connects to the named display, $DISPLAY when none is named;
    // isConnected() says whether that worked.
    explicit XServer(const char *displayName = nullptr);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool isConnected() const { return m_connection != nullptr; }

    // Waits until a window manager has announced itself on the root window.
    bool waitForWindowManager(int timeoutMs = 10000);

    // Waits until the window manager manages the windows mapped from now on: a
    // probe window is mapped, and is taken on. A window manager that has only
    // just announced itself may hold a map request made during its start-up
    // unread until another request reaches it, so the probe is mapped again
    // until it is taken on. Call before the program under test shows a window.
    bool waitUntilManaging(int timeoutMs);

    // Asks for window to be mapped; with no window, makes a small top-level
    // window first. Returns the window.
    std::uint32_t mapWindow(std::uint32_t window = 0);
    void destroyWindow(std::uint32_t window);
    // True when window is mapped and all its ancestors are too.
    bool isViewable(std::uint32_t window);

    // Presses and releases Ctrl+. as the keyboard would; the server begins
    // delayMs after the request arrives, so this returns at once and the keys
    // reach the program while it is busy.
    void pressCancelChord(std::uint32_t delayMs);
    // Presses and releases Ctrl with the key of keysym (its unshifted symbol,
    // such as 'o'), the same way.
    void pressWithControl(std::uint32_t keysym, std::uint32_t delayMs = 0);
    // Presses and releases the key of keysym alone, the same way.
    void press(std::uint32_t keysym, std::uint32_t delayMs = 0);

    // Moves the pointer to at (screen coordinates), then presses and releases
    // the first mouse button there, as a click would.
    void click(const QPoint &at);

    // Returns once the server has carried out every request sent before,
    // delayed key presses included.
    void sync();

    // Gives window the keyboard focus, as a click on it would.
    void focus(std::uint32_t window);

    // The window the window manager has made active (_NET_ACTIVE_WINDOW); 0 for none.
    std::uint32_t activeWindow();

    // The window manager's client windows, bottom to top (_NET_CLIENT_LIST_STACKING).
    std::vector<std::uint32_t> stackingOrder();

    // What the server shows in area of window (window coordinates).
    QImage grab(std::uint32_t window, const QRect &area);

    // The decorations the window manager puts around window (none when it has not said).
    QMargins frameExtents(std::uint32_t window);

private:
    std::uint32_t atom(const char *name);
    std::uint8_t keycodeFor(std::uint32_t keysym);

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
};

} // namespace glyphnote::test
