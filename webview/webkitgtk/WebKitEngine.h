#pragma once

#include "BrowserEngine.h"
#include "WebKitPage.h"

#include <QList>
#include <QPointer>

typedef struct _WebKitWebsiteDataManager WebKitWebsiteDataManager;
class WebKitPopup;

// The browser engine on WebKitGTK 4.1, in the program's process: one web
// context whose website data (cookies, cache, local storage) persists in
// the user's data folder, one settings object shared by every page, the
// main page inside the host, and the pop-up windows.
//
// When GTK cannot run (no X11 display) the host shows why and every
// navigation fails.
//
// Tear-down: pop-up windows first, then the main page, then the context.
class WebKitEngine : public BrowserEngine, public PageHost
{
public:
    // Where the website data is kept: WebKitGTK's folder under the
    // program's data location.
    static QString dataFolder();
    static QString cacheFolder();

    explicit WebKitEngine(QWidget *host);
    ~WebKitEngine() override;

    QWidget *widget() override { return m_widget; }
    EngineStatus navigate(const QUrl &url) override;
    void applyOptions(DownloadOptions download, UserInterfaceOptions userInterface,
                      bool contextMenu) override;
    void appendUserAgentToken(const QString &token) override;
    void installKeyRouting(UnhandledKeyHandler handler) override;
    bool execute(BrowserCommand command) override;
    bool printTo(QPrinter *printer) override;

    WebKitPage *openPopup(WebKitPage *opener) override;
    bool contextMenuEnabled() const override { return m_contextMenu; }

    WebKitPage *page() const { return m_page; }
    QList<WebKitPopup *> popups() const;

private:
    WebKitWebsiteDataManager *m_data = nullptr;
    WebKitWebContext *m_context = nullptr;
    WebKitSettings *m_settings = nullptr;
    WebKitPage *m_page = nullptr;
    QWidget *m_widget = nullptr;
    QList<QPointer<WebKitPopup>> m_popups;
    bool m_contextMenu = true;
    bool m_noScrollBars = false;
};
