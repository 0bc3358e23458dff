#pragma once

#include "BrowserEngine.h"
#include "KeyRouting.h"
#include "WebPage.h"

#include <QPointer>
#include <QUrl>
#include <QWebEngineView>

class FindDialog;
class PagePrinter;
class PageRecovery;
class PopupHost;
class QPrinter;
class QWebEngineProfile;

// A web view of the program: the main window's browser and each pop-up
// window's. It owns its page, runs the browser's shortcuts, offers the
// standard context menu (with print and find), opens pop-ups through its
// PopupHost and brings a failed, crashed or hung page back (PageRecovery).
class BrowserView : public QWebEngineView
{
    Q_OBJECT
public:
    BrowserView(QWebEngineProfile *profile, PopupHost *popups, QWidget *parent = nullptr);
    ~BrowserView() override;

    WebPage *webPage() const { return m_page; }

    // Runs a browser shortcut; false when it does nothing in the present
    // state (so the key goes on to the page).
    bool execute(BrowserCommand command);

    // From now on each key press the page did not consume goes to `handler`
    // (see BrowserEngine::installKeyRouting).
    void installKeyRouting(UnhandledKeyHandler handler);

    void setContextMenuEnabled(bool enabled) { m_contextMenuEnabled = enabled; }

    // Print preview, and printing onto a printer (see PagePrinter.h).
    void printWithPreview();
    bool printTo(QPrinter *printer);

    void showFindDialog();

    // Whether the view shows the retry or crash page in place of a page.
    bool showsRecoveryPage() const;
    PageRecovery *recovery() const { return m_recovery; }
    PagePrinter *printer() const { return m_printer; }

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool routeUnhandledKey(QKeyEvent *event);
    // Out of the engine's or the menu's notification first.
    void printLater();

    WebPage *m_page;
    PopupHost *m_popups;
    PagePrinter *m_printer;
    PageRecovery *m_recovery;
    QPointer<FindDialog> m_findDialog;
    bool m_contextMenuEnabled = true;
    UnhandledKeyHandler m_unhandledKey;
    QPointer<QWidget> m_keyParent;
};
