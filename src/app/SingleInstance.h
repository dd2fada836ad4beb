// One running copy per user: a local server named "HaldeCEditer" plus the user id, in the
// user's runtime folder, takes the file names of later starts.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;

namespace torvic {

// The socket's path in $XDG_RUNTIME_DIR when that is set; else the bare name, which Qt puts
// in the temporary folder.
QString InstanceServerName();

enum class HandoverResult {
    NoRunningCopy,  // nobody answered: this start runs as a copy of its own
    Taken,          // the running copy holds every argument
    NotTaken,       // a copy answered but did not confirm the message (a copy of another
                    // version, or one that stopped reading)
};

// Sends every argument to a running copy and waits for its word that it holds them all:
// `connectMs` for a copy to answer at all, `answerMs` for each later step.
HandoverResult HandArgumentsToRunningCopy(const QString& serverName,
                                          const std::vector<std::string>& args, int connectMs,
                                          int answerMs);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    // `received` gets the names of each whole hand-over before the sender is told it was taken.
    InstanceServer(QString serverName,
                   std::function<void(const std::vector<std::string>&)> received,
                   QObject* parent = nullptr);

    // Takes the name unless a live copy holds it. A name left behind by a copy that ended
    // without closing its server is removed and taken over.
    bool Listen();

private:
    void TakeConnection();

    QString name_;
    std::function<void(const std::vector<std::string>&)> received_;
    QLocalServer* server_;
};

}  // namespace torvic
