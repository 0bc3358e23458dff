/*
 * Shows one download's progress and lets the person cancel it or open its folder. The constructor
 * builds the window and connects the request's byte-count and state signals to update(). update()
 * redraws everything from the request's current values, so the order of the signals does not
 * matter. The dialog holds the request through a QPointer and stops updating once it is gone;
 * closing the dialog deletes it.
 */
#include "DownloadProgressDialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>

#include <algorithm>

namespace {

// Human-readable byte counts ("1.5 MB").
QString formatBytes(qint64 bytes)
{
    // A negative count means the size is unknown. Each step divides by 1024: 1536 bytes give 1.5
    // KB and 3145728 give 3.0 MB; gigabytes keep two decimals.
    if (bytes < 0)
        return QStringLiteral("?");
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    const double kb = bytes / 1024.0;
    if (kb < 1024)
        return QStringLiteral("%1 KB").arg(kb, 0, 'f', 1);
    const double mb = kb / 1024.0;
    if (mb < 1024)
        return QStringLiteral("%1 MB").arg(mb, 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(mb / 1024.0, 0, 'f', 2);
}

} // namespace

DownloadProgressDialog::DownloadProgressDialog(QWebEngineDownloadRequest *download,
                                               QWidget *parent)
    : QDialog(parent), m_download(download),
      m_heading(new QLabel(QStringLiteral("正在保存："))), m_file(new QLabel), m_status(new QLabel),
      m_progress(new QProgressBar), m_cancel(new QPushButton(QStringLiteral("取消"))),
      m_openFolder(new QPushButton(QStringLiteral("打开文件夹")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("文件下载"));
    m_progress->setAccessibleName(QStringLiteral("下载进度"));
    auto *layout = new QVBoxLayout(this);
    m_file->setText(QDir::toNativeSeparators(
        QDir(download->downloadDirectory()).filePath(download->downloadFileName())));
    m_file->setTextFormat(Qt::PlainText); // the name the server suggested
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_heading);
    layout->addWidget(m_file);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("关闭"));
    buttons->addStretch(1);
    buttons->addWidget(m_openFolder);
    buttons->addWidget(m_cancel);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    // Cancel goes straight to the request; the state change that follows comes back through
    // update().
    connect(m_cancel, &QPushButton::clicked, download, &QWebEngineDownloadRequest::cancel);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        if (m_download)
            QDesktopServices::openUrl(QUrl::fromLocalFile(m_download->downloadDirectory()));
    });
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            &DownloadProgressDialog::update);
    connect(download, &QWebEngineDownloadRequest::totalBytesChanged, this,
            &DownloadProgressDialog::update);
    connect(download, &QWebEngineDownloadRequest::stateChanged, this,
            &DownloadProgressDialog::update);
    // The rate is measured from here, the moment the dialog opens, not from the start of the
    // download.
    m_clock.start();
    update();
}

void DownloadProgressDialog::update()
{
    if (!m_download)
        return;
    const qint64 received = m_download->receivedBytes();
    const qint64 total = m_download->totalBytes();
    // At least one millisecond, so a call right after opening does not divide by zero: 2048 bytes
    // after 500 ms give 4.0 KB per second.
    const double seconds = std::max<qint64>(m_clock.elapsed(), 1) / 1000.0;
    const QString rate = formatBytes(qint64(received / seconds)) + QStringLiteral("/秒");
    // The bar counts in thousandths of the total, so 250 of 1000 bytes gives 250. An unknown total
    // (0 or less) turns it into a busy bar with no value.
    if (total > 0) {
        m_progress->setRange(0, 1000);
        m_progress->setValue(int(received * 1000 / total));
    } else {
        m_progress->setRange(0, 0);
    }
    // Every final state disables Cancel, as there is nothing left to cancel, and changes the
    // heading to say whether the file was saved.
    switch (m_download->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        m_status->setText(total > 0 ? QStringLiteral("已下载 %1 / %2，速率 %3")
                                          .arg(formatBytes(received), formatBytes(total), rate)
                                    : QStringLiteral("已下载 %1，速率 %2")
                                          .arg(formatBytes(received), rate));
        break;
    case QWebEngineDownloadRequest::DownloadCompleted:
        // A completed download fills the bar even when the total was never known.
        m_progress->setRange(0, 1000);
        m_progress->setValue(1000);
        m_status->setText(QStringLiteral("下载完成：%1，用时 %2 秒")
                              .arg(formatBytes(received))
                              .arg(seconds, 0, 'f', 1));
        m_heading->setText(QStringLiteral("已保存："));
        m_cancel->setEnabled(false);
        break;
    case QWebEngineDownloadRequest::DownloadCancelled:
        m_heading->setText(QStringLiteral("未保存："));
        m_status->setText(QStringLiteral("下载已取消"));
        m_cancel->setEnabled(false);
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        m_heading->setText(QStringLiteral("未保存："));
        m_status->setText(QStringLiteral("下载失败：%1").arg(m_download->interruptReasonString()));
        m_cancel->setEnabled(false);
        break;
    }
}
