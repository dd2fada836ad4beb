// Where the single-instance server puts its socket: in the user's runtime folder when there
// is one, so that no other user can take the name first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <string>

#include "app/SingleInstance.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace {

// Sets XDG_RUNTIME_DIR (or unsets it, for nullptr) for one test and puts back what was there.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const char* value)
        : had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), old_(qgetenv("XDG_RUNTIME_DIR")) {
        if (value)
            qputenv("XDG_RUNTIME_DIR", value);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeFolder() {
        if (had_)
            qputenv("XDG_RUNTIME_DIR", old_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    bool had_;
    QByteArray old_;
};

const std::string kName = "HaldeCEditer" + std::to_string(::getuid());

TEST(SingleInstance, ServerNameLiesInTheRuntimeFolderWhenSet) {
    const struct {
        const char* Runtime;
        std::string Name;
    } cases[] = {
        {"/run/user/1000", "/run/user/1000/" + kName},
        {"/run/user/1000/", "/run/user/1000/" + kName},
        {nullptr, kName},  // unset: Qt's temporary folder, as before
        {"", kName},       // set but empty counts as unset
        {"run/x", kName},  // a relative folder is no runtime folder
    };
    for (const auto& c : cases) {
        RuntimeFolder runtime(c.Runtime);
        EXPECT_EQ(torvic::InstanceServerName().toStdString(), c.Name)
            << (c.Runtime ? c.Runtime : "(unset)");
    }
}

TEST(SingleInstance, ListeningBindsTheSocketInTheRuntimeFolder) {
    testsupport::QtApp();
    testsupport::TempDir dir;
    RuntimeFolder runtime(dir.Dir().c_str());
    torvic::InstanceServer server(torvic::InstanceServerName(), [](const auto&) {});
    ASSERT_TRUE(server.Listen());
    struct stat st {};
    ASSERT_EQ(::stat(dir.Path(kName).c_str(), &st), 0) << dir.Path(kName);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
}

}  // namespace
