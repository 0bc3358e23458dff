/*
 * Swaps in its own data: pages when loads fail or the renderer dies, and probes the renderer with
 * a heartbeat. Load notifications for real addresses drive the retry page and the attempt count;
 * renderer termination drives the crash page, unless endHungRenderer asked for a plain reload.
 * m_address is the shared state: set just after a recovery page's HTML is loaded and cleared by
 * any URL change to a non-data address, it tells every method whether a recovery page is showing
 * and what it stands for. The heartbeat, m_clock and m_hang decide when the wait-or-reload message
 * opens and closes.
 */
#include "PageRecovery.h"

#include "RecoveryPage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <csignal>

namespace {

// Recovery pages are loaded with setHtml, which shows them under a data: URL; any data: address
// counts as one of ours here.
bool isOwnPage(const QUrl &url) { return url.scheme() == QLatin1String("data"); }

// HTTP status codes count as Http and transport-level domains as Network; any other domain falls
// to Other.
LoadFailure failureKind(QWebEngineLoadingInfo::ErrorDomain domain)
{
    switch (domain) {
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        return LoadFailure::Http;
    case QWebEngineLoadingInfo::InternalErrorDomain:
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
    case QWebEngineLoadingInfo::HttpErrorDomain:
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return LoadFailure::Network;
    default:
        return LoadFailure::Other;
    }
}

} // namespace

// The clock starts here, so crash-budget and hang times are measured from construction; the
// heartbeat runs for the object's whole life.
PageRecovery::PageRecovery(QWebEngineView *view) : QObject(view), m_view(view)
{
    m_clock.start();
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PageRecovery::retryNow);
    m_heartbeat.setInterval(int(HangRule::kTickMs));
    connect(&m_heartbeat, &QTimer::timeout, this, &PageRecovery::beat);
    m_heartbeat.start();

    QWebEnginePage *page = view->page();
    connect(page, &QWebEnginePage::loadingChanged, this, &PageRecovery::loadingChanged);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &PageRecovery::rendererGone);
    // A new renderer process starts the hang tracking afresh, so time spent with the old one is
    // not held against it.
    connect(page, &QWebEnginePage::renderProcessPidChanged, this, [this] { m_hang.reset(); });
    // A data: URL keeps m_address, so a recovery page still knows where to return.
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (!isOwnPage(url))
            m_address.clear();
    });
}

void PageRecovery::retryNow()
{
    // Stopping the timer first lets F5 and the timer's own firing share one path without a second
    // reload queued.
    m_retry.stop();
    if (showsOwnPage())
        m_view->load(m_address);
}

void PageRecovery::loadingChanged(const QWebEngineLoadingInfo &info)
{
    // Loads of the recovery pages themselves must neither reset the back-off nor fail into another
    // retry page.
    if (isOwnPage(info.url()))
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_retry.stop(); // a navigation is on its way
        m_hang.reset();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // Success ends the back-off: the next failure at any address starts again at attempt 0.
        m_attempt = 0;
        m_failedAddress.clear();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        const LoadFailure kind = failureKind(info.errorDomain());
        // Failures the rules do not count as the server's are left as the engine shows them.
        if (isServerFailure(kind, info.errorCode()))
            showRetryPage(info.url(), kind, info.errorCode());
        break;
    }
    default:
        break;
    }
}

void PageRecovery::showRetryPage(const QUrl &failed, LoadFailure kind, int code)
{
    // Back-off grows only while the same address keeps failing: A fails twice (attempts 0 and 1),
    // then B fails and starts at attempt 0.
    if (failed != m_failedAddress)
        m_attempt = 0;
    m_failedAddress = failed;
    const int seconds = retryDelaySeconds(m_attempt++);
    const QString next = QTime::currentTime().addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
    showPage(retryPageHtml(failed, serverFailureText(kind, code), next, seconds), failed, seconds);
}

