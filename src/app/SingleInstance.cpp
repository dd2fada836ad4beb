// One running copy per user: the local server that takes the file names of later starts,
// and the client side that sends them.
#include "app/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

#include "app/Handover.h"

namespace torvic {

namespace {
constexpr int kProbeTimeoutMs = 300;
}

QString InstanceServerName() { return QStringLiteral("HaldeCEditer") + QString::number(::getuid()); }

bool HandArgumentsToRunningCopy(const QString& serverName, const std::vector<std::string>& args, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs)) return false;
    const auto buffer = BuildHandoverBuffer(args);
    socket.write(buffer.data(), static_cast<qint64>(buffer.size()));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

InstanceServer::InstanceServer(QString serverName, std::function<void(const std::string&)> received, QObject* parent)
    : QObject(parent), name_(std::move(serverName)), received_(std::move(received)), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::TakeConnection);
}

bool InstanceServer::Listen() {
    {
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(kProbeTimeoutMs)) {
            probe.disconnectFromServer();
            return false;
        }
    }
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

void InstanceServer::TakeConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto* bytes = new QByteArray;
        connect(socket, &QLocalSocket::readyRead, socket, [socket, bytes] {
            bytes->append(socket->readAll());
            if (bytes->size() >= static_cast<qsizetype>(kHandoverBufferSize)) socket->disconnectFromServer();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, bytes] {
            bytes->append(socket->readAll());
            // A probe of a later start connects and sends nothing.
            if (!bytes->isEmpty()) received_(std::string(bytes->constData(), static_cast<size_t>(bytes->size())));
            delete bytes;
            socket->deleteLater();
        });
    }
}

}  // namespace torvic
