#pragma once

#include "BrowserEngine.h"
#include "KeyRouting.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitSettings WebKitSettings;
class FocusBridge;
class PageFinder;
class QPrinter;
class QWindow;
struct QtKeyPress;
class WebKitPage;

// What a page needs from the engine that owns it.
class PageHost
{
public:
    virtual ~PageHost() = default;
    // A pop-up window for a page's new-window request, or nullptr to refuse.
    virtual WebKitPage *openPopup(WebKitPage *opener) = 0;
    virtual bool contextMenuEnabled() const = 0;
};

// One web page of the engine (the main window's and each pop-up's): a GTK
// top-level window holding a WebKitWebView, adopted as a native child of
// this widget. Runs the browser's shortcuts, and answers the page's
// questions with the program's own windows.
//
// Tear-down: the GTK window is unmapped, Qt lets go of it, and only then is
// it destroyed; all of it before Qt destroys the window that held it.
class WebKitPage : public QWidget
{
    Q_OBJECT
public:
    // A page of the context; a pop-up's page shares its opener's process.
    WebKitPage(WebKitWebContext *context, WebKitSettings *settings, PageHost *host,
               WebKitPage *opener, QWidget *parent);
    ~WebKitPage() override;

    WebKitWebView *webView() const { return m_webView; }
    QWidget *dialogParent() { return window(); }
    PageHost *host() const { return m_host; }

    void load(const QUrl &url);
    QUrl url() const;
    QString title() const;

    // Runs a browser shortcut; false when it does nothing now.
    bool execute(BrowserCommand command);
    // Keys typed into the page go through the keyboard routing from now on:
    // to `handler` (the host's routing) when given, else this page runs the
    // shortcut itself (pop-ups).
    void installKeyRouting(UnhandledKeyHandler handler = {})
    {
        m_keyRouting = true;
        m_keyHandler = std::move(handler);
    }

    void printWithPreview();
    bool printTo(QPrinter *printer);
    void showFindDialog();

    bool showsCrashPage() const { return m_crashedUrl.isValid(); }
    bool pageHasKeys() const;

Q_SIGNALS:
    void titleChanged(const QString &title);
    void readyToShow();
    void closeRequested();

private:
    void adopt();
    void showCrashPage(bool killed, const QString &detail);
    void reloadPage(bool bypassCache);

    // A key press the page left alone, to the keyboard routing; true when
    // a shortcut took it.
    bool routeUnconsumedKey(const QtKeyPress &press);
    static int onKeyPress(GtkWidget *, void *event, WebKitPage *self);
    static void onAltArrow(void *, void *message, WebKitPage *self);
    static void onTitle(WebKitWebView *, void *, WebKitPage *self);
    static void onTerminated(WebKitWebView *, int reason, WebKitPage *self);
    static void onLoadChanged(WebKitWebView *, int event, WebKitPage *self);
    static GtkWidget *onCreate(WebKitWebView *, void *action, WebKitPage *self);
    static void onReadyToShow(WebKitWebView *, WebKitPage *self);
    static void onClose(WebKitWebView *, WebKitPage *self);
    static int onPrint(WebKitWebView *, void *operation, WebKitPage *self);

    PageHost *m_host;
    GtkWidget *m_gtkWindow;
    WebKitWebView *m_webView;
    QWindow *m_foreign = nullptr;
    QWidget *m_container = nullptr;
    FocusBridge *m_focus = nullptr;
    QPointer<PageFinder> m_finder;
    QUrl m_committedUrl;
    QUrl m_crashedUrl;
    bool m_crashPagePending = false;
    bool m_gtkShown = false;
    bool m_keyRouting = false;
    UnhandledKeyHandler m_keyHandler;
    bool m_printing = false;
};
