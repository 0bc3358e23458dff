/*
 * Answers what a page asks of the user: script alerts, confirms and prompts, file choosers and
 * logins open modal dialogs on the view's window, while certificate errors and permission,
 * full-screen, protocol-handler, file-system and quota requests are refused without asking.
 * Console messages go to a logging category that is off unless enabled. Each dialog shows
 * page-supplied text as plain text and blocks in exec() until answered.
 */
#include "WebPage.h"

#include "CredentialsDialog.h"
#include "UploadFilter.h"

#include <QAbstractButton>
#include <QAuthenticator>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QWebEngineCertificateError>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineView>

// Off by default: QT_LOGGING_RULES="daixi.page.console=true" turns it on.
Q_LOGGING_CATEGORY(lcPageConsole, "daixi.page.console", QtCriticalMsg)

namespace {

// The caption of the page's script dialogs.
QString pageMessageCaption() { return QStringLiteral("来自网页的消息"); }

} // namespace

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    // Certificate errors are refused; permission requests are denied.
    connect(this, &QWebEnginePage::certificateError, this,
            [](const QWebEngineCertificateError &error) {
                // The signal hands a const reference, so a copy is made to call
                // rejectCertificate() on.
                QWebEngineCertificateError refused = error;
                refused.rejectCertificate();
            });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                // Every feature from any origin is denied, with no prompt.
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    // quotaRequested is deprecated; the warning is silenced only around this connection.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    connect(this, &QWebEnginePage::quotaRequested, this,
            [](QWebEngineQuotaRequest request) { request.reject(); });
    QT_WARNING_POP

    connect(this, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator) {
                // Server logins name the requested URL's host.
                askCredentials(url, authenticator, url.host());
            });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator, const QString &proxyHost) {
                // Proxy logins name the proxy host instead.
                askCredentials(url, authenticator, proxyHost);
            });
}

QWidget *WebPage::dialogParent() const
{
    // With no view for the page, the dialogs open without a parent.
    QWebEngineView *view = QWebEngineView::forPage(this);
    return view ? view->window() : nullptr;
}

void WebPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    QMessageBox box(QMessageBox::Warning, pageMessageCaption(), msg, QMessageBox::Ok,
                    dialogParent());
    // Plain text keeps the page's message from being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

bool WebPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    QMessageBox box(QMessageBox::Question, pageMessageCaption(), msg,
                    QMessageBox::Ok | QMessageBox::Cancel, dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    // Any result other than Ok, including closing the box, is false.
    return box.exec() == QMessageBox::Ok;
}

bool WebPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue,
                               QString *result)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(pageMessageCaption());
    dialog.setLabelText(msg);
    // QInputDialog has no text-format setter, so each label inside it is switched to plain text.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(defaultValue);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // A cancelled prompt returns false and leaves result untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *result = dialog.textValue();
    return true;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                       const QString &message, int lineNumber,
                                       const QString &sourceID)
{
    // Info goes out at info level, warnings and errors at warning level; with the category's
    // critical threshold none appear unless enabled.
    switch (level) {
    case InfoMessageLevel:
        qCInfo(lcPageConsole, "%ls:%d: %ls", qUtf16Printable(sourceID), lineNumber,
               qUtf16Printable(message));
        break;
    case WarningMessageLevel:
    case ErrorMessageLevel:
        qCWarning(lcPageConsole, "%ls:%d: %ls", qUtf16Printable(sourceID), lineNumber,
                  qUtf16Printable(message));
        break;
    }
}

QStringList WebPage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                                 const QStringList &acceptedMimeTypes)
{
    QFileDialog dialog(dialogParent(), QStringLiteral("选择要上传的文件"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    switch (mode) {
    case FileSelectOpen:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileSelectOpenMultiple:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileSelectUploadFolder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    default:
        // Any other mode accepts a name that need not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    }
    // Folder uploads take no name filters.
    if (mode != FileSelectUploadFolder)
        dialog.setNameFilters(uploadFileFilters(acceptedMimeTypes));
    // Only the first earlier file is preselected, even when several may be chosen.
    if (!oldFiles.isEmpty())
        dialog.selectFile(oldFiles.first());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void WebPage::askCredentials(const QUrl &requestUrl, QAuthenticator *authenticator,
                             const QString &realmHost)
{
    // An empty realm host falls back to the request URL's host.
    CredentialsDialog dialog(realmHost.isEmpty() ? requestUrl.host() : realmHost,
                             authenticator->realm(), dialogParent());
    if (dialog.exec() == QDialog::Accepted) {
        authenticator->setUser(dialog.user());
        authenticator->setPassword(dialog.password());
    } else {
        *authenticator = QAuthenticator(); // a null authenticator cancels the request
    }
}
