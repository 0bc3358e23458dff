#include "BrowserView.h"

#include "BuildSettings.h"
#include "FindDialog.h"
#include "FocusChain.h"
#include "PagePrinter.h"
#include "PageRecovery.h"
#include "PopupHost.h"
#include "ZoomSteps.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

BrowserView::BrowserView(QWebEngineProfile *profile, PopupHost *popups, QWidget *parent)
    : QWebEngineView(parent), m_page(new WebPage(profile, this)), m_popups(popups),
      m_printer(new PagePrinter(this))
{
    setPage(m_page);
    m_recovery = new PageRecovery(this);
    m_printer->setDirectPrint(DAIXI_DIRECT_PRINT);
    // window.print(): straight to the printer in a direct-print build.
    connect(m_page, &QWebEnginePage::printRequested, this, [this] {
        if (m_printer->directPrint())
            m_printer->printDirect();
        else
            printLater();
    });
}

BrowserView::~BrowserView()
{
    // The page goes before the view that shows it.
    setPage(nullptr);
    delete m_page;
}

bool BrowserView::execute(BrowserCommand command)
{
    switch (command) {
    case BrowserCommand::None:
        return false;
    case BrowserCommand::Reload:
        if (showsRecoveryPage())
            m_recovery->retryNow();
        else
            triggerPageAction(QWebEnginePage::Reload);
        return true;
    case BrowserCommand::ReloadBypassingCache:
        if (showsRecoveryPage())
            m_recovery->retryNow();
        else
            triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
        return true;
    case BrowserCommand::Stop:
        if (!m_page->isLoading())
            return false; // the page has the Esc key
        triggerPageAction(QWebEnginePage::Stop);
        return true;
    case BrowserCommand::Back:
        triggerPageAction(QWebEnginePage::Back);
        return true;
    case BrowserCommand::Forward:
        triggerPageAction(QWebEnginePage::Forward);
        return true;
    case BrowserCommand::Print:
        printLater();
        return true;
    case BrowserCommand::Find:
        showFindDialog();
        return true;
    case BrowserCommand::ZoomIn:
        setZoomFactor(nextZoom(zoomFactor(), true));
        return true;
    case BrowserCommand::ZoomOut:
        setZoomFactor(nextZoom(zoomFactor(), false));
        return true;
    case BrowserCommand::ZoomReset:
        setZoomFactor(1.0);
        return true;
    }
    return false;
}

void BrowserView::installKeyRouting(UnhandledKeyHandler handler)
{
    m_unhandledKey = std::move(handler);
    installEventFilter(this);
    if ((m_keyParent = parentWidget()))
        m_keyParent->installEventFilter(this);
}

// The engine hands every key to the page first; the renderer's answer comes
// back asynchronously, and a key press the page did not consume is sent
// again, as a copy of the original event, to the view's parent widget
// (QWebEngineView's unhandled-key path). So a key press reaching the parent
// is one the page left alone.
bool BrowserView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::ParentChange) {
        if (m_keyParent)
            m_keyParent->removeEventFilter(this);
        if ((m_keyParent = parentWidget()))
            m_keyParent->installEventFilter(this);
    } else if (watched == m_keyParent && event->type() == QEvent::KeyPress) {
        return routeUnhandledKey(static_cast<QKeyEvent *>(event));
    }
    return QWebEngineView::eventFilter(watched, event);
}

bool BrowserView::routeUnhandledKey(QKeyEvent *event)
{
    // A view behind a modal window (disabled with its window) runs no
    // shortcuts: the key was on its way before the modal window opened.
    if (!isEnabled() || !m_unhandledKey)
        return false;
    if (!m_unhandledKey(event->key(), event->modifiers()))
        return false;
    event->accept();
    return true;
}

// The page hands the focus on when Tab or Shift+Tab runs past its last or
// first element.
bool BrowserView::focusNextPrevChild(bool next)
{
    return focusPastView(this, next) || QWebEngineView::focusNextPrevChild(next);
}

void BrowserView::printWithPreview() { m_printer->printWithPreview(); }

bool BrowserView::printTo(QPrinter *printer) { return m_printer->printTo(printer); }

void BrowserView::printLater()
{
    QTimer::singleShot(0, this, &BrowserView::printWithPreview);
}

void BrowserView::showFindDialog()
{
    // A closed find window is made afresh: a hidden window shown again can
    // come back framed twice (by the window manager and by the skin).
    if (m_findDialog && !m_findDialog->isVisible())
        delete m_findDialog.data();
    if (!m_findDialog)
        m_findDialog = new FindDialog(m_page, window());
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

QWebEngineView *BrowserView::createWindow(QWebEnginePage::WebWindowType type)
{
    return m_popups ? m_popups->openPopup(type) : nullptr;
}

void BrowserView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_contextMenuEnabled) {
        event->ignore();
        return;
    }
    QMenu *menu = createStandardContextMenu();
    menu->addSeparator();
    menu->addAction(QStringLiteral("查找(&F)...\tCtrl+F"), this, &BrowserView::showFindDialog);
    menu->addAction(QStringLiteral("打印(&P)...\tCtrl+P"), this, &BrowserView::printLater);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool BrowserView::showsRecoveryPage() const { return m_recovery->showsOwnPage(); }
