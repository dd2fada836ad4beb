// One running copy per user: a local server named "HaldeCEditer" plus the user id, in a
// folder only the user can reach, takes the file names of later starts.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;

namespace torvic {

// Where the socket lies: in $XDG_RUNTIME_DIR when that is set; else in a folder of the user's
// own in the temporary folder, made with mode 0700 when missing. Refused, with the reason,
// when that folder is a link, not a folder, another user's or open to others: someone else
// could then take the name first and swallow the files of every later start.
struct InstanceSocketPlace {
    QString Name;     // the socket's path; empty when refused
    QString Refusal;  // why there is no safe place, when refused
};
InstanceSocketPlace FindInstanceSocketPlace();

// The private folder's name in the temporary folder.
QString PrivateSocketFolder();

enum class HandoverResult {
    NoRunningCopy,  // nobody answered: this start runs as a copy of its own
    Taken,          // the running copy holds every argument
    NotTaken,       // a copy answered but did not confirm the message (a copy of another
                    // version, or one that stopped reading)
    OtherUser,      // the listening side is not this user's: nothing was sent
};

// Sends every argument to a running copy and waits for its word that it holds them all:
// `connectMs` for a copy to answer at all, `answerMs` for each later step. Nothing goes to a
// listening side that runs as another user (its credentials are asked of the socket first).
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
