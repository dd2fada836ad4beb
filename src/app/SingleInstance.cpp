// One running copy per user: the local server that takes the file names of later starts,
// and the client side that sends them.
#include "app/SingleInstance.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "app/Handover.h"

namespace torvic {

namespace {
constexpr int kProbeTimeoutMs = 300;
}

QString InstanceServerName() {
    const QString name = QStringLiteral("HaldeCEditer") + QString::number(::getuid());
    // A bare name lands in the shared temporary folder, where another user can bind it first
    // and swallow the files of every later start. The runtime folder is the user's alone.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.startsWith('/')) return name;
    const QString folder = QFile::decodeName(runtime);
    // A folder whose bytes do not come back from its name would put the socket elsewhere.
    if (QFile::encodeName(folder) != runtime) return name;
    return QDir::cleanPath(folder) + QLatin1Char('/') + name;
}

HandoverResult HandArgumentsToRunningCopy(const QString& serverName,
                                          const std::vector<std::string>& args, int connectMs,
                                          int answerMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(connectMs)) return HandoverResult::NoRunningCopy;
    const std::string message = BuildHandoverMessage(args);
    socket.write(message.data(), static_cast<qint64>(message.size()));
    // A long message leaves in several pieces; each must get out in time.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(answerMs)) return HandoverResult::NotTaken;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(answerMs)) break;
    }
    char answer = 0;
    if (socket.read(&answer, 1) != 1 || answer != kHandoverTaken) return HandoverResult::NotTaken;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(answerMs);
    return HandoverResult::Taken;
}

InstanceServer::InstanceServer(QString serverName,
                               std::function<void(const std::vector<std::string>&)> received,
                               QObject* parent)
    : QObject(parent),
      name_(std::move(serverName)),
      received_(std::move(received)),
      server_(new QLocalServer(this)) {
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
        // What one connection has sent so far; once it has come to a whole or a refused
        // message, the connection is done and later bytes count for nothing.
        struct Received {
            std::string Bytes;
            bool Done = false;
        };
        auto received = std::make_shared<Received>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
            const QByteArray got = socket->readAll();
            if (received->Done) return;
            received->Bytes.append(got.constData(), static_cast<size_t>(got.size()));
            const HandoverReading reading = ReadHandoverMessage(received->Bytes);
            if (reading.Result == HandoverReading::State::Incomplete) return;
            received->Done = true;
            received->Bytes.clear();
            // The names are stored before the sender hears they were taken; a refused message
            // gets no answer, so its sender says so.
            if (reading.Result == HandoverReading::State::Complete) {
                received_(reading.Names);
                socket->write(&kHandoverTaken, 1);
            }
            socket->disconnectFromServer();
        });
        // A probe of a later start connects and sends nothing.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

}  // namespace torvic
