#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running copy of the program per engine profile. The first copy
// listens on a local socket in the user's runtime directory, named after
// the profile's data location; a later launch finds it there, asks it to
// come to the front and ends before it touches the profile.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);

    // True when another copy runs and has been asked to come forward: this
    // launch should end. Otherwise this copy listens for later launches.
    bool handOver();

signals:
    // A later launch asked this copy to come to the front.
    void activationRequested();

private:
    bool askRunningCopy();
    // False when a copy that started just now answered instead.
    bool listen();

    QString m_name;
    QLocalServer *m_server = nullptr;
};
