/*
 * Asks the X11 window manager to activate a top-level window by sending a _NET_ACTIVE_WINDOW
 * client message to the window's root. Where that cannot be done (another platform, no X
 * connection, no native window, or a failed lookup), it falls back to QWidget::activateWindow.
 */
#include "framework/ui/WindowActivation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace glyphnote {

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // Passing 0 for only-if-exists creates the atom when the server has none; a failed reply gives
    // XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    // The root is read from the window's tree; a failed query gives XCB_WINDOW_NONE, and the reply
    // is freed either way.
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    free(tree);
    return root;
}

// Sends the window manager the request to activate window, as a program does
// (source 1); false when that cannot be done here.
bool requestActivation(QWidget *window)
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->windowHandle())
        return false;
    const auto target = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, target);
    const xcb_atom_t activeWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || activeWindow == XCB_ATOM_NONE)
        return false;
    const QWindow *focus = QGuiApplication::focusWindow();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = activeWindow;
    event.data.data32[0] = 1; // a request from a program
    // The current time and the focused window, or none, fill the remaining fields of the request.
    event.data.data32[1] = XCB_CURRENT_TIME;
    event.data.data32[2] = focus ? xcb_window_t(focus->winId()) : xcb_window_t(XCB_WINDOW_NONE);
    // Requests to the window manager go to the root window with the substructure masks; the flush
    // sends the request at once.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
    return true;
}

} // namespace

void activateThroughWindowManager(QWidget *window)
{
    if (!window)
        return;
    if (!requestActivation(window))
        window->activateWindow();
}

} // namespace glyphnote
