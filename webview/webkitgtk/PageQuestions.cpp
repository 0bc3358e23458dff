/*
 * Connects the view's question signals to handlers that answer each request with a modal Qt window
 * parented on the page's dialogParent. Each handler returns TRUE, so the engine treats the request
 * as handled and shows nothing of its own. The WebKitPage pointer travels as the signal's user
 * data. Page-supplied text is set as plain text, so markup in it is shown as written rather than
 * rendered.
 */
#include "PageQuestions.h"

#include "ContextMenu.h"
#include "CredentialsDialog.h"
#include "UploadFilter.h"
#include "WebKitPage.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include <webkit2/webkit2.h>

namespace {

QString pageMessageCaption() { return QStringLiteral("来自网页的消息"); }

// Returns the QMessageBox code of the button chosen. With Ok and Cancel, closing the box by Esc
// also gives Cancel.
int messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text, bool withCancel)
{
    QMessageBox box(icon, pageMessageCaption(), text,
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    if (withCancel)
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    return box.exec();
}

gboolean onScriptDialog(WebKitWebView *, WebKitScriptDialog *dialog, WebKitPage *page)
{
    const QString message = QString::fromUtf8(webkit_script_dialog_get_message(dialog));
    QWidget *parent = page->dialogParent();
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
        messageBox(parent, QMessageBox::Warning, message, false);
        break;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        // Only Ok confirms; Cancel or Esc sends false back to the page.
        webkit_script_dialog_confirm_set_confirmed(
            dialog, messageBox(parent, QMessageBox::Question, message, true) == QMessageBox::Ok);
        break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT: {
        QInputDialog input(parent);
        input.setWindowTitle(pageMessageCaption());
        input.setLabelText(message);
        // QInputDialog offers no setter for its label's format, so the label is looked up among
        // its children.
        if (auto *label = input.findChild<QLabel *>())
            label->setTextFormat(Qt::PlainText);
        input.setTextValue(QString::fromUtf8(webkit_script_dialog_prompt_get_default_text(dialog)));
        input.setOkButtonText(QStringLiteral("确定"));
        input.setCancelButtonText(QStringLiteral("取消"));
        // When the prompt is cancelled, no text is set on the request.
        if (input.exec() == QDialog::Accepted)
            webkit_script_dialog_prompt_set_text(dialog, input.textValue().toUtf8().constData());
        break;
    }
    }
    return TRUE;
}

gboolean onAuthenticate(WebKitWebView *, WebKitAuthenticationRequest *request, WebKitPage *page)
{
    CredentialsDialog dialog(QString::fromUtf8(webkit_authentication_request_get_host(request)),
                             QString::fromUtf8(webkit_authentication_request_get_realm(request)),
                             page->dialogParent());
    if (dialog.exec() == QDialog::Accepted) {
        // The credential is kept for the session only. It is freed right after authenticate has
        // been called with it.
        WebKitCredential *credential =
            webkit_credential_new(dialog.user().toUtf8().constData(),
                                  dialog.password().toUtf8().constData(),
                                  WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
        webkit_authentication_request_authenticate(request, credential);
        webkit_credential_free(credential);
    } else {
        webkit_authentication_request_cancel(request);
    }
    return TRUE;
}

QStringList acceptedTypes(const gchar *const *accepted)
{
    QStringList types;
    // Walks a null-terminated string array; a null array gives an empty list.
    for (; accepted && *accepted; ++accepted)
        types << QString::fromUtf8(*accepted);
    return types;
}

gboolean onFileChooser(WebKitWebView *, WebKitFileChooserRequest *request, WebKitPage *page)
{
    QFileDialog dialog(page->dialogParent(), QStringLiteral("选择要上传的文件"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The request decides between picking one file and picking several.
    dialog.setFileMode(webkit_file_chooser_request_get_select_multiple(request)
                           ? QFileDialog::ExistingFiles
                           : QFileDialog::ExistingFile);
    dialog.setNameFilters(
        uploadFileFilters(acceptedTypes(webkit_file_chooser_request_get_mime_types(request))));
    // A rejected dialog or an empty selection cancels the request.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        webkit_file_chooser_request_cancel(request);
        return TRUE;
    }
    // The encoded paths are kept in their own list, so the pointers taken from them stay valid
    // until select_files has read them. The pointer array ends with the null entry that the
    // request expects.
    QList<QByteArray> paths;
    for (const QString &file : dialog.selectedFiles())
        paths << QFile::encodeName(file);
    QList<const gchar *> list;
    for (const QByteArray &path : std::as_const(paths))
        list << path.constData();
    list << nullptr;
    webkit_file_chooser_request_select_files(request, list.data());
    return TRUE;
}

gboolean onPermission(WebKitWebView *, WebKitPermissionRequest *request, WebKitPage *)
{
    // Every permission the page asks for is refused without asking the user.
    webkit_permission_request_deny(request);
    return TRUE;
}

} // namespace

void answerPageQuestions(WebKitPage *page)
{
    WebKitWebView *view = page->webView();
    // Each handler gets the page as its data; WebKitPage's destructor disconnects them by that
    // same pointer.
    g_signal_connect(view, "script-dialog", G_CALLBACK(onScriptDialog), page);
    g_signal_connect(view, "authenticate", G_CALLBACK(onAuthenticate), page);
    g_signal_connect(view, "run-file-chooser", G_CALLBACK(onFileChooser), page);
    g_signal_connect(view, "permission-request", G_CALLBACK(onPermission), page);
    g_signal_connect(view, "context-menu", G_CALLBACK(showContextMenu), page);
}
