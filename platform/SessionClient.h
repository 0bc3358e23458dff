#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

// The program's client of the X session manager (XSMP, through libSM).
// A logout that allows interaction asks `mayEnd` once, in the interaction
// the manager grants, and a refusal is sent with that interaction's answer;
// a checkpoint asks nothing; the manager's Die calls `die`.
//
// Qt has a client of its own, which asks at every save request and again
// on Die; takeAddress() keeps it from connecting, and this one connects
// instead.
class SessionClient : public QObject
{
    Q_OBJECT
public:
    // The session manager's address, taken out of the environment before
    // the application object is made; empty when there is no manager.
    static QByteArray takeAddress();

    SessionClient(const QByteArray &address, std::function<bool()> mayEnd,
                  std::function<void()> die, QObject *parent = nullptr);
    ~SessionClient() override;

private:
    friend struct SessionCallbacks;
    void saveYourself(bool shutdown, bool mayInteract);
    void answer();
    void setProperties();

    void *m_connection = nullptr;
    std::function<bool()> m_mayEnd;
    std::function<void()> m_die;
};
