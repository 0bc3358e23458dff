/*
 * Handles WebKitGTK downloads from start to end. watch hooks the context's download-started
 * signal. onStarted then hooks decide-destination, whose handler asks for a path with a save
 * dialog and either cancels the download or sets the destination and opens a DownloadWindow. That
 * window holds a reference to the download until it is destroyed. The download's received-data,
 * finished and failed signals call update, which redraws the bar and status from the byte counts
 * and m_state.
 */
#include "DownloadWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <webkit2/webkit2.h>

namespace {

// Units are powers of 1024: 1023 gives "1023 B", 1536 gives "1.5 KB" and 3145728 gives "3.0 MB".
QString formatBytes(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(bytes / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
}

// The save dialog; an empty answer cancels.
QString askSavePath(QWidget *parent, const QString &folder, const QString &name)
{
    QFileDialog dialog(parent, QStringLiteral("另存为"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

// The download is referenced here and released in the destructor. This keeps it valid for the
// Cancel button and for update.
DownloadWindow::DownloadWindow(WebKitDownload *download, const QString &path, QWidget *parent)
    : QDialog(parent), m_download(WEBKIT_DOWNLOAD(g_object_ref(download))), m_path(path),
      m_status(new QLabel), m_progress(new QProgressBar),
      m_cancel(new QPushButton(QStringLiteral("取消")))
{
    // The window deletes itself when closed, which runs the destructor, disconnects the GLib
    // handlers and drops the reference.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("文件下载"));
    auto *layout = new QVBoxLayout(this);
    auto *file = new QLabel(QDir::toNativeSeparators(path));
    file->setTextFormat(Qt::PlainText);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(new QLabel(QStringLiteral("正在保存：")));
    layout->addWidget(file);
    layout->addWidget(m_progress);
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    auto *buttons = new QHBoxLayout;
    auto *openFolder = new QPushButton(QStringLiteral("打开文件夹"));
    auto *close = new QPushButton(QStringLiteral("关闭"));
    buttons->addStretch(1);
    buttons->addWidget(openFolder);
    buttons->addWidget(m_cancel);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setMinimumWidth(440);
    connect(m_cancel, &QPushButton::clicked, this, [this] { webkit_download_cancel(m_download); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(openFolder, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_path).absolutePath()));
    });
    // Each handler receives this window as its data. g_signal_handlers_disconnect_by_data in the
    // destructor relies on that.
    g_signal_connect(m_download, "received-data", G_CALLBACK(onProgress), this);
    g_signal_connect(m_download, "finished", G_CALLBACK(onFinished), this);
    g_signal_connect(m_download, "failed", G_CALLBACK(onFailed), this);
    // The rate is measured from when this window opens.
    m_clock.start();
    update();
}

DownloadWindow::~DownloadWindow()
{
    g_signal_handlers_disconnect_by_data(m_download, this);
    g_object_unref(m_download);
}

void DownloadWindow::watch(WebKitWebContext *context, QWidget *dialogParent)
{
    g_signal_connect(context, "download-started", G_CALLBACK(onStarted), dialogParent);
}

void DownloadWindow::onStarted(WebKitWebContext *, WebKitDownload *download, QWidget *parent)
{
    g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), parent);
}

int DownloadWindow::onDecideDestination(WebKitDownload *download, char *suggested,
                                        QWidget *parent)
{
    // Dialogs belong to the top-level window of the parent. A null parent gives parentless
    // dialogs.
    QWidget *owner = parent ? parent->window() : nullptr;
    // fileName() drops any directory part of the suggested name, so "a/b/c.zip" is offered as
    // "c.zip".
    const QString name = QFileInfo(QString::fromUtf8(suggested)).fileName();
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // If the standard download folder is missing, the dialog opens in the home directory.
    const QString path =
        askSavePath(owner, QDir(folder).exists() ? folder : QDir::homePath(), name);
    if (path.isEmpty()) {
        webkit_download_cancel(download);
        // Returning TRUE tells WebKit the destination decision was handled, including the cancel.
        return TRUE;
    }
    // A file already at the chosen path is replaced rather than failing the download.
    webkit_download_set_allow_overwrite(download, TRUE);
    // WebKit takes the destination as a file URI, not as a plain path.
    webkit_download_set_destination(download, QUrl::fromLocalFile(path).toEncoded().constData());
    (new DownloadWindow(download, path, owner))->show();
    return TRUE;
}

void DownloadWindow::onProgress(WebKitDownload *, quint64, DownloadWindow *self) { self->update(); }

void DownloadWindow::onFinished(WebKitDownload *, DownloadWindow *self)
{
    // finished can also follow a failure or cancel. Only a download that is still Running becomes
    // Completed, so an earlier Cancelled or Failed state stays.
    if (self->m_state == State::Running)
        self->m_state = State::Completed;
    self->update();
}

void DownloadWindow::onFailed(WebKitDownload *, void *error, DownloadWindow *self)
{
    auto *failure = static_cast<GError *>(error);
    // A user cancel, whether from the Cancel button or the save dialog, shows as Cancelled. Every
    // other error shows as Failed with its message.
    const bool cancelled = g_error_matches(failure, WEBKIT_DOWNLOAD_ERROR,
                                           WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
    self->m_state = cancelled ? State::Cancelled : State::Failed;
    self->m_error = QString::fromUtf8(failure ? failure->message : "");
    self->update();
}

void DownloadWindow::update()
{
    const qint64 received = qint64(webkit_download_get_received_data_length(m_download));
    WebKitURIResponse *response = webkit_download_get_response(m_download);
    const qint64 total = response ? qint64(webkit_uri_response_get_content_length(response)) : 0;
    // Elapsed time has a floor of 1 ms to avoid dividing by zero. For example, 2048 bytes after
    // 500 ms gives 4096 bytes per second, shown as "4.0 KB/秒".
    const double seconds = std::max<qint64>(m_clock.elapsed(), 1) / 1000.0;
    const QString rate = formatBytes(qint64(received / seconds)) + QStringLiteral("/秒");
    if (total > 0) {
        m_progress->setRange(0, 1000);
        // The bar counts in thousandths, and min() keeps an overrun at full. For example, 300 of
        // 1200 bytes gives 250.
        m_progress->setValue(int(std::min(received, total) * 1000 / total));
    } else {
        // A 0..0 range shows a busy bar when the total size is unknown.
        m_progress->setRange(0, 0);
    }
    // Running returns early and leaves Cancel enabled. Every end state falls through to disable
    // Cancel.
    switch (m_state) {
    case State::Running:
        m_status->setText(total > 0 ? QStringLiteral("已下载 %1 / %2，速率 %3")
                                          .arg(formatBytes(received), formatBytes(total), rate)
                                    : QStringLiteral("已下载 %1，速率 %2")
                                          .arg(formatBytes(received), rate));
        return;
    case State::Completed:
        // A completed download shows a full bar even when the total was never known.
        m_progress->setRange(0, 1000);
        m_progress->setValue(1000);
        m_status->setText(QStringLiteral("下载完成：%1，用时 %2 秒")
                              .arg(formatBytes(received))
                              .arg(seconds, 0, 'f', 1));
        break;
    case State::Cancelled:
        m_status->setText(QStringLiteral("下载已取消"));
        break;
    case State::Failed:
        m_status->setText(QStringLiteral("下载失败：%1").arg(m_error));
        break;
    }
    m_cancel->setEnabled(false);
}
