#include "GtkRuntime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

XErrorHandler gdkErrorHandler = nullptr;
Display *gdkDisplay = nullptr;

// GDK's own handler answers its display (its traps, the permanent one
// included, keep it from aborting); any other display's errors are only
// reported.
int onXError(Display *display, XErrorEvent *event)
{
    if (display == gdkDisplay && gdkErrorHandler)
        return gdkErrorHandler(display, event);
    char text[128] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    qWarning("X error ignored: %s (request %d.%d, resource 0x%lx)", text, event->request_code,
             event->minor_code, event->resourceid);
    return 0;
}

bool isUserInput(GdkEventType type)
{
    switch (type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_SCROLL:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
        return true;
    default:
        return false;
    }
}

QByteArray pageSideName()
{
    return (QCoreApplication::applicationName() + QStringLiteral("-page")).toUtf8();
}

QHash<GdkWindow *, QPointer<QWidget>> &pageHolders()
{
    static QHash<GdkWindow *, QPointer<QWidget>> holders;
    return holders;
}

// Every GDK event passes here before GTK handles it.
void dispatch(GdkEvent *event, gpointer)
{
    if (isUserInput(event->type) && event->any.window) {
        // Our modal windows either are Qt-modal or disable the other windows.
        const QWidget *holder =
            pageHolders().value(gdk_window_get_toplevel(event->any.window));
        if (QApplication::activeModalWidget() || (holder && !holder->isEnabled()))
            return;
    }
    gtk_main_do_event(event);
}

} // namespace

bool GtkRuntime::start(QString *error)
{
    static int state = 0; // 0: not tried, 1: running, -1: cannot run
    static QString failure;
    if (state == 0) {
        state = -1;
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            failure = QStringLiteral("WebKitGTK 只能在 X11 显示上运行（当前为 %1）")
                          .arg(QGuiApplication::platformName());
        } else {
            gdk_set_allowed_backends("x11");
            // GTK's accessibility bridge registers the pages' windows as an
            // application of their own beside Qt's, named after the program:
            // a screen reader looking for the program by its name found the
            // page's (only the page) and never the program's windows (its
            // questions). The pages' side gets a name of its own.
            g_set_prgname(pageSideName().constData());
            if (!gtk_init_check(nullptr, nullptr)) {
                failure = QStringLiteral("GTK 无法打开 X11 显示");
            } else {
                GdkDisplay *display = gdk_display_get_default();
                gdkDisplay = gdk_x11_display_get_xdisplay(display);
                gdkErrorHandler = XSetErrorHandler(onXError);
                // A trap that is never popped: GDK drops the errors it
                // catches instead of aborting; its own inner traps still work.
                gdk_x11_display_error_trap_push(display);
                gdk_event_handler_set(dispatch, nullptr, nullptr);
                state = 1;
            }
        }
    }
    if (state < 0 && error)
        *error = failure;
    return state > 0;
}

void GtkRuntime::setHolder(GtkWidget *gtkWindow, QWidget *holder)
{
    GdkWindow *window = gtk_widget_get_window(gtkWindow);
    if (!window)
        return;
    if (holder)
        pageHolders().insert(window, holder);
    else
        pageHolders().remove(window);
}
