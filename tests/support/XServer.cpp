/*
 * Wraps one xcb connection for tests, on which the server carries out requests in the order sent;
 * methods that need an answer block on its reply, which is how sync() waits out delayed XTEST
 * input. Key, button and motion events are faked through XTEST, keycodes come from the server's
 * keyboard mapping, and window-manager state is read from root-window properties through
 * cardinals(). A failed connection leaves m_connection null; only the destructor and
 * waitForWindowManager check for that, so the other methods need a connected object.
 */
#include "support/XServer.h"

#include <cstdlib>
#include <cstring>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMargins>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace glyphnote::test {

namespace {

constexpr std::uint32_t kKeysymControlL = 0xffe3;
constexpr std::uint32_t kKeysymPeriod = 0x002e;

// The 32-bit values of a property of window, or none.
std::vector<std::uint32_t> cardinals(xcb_connection_t *c, std::uint32_t window, std::uint32_t property,
                                     std::uint32_t type)
{
    std::vector<std::uint32_t> values;
    // Asks for up to 4096 32-bit units from offset 0, so a longer property comes back cut off.
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    if (!reply)
        return values;
    // A missing property comes back with format 0 and so gives an empty result, as does a null
    // reply.
    if (reply->format == 32) {
        const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        // The value length is in bytes, so dividing by 4 gives the count; e.g. 16 bytes give 4
        // values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    // xcb replies are allocated with malloc and belong to the caller, hence std::free.
    std::free(reply);
    return values;
}

} // namespace

XServer::XServer(const char *displayName)
{
    m_connection = xcb_connect(displayName, nullptr);
    // xcb_connect returns a connection object even on failure, and it must still be disconnected
    // to be freed.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    // The first screen listed in the setup gives the root window.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XServer::~XServer()
{
    if (m_connection) {
        // Delayed key presses still pending are carried out before the server
        // lets go of this client.
        sync();
        xcb_disconnect(m_connection);
    }
}

void XServer::sync()
{
    // The server answers a request only after those before it; a delayed
    // XTEST request holds back the ones behind it until it is carried out.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

std::uint32_t XServer::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    // only_if_exists is 0, so the server creates the atom when it is missing; no reply gives 0.
    const std::uint32_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

bool XServer::waitForWindowManager(int timeoutMs)
{
    if (!m_connection)
        return false;
    const std::uint32_t check = atom("_NET_SUPPORTING_WM_CHECK");
    QElapsedTimer waited;
    waited.start();
    while (cardinals(m_connection, m_root, check, XCB_ATOM_WINDOW).empty()) {
        // A broken connection ends the wait at once instead of polling until the timeout.
        if (waited.elapsed() > timeoutMs || xcb_connection_has_error(m_connection))
            return false;
        QThread::msleep(20); // the window manager starts in its own process
    }
    return true;
}

bool XServer::waitUntilManaging(int timeoutMs)
{
    // One deadline covers both stages: the wait for the manager uses part of timeoutMs and the
    // probe loop gets only what is left.
    const QDeadlineTimer deadline(timeoutMs);
    if (!waitForWindowManager(int(deadline.remainingTime())))
        return false;
    std::uint32_t probe = 0;
    bool managed = false;
    // probe starts at 0, so the first round creates the window and later rounds map the same one
    // again.
    while (!managed && !deadline.hasExpired() && !xcb_connection_has_error(m_connection)) {
        // Each map request of a window the manager has not taken on yet
        // reaches it anew, and wakes it to the ones it holds.
        probe = mapWindow(probe);
        // Each mapping of the probe gets up to 500 ms to become viewable before it is requested
        // again.
        const QDeadlineTimer mapAgain(500);
        while (!(managed = isViewable(probe)) && !mapAgain.hasExpired())
            QThread::msleep(20); // the window manager works in its own process
    }
    destroyWindow(probe);
    return managed;
}

std::uint32_t XServer::mapWindow(std::uint32_t window)
{
    if (!window) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        window = xcb_generate_id(m_connection);
        // A 16x16 window at the root's origin with the root visual and no attributes; without
        // override-redirect its map request goes to the window manager.
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 16, 16, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    }
    xcb_map_window(m_connection, window);
    // Flushed so the request leaves at once; no reply is waited for.
    xcb_flush(m_connection);
    return window;
}

void XServer::destroyWindow(std::uint32_t window)
{
    xcb_destroy_window(m_connection, window);
    // sync() makes the destroy take effect before this returns.
    sync();
}

bool XServer::isViewable(std::uint32_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
    // A null reply, as for a window that no longer exists, counts as not viewable.
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

std::uint8_t XServer::keycodeFor(std::uint32_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    // Every keycode from min to max is fetched; e.g. min 8 and max 255 give 248 keycodes.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, std::uint8_t(count)), nullptr);
    std::uint8_t found = 0;
    if (reply) {
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        // Only the first keysym of each keycode is compared, so a symbol reached only with Shift
        // is not found and 0 is returned; the lowest matching keycode wins.
        for (int i = 0; i < count && !found; ++i) {
            if (keysyms[i * reply->keysyms_per_keycode] == keysym)
                found = std::uint8_t(setup->min_keycode + i);
        }
        std::free(reply);
    }
    return found;
}

void XServer::pressCancelChord(std::uint32_t delayMs)
{
    pressWithControl(kKeysymPeriod, delayMs);
}

void XServer::pressWithControl(std::uint32_t keysym, std::uint32_t delayMs)
{
    // Each call looks both keycodes up anew, one round trip each.
    const std::uint8_t control = keycodeFor(kKeysymControlL);
    const std::uint8_t key = keycodeFor(keysym);
    // Each request waits for the one before it; only the first is delayed.
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, control, delayMs, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, key, 0, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, key, 0, XCB_NONE, 0, 0, 0);
    // Released in reverse order, so the key is pressed and released while Ctrl is held.
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, control, 0, XCB_NONE, 0, 0, 0);
    // Flushed without waiting, so this returns before the delayed input is carried out; sync()
    // waits for it.
    xcb_flush(m_connection);
}

void XServer::press(std::uint32_t keysym, std::uint32_t delayMs)
{
    const std::uint8_t key = keycodeFor(keysym);
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, key, delayMs, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, key, 0, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}

void XServer::click(const QPoint &at)
{
    // Motion relative to the root moves the pointer to absolute screen coordinates; detail 1 below
    // names the first button.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, 0, m_root, std::int16_t(at.x()), std::int16_t(at.y()), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, 0, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, 0, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}

void XServer::focus(std::uint32_t window)
{
    // If window later becomes unviewable, focus reverts to the pointer's root; XCB_CURRENT_TIME
    // makes the change win over earlier ones.
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

std::uint32_t XServer::activeWindow()
{
    const std::vector<std::uint32_t> active =
        cardinals(m_connection, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.empty() ? 0 : active.front();
}

std::vector<std::uint32_t> XServer::stackingOrder()
{
    return cardinals(m_connection, m_root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

QImage XServer::grab(std::uint32_t window, const QRect &area)
{
    // The plane mask ~0u asks for every plane, and Z pixmap format gives whole pixels row by row.
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(area.x()), std::int16_t(area.y()),
                      std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
        nullptr);
    if (!reply)
        return QImage();
    QImage image;
    // A 24-bit screen serves 32 bits a pixel, rows without padding.
    if (reply->depth == 24 && xcb_get_image_data_length(reply) == area.width() * area.height() * 4) {
        // copy() detaches the image from the reply's buffer, which is freed right after.
        image = QImage(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4,
                       QImage::Format_RGB32)
                    .copy();
    }
    std::free(reply);
    return image;
}

QMargins XServer::frameExtents(std::uint32_t window)
{
    const std::vector<std::uint32_t> extents =
        cardinals(m_connection, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // Any count other than four, none included, gives zero margins.
    if (extents.size() != 4)
        return QMargins();
    // The property lists left, right, top, bottom while QMargins takes left, top, right, bottom;
    // e.g. 2, 2, 24, 2 gives QMargins(2, 24, 2, 2).
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

} // namespace glyphnote::test
