// Where the single-instance server puts its socket (the runtime folder, else a folder of the
// user's own that is refused when anyone else could reach it) and the hand-over that sends
// nothing to a listening side of another user.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <cstring>
#include <string>

#include "app/SingleInstance.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace {

// Sets an environment variable (or unsets it, for nullptr) for one test and puts back what
// was there.
class Environment {
public:
    // Records whether the variable was set before changing it, because qgetenv gives an empty
    // value both for an unset variable and for one set to empty, and the destructor must tell the
    // two apart.
    Environment(const char* name, const char* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Puts the old state back when the object leaves scope, so each loop iteration in the tests
    // below starts from the outer value again.
    ~Environment() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Kept as a bare pointer, not a copy, so the name must outlive the object; every use here
    // passes a string literal.
    const char* name_;
    // False means the variable was unset, so the destructor unsets it rather than setting it to an
    // empty value.
    bool had_;
    QByteArray old_;
};

// The socket file name the tests expect from FindInstanceSocketPlace: a fixed prefix followed by
// the caller's uid, so it differs from user to user.
const std::string kName = "HaldeCEditer" + std::to_string(::getuid());
// A uid used as "someone else"; the refusal text in the second test quotes it back.
constexpr uid_t kOtherUser = 4242;

TEST(SingleInstance, TheSocketLiesInTheRuntimeFolderElseInAPrivateFolder) {
    testsupport::TempDir tmp;
    Environment tmpdir("TMPDIR", tmp.Dir().c_str());
    // The expected fallback folder: TMPDIR followed by "/TorviC-" and the uid. TMPDIR points at a
    // fresh temporary folder, so the folder starts out missing.
    const std::string own = tmp.Dir() + "/TorviC-" + std::to_string(::getuid());
    const struct {
        const char* Runtime;
        std::string Name;
    } cases[] = {
        {"/run/user/1000", "/run/user/1000/" + kName},
        {"/run/user/1000/", "/run/user/1000/" + kName},
        {nullptr, own + "/" + kName},
        {"", own + "/" + kName},       // set but empty counts as unset
        {"run/x", own + "/" + kName},  // a relative folder is no runtime folder
    };
    // Each case sets or unsets XDG_RUNTIME_DIR anew, and the setting is undone at the end of the
    // iteration. The trailing-slash case still expects a single slash before the name.
    for (const auto& c : cases) {
        Environment runtime("XDG_RUNTIME_DIR", c.Runtime);
        const torvic::InstanceSocketPlace place = torvic::FindInstanceSocketPlace();
        EXPECT_EQ(place.Name.toStdString(), c.Name) << (c.Runtime ? c.Runtime : "(unset)");
        EXPECT_TRUE(place.Refusal.isEmpty()) << place.Refusal.toStdString();
    }
    // By now the fallback cases have made the private folder. lstat is used so that a link in its
    // place would not pass as a folder.
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask 07777 keeps the setuid, setgid and sticky bits as well, so any extra bit fails the
    // check against 0700.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(SingleInstance, APrivateFolderAnyoneElseCouldReachIsRefused) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    Environment runtime("XDG_RUNTIME_DIR", nullptr);
    const struct {
        const char* Name;
        void (*Make)(const std::string& folder, const std::string& beside);
        const char* Refusal;  // empty: accepted
    } cases[] = {
        {"missing, made under a mask that takes the owner's bits",
         [](const std::string&, const std::string&) { ::umask(0377); }, ""},
        {"the user's own",
         [](const std::string& f, const std::string&) { ::mkdir(f.c_str(), 0700); }, ""},
        {"another user's",
         [](const std::string& f, const std::string&) {
             ::mkdir(f.c_str(), 0700);
             // An ASSERT inside the lambda only returns from the lambda, so the case still runs
             // and its expectations report the result.
             ASSERT_EQ(::chown(f.c_str(), kOtherUser, kOtherUser), 0);
         },
         "belongs to another user (uid 4242)"},
        {"open to others",
         [](const std::string& f, const std::string&) {
             ::mkdir(f.c_str(), 0700);
             ::chmod(f.c_str(), 0777);
         },
         "has mode 0777, not 0700"},
        {"a link to a folder of the user's",
         [](const std::string& f, const std::string& beside) {
             ::mkdir(beside.c_str(), 0700);
             // The target is a proper 0700 folder of the user's own, so only the link itself can
             // cause the refusal.
             ASSERT_EQ(::symlink(beside.c_str(), f.c_str()), 0);
         },
         "is a link"},
        {"a file",
         [](const std::string& f, const std::string&) {
             // An empty regular file sits where the folder should be.
             std::FILE* file = std::fopen(f.c_str(), "w");
             ASSERT_NE(file, nullptr);
             std::fclose(file);
         },
         "is not a folder"},
    };
    // Every case gets its own temporary folder and TMPDIR, so a folder made by one case never
    // carries over into the next.
    for (const auto& c : cases) {
        testsupport::TempDir tmp;
        Environment tmpdir("TMPDIR", tmp.Dir().c_str());
        const std::string folder = tmp.Dir() + "/TorviC-" + std::to_string(::getuid());
        // The 022 mask leaves the owner bits alone, so each mkdir with 0700 yields exactly 0700.
        // The first case then sets 0377, under which 0700 would become 0400; the accepted result
        // must still be 0700. The old mask is restored right after the call.
        const mode_t mask = ::umask(022);
        c.Make(folder, tmp.Path("elsewhere"));
        const torvic::InstanceSocketPlace place = torvic::FindInstanceSocketPlace();
        ::umask(mask);
        // An empty refusal text marks a case that must be accepted.
        if (*c.Refusal == '\0') {
            EXPECT_EQ(place.Name.toStdString(), folder + "/" + kName) << c.Name;
            struct stat st {};
            ASSERT_EQ(::lstat(folder.c_str(), &st), 0) << c.Name;
            EXPECT_EQ(st.st_mode & 07777, 0700u) << c.Name;
        } else {
            EXPECT_TRUE(place.Name.isEmpty()) << c.Name;
            // The message is "the folder", then the path, then the reason, for example "the folder
            // <tmp>/TorviC-0 is a link".
            EXPECT_EQ(place.Refusal.toStdString(), "the folder " + folder + " " + c.Refusal)
                << c.Name;
        }
    }
}

TEST(SingleInstance, ListeningBindsTheSocketInTheRuntimeFolder) {
    testsupport::QtApp();
    testsupport::TempDir dir;
    Environment runtime("XDG_RUNTIME_DIR", dir.Dir().c_str());
    // The runtime folder is a fresh temporary folder, so the socket file can only come from
    // Listen. The handler ignores every message it gets.
    torvic::InstanceServer server(torvic::FindInstanceSocketPlace().Name, [](const auto&) {});
    ASSERT_TRUE(server.Listen());
    struct stat st {};
    ASSERT_EQ(::stat(dir.Path(kName).c_str(), &st), 0) << dir.Path(kName);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
}

// A child that listens on the path as `uid` (bound before it changes to that user), answers
// a message as a running copy would, and writes to `report` how many bytes it was sent. It
// writes one byte to `ready` once it listens.
[[noreturn]] void ListenAs(const std::string& path, uid_t uid, int ready, int report) {
    // The socket is bound before setuid, so the file is created by the calling user; only the
    // listening and answering run as `uid`.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // `address` starts zeroed and the copy stops one byte short, so sun_path always ends with a
    // terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The distinct exit codes 3 to 6 show in the parent's wait status which step failed. _exit
    // keeps the forked copy from running the parent's exit handlers.
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(3);
    // setuid is skipped when `uid` is already the caller's, which is the same-user case.
    if (uid != ::getuid() && ::setuid(uid) != 0) _exit(4);
    // The ready byte goes out only after listen, so the parent never tries to connect before the
    // socket accepts connections.
    if (::listen(s, 1) != 0 || ::write(ready, "r", 1) != 1) _exit(5);
    const int c = ::accept(s, nullptr, nullptr);
    long total = 0;
    char buffer[4096];
    // Reads until the peer closes, answering with one byte after the first chunk only.
    // MSG_NOSIGNAL keeps a peer that has already gone from ending the child with SIGPIPE.
    for (ssize_t n; (n = ::read(c, buffer, sizeof buffer)) > 0;) {
        if (total == 0) ::send(c, "\x06", 1, MSG_NOSIGNAL);
        total += n;
    }
    // The count goes through the pipe as a raw long, and the parent reads it back as the same
    // type.
    if (::write(report, &total, sizeof total) != sizeof total) _exit(6);
    _exit(0);
}

TEST(SingleInstance, NothingGoesToAListeningSideOfAnotherUser) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
    testsupport::QtApp();
    const struct {
        uid_t User;
        torvic::HandoverResult Result;
        bool Sent;
    } cases[] = {
        {::getuid(), torvic::HandoverResult::Taken, true},
        {kOtherUser, torvic::HandoverResult::OtherUser, false},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const std::string path = dir.Path(kName);
        int ready[2], report[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ListenAs(path, c.User, ready[1], report[1]);
        ::close(ready[1]);
        ::close(report[1]);
        char byte = 0;
        // Waits until the child listens before handing anything over.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << c.User;
        EXPECT_EQ(torvic::HandArgumentsToRunningCopy(QString::fromStdString(path), {"/a/b.c"},
                                                     2000, 2000),
                  c.Result)
            << c.User;
        // The value -1 shows in the failure message when the report could not be read.
        long sent = -1;
        EXPECT_EQ(::read(report[0], &sent, sizeof sent), static_cast<ssize_t>(sizeof sent));
        // For the other user the child must count 0 bytes: the connection closes without anything
        // written. For the same user it counts more than 0.
        EXPECT_EQ(sent > 0, c.Sent) << c.User << " got " << sent;
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit status 0 means every step in ListenAs succeeded.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.User;
        ::close(ready[0]);
        ::close(report[0]);
    }
}

}  // namespace
