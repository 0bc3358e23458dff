#include "WebKitPage.h"

#include "AltArrows.h"
#include "CrashPage.h"
#include "FocusBridge.h"
#include "FocusChain.h"
#include "GdkKeys.h"
#include "GtkRuntime.h"
#include "PageFinder.h"
#include "PagePrinting.h"
#include "PageQuestions.h"
#include "X11Focus.h"
#include "ZoomSteps.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <webkit2/webkit2.h>

WebKitPage::WebKitPage(WebKitWebContext *context, WebKitSettings *settings, PageHost *host,
                       WebKitPage *opener, QWidget *parent)
    : QWidget(parent), m_host(host), m_gtkWindow(gtk_window_new(GTK_WINDOW_TOPLEVEL))
{
    // Media may start by themselves (with sound); whether they wait for a
    // click is the settings' choice. A pop-up's view must be related to its
    // opener's (same web process).
    WebKitWebsitePolicies *policies =
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
    m_webView = WEBKIT_WEB_VIEW(
        opener ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", opener->webView(), "settings",
                              settings, "website-policies", policies, nullptr)
               : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                              "website-policies", policies, nullptr));
    g_object_unref(policies);
    gtk_container_add(GTK_CONTAINER(m_gtkWindow), GTK_WIDGET(m_webView));
    gtk_widget_show(GTK_WIDGET(m_webView));
    gtk_widget_realize(m_gtkWindow);

    g_signal_connect_after(m_gtkWindow, "key-press-event", G_CALLBACK(onKeyPress), this);
    g_signal_connect(m_webView, "notify::title", G_CALLBACK(onTitle), this);
    g_signal_connect(m_webView, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(m_webView, "web-process-terminated", G_CALLBACK(onTerminated), this);
    g_signal_connect(m_webView, "create", G_CALLBACK(onCreate), this);
    g_signal_connect(m_webView, "ready-to-show", G_CALLBACK(onReadyToShow), this);
    g_signal_connect(m_webView, "close", G_CALLBACK(onClose), this);
    g_signal_connect(m_webView, "print", G_CALLBACK(onPrint), this);
    AltArrows::watch(m_webView, G_CALLBACK(onAltArrow), this);
    answerPageQuestions(this);
    adopt();
}

WebKitPage::~WebKitPage()
{
    delete m_focus;
    GtkRuntime::setHolder(m_gtkWindow, nullptr);
    g_signal_handlers_disconnect_by_data(m_webView, this);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(m_webView), this);
    g_signal_handlers_disconnect_by_data(m_gtkWindow, this);
    // Unmapped first, so that Qt letting go of the window shows nothing;
    // destroyed while its Qt parent window still exists.
    gtk_widget_hide(m_gtkWindow);
    delete m_container; // takes the adopted QWindow with it
    gtk_widget_destroy(m_gtkWindow);
}

void WebKitPage::adopt()
{
    m_foreign = QWindow::fromWinId(WId(X11Focus::windowOf(m_gtkWindow)));
    m_container = QWidget::createWindowContainer(m_foreign, this);
    m_container->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_container);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container);
    // Qt maps the GTK window once it is a child of a Qt window; GTK then
    // maps it too (a plain map of a child window: no window manager).
    connect(m_foreign, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible && !m_gtkShown) {
            m_gtkShown = true;
            gtk_widget_show(m_gtkWindow);
        }
    });
    m_focus = new FocusBridge(m_container, m_gtkWindow, GTK_WIDGET(m_webView));
    connect(m_focus, &FocusBridge::pageFocusRanOff, this,
            [this](bool forward) { focusPastView(this, forward); });
    GtkRuntime::setHolder(m_gtkWindow, m_container);
}

void WebKitPage::load(const QUrl &url)
{
    webkit_web_view_load_uri(m_webView, url.toString(QUrl::FullyEncoded).toUtf8().constData());
}

QUrl WebKitPage::url() const
{
    const char *uri = webkit_web_view_get_uri(m_webView);
    return uri ? QUrl(QString::fromUtf8(uri)) : QUrl();
}

QString WebKitPage::title() const
{
    return QString::fromUtf8(webkit_web_view_get_title(m_webView));
}

bool WebKitPage::pageHasKeys() const { return m_focus && m_focus->pageHasKeys(); }

void WebKitPage::reloadPage(bool bypassCache)
{
    if (showsCrashPage())
        load(m_crashedUrl);
    else if (bypassCache)
        webkit_web_view_reload_bypass_cache(m_webView);
    else
        webkit_web_view_reload(m_webView);
}

