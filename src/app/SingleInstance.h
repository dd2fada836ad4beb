// One running copy per user: a local server named "HaldeCEditer" plus the user id takes the
// file names of later starts.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;

namespace torvic {

QString InstanceServerName();

// Sends the arguments' hand-over buffer to a running copy; false when none answers within
// `timeoutMs`.
bool HandArgumentsToRunningCopy(const QString& serverName, const std::vector<std::string>& args, int timeoutMs);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    // `received` gets the bytes of each hand-over.
    InstanceServer(QString serverName, std::function<void(const std::string&)> received, QObject* parent = nullptr);

    // Takes the name unless a live copy holds it. A name left behind by a copy that ended
    // without closing its server is removed and taken over.
    bool Listen();

private:
    void TakeConnection();

    QString name_;
    std::function<void(const std::string&)> received_;
    QLocalServer* server_;
};

}  // namespace torvic
