/*
 * Talks to the X11 window manager directly through XCB for frame sizes, decoration hints and
 * restoring minimised windows; on any other platform every entry point does nothing. frameExtents
 * reads _NET_FRAME_EXTENTS from the window. When that is absent, it sends one
 * _NET_REQUEST_FRAME_EXTENTS and returns the margins last seen for a window with the same flags. A
 * native event filter, installed on first use, watches PropertyNotify for asked windows, caches
 * the new margins by flags and posts a frameExtentsArrivedEvent to the widget. Atoms, the cache
 * and the asked set live in function statics for the whole process.
 */
#include "WindowManagerHints.h"

#include <QGuiApplication>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

xcb_connection_t *x11Connection()
{
    // Any other platform plugin gives null, and each caller then returns empty, returns false or
    // does nothing.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Each name is asked of the server once (a round trip), then remembered.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    static QHash<QByteArray, xcb_atom_t> known;
    if (const auto it = known.constFind(name); it != known.constEnd())
        return *it;
    auto cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    // A failed lookup is not cached, so the next call asks the server again.
    if (atom != XCB_ATOM_NONE)
        known.insert(name, atom);
    return atom;
}

bool readExtents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                 QMargins &out)
{
    // Asks for at most four 32-bit CARDINAL values and leaves the property in place.
    auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool found = false;
    // Anything other than four 32-bit values counts as absent and leaves out untouched.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The property's order is left, right, top, bottom, while QMargins takes left, top, right,
        // bottom; hence the swapped indices.
        out = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
        found = true;
    }
    free(reply);
    return found;
}

// Waits for nothing: the window manager's answer to a request comes as a
// PropertyNotify, which updates the cache and tells the window.
class ExtentsWatch : public QAbstractNativeEventFilter
{
public:
    xcb_atom_t extentsAtom = XCB_ATOM_NONE;
    // Keyed by the int value of the window flags, so windows with the same type and hints share
    // one guess.
    QHash<int, QMargins> lastByFrameKind; // by window flags
    // Windows with a request outstanding; PropertyNotify events for other windows are ignored.
    QSet<xcb_window_t> asked;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit of response_type marks events sent by another client, so it is masked off to
        // match both kinds.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->atom != extentsAtom || !asked.contains(notify->window))
            return false;
        // Removed first, so a later knownX11Extents call may ask for this window again.
        asked.remove(notify->window);
        QWidget *window = QWidget::find(WId(notify->window));
        QMargins margins;
        // If the widget is gone or the property does not read as four values, nothing is cached or
        // posted.
        if (!window || !readExtents(x11Connection(), notify->window, extentsAtom, margins))
            return false;
        lastByFrameKind.insert(int(window->windowFlags()), margins);
        // Posted rather than sent, so the widget handles it from the event loop after this filter
        // returns.
        QCoreApplication::postEvent(window, new QEvent(frameExtentsArrivedEvent()));
        // Returns false for every event, so Qt still processes the event itself.
        return false;
    }
};

ExtentsWatch &extentsWatch()
{
    // Created and installed on first use and never deleted, so it outlives every window.
    static ExtentsWatch *watch = [] {
        auto *w = new ExtentsWatch;
        qApp->installNativeEventFilter(w);
        return w;
    }();
    return *watch;
}

QMargins knownX11Extents(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return {};
    ExtentsWatch &watch = extentsWatch();
    if (watch.extentsAtom == XCB_ATOM_NONE)
        watch.extentsAtom = internAtom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Without both atoms no request can be made, so the frame is taken as empty.
    if (request == XCB_ATOM_NONE || watch.extentsAtom == XCB_ATOM_NONE)
        return {};
    const auto id = xcb_window_t(window->winId());
    const int kind = int(window->windowFlags());

    QMargins margins;
    // A frame already set on the window is exact, and it refreshes the cache for its kind.
    if (readExtents(connection, id, watch.extentsAtom, margins)) {
        watch.lastByFrameKind.insert(kind, margins);
        return margins;
    }
    // Ask once and go on with what a window of this kind had last time
    // (none at first); the answer corrects it when it comes. A window
    // manager that never answers costs nothing.
    if (!watch.asked.contains(id)) {
        // Marked before sending, so repeated calls before the answer arrives send one request per
        // window.
        watch.asked.insert(id);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = request;
        // Sent to the root window with the substructure masks, as EWMH asks for client messages
        // meant for the window manager.
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        // Flushed so the request leaves now instead of waiting for the next batch.
        xcb_flush(connection);
    }
    // A kind not seen yet yields empty margins.
    return watch.lastByFrameKind.value(kind);
}

} // namespace

QEvent::Type frameExtentsArrivedEvent()
{
    // Registered on the first call; every later call returns the same type.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

QMargins frameExtents(QWidget *window)
{
    // A frame taken over on the native window alone shows in its flags.
    const QWindow *handle = window->windowHandle();
    // Frameless on either the widget or its native window means there is no frame at all.
    if ((window->windowFlags() | (handle ? handle->flags() : Qt::WindowFlags())) &
        Qt::FramelessWindowHint)
        return {};
    // Once the window is visible Qt knows its frame, so the X11 path only matters before the first
    // show.
    if (window->windowHandle() && window->isVisible())
        return window->windowHandle()->frameMargins();
    return knownX11Extents(window);
}

void setTitleOnlyFrame(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS");
    // Five 32-bit fields in the Motif hints layout: which fields are set, allowed functions,
    // decorations, and two fields left at 0.
    enum : uint32_t { Functions = 1, Decorations = 2 };
    enum : uint32_t { FuncResize = 2, FuncMove = 4, FuncClose = 32 };
    enum : uint32_t { DecorBorder = 2, DecorTitle = 8 };
    // Only moving and closing are allowed, and only the border and title are shown, so resize,
    // minimise and maximise stay off.
    const uint32_t value[5] = {Functions | Decorations, FuncMove | FuncClose,
                               DecorBorder | DecorTitle, 0, 0};
    // REPLACE overwrites any Motif hints already on the window.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), hints,
                        hints, 32, 5, value);
    xcb_flush(connection);
}

bool mapFromMinimized(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle())
        return false;
    xcb_map_window(connection, xcb_window_t(window->winId()));
    xcb_flush(connection);
    // True only means the map request was sent.
    return true;
}
