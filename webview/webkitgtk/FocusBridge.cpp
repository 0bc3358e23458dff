#include "FocusBridge.h"

#include "X11Focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

#include <gtk/gtk.h>

FocusBridge::FocusBridge(QWidget *container, GtkWidget *gtkWindow, GtkWidget *webView)
    : QObject(container), m_container(container), m_gtkWindow(gtkWindow), m_webView(webView)
{
    X11Focus::keepQtWindowsActive(&FocusBridge::afterQtFocusIn);
    X11Focus::ignoreKeysInQt(X11Focus::windowOf(gtkWindow));
    setGtkKeyEvents(false);
    container->installEventFilter(this);
    m_buttonHandler = g_signal_connect(webView, "button-press-event", G_CALLBACK(onButtonPress), this);
    m_focusHandler = g_signal_connect(gtkWindow, "focus", G_CALLBACK(onFocus), this);
}

FocusBridge::~FocusBridge()
{
    g_signal_handler_disconnect(m_webView, m_buttonHandler);
    g_signal_handler_disconnect(m_gtkWindow, m_focusHandler);
}

void FocusBridge::afterQtFocusIn()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !focused->window()->isActiveWindow())
        return;
    auto *bridge = focused->findChild<FocusBridge *>(QString(), Qt::FindDirectChildrenOnly);
    if (bridge && bridge->m_container == focused)
        bridge->givePageTheKeys(Qt::ActiveWindowFocusReason);
}

bool FocusBridge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container) {
        if (event->type() == QEvent::FocusIn)
            givePageTheKeys(static_cast<QFocusEvent *>(event)->reason());
        else if (event->type() == QEvent::FocusOut)
            takeKeysFromPage(static_cast<QFocusEvent *>(event)->reason());
    }
    return QObject::eventFilter(watched, event);
}

void FocusBridge::givePageTheKeys(Qt::FocusReason reason)
{
    m_pageHasKeys = true;
    setGtkKeyEvents(true);
    X11Focus::focusGtkWindow(X11Focus::windowOf(m_gtkWindow));
    if (!gtk_widget_is_focus(m_webView))
        gtk_widget_grab_focus(m_webView);
    // Entering by Tab or Shift+Tab: the page gets that key, and moves its
    // own focus (from the top of a page that had none, to its first or last
    // element).
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        pressTab(reason == Qt::TabFocusReason);
}

void FocusBridge::pressTab(bool forward)
{
    GdkWindow *window = gtk_widget_get_window(m_gtkWindow);
    GdkDisplay *display = gdk_window_get_display(window);
    const guint keyval = forward ? GDK_KEY_Tab : GDK_KEY_ISO_Left_Tab;
    GdkKeymapKey *keys = nullptr;
    gint count = 0;
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), GDK_KEY_Tab, &keys,
                                      &count);
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent *event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.state = forward ? 0 : GDK_SHIFT_MASK;
        event->key.hardware_keycode = count > 0 ? guint16(keys[0].keycode) : 0;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    g_free(keys);
}

void FocusBridge::takeKeysFromPage(Qt::FocusReason reason)
{
    m_pageHasKeys = false;
    setGtkKeyEvents(false);
    // Within the active window Qt keeps the X focus on its own top-level
    // window and never takes it back from the page: do that here.
    QWidget *top = m_container ? m_container->window() : nullptr;
    if (top && top->isActiveWindow() && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason)
        X11Focus::focusQtWindow(top->winId());
}

void FocusBridge::setGtkKeyEvents(bool on)
{
    GdkWindow *window = gtk_widget_get_window(m_gtkWindow);
    if (!window)
        return;
    const int keys = GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK;
    const int mask = gdk_window_get_events(window);
    gdk_window_set_events(window, GdkEventMask(on ? (mask | keys) : (mask & ~keys)));
}

int FocusBridge::onButtonPress(GtkWidget *, void *, FocusBridge *self)
{
    QWidget *container = self->m_container;
    if (!container)
        return FALSE;
    QWidget *top = container->window();
    if (!top->isActiveWindow())
        top->activateWindow();
    if (QApplication::focusWidget() != container)
        container->setFocus(Qt::MouseFocusReason);
    else if (!self->m_pageHasKeys && top->isActiveWindow())
        self->givePageTheKeys(Qt::MouseFocusReason);
    return FALSE; // the page gets the click too
}

int FocusBridge::onFocus(GtkWidget *, int direction, FocusBridge *self)
{
    // A page whose focus runs off its end asks its GTK window to move the
    // focus along (and the Tab key may come back unhandled and ask again);
    // the view, the window's only child, would take it again: the page
    // wrapping around. While the view has the focus, such a request means
    // the page is done with it: Qt's chain goes on, out of GTK's signal.
    const bool forward = direction == GTK_DIR_TAB_FORWARD;
    if ((!forward && direction != GTK_DIR_TAB_BACKWARD) || !gtk_widget_is_focus(self->m_webView) ||
        !self->m_pageHasKeys)
        return FALSE;
    if (!self->m_leaving) {
        self->m_leaving = true;
        QTimer::singleShot(0, self, [self, forward] {
            self->m_leaving = false;
            Q_EMIT self->pageFocusRanOff(forward);
        });
    }
    return TRUE;
}
