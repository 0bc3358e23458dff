/*
 * Builds the WebKit engine. It starts GTK, then creates a website data manager under the user's
 * data and cache folders, a web context on that manager, one settings object and the main
 * WebKitPage inside the host. Pop-ups made through openPopup share that context and those
 * settings. Options applied later change the shared settings and the scroll-bar style sheet of the
 * main page and of every open pop-up. The last scroll-bar choice is kept for pop-ups opened
 * afterwards. If GTK cannot start, the host shows a label with the reason and the engine keeps no
 * page.
 */
#include "WebKitEngine.h"

#include "DownloadWindow.h"
#include "GtkRuntime.h"
#include "WebKitPopup.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>

#include <webkit2/webkit2.h>

namespace {

// Injected as a user style sheet, this hides WebKit's scroll bars in every frame.
const char *kNoScrollBars = "::-webkit-scrollbar{display:none}";

// Creates a webkitgtk subfolder under the given location if it is missing, and returns the
// folder's path in the file system's encoding.
QByteArray folderUnder(QStandardPaths::StandardLocation location)
{
    const QString folder = QDir(QStandardPaths::writableLocation(location))
                               .filePath(QStringLiteral("webkitgtk"));
    QDir().mkpath(folder);
    return QFile::encodeName(folder);
}

void applyScrollBars(WebKitPage *page, bool hidden)
{
    WebKitUserContentManager *content = webkit_web_view_get_user_content_manager(page->webView());
    // Every user style sheet is removed first, so turning the option off takes the rule away
    // again. This also drops any other user sheet on the view's content manager.
    webkit_user_content_manager_remove_all_style_sheets(content);
    if (!hidden)
        return;
    WebKitUserStyleSheet *sheet = webkit_user_style_sheet_new(
        kNoScrollBars, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER,
        nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(content, sheet);
    webkit_user_style_sheet_unref(sheet);
}

} // namespace

QString WebKitEngine::dataFolder()
{
    return QFile::decodeName(folderUnder(QStandardPaths::AppDataLocation));
}

QString WebKitEngine::cacheFolder()
{
    return QFile::decodeName(folderUnder(QStandardPaths::CacheLocation));
}

WebKitEngine::WebKitEngine(QWidget *host)
{
    QString failure;
    // On failure the label stands in for the page and every GObject stays null. navigate then
    // returns kStatusUnexpected, and the other calls do nothing.
    if (!GtkRuntime::start(&failure)) {
        auto *label = new QLabel(failure, host);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        m_widget = label;
        return;
    }
    // The engine's own texts (form validation, context menu, network errors)
    // come from gettext catalogues in the language the environment names;
    // its network and web processes, started after this, inherit it. Any
    // locale but plain C honours it.
    g_setenv("LANGUAGE", "zh_CN", TRUE);
    const QByteArray data = QFile::encodeName(dataFolder());
    // Takes property name and value pairs, ending with nullptr.
    m_data = webkit_website_data_manager_new("base-data-directory", data.constData(),
                                             "base-cache-directory",
                                             QFile::encodeName(cacheFolder()).constData(), nullptr);
    // A page with a certificate error fails to load instead of being let through.
    webkit_website_data_manager_set_tls_errors_policy(m_data, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    // Cookies persist in an SQLite file inside the data folder.
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(m_data),
        (data + "/cookies.sqlite").constData(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    // Every page of this engine uses this one context, either directly or through a view related
    // to the main one.
    m_context = webkit_web_context_new_with_website_data_manager(m_data);
    // The page's language and Accept-Language, as on the other engine.
    const char *languages[] = {"zh-CN", "zh", nullptr};
    webkit_web_context_set_preferred_languages(m_context, languages);
    // Compositing off: the page paints in software at once instead of for
    // tens of seconds after each load, and the processes take less memory.
    // No back-forward cache: going back loads the sales page afresh (its
    // figures change), as on the other engine.
    m_settings = webkit_settings_new_with_settings(
        "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER,
        "enable-page-cache", FALSE,
        "enable-developer-extras", FALSE, "enable-write-console-messages-to-stdout", FALSE,
        "javascript-can-open-windows-automatically", TRUE, nullptr);
    DownloadWindow::watch(m_context, host);
    // The main page is a child of the host widget. Its host is this engine, so its new-window
    // requests come back to openPopup.
    m_page = new WebKitPage(m_context, m_settings, this, nullptr, host);
    m_widget = m_page;
}

WebKitEngine::~WebKitEngine()
{
    // Pop-ups that were already closed are null here, and deleting null does nothing.
    for (const QPointer<WebKitPopup> &popup : std::as_const(m_popups))
        delete popup.data();
    delete m_page;
    // The null checks cover the path where GTK never started.
    if (m_settings)
        g_object_unref(m_settings);
    if (m_context)
        g_object_unref(m_context);
    if (m_data)
        g_object_unref(m_data);
}

EngineStatus WebKitEngine::navigate(const QUrl &url)
{
    if (!m_page)
        return kStatusUnexpected;
    m_page->load(url);
    return kStatusOk;
}

void WebKitEngine::applyOptions(DownloadOptions download, UserInterfaceOptions userInterface,
                                bool contextMenu)
{
    // This flag is stored even without GTK, since contextMenuEnabled only reads it.
    m_contextMenu = contextMenu;
    if (!m_settings)
        return;
    // Each option maps onto the nearest setting; the rest change nothing here.
    webkit_settings_set_auto_load_images(m_settings,
                                         download.testFlag(DownloadOption::DLCTL_DLIMAGES));
    webkit_settings_set_enable_javascript(m_settings,
                                          !download.testFlag(DownloadOption::DLCTL_NO_SCRIPTS));
    webkit_settings_set_media_playback_requires_user_gesture(
        m_settings, !download.testFlag(DownloadOption::DLCTL_BGSOUNDS));
    // With SCROLL_NO set, the rule goes into the main page and every open pop-up. m_noScrollBars
    // then passes it on to pop-ups opened later.
    const bool noScrollBars = userInterface.testFlag(UserInterfaceOption::SCROLL_NO);
    applyScrollBars(m_page, noScrollBars);
    for (WebKitPopup *popup : popups())
        applyScrollBars(popup->page(), noScrollBars);
    m_noScrollBars = noScrollBars;
}

void WebKitEngine::appendUserAgentToken(const QString &token)
{
    if (token.isEmpty() || !m_settings)
        return;
    // The token is appended after a space to the current agent, so a token X gives the old agent
    // followed by " X". Each call appends again.
    const QByteArray agent =
        QByteArray(webkit_settings_get_user_agent(m_settings)) + ' ' + token.toUtf8();
    webkit_settings_set_user_agent(m_settings, agent.constData());
}

void WebKitEngine::installKeyRouting(UnhandledKeyHandler handler)
{
    if (m_page)
        m_page->installKeyRouting(std::move(handler));
}

bool WebKitEngine::execute(BrowserCommand command) { return m_page && m_page->execute(command); }

bool WebKitEngine::printTo(QPrinter *printer) { return m_page && m_page->printTo(printer); }

WebKitPage *WebKitEngine::openPopup(WebKitPage *opener)
{
    // With no Qt parent, the WebKitPopup built on this page is a window of its own; the opener
    // argument relates its view to the opener's.
    auto *page = new WebKitPage(m_context, m_settings, this, opener, nullptr);
    applyScrollBars(page, m_noScrollBars);
    auto *popup = new WebKitPopup(page);
    // Closed pop-ups leave null QPointers, which are pruned here so the list only grows with open
    // windows.
    m_popups.removeAll(nullptr);
    m_popups.append(popup);
    return page;
}

QList<WebKitPopup *> WebKitEngine::popups() const
{
    QList<WebKitPopup *> open;
    // Only pop-ups that are still alive are returned.
    for (const QPointer<WebKitPopup> &popup : m_popups)
        if (popup)
            open.append(popup);
    return open;
}
