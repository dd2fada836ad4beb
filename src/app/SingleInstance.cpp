// One running copy per user: the local server that takes the file names of later starts,
// and the client side that sends them.
#include "app/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <cstring>
#include <memory>

#include "app/Handover.h"

namespace torvic {

namespace {

constexpr int kProbeTimeoutMs = 300;

QString SocketFileName() { return QStringLiteral("HaldeCEditer") + QString::number(::getuid()); }

// Why the folder is no safe place for the socket, or empty when it is the user's alone.
QString PrivateFolderFault(const QByteArray& folder) {
    struct stat st {};
    if (::lstat(folder.constData(), &st) != 0)
        return QStringLiteral("cannot be examined: ") +
               QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(st.st_mode)) return QStringLiteral("is a link");
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("is not a folder");
    if (st.st_uid != ::getuid())
        return QStringLiteral("belongs to another user (uid %1)").arg(st.st_uid);
    if ((st.st_mode & 07777) != 0700)
        return QStringLiteral("has mode %1, not 0700")
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

// The user id of the process listening on the other end of a connected socket, or -1 when
// the socket does not tell.
long PeerUser(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (descriptor < 0 ||
        ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return -1;
    }
    return static_cast<long>(peer.uid);
}

}  // namespace

QString PrivateSocketFolder() {
    return QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/TorviC-") +
           QString::number(::getuid());
}

InstanceSocketPlace FindInstanceSocketPlace() {
    const QString name = SocketFileName();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The runtime folder is the user's alone; a relative one, or one whose bytes do not come
    // back from its name, would put the socket somewhere else.
    if (runtime.startsWith('/') && QFile::encodeName(QFile::decodeName(runtime)) == runtime)
        return {QDir::cleanPath(QFile::decodeName(runtime)) + QLatin1Char('/') + name, {}};
    const QString folder = PrivateSocketFolder();
    const QByteArray bytes = QFile::encodeName(folder);
    if (::mkdir(bytes.constData(), 0700) == 0) {
        // The mask may have taken bits the owner needs.
        ::chmod(bytes.constData(), 0700);
    } else if (errno != EEXIST) {
        return {{}, QStringLiteral("the folder %1 cannot be made: %2")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(errno)))};
    }
    if (const QString fault = PrivateFolderFault(bytes); !fault.isEmpty())
        return {{}, QStringLiteral("the folder %1 %2").arg(folder, fault)};
    return {folder + QLatin1Char('/') + name, {}};
}

HandoverResult HandArgumentsToRunningCopy(const QString& serverName,
                                          const std::vector<std::string>& args, int connectMs,
                                          int answerMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(connectMs)) return HandoverResult::NoRunningCopy;
    if (PeerUser(socket.socketDescriptor()) != static_cast<long>(::getuid())) {
        socket.abort();
        return HandoverResult::OtherUser;
    }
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
