#pragma once

#include <QDialog>
#include <QElapsedTimer>

typedef struct _WebKitDownload WebKitDownload;
typedef struct _WebKitWebContext WebKitWebContext;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress of one WebKit download: bytes, rate, cancel, open folder.
class DownloadWindow : public QDialog
{
    Q_OBJECT
public:
    DownloadWindow(WebKitDownload *download, const QString &path, QWidget *parent);
    ~DownloadWindow() override;

    // Every download of the context asks where to save (an empty answer
    // cancels it), then shows its progress in a window of its own.
    static void watch(WebKitWebContext *context, QWidget *dialogParent);

private:
    enum class State { Running, Completed, Cancelled, Failed };
    void update();

    static void onStarted(WebKitWebContext *, WebKitDownload *download, QWidget *parent);
    static int onDecideDestination(WebKitDownload *download, char *suggested, QWidget *parent);
    static void onProgress(WebKitDownload *, quint64, DownloadWindow *self);
    static void onFinished(WebKitDownload *, DownloadWindow *self);
    static void onFailed(WebKitDownload *, void *error, DownloadWindow *self);

    WebKitDownload *m_download;
    QString m_path;
    QLabel *m_status;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QElapsedTimer m_clock;
    State m_state = State::Running;
    QString m_error;
};