bool WebKitPage::execute(BrowserCommand command)
{
    switch (command) {
    case BrowserCommand::None:
        return false;
    case BrowserCommand::Reload:
        reloadPage(false);
        return true;
    case BrowserCommand::ReloadBypassingCache:
        reloadPage(true);
        return true;
    case BrowserCommand::Stop:
        if (!webkit_web_view_is_loading(m_webView))
            return false; // the page has the Esc key
        webkit_web_view_stop_loading(m_webView);
        return true;
    case BrowserCommand::Back:
        webkit_web_view_go_back(m_webView);
        return true;
    case BrowserCommand::Forward:
        webkit_web_view_go_forward(m_webView);
        return true;
    case BrowserCommand::Print:
        QTimer::singleShot(0, this, &WebKitPage::printWithPreview);
        return true;
    case BrowserCommand::Find:
        showFindDialog();
        return true;
    case BrowserCommand::ZoomIn:
    case BrowserCommand::ZoomOut:
        webkit_web_view_set_zoom_level(
            m_webView, nextZoom(webkit_web_view_get_zoom_level(m_webView),
                                command == BrowserCommand::ZoomIn));
        return true;
    case BrowserCommand::ZoomReset:
        webkit_web_view_set_zoom_level(m_webView, 1.0);
        return true;
    }
    return false;
}

void WebKitPage::printWithPreview()
{
    if (m_printing)
        return;
    m_printing = true;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title());
    QPrintPreviewDialog preview(&printer, window());
    preview.setWindowTitle(QStringLiteral("打印预览"));
    preview.resize(900, 700);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { printTo(target); });
    preview.exec();
    m_printing = false;
}

bool WebKitPage::printTo(QPrinter *printer) { return printPage(m_webView, printer); }

void WebKitPage::showFindDialog()
{
    // A closed find window is made afresh: a hidden window shown again can
    // come back framed twice (by the window manager and by the skin).
    if (m_finder && !m_finder->isVisible())
        delete m_finder.data();
    if (!m_finder)
        m_finder = new PageFinder(m_webView, window());
    m_finder->show();
    m_finder->raise();
    m_finder->activateWindow();
}

void WebKitPage::showCrashPage(bool killed, const QString &detail)
{
    // The view forgets its address with its process: the last committed one.
    const QUrl crashed = showsCrashPage() ? m_crashedUrl : m_committedUrl;
    webkit_web_view_load_html(m_webView, crashPageHtml(crashed, killed, detail).toUtf8().constData(),
                              "about:blank");
    m_crashedUrl = crashed;
    m_crashPagePending = true;
}

int WebKitPage::onKeyPress(GtkWidget *, void *event, WebKitPage *self)
{
    // Runs after the window's own handling, which gives the key to the page:
    // the view keeps every key until the page has answered, and sends it on
    // to the window only when the page did not consume it. So a key gets
    // here only when the page left it alone.
    auto *key = static_cast<GdkEventKey *>(event);
    if (key->is_modifier)
        return FALSE;
    const QtKeyPress press = qtKeyPress(key->keyval, key->state);
    return !AltArrows::isAltArrow(press) && self->routeUnconsumedKey(press);
}

void WebKitPage::onAltArrow(void *, void *message, WebKitPage *self)
{
    self->routeUnconsumedKey(AltArrows::keyOf(static_cast<WebKitJavascriptResult *>(message)));
}

bool WebKitPage::routeUnconsumedKey(const QtKeyPress &press)
{
    if (!m_keyRouting || press.key == 0 || !isEnabled() || QApplication::activeModalWidget())
        return false;
    if (m_keyHandler)
        return m_keyHandler(press.key, press.modifiers);
    return execute(unhandledKeyCommand(press.key, press.modifiers));
}

void WebKitPage::onTitle(WebKitWebView *, void *, WebKitPage *self)
{
    Q_EMIT self->titleChanged(self->title());
}

void WebKitPage::onLoadChanged(WebKitWebView *, int event, WebKitPage *self)
{
    // The first page committed after the crash page is loaded is the crash
    // page itself; any later one replaces it.
    if (event != WEBKIT_LOAD_COMMITTED)
        return;
    if (self->m_crashPagePending) {
        self->m_crashPagePending = false;
    } else {
        self->m_crashedUrl.clear();
        self->m_committedUrl = self->url();
    }
}

void WebKitPage::onTerminated(WebKitWebView *, int reason, WebKitPage *self)
{
    const bool killed = reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API;
    const QString detail = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                               ? QStringLiteral("内存不足")
                               : (killed ? QStringLiteral("被程序终止")
                                         : QStringLiteral("进程崩溃或被结束"));
    // Out of the engine's notification before loading anything new.
    QPointer<WebKitPage> page = self;
    QTimer::singleShot(0, self, [page, killed, detail] {
        if (page)
            page->showCrashPage(killed, detail);
    });
}

GtkWidget *WebKitPage::onCreate(WebKitWebView *, void *, WebKitPage *self)
{
    WebKitPage *popup = self->m_host ? self->m_host->openPopup(self) : nullptr;
    return popup ? GTK_WIDGET(popup->webView()) : nullptr;
}

void WebKitPage::onReadyToShow(WebKitWebView *, WebKitPage *self) { Q_EMIT self->readyToShow(); }

void WebKitPage::onClose(WebKitWebView *, WebKitPage *self)
{
    QPointer<WebKitPage> page = self;
    QTimer::singleShot(0, self, [page] {
        if (page)
            Q_EMIT page->closeRequested();
    });
}

int WebKitPage::onPrint(WebKitWebView *, void *, WebKitPage *self)
{
    // window.print() and the engine's own print requests: our preview.
    QTimer::singleShot(0, self, &WebKitPage::printWithPreview);
    return TRUE;
}