void PageRecovery::rendererGone(QWebEnginePage::RenderProcessTerminationStatus status,
                                int exitCode)
{
    m_hang.reset();
    if (m_hangMessage)
        m_hangMessage->close();
    if (m_reloadAfterKill.isValid()) {
        // The staff chose to reload a hung page: no crash page, no budget.
        const QUrl target = m_reloadAfterKill;
        m_reloadAfterKill.clear();
        // Deferred to the next event-loop pass, so loading does not start inside the engine's
        // termination notification.
        QTimer::singleShot(0, m_view, [view = m_view, target] { view->load(target); });
        return;
    }
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    const QString reason = status == QWebEnginePage::KilledTerminationStatus
                               ? QStringLiteral("显示网页的进程被终止了（代码 %1）。")
                               : QStringLiteral("显示网页的进程意外退出了（代码 %1）。");
    // When the renderer dies behind a recovery page, the crash page stands for that page's
    // address, not its data: URL.
    showCrashPage(showsOwnPage() ? m_address : m_view->url(), reason.arg(exitCode));
}

void PageRecovery::showCrashPage(const QUrl &crashed, const QString &reason)
{
    // A refused budget gives -1, which shows the crash page without a countdown and leaves the
    // retry timer stopped.
    const int seconds = m_crashBudget.take(m_clock.elapsed()) ? kCrashReloadSeconds : -1;
    showPage(crashPageHtml(crashed, reason, seconds), crashed, seconds);
}

void PageRecovery::showPage(const QString &html, const QUrl &address, int retrySeconds)
{
    // Stopping now keeps an earlier countdown from firing before the new page replaces the old
    // one.
    m_retry.stop();
    // Out of the engine's notification before loading anything new.
    QTimer::singleShot(0, this, [this, html, address, retrySeconds] {
        m_view->setHtml(html);
        m_address = address;
        if (retrySeconds >= 0)
            m_retry.start(retrySeconds * 1000);
    });
}

void PageRecovery::beat()
{
    QWebEnginePage *page = m_view->page();
    if (!page || page->renderProcessPid() <= 0)
        return;
    // A page waiting on one of the program's modal windows (its own alert,
    // the print preview, the close question) is not hung.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_hangMessage) {
        m_hang.reset();
        return;
    }
    const qint64 now = m_clock.elapsed();
    // Once hung, no probe is sent; askAboutHang opens at most one message.
    if (m_hang.hung(now)) {
        askAboutHang();
        return;
    }
    const int ping = m_hang.ping(now);
    // A zero from ping() sends no probe on this tick.
    if (ping == 0)
        return;
    // Answered by the renderer between the page's own tasks, in a world of
    // our own, whatever the page's scripts do.
    page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                        [self = QPointer<PageRecovery>(this), ping](const QVariant &) {
                            if (self)
                                self->answered(ping);
                        });
}

void PageRecovery::answered(int ping)
{
    m_hang.answer(ping);
    // The page came back by itself: the question is moot.
    if (m_hangMessage && !m_hang.hung(m_clock.elapsed()))
        m_hangMessage->close();
}

void PageRecovery::askAboutHang()
{
    // The QPointer becomes null when the box, deleted on close, goes away, so a later hang can ask
    // again.
    if (m_hangMessage)
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("网页没有响应"),
                                QStringLiteral("网页已经有一段时间没有响应了。\n"
                                               "可以等它恢复，也可以重新加载网页"
                                               "（网页上还没有保存的内容会丢失）。"),
                                QMessageBox::NoButton, m_view->window());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    QPushButton *wait = box->addButton(QStringLiteral("等待(&W)"), QMessageBox::RejectRole);
    QPushButton *reload = box->addButton(QStringLiteral("重新加载(&R)"), QMessageBox::AcceptRole);
    // Waiting is the default, so Enter never throws away unsaved page content.
    box->setDefaultButton(wait);
    connect(wait, &QPushButton::clicked, this, [this] { m_hang.reset(); });
    connect(reload, &QPushButton::clicked, this, &PageRecovery::endHungRenderer);
    m_hangMessage = box;
    box->open(); // the loop runs on: the clock keeps ticking
}

void PageRecovery::endHungRenderer()
{
    m_hang.reset();
    const qint64 pid = m_view->page()->renderProcessPid();
    const QUrl target = showsOwnPage() ? m_address : m_view->url();
    // Without a live renderer there is nothing to kill, so the page loads directly.
    if (pid <= 0) {
        m_view->load(target);
        return;
    }
    // Recorded before the kill so rendererGone() recognizes this termination and reloads instead
    // of showing the crash page.
    m_reloadAfterKill = target;
    ::kill(pid_t(pid), SIGKILL);
}
