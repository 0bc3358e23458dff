/*
 * Connects the program to the X session manager through libSM and answers its requests. The
 * constructor opens the connection, publishes the client properties and hands the ICE socket to
 * the Qt event loop through a socket notifier. libSM calls the static SessionCallbacks functions
 * from inside IceProcessMessages, and they forward to the SessionClient given as their data
 * pointer. A save request either finishes at once or, on an interactive logout, requests
 * interaction. The granted interaction is answered later from the event loop by answer(), which
 * asks mayEnd and tells the manager whether to cancel.
 */
#include "SessionClient.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <X11/SM/SMlib.h>

#include <pwd.h>
#include <unistd.h>

namespace {

SmcConn smc(void *connection)
{
    return static_cast<SmcConn>(connection);
}

void setSmProperty(SmcConn connection, const char *name, const char *type,
                 const QList<QByteArray> &values)
{
    // Each SmPropValue points into the caller's byte arrays, so those must live until
    // SmcSetProperties returns. All values go out as one property.
    QList<SmPropValue> list;
    for (const QByteArray &value : values)
        list.append({int(value.size()), const_cast<char *>(value.constData())});
    SmProp property{const_cast<char *>(name), const_cast<char *>(type), int(list.size()),
                    list.data()};
    SmProp *properties[] = {&property};
    SmcSetProperties(connection, 1, properties);
}

} // namespace

// libSM's callbacks, with the signatures it calls them with.
struct SessionCallbacks
{
    // The data pointer is the SessionClient registered in the constructor.
    static SessionClient *client(SmPointer data) { return static_cast<SessionClient *>(data); }

    // Only shutdown and whether any interaction is allowed are passed on; the save type and the
    // fast flag are ignored.
    static void saveYourself(SmcConn, SmPointer data, int, Bool shutdown, int interactStyle, Bool)
    {
        client(data)->saveYourself(shutdown, interactStyle == SmInteractStyleAny);
    }
    static void interact(SmcConn, SmPointer data)
    {
        // The question runs from the event loop, not inside libSM's dispatch.
        QMetaObject::invokeMethod(client(data), &SessionClient::answer, Qt::QueuedConnection);
    }
    static void die(SmcConn, SmPointer data) { client(data)->m_die(); }
    static void nothing(SmcConn, SmPointer) {}
};

QByteArray SessionClient::takeAddress()
{
    const QByteArray address = qgetenv("SESSION_MANAGER");
    qunsetenv("SESSION_MANAGER");
    return address;
}

SessionClient::SessionClient(const QByteArray &address, std::function<bool()> mayEnd,
                             std::function<void()> die, QObject *parent)
    : QObject(parent), m_mayEnd(std::move(mayEnd)), m_die(std::move(die))
{
    // Without an address no connection is made and m_connection stays null.
    if (address.isEmpty())
        return;
    SmcCallbacks callbacks{};
    // Every callback carries this object as its data, so it must outlive the connection; the
    // destructor closes it.
    callbacks.save_yourself = {&SessionCallbacks::saveYourself, this};
    callbacks.die = {&SessionCallbacks::die, this};
    callbacks.save_complete = {&SessionCallbacks::nothing, this};
    callbacks.shutdown_cancelled = {&SessionCallbacks::nothing, this};
    // libSM writes its failure message into this buffer, whose size is passed below.
    char error[256] = {};
    char *clientId = nullptr;
    m_connection = SmcOpenConnection(const_cast<char *>(address.constData()), this, SmProtoMajor,
                                     SmProtoMinor,
                                     SmcSaveYourselfProcMask | SmcDieProcMask |
                                         SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask,
                                     &callbacks, nullptr, &clientId, sizeof error, error);
    // The client id libSM allocated is not kept; free does nothing on null.
    free(clientId);
    if (!m_connection) {
        qWarning("daixi-shell: no session management: %s", error);
        return;
    }
    setProperties();
    // The socket becomes readable when the manager sends a message, and processing that message is
    // what runs the callbacks.
    auto *notifier = new QSocketNotifier(IceConnectionNumber(SmcGetIceConnection(smc(m_connection))),
                                         QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        if (IceProcessMessages(SmcGetIceConnection(smc(m_connection)), nullptr, nullptr) ==
            IceProcessMessagesIOError) {
            // The manager went away; the program goes on without it.
            notifier->setEnabled(false);
            // Shutdown negotiation is turned off so that closing the dead connection does not try
            // to talk to the manager.
            IceSetShutdownNegotiation(SmcGetIceConnection(smc(m_connection)), False);
            SmcCloseConnection(smc(m_connection), 0, nullptr);
            // Cleared so that the destructor and answer() find no connection.
            m_connection = nullptr;
        }
    });
}

SessionClient::~SessionClient()
{
    if (m_connection)
        SmcCloseConnection(smc(m_connection), 0, nullptr);
}

// What the manager needs to know of every client. The program keeps no
// state, so restarting it is starting it again.
void SessionClient::setProperties()
{
    const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
    // getpwuid can return null; an empty user id is sent then.
    const passwd *user = getpwuid(geteuid());
    setSmProperty(smc(m_connection), SmProgram, SmARRAY8, {program});
    setSmProperty(smc(m_connection), SmUserID, SmARRAY8, {user ? user->pw_name : ""});
    // Restart and clone both run the program with no arguments.
    setSmProperty(smc(m_connection), SmRestartCommand, SmLISTofARRAY8, {program});
    setSmProperty(smc(m_connection), SmCloneCommand, SmLISTofARRAY8, {program});
    // One CARD8 byte asking the manager to restart the program in the next session if it is
    // running when the session is saved.
    const char hint = SmRestartIfRunning;
    setSmProperty(smc(m_connection), SmRestartStyleHint, SmCARD8, {QByteArray(&hint, 1)});
}

void SessionClient::saveYourself(bool shutdown, bool mayInteract)
{
    // Only a logout asks, and only when the manager lets us ask.
    if (shutdown && mayInteract &&
        SmcInteractRequest(smc(m_connection), SmDialogNormal, &SessionCallbacks::interact, this))
        return;
    // A checkpoint, a logout without interaction, or a refused interaction request reports a
    // successful save at once.
    SmcSaveYourselfDone(smc(m_connection), True);
}

void SessionClient::answer()
{
    const bool mayEnd = m_mayEnd();
    // Checked only after mayEnd returns, so a connection closed while the question ran is not
    // used.
    if (!m_connection)
        return;
    SmcInteractDone(smc(m_connection), !mayEnd); // a refusal cancels the logout
    // The save is reported done and successful whatever the answer was.
    SmcSaveYourselfDone(smc(m_connection), True);
}
