#pragma once

#include <QWebEnginePage>

class QAuthenticator;
class QWebEngineProfile;

// The page: answers the engine's questions with real top-level dialogs of
// the program (script alert, confirm and prompt, HTTP and proxy
// authentication, the upload file chooser), showing the page's texts as
// plain text; logs the page's console under the logging category
// "daixi.page.console", off unless a logging rule turns it on; refuses certificate errors
// and permission requests. Its context-menu entries carry the program's
// language.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    WebPage(QWebEngineProfile *profile, QObject *parent);

    // The window the page's dialogs belong to.
    QWidget *dialogParent() const;

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;

private:
    void askCredentials(const QUrl &requestUrl, QAuthenticator *authenticator,
                        const QString &realmHost);
};
