#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QWebEngineDownloadRequest;
class QWebEngineProfile;

// Downloads of a profile: the save dialog, then a progress dialog. It is the
// profile's child and goes with it.
class DownloadManager : public QObject
{
    Q_OBJECT
public:
    // Asks where to save; an empty answer cancels the download.
    using SavePathQuestion = std::function<QString(QWidget *parent, const QString &suggested)>;

    DownloadManager(QWebEngineProfile *profile, QWidget *dialogParent);

    void setSavePathQuestion(SavePathQuestion question) { m_question = std::move(question); }
    static QString askSavePath(QWidget *parent, const QString &suggested);

private:
    void start(QWebEngineDownloadRequest *download);

    QPointer<QWidget> m_dialogParent;
    SavePathQuestion m_question = &DownloadManager::askSavePath;
};
