#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QWebEngineDownloadRequest;

// The progress of one download: file, bytes, rate, cancel, open folder. It
// deletes itself when closed; the download may go first.
class DownloadProgressDialog : public QDialog
{
    Q_OBJECT
public:
    DownloadProgressDialog(QWebEngineDownloadRequest *download, QWidget *parent);

private:
    void update();

    QPointer<QWebEngineDownloadRequest> m_download;
    QLabel *m_heading;
    QLabel *m_file;
    QLabel *m_status;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QPushButton *m_openFolder;
    QElapsedTimer m_clock;
};
