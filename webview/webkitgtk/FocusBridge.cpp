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
    m_focusHandler = g_signal_connect(gtkWindow, "focus", G_CALLBACK(onFocusMove), this);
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
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        // Entering by Tab starts at the page's first element, by Shift+Tab at its last.
        m_entering = true;
        gtk_window_set_focus(GTK_WINDOW(m_gtkWindow), nullptr);
        gtk_widget_child_focus(m_gtkWindow, reason == Qt::TabFocusReason ? GTK_DIR_TAB_FORWARD
                                                                         : GTK_DIR_TAB_BACKWARD);
        m_entering = false;
    } else if (!gtk_widget_is_focus(m_webView)) {
        gtk_widget_grab_focus(m_webView);
    }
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

bool FocusBridge::leavePage(bool forward)
{
    QWidget *from = m_container;
    if (!from)
        return false;
    QWidget *target = from;
    while (true) {
        target = forward ? target->nextInFocusChain() : target->previousInFocusChain();
        if (target == from)
            return false; // the page is the only stop: it wraps around itself
        if (target->window() == from->window() && !target->focusProxy() && target->isVisible() &&
            target->isEnabled() && (target->focusPolicy() & Qt::TabFocus))
            break;
    }
    QPointer<QWidget> next = target;
    QTimer::singleShot(0, from, [next, forward] {
        if (next)
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    });
    return true;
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

int FocusBridge::onFocusMove(GtkWidget *, int direction, FocusBridge *self)
{
    // The page moves the focus out of its last (first) element: the next
    // (previous) Qt widget takes it.
    if (self->m_entering || !gtk_widget_is_focus(self->m_webView))
        return FALSE;
    if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD)
        return FALSE;
    return self->leavePage(direction == GTK_DIR_TAB_FORWARD);
}
