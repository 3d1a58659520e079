#include "framework/ui/X11KeyWatch.h"

#include <cstdlib>

#include <QApplication>
#include <QByteArray>
#include <QSet>
#include <QWidget>

#include <xcb/xcb.h>

#include "framework/ui/QtX11Display.h"

namespace glyphnote::X11KeyWatch {

namespace {

constexpr xcb_keysym_t kKeysymPeriod = 0x002e;
constexpr xcb_keysym_t kKeysymKeypadDecimal = 0xffae;

class Watch
{
public:
    static Watch &instance()
    {
        static Watch watch;
        return watch;
    }

    bool isOn() const { return m_connection != nullptr; }
    QString displayName() const { return m_connection ? m_displayName : QString(); }

    std::optional<std::uint32_t> poll(std::optional<std::uint32_t> after)
    {
        if (!m_connection)
            return std::nullopt;
        watchProgramWindows();
        std::optional<std::uint32_t> newest;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            switch (event->response_type & 0x7f) {
            case XCB_KEY_PRESS: {
                const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
                if (isCancelChord(*key) && (!after || laterThan(key->time, *after)))
                    newest = key->time;
                break;
            }
            case XCB_MAPPING_NOTIFY:
                readKeyboardMapping();
                break;
            default:
                // Errors for windows that closed meanwhile, and nothing else is asked for.
                break;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection))
            disconnect();
        return newest;
    }

    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

private:
    Watch()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        // Qt may have been pointed at another display than $DISPLAY names
        // (-display): the second connection goes where Qt's went. A Qt built
        // without Xlib gives no display, and then the watch stays off rather
        // than watch window ids on some other server.
        const QByteArray name = qtX11DisplayName().toLocal8Bit();
        if (name.isEmpty())
            return;
        m_connection = xcb_connect(name.constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) {
            disconnect();
            return;
        }
        m_displayName = QString::fromLocal8Bit(name);
        readKeyboardMapping();
    }

    ~Watch() { disconnect(); }

    void disconnect()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        m_connection = nullptr;
    }

    // Asks for the key presses of every visible top-level window of the
    // program that is not watched yet. Key presses go to the focused top-level
    // window: the program's windows hold no native child windows.
    void watchProgramWindows()
    {
        QSet<xcb_window_t> shown;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (!window->isVisible() || !window->testAttribute(Qt::WA_WState_Created))
                continue;
            const auto id = xcb_window_t(window->winId());
            shown.insert(id);
            if (m_watched.contains(id))
                continue;
            const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
            xcb_change_window_attributes(m_connection, id, XCB_CW_EVENT_MASK, &mask);
        }
        m_watched = shown;
        xcb_flush(m_connection);
    }

    // The keys that give "." unshifted, and the keypad's decimal key, which
    // gives "." with Num Lock on.
    void readKeyboardMapping()
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, std::uint8_t(count)), nullptr);
        if (!reply)
            return;
        m_periodKeys.clear();
        m_keypadDecimalKeys.clear();
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        const int perKeycode = reply->keysyms_per_keycode;
        for (int i = 0; i < count; ++i) {
            const xcb_keysym_t *levels = keysyms + i * perKeycode;
            const auto keycode = xcb_keycode_t(setup->min_keycode + i);
            if (perKeycode > 0 && levels[0] == kKeysymPeriod)
                m_periodKeys.insert(keycode);
            if (perKeycode > 1 && levels[1] == kKeysymKeypadDecimal)
                m_keypadDecimalKeys.insert(keycode);
        }
        std::free(reply);
    }

    // Ctrl with ".", and no Shift, Alt or Super, as the Qt side's chord test.
    bool isCancelChord(const xcb_key_press_event_t &key) const
    {
        const std::uint16_t state = key.state;
        if (!(state & XCB_MOD_MASK_CONTROL) || (state & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1 | XCB_MOD_MASK_4)))
            return false;
        if (m_periodKeys.contains(key.detail))
            return true;
        return (state & XCB_MOD_MASK_2) && m_keypadDecimalKeys.contains(key.detail);
    }

    xcb_connection_t *m_connection = nullptr;
    QString m_displayName;
    QSet<xcb_keycode_t> m_periodKeys;
    QSet<xcb_keycode_t> m_keypadDecimalKeys;
    QSet<xcb_window_t> m_watched;
};

} // namespace

namespace {
bool widgetsRun()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

std::optional<std::uint32_t> newestCancelPress(std::optional<std::uint32_t> after)
{
    if (!widgetsRun())
        return std::nullopt;
    return Watch::instance().poll(after);
}

bool isWatching()
{
    return widgetsRun() && Watch::instance().isOn();
}

QString displayName()
{
    return widgetsRun() ? Watch::instance().displayName() : QString();
}

bool laterThan(std::uint32_t a, std::uint32_t b)
{
    return std::int32_t(a - b) > 0;
}

} // namespace glyphnote::X11KeyWatch
