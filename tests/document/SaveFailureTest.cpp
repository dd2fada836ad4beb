#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "document/Editpub.h"
#include "support/TempDir.h"
#include "platform/FileSystem.h"
#include "support/ScriptedDialogs.h"

using namespace torvic;
using testsupport::TempDir;

namespace {

// Makes one step of a write fail with the given error.
class FailingOps : public platform::FileOps {
public:
    enum Step { kNone, kMakeTemp, kWrite, kShortDisk, kSync, kClose, kRename };
    FailingOps(Step step, int error) : step_(step), error_(error) {}
    int MakeTemp(std::string& t) override { return Fail(kMakeTemp) ? -1 : FileOps::MakeTemp(t); }
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (Fail(kWrite)) return -1;
        if (step_ == kShortDisk) {
            // The disk fills up after a few bytes.
            if (written_ >= 4) {
                errno = ENOSPC;
                return -1;
            }
            const size_t n = std::min<size_t>(size, 4 - written_);
            written_ += n;
            return FileOps::Write(fd, data, n);
        }
        return FileOps::Write(fd, data, size);
    }
    int Sync(int fd) override { return Fail(kSync) ? -1 : FileOps::Sync(fd); }
    int Close(int fd) override {
        const int r = FileOps::Close(fd);
        return Fail(kClose) ? -1 : r;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Fail(kRename) ? -1 : FileOps::Rename(from, to);
    }

private:
    bool Fail(Step s) {
        if (s != step_) return false;
        errno = error_;
        return true;
    }
    Step step_;
    int error_;
    size_t written_ = 0;
};

struct Fixture {
    TempDir dir;
    std::string path = dir.Write("main.c", "old text\r\n");
    std::string bak = dir.Write("main.bak", "older text\r\n");
    DocumentState doc;
    testsupport::ScriptedDialogs dialogs;
    Fixture() {
        doc.Dialogs = &dialogs;
        doc.FilePath = path;
        doc.Lines[0] = "new text that is longer than four bytes";
        doc.Modified = true;
    }
    void ExpectNothingChanged(const char* name) {
        EXPECT_EQ(TempDir::Read(path), "old text\r\n") << name;
        EXPECT_EQ(TempDir::Read(bak), "older text\r\n") << name;
        EXPECT_TRUE(doc.Modified) << name;
        EXPECT_EQ(dir.EntryCount(), 2u) << name << ": a temporary file was left behind";
        ASSERT_EQ(dialogs.Shown.size(), 1u) << name;
        EXPECT_EQ(dialogs.Shown[0].Kind, "error");
        EXPECT_EQ(dialogs.Shown[0].Text.rfind("保存できません\n" + path + "\n", 0), 0u)
            << dialogs.Shown[0].Text;
    }
};

TEST(SaveFailure, EveryStepOfTheWrite) {
    struct Case {
        const char* name;
        FailingOps::Step step;
        int error;
    } cases[] = {
        {"directory not writable", FailingOps::kMakeTemp, EACCES},
        {"write error", FailingOps::kWrite, EIO},
        {"device full", FailingOps::kShortDisk, ENOSPC},
        {"flush to disk fails", FailingOps::kSync, EIO},
        {"close fails", FailingOps::kClose, EIO},
        {"rename fails", FailingOps::kRename, EXDEV},
    };
    for (const Case& c : cases) {
        Fixture f;
        FailingOps ops(c.step, c.error);
        platform::ScopedFileOps scoped(ops);
        EXPECT_FALSE(SaveDocument(f.doc, true)) << c.name;
        f.ExpectNothingChanged(c.name);
        EXPECT_NE(f.dialogs.Shown[0].Text.find(std::strerror(c.error)), std::string::npos) << c.name;
    }
}

TEST(SaveFailure, TargetIsADirectory) {
    Fixture f;
    const std::string sub = f.dir.Path("sub.c");
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    f.doc.FilePath = sub;
    EXPECT_FALSE(SaveDocument(f.doc, true));
    EXPECT_TRUE(f.doc.Modified);
    ASSERT_EQ(f.dialogs.Shown.size(), 1u);
    EXPECT_EQ(f.dialogs.Shown[0].Text.rfind("保存できません\n" + sub, 0), 0u);
    EXPECT_EQ(f.dir.EntryCount(), 3u);
}

TEST(SaveFailure, RealDirectoryWithoutWritePermission) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere; the injected case covers it";
    Fixture f;
    ::chmod(f.dir.Dir().c_str(), 0555);
    EXPECT_FALSE(SaveDocument(f.doc, true));
    ::chmod(f.dir.Dir().c_str(), 0755);
    f.ExpectNothingChanged("read-only directory");
}

}  // namespace
