/*
 * Turns each download the profile offers into a question and a progress window. start() runs on
 * the profile's download signal and asks for a path through a replaceable question, the file
 * dialog by default. It then either cancels the request, or points the request at the chosen
 * folder and name, accepts it and opens a DownloadProgressDialog on it.
 */
#include "DownloadManager.h"

#include "DownloadProgressDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

DownloadManager::DownloadManager(QWebEngineProfile *profile, QWidget *dialogParent)
    : QObject(profile), m_dialogParent(dialogParent)
{
    connect(profile, &QWebEngineProfile::downloadRequested, this, &DownloadManager::start);
}

QString DownloadManager::askSavePath(QWidget *parent, const QString &suggested)
{
    const QFileInfo proposed(suggested);
    // A suggestion in a folder that does not exist opens the dialog in the home folder, with the
    // suggested file name still filled in.
    const QString folder =
        proposed.absoluteDir().exists() ? proposed.absolutePath() : QDir::homePath();
    QFileDialog dialog(parent, QStringLiteral("另存为"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void DownloadManager::start(QWebEngineDownloadRequest *download)
{
    // Requests in any state other than requested are left alone.
    if (download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    QWidget *parent = m_dialogParent ? m_dialogParent->window() : nullptr;
    const QString path = m_question(
        parent, QDir(download->downloadDirectory()).filePath(download->downloadFileName()));
    if (path.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo target(path);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    download->accept();
    auto *dialog = new DownloadProgressDialog(download, parent);
    dialog->show();
}
