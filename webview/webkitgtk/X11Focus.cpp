/*
 * Performs the X11 side of keyboard focus between Qt windows and embedded GTK pages. Qt windows
 * are handled through Qt's xcb connection, and GTK windows through GDK's Xlib display. One
 * process-wide native event filter, installed once, drops focus-outs toward child windows and
 * queues a callback when a Qt window regains focus.
 */
#include "X11Focus.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <xcb/xcb.h>

namespace {

// Null when Qt is not on the xcb platform; callers then skip their X request.
xcb_connection_t *qtConnection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

class FocusEventFilter : public QAbstractNativeEventFilter
{
public:
    explicit FocusEventFilter(void (*focusIn)()) : m_focusIn(focusIn) {}

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const auto *focus = reinterpret_cast<xcb_focus_in_event_t *>(event);
        // The top bit only flags events sent by another client, so masking it treats those events
        // like server-generated ones.
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_OUT:
            // True swallows only the focus-out toward an inferior; every other focus-out still
            // reaches Qt.
            return focus->detail == XCB_NOTIFY_DETAIL_INFERIOR;
        case XCB_FOCUS_IN:
            // The window itself takes the focus (not a window on the way
            // to one of its children, such as the page's).
            if (focus->detail == XCB_NOTIFY_DETAIL_ANCESTOR ||
                focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR ||
                focus->detail == XCB_NOTIFY_DETAIL_INFERIOR)
                QTimer::singleShot(0, qApp, m_focusIn);
            return false;
        default:
            return false;
        }
    }

private:
    void (*m_focusIn)();
};

} // namespace

unsigned long X11Focus::windowOf(GtkWidget *gtkWindow)
{
    GdkWindow *window = gtk_widget_get_window(gtkWindow);
    return window ? gdk_x11_window_get_xid(window) : 0;
}

void X11Focus::keepQtWindowsActive(void (*focusIn)())
{
    // Only the first call's callback is kept, and later calls return at once. The filter is never
    // removed or freed.
    static FocusEventFilter *filter = nullptr;
    if (filter)
        return;
    filter = new FocusEventFilter(focusIn);
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

void X11Focus::focusGtkWindow(unsigned long window)
{
    GdkDisplay *display = gdk_display_get_default();
    // X errors from this request, such as a bad window id, are trapped and dropped instead of
    // reaching GDK's error handler.
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(gdk_x11_display_get_xdisplay(display), window, RevertToParent, CurrentTime);
    XFlush(gdk_x11_display_get_xdisplay(display));
    gdk_x11_display_error_trap_pop_ignored(display);
}

void X11Focus::focusQtWindow(unsigned long window)
{
    if (xcb_connection_t *connection = qtConnection()) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window),
                            XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

void X11Focus::ignoreKeysInQt(unsigned long window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return;
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, xcb_window_t(window)), nullptr);
    if (!attributes)
        return;
    const uint32_t mask = attributes->your_event_mask;
    free(attributes);
    // Clears only the key press and release bits, keeping everything else Qt's connection
    // selected.
    const uint32_t wanted = mask & ~uint32_t(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE);
    // Avoids a write when no key bits were selected, as on a repeat call for the same window.
    if (wanted == mask)
        return;
    xcb_change_window_attributes(connection, xcb_window_t(window), XCB_CW_EVENT_MASK, &wanted);
    xcb_flush(connection);
}
