#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

const QByteArray ActivateRequest = QByteArrayLiteral("activate\n");
// A running copy answers at once; these only bound a copy that hangs.
constexpr int ConnectTimeoutMs = 1000;
constexpr int WriteTimeoutMs = 1000;

// The socket's path: the runtime directory is the user's own; the profile's
// data location in the name lets copies with separate profiles run side by
// side.
QString socketPath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QByteArray key =
        QCryptographicHash::hash(data.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("daixi-shell-%1.socket").arg(QString::fromLatin1(key)));
}

} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent), m_name(socketPath()) {}

bool SingleInstance::handOver()
{
    return askRunningCopy() || !listen();
}

bool SingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ActivateRequest);
    const bool sent = socket.waitForBytesWritten(WriteTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered on it: the socket was left by a copy that crashed,
        // unless one started just now, which a second look finds.
        if (askRunningCopy())
            return false;
        QLocalServer::removeServer(m_name);
        m_server->listen(m_name);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->canReadLine() && socket->readLine() == ActivateRequest)
                    emit activationRequested();
            });
        }
    });
    return true;
}
