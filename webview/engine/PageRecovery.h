#pragma once

#include "RecoveryRules.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

class QWebEngineLoadingInfo;
class QWebEngineView;

// Brings a view's page back without a person. A server that cannot be
// reached or fails gets the retry page, which tries again with back-off
// (RecoveryRules.h) and returns to the failed address once it answers. A
// crashed renderer gets the crash page, which reloads after a countdown
// within its budget. A page that stops answering the heartbeat gets a
// message offering to wait or to reload; reload ends the renderer and loads
// the page again. A child of the view.
class PageRecovery : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCrashReloadSeconds = 3;

    explicit PageRecovery(QWebEngineView *view);

    // Whether the view shows one of the recovery pages, and the address
    // that page stands for.
    bool showsOwnPage() const { return m_address.isValid(); }
    QUrl address() const { return m_address; }

    // Loads the address of the recovery page at once (F5).
    void retryNow();

    // The open hang message, if any.
    QMessageBox *hangMessage() const { return m_hangMessage; }

private:
    void loadingChanged(const QWebEngineLoadingInfo &info);
    void rendererGone(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void showRetryPage(const QUrl &failed, LoadFailure kind, int code);
    void showCrashPage(const QUrl &crashed, const QString &reason);
    void showPage(const QString &html, const QUrl &address, int retrySeconds);
    void beat();
    void answered(int ping);
    void askAboutHang();
    void endHungRenderer();

    QWebEngineView *m_view;
    QUrl m_address;
    QUrl m_failedAddress;
    int m_attempt = 0;
    QTimer m_retry;
    CrashReloadBudget m_crashBudget;
    HangRule m_hang;
    QTimer m_heartbeat;
    QElapsedTimer m_clock;
    QPointer<QMessageBox> m_hangMessage;
    QUrl m_reloadAfterKill;
};
