// A key chord that reaches the program wherever the keyboard is (X11 passive grab on the root window).
#include "platform/Platform.h"
#include "platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace platform {
namespace {

// The key code that gives keysym without modifiers, or 0.
xcb_keycode_t keycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Key codes run from min_keycode to max_keycode inclusive, so with 8 and 255 the mapping asks
    // for 248 of them.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, quint8(count)), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    xcb_keycode_t found = 0;
    for (int i = 0; i < count && !found; ++i) {
        // The reply holds keysyms_per_keycode entries per key code, and entry 0 of each is the
        // keysym with no modifier, so only that one is compared and the lowest matching code wins.
        if (keysyms[i * mapping->keysyms_per_keycode] == keysym)
            found = xcb_keycode_t(setup->min_keycode + i);
    }
    // The reply is allocated by xcb and belongs to the caller, so it is released with free.
    free(mapping);
    return found;
}

// Grabs one chord on the root window and watches every native event for it, running the action on
// a match; it lives as a child of its owner and gives up the grabs when destroyed.
class GlobalKey : public QObject, public QAbstractNativeEventFilter {
public:
    GlobalKey(QObject* owner, xcb_connection_t* connection, xcb_keycode_t keycode, quint16 modifiers,
              std::function<void()> action)
        : QObject(owner), m_connection(connection), m_keycode(keycode), m_modifiers(modifiers),
          m_action(std::move(action))
    {}
    ~GlobalKey() override
    {
        // The filter goes first, so that no key press reaches an object that is being torn down.
        QCoreApplication::instance()->removeNativeEventFilter(this);
        for (const quint16 lock : locks())
            xcb_ungrab_key(m_connection, m_keycode, root(), m_modifiers | lock);
        xcb_flush(m_connection);
    }

    // Num Lock and Caps Lock must not keep the chord from working.
    static std::vector<quint16> locks()
    {
        // The server matches the modifier state exactly, so each combination of the lock keys
        // needs its own grab.
        return {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
    }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }

    bool grab()
    {
        bool granted = true;
        for (const quint16 lock : locks()) {
            // A checked request makes the grab's error come back through xcb_request_check, which
            // waits for the server to reply.
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, root(), m_modifiers | lock,
                                                                  m_keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
                granted = false; // another program holds the chord
                free(error);
            }
        }
        // The filter is installed even when a grab was refused, so the combinations that were
        // granted still work.
        QCoreApplication::instance()->installNativeEventFilter(this);
        return granted;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks an event sent by another client, and masking it lets such events
        // match too.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        // Only these four modifiers count, so a Control+Alt press with Caps Lock on reduces to
        // Control+Alt and still matches.
        const quint16 held =
            press->state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_4);
        if (press->event != root() || press->detail != m_keycode || held != m_modifiers)
            return false;
        m_action();
        // Returning true keeps the press from reaching Qt.
        return true;
    }

private:
    xcb_connection_t* m_connection;
    xcb_keycode_t m_keycode;
    quint16 m_modifiers;
    std::function<void()> m_action;
};

} // namespace

bool watchGlobalKey(QObject* owner, char letter, std::function<void()> action)
{
    xcb_connection_t* connection = x11Connection();
    const xcb_keycode_t keycode =
        connection ? keycodeOf(connection, xcb_keysym_t(QChar::fromLatin1(letter).toLower().unicode())) : 0;
    if (!keycode)
        return false;
    // The chord is Control with Mod1, the usual Alt. If the grab fails, the object stays alive
    // under owner.
    auto* key = new GlobalKey(owner, connection, keycode, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, std::move(action));
    return key->grab();
}

} // namespace platform
