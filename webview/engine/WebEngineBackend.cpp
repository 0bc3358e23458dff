/*
 * Builds the profile, the download manager and the main view, and tracks the pop-up windows it
 * opens as the views' PopupHost. applyOptions stores the options and configure() pushes them to
 * the main view and each open pop-up; openPopup configures every new pop-up the same way, so
 * windows opened later match. Pop-ups are held as QPointers because they delete themselves when
 * closed.
 */
#include "WebEngineBackend.h"

#include "DownloadManager.h"
#include "PopupWindow.h"
#include "Translations.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

// Each option set maps onto the nearest setting of the engine. Options with
// no equivalent (flat scroll bars among them: the engine draws its own) are
// kept by the host and change nothing here.
void applyTo(QWebEngineSettings *settings, DownloadOptions download,
             UserInterfaceOptions userInterface)
{
    // The two flags have opposite senses: images load only when their flag is set, while scripts
    // run unless theirs is.
    settings->setAttribute(QWebEngineSettings::AutoLoadImages,
                           download.testFlag(DownloadOption::DLCTL_DLIMAGES));
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled,
                           !download.testFlag(DownloadOption::DLCTL_NO_SCRIPTS));
    // Background sounds (and videos) play without waiting for a click.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                           !download.testFlag(DownloadOption::DLCTL_BGSOUNDS));
    settings->setAttribute(QWebEngineSettings::ShowScrollBars,
                           !userInterface.testFlag(UserInterfaceOption::SCROLL_NO));
    // Opening windows and the engine's error page stay on whatever the options say.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
}

} // namespace

QString WebEngineBackend::profileName() { return QStringLiteral("daixi-shell"); }

// The profile has no parent, so the destructor deletes it; the main view gets this object as its
// pop-up host.
WebEngineBackend::WebEngineBackend(QWidget *host)
    : m_profile(new QWebEngineProfile(profileName())),
      m_downloads(new DownloadManager(m_profile, host)),
      m_view(new BrowserView(m_profile, this, host)), m_download(defaultDownloadOptions())
{
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    // The sales application may pick its language from the request.
    m_profile->setHttpAcceptLanguage(programAcceptLanguage());
}

WebEngineBackend::~WebEngineBackend()
{
    // Pop-ups go first while the profile still exists; a closed window's QPointer is null, and
    // deleting null does nothing.
    for (const QPointer<PopupWindow> &popup : std::as_const(m_popups))
        delete popup.data();
    // The view holds a page of the profile, so it must go before the profile.
    delete m_view;
    delete m_profile; // the download manager is its child
}

QWidget *WebEngineBackend::widget() { return m_view; }

EngineStatus WebEngineBackend::navigate(const QUrl &url)
{
    if (!m_view)
        return kStatusUnexpected;
    m_view->load(url);
    return kStatusOk;
}

void WebEngineBackend::applyOptions(DownloadOptions download, UserInterfaceOptions userInterface,
                                    bool contextMenu)
{
    // Stored first so pop-ups opened later get the same options.
    m_download = download;
    m_userInterface = userInterface;
    m_contextMenu = contextMenu;
    configure(m_view);
    for (PopupWindow *popup : popups())
        configure(popup->view());
}

void WebEngineBackend::configure(BrowserView *view) const
{
    applyTo(view->page()->settings(), m_download, m_userInterface);
    view->setContextMenuEnabled(m_contextMenu);
}

void WebEngineBackend::appendUserAgentToken(const QString &token)
{
    // Each call appends, so the same token given twice appears twice.
    if (token.isEmpty())
        return;
    m_profile->setHttpUserAgent(m_profile->httpUserAgent() + u' ' + token);
}

void WebEngineBackend::installKeyRouting(UnhandledKeyHandler handler)
{
    m_view->installKeyRouting(std::move(handler));
}

bool WebEngineBackend::execute(BrowserCommand command) { return m_view->execute(command); }

bool WebEngineBackend::printTo(QPrinter *printer) { return m_view->printTo(printer); }

BrowserView *WebEngineBackend::openPopup(QWebEnginePage::WebWindowType)
{
    auto *popup = new PopupWindow(m_profile, this);
    configure(popup->view());
    // Closed pop-ups leave null QPointers; pruning them here keeps the list from growing with each
    // window opened.
    m_popups.removeAll(nullptr);
    m_popups.append(popup);
    popup->show();
    return popup->view();
}

QList<PopupWindow *> WebEngineBackend::popups() const
{
    QList<PopupWindow *> open;
    // Only windows still open are returned; nulls stay in m_popups until the next openPopup.
    for (const QPointer<PopupWindow> &popup : m_popups)
        if (popup)
            open.append(popup);
    return open;
}
