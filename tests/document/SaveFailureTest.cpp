// Saving when a step of the write fails: the file, its backup, its time and the document's
// Modified flag stay as they were; the folder synced after the rename; the in-place rewrite
// for hard links and closed folders; and the owner, group and mode of someone else's file
// kept, in the backup too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "document/DiskChanges.h"
#include "document/SourceFile.h"
#include "platform/FileSystem.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

using namespace torvic;
using testsupport::TempDir;

namespace {

// Makes one step of a write fail with the given error.
class FailingOps : public platform::FileOps {
public:
    enum Step {
        kNone,
        kMakeTemp,
        kChown,
        kWrite,
        kShortDisk,
        kSync,
        kClose,
        kRename,
        kReserve,
        kTruncate,
        kOpenFolder,
        kFolderSync,  // only the sync of a folder, after the rename
    };
    FailingOps(Step step, int error) : step_(step), error_(error) {}
    int MakeTemp(std::string& t) override { return Fail(kMakeTemp) ? -1 : FileOps::MakeTemp(t); }
    int Chown(int fd, uid_t owner, gid_t group) override {
        return Fail(kChown) ? -1 : FileOps::Chown(fd, owner, group);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (Fail(kWrite)) return -1;
        if (step_ == kShortDisk && !shortWriteDone_) {
            // A write stops after a few bytes, once; writes after that go through.
            if (written_ >= 4) {
                shortWriteDone_ = true;
                errno = error_;
                return -1;
            }
            const size_t n = std::min<size_t>(size, 4 - written_);
            written_ += n;
            return FileOps::Write(fd, data, n);
        }
        return FileOps::Write(fd, data, size);
    }
    int Reserve(int fd, off_t offset, off_t length) override {
        if (ReserveUnsupported) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return Fail(kReserve) ? -1 : FileOps::Reserve(fd, offset, length);
    }
    int Truncate(int fd, off_t size) override {
        // Only the truncation to the new size fails; putting the old size back works.
        if (step_ == kTruncate && !truncateFailed_) {
            truncateFailed_ = true;
            errno = error_;
            return -1;
        }
        return FileOps::Truncate(fd, size);
    }
    bool ReserveUnsupported = false;  // the file system cannot reserve room
    int Sync(int fd) override {
        if (fd == folderFd_) {
            ++FolderSyncs;
            if (Fail(kFolderSync)) return -1;
        }
        return Fail(kSync) ? -1 : FileOps::Sync(fd);
    }
    int OpenFolder(const std::string& path) override {
        if (Fail(kOpenFolder)) return -1;
        folderFd_ = FileOps::OpenFolder(path);
        return folderFd_;
    }
    int FolderSyncs = 0;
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
    bool shortWriteDone_ = false;
    bool truncateFailed_ = false;
    int folderFd_ = -1;
};

struct Fixture {
    TempDir dir;
    std::string path = dir.Write("main.c", "old text\r\n");
    std::string bak = dir.Write("main.c.bak", "older text\r\n");
    DocumentState doc;
    testsupport::ScriptedDialogs dialogs;
    Fixture() {
        doc.Dialogs = &dialogs;
        doc.FilePath = path;
        // Read long ago: a save that touches the file's time shows, whatever the clock's grain.
        const timespec times[2] = {kLongAgo, kLongAgo};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        RememberVersionRead(doc, path, platform::GetFileAttributes(path));
        doc.Lines[0] = "new text that is longer than four bytes";
        doc.Modified = true;
    }
    static constexpr timespec kLongAgo = {1000000000, 0};
    void ExpectNothingChanged(const char* name) {
        EXPECT_EQ(TempDir::Read(path), "old text\r\n") << name;
        EXPECT_EQ(DiskChangeOf(doc), DiskChange::None) << name << ": the file's time moved";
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
        {"no room for a new file", FailingOps::kMakeTemp, ENOSPC},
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
        EXPECT_NE(f.dialogs.Shown[0].Text.find(std::strerror(c.error)), std::string::npos)
            << c.name;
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

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}
nlink_t LinksOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_nlink : 0;
}

// A folder that takes no new files: the file is rewritten where it is, without a backup
// (there is nowhere to put one).
TEST(SaveInPlace, FolderThatTakesNoNewFiles) {
    for (const bool reserveUnsupported : {false, true}) {
        Fixture f;
        const ino_t inode = InodeOf(f.path);
        FailingOps ops(FailingOps::kMakeTemp, EACCES);
        ops.ReserveUnsupported = reserveUnsupported;
        platform::ScopedFileOps scoped(ops);
        ASSERT_TRUE(SaveDocument(f.doc, true)) << reserveUnsupported;
        EXPECT_EQ(TempDir::Read(f.path), f.doc.Lines[0]);
        EXPECT_EQ(InodeOf(f.path), inode);
        EXPECT_EQ(TempDir::Read(f.bak), "older text\r\n");
        EXPECT_EQ(f.dir.EntryCount(), 2u);
        EXPECT_FALSE(f.doc.Modified);
        EXPECT_TRUE(f.dialogs.Shown.empty());
    }
    // A new file cannot be made there at all.
    Fixture f;
    f.doc.FilePath = f.dir.Path("fresh.c");
    FailingOps ops(FailingOps::kMakeTemp, EACCES);
    platform::ScopedFileOps scoped(ops);
    EXPECT_FALSE(SaveDocument(f.doc, true));
    EXPECT_TRUE(f.doc.Modified);
    EXPECT_EQ(f.dir.EntryCount(), 2u);
}

TEST(SaveInPlace, RealFolderWithoutWritePermission) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere; the injected case covers it";
    Fixture f;
    ::chmod(f.dir.Dir().c_str(), 0555);
    const bool saved = SaveDocument(f.doc, true);
    ::chmod(f.dir.Dir().c_str(), 0755);
    EXPECT_TRUE(saved);
    EXPECT_EQ(TempDir::Read(f.path), f.doc.Lines[0]);
    EXPECT_EQ(TempDir::Read(f.bak), "older text\r\n");
}

// A hard-linked file keeps its inode and every name sees the new text, longer or shorter
// than the old one; the backup is a copy of the old bytes.
TEST(SaveInPlace, HardLinkedFileKeepsItsNames) {
    for (const std::string text : {"new text that is longer than four bytes", "new"}) {
        Fixture f;
        const std::string other = f.dir.Path("other.c");
        ASSERT_EQ(::link(f.path.c_str(), other.c_str()), 0);
        const ino_t inode = InodeOf(f.path);
        f.doc.Lines[0] = text;
        ASSERT_TRUE(SaveDocument(f.doc, true)) << text;
        EXPECT_EQ(TempDir::Read(f.path), text);
        EXPECT_EQ(TempDir::Read(other), text);
        EXPECT_EQ(InodeOf(f.path), inode);
        EXPECT_EQ(LinksOf(f.path), 2u);
        EXPECT_EQ(TempDir::Read(f.bak), "old text\r\n");
        EXPECT_EQ(f.dir.EntryCount(), 3u);
    }
}

// Whatever step of the in-place rewrite fails, the file reads as before (the room is
// reserved first; a later failure puts the old bytes back), keeps its names, and the save
// is reported. The short writes are tried without a backup, which would meet them first.
TEST(SaveInPlace, EveryStepOfTheRewrite) {
    struct Case {
        const char* name;
        FailingOps::Step step;
        int error;
        bool reserveUnsupported;
        bool backup;
    } cases[] = {
        {"disk full at the reservation", FailingOps::kReserve, ENOSPC, false, true},
        {"no reservation, disk full while filling the room", FailingOps::kShortDisk, ENOSPC, true,
         false},
        {"write fails after the reservation", FailingOps::kShortDisk, EIO, false, false},
        {"truncation fails", FailingOps::kTruncate, EIO, false, true},
        {"flush to disk fails", FailingOps::kSync, EIO, false, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        const std::string other = f.dir.Path("other.c");
        ASSERT_EQ(::link(f.path.c_str(), other.c_str()), 0);
        const ino_t inode = InodeOf(f.path);
        FailingOps ops(c.step, c.error);
        ops.ReserveUnsupported = c.reserveUnsupported;
        platform::ScopedFileOps scoped(ops);
        EXPECT_FALSE(SaveDocument(f.doc, c.backup)) << c.name;
        EXPECT_EQ(TempDir::Read(f.path), "old text\r\n") << c.name;
        EXPECT_EQ(TempDir::Read(other), "old text\r\n") << c.name;
        EXPECT_EQ(InodeOf(f.path), inode) << c.name;
        EXPECT_EQ(TempDir::Read(f.bak), "older text\r\n") << c.name;
        EXPECT_EQ(f.dir.EntryCount(), 3u) << c.name << ": a temporary file was left behind";
        EXPECT_TRUE(f.doc.Modified) << c.name;
        ASSERT_EQ(f.dialogs.Shown.size(), 1u) << c.name;
        EXPECT_EQ(f.dialogs.Shown[0].Text,
                  "保存できません\n" + f.path + "\n" + std::strerror(c.error))
            << c.name;
        // The file as it was, its time too: the next save is no save over another
        // program's change.
        EXPECT_EQ(DiskChangeOf(f.doc), DiskChange::None) << c.name;
    }
}

// A rewrite whose close fails has put the whole text in the file: the save is reported, and
// the next one takes the file for the document's own rather than another program's change.
TEST(SaveInPlace, CloseFailingAfterTheRewrite) {
    Fixture f;
    const std::string other = f.dir.Path("other.c");
    ASSERT_EQ(::link(f.path.c_str(), other.c_str()), 0);
    {
        FailingOps ops(FailingOps::kClose, EIO);
        platform::ScopedFileOps scoped(ops);
        EXPECT_FALSE(SaveDocument(f.doc, false));
    }
    EXPECT_EQ(TempDir::Read(other), f.doc.Lines[0]);
    EXPECT_TRUE(f.doc.Modified);
    ASSERT_EQ(f.dialogs.Kinds(), std::vector<std::string>{"error"});
    EXPECT_EQ(DiskChangeOf(f.doc), DiskChange::None);
}

// Root (or anyone with rights on the folder) saving another user's file: the saved file
// keeps that user, group and mode, through the rename when the owner can be given to the new
// file, else in place.
TEST(SaveKeepsOwner, AnotherUsersFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t kOwner = 12345;
    constexpr gid_t kGroup = 12346;
    for (const bool chownRefused : {false, true}) {
        Fixture f;
        ASSERT_EQ(::chown(f.path.c_str(), kOwner, kGroup), 0);
        ASSERT_EQ(::chmod(f.path.c_str(), 02640), 0);
        const ino_t inode = InodeOf(f.path);
        FailingOps ops(chownRefused ? FailingOps::kChown : FailingOps::kNone, EPERM);
        platform::ScopedFileOps scoped(ops);
        ASSERT_TRUE(SaveDocument(f.doc, true)) << chownRefused;
        struct stat st {};
        ASSERT_EQ(::stat(f.path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kOwner) << chownRefused;
        EXPECT_EQ(st.st_gid, kGroup) << chownRefused;
        EXPECT_EQ(st.st_mode & 07777, 02640u) << chownRefused;
        EXPECT_EQ(InodeOf(f.path) == inode, chownRefused);
        EXPECT_EQ(TempDir::Read(f.path), f.doc.Lines[0]);
        EXPECT_EQ(TempDir::Read(f.bak), "old text\r\n");
        EXPECT_TRUE(f.dialogs.Shown.empty());
        // The backup is the owner's as the file is (when even root may not give it away,
        // it is still made, as private as the file).
        ASSERT_EQ(::stat(f.bak.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, chownRefused ? 0u : kOwner) << chownRefused;
        EXPECT_EQ(st.st_gid, chownRefused ? 0u : kGroup) << chownRefused;
        EXPECT_EQ(st.st_mode & 07777, 0640u) << chownRefused;
    }
}

// The backup holds the old text of the file: a private file must not leave it readable by
// everyone, whatever mode an older backup or the saver's umask would give it.
TEST(SaveKeepsOwner, BackupIsNoMoreOpenThanTheFile) {
    for (const mode_t mode : {0600u, 0640u, 02750u}) {
        Fixture f;
        ASSERT_EQ(::chmod(f.bak.c_str(), 0644), 0);
        ASSERT_EQ(::chmod(f.path.c_str(), mode), 0);
        ASSERT_TRUE(SaveDocument(f.doc, true)) << mode;
        struct stat st {};
        ASSERT_EQ(::stat(f.bak.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode & 0777) << mode;
        EXPECT_EQ(TempDir::Read(f.bak), "old text\r\n");
    }
}

// The rename is made durable by syncing the folder; when that fails the file holds the new
// text but the save says it is not sure to last, the document stays modified, and the next
// save asks nothing and tries again.
TEST(SaveFailure, FolderIsSyncedAfterTheRename) {
    struct Case {
        const char* name;
        FailingOps::Step step;
        int error;
    } cases[] = {
        {"synced", FailingOps::kNone, 0},
        {"folder cannot be opened", FailingOps::kOpenFolder, EMFILE},
        {"folder sync fails", FailingOps::kFolderSync, EIO},
    };
    for (const Case& c : cases) {
        Fixture f;
        const bool fails = c.step != FailingOps::kNone;
        {
            FailingOps ops(c.step, c.error);
            platform::ScopedFileOps scoped(ops);
            EXPECT_EQ(SaveDocument(f.doc, true), !fails) << c.name;
            if (!fails) {
                EXPECT_GE(ops.FolderSyncs, 1) << c.name;
            }
        }
        EXPECT_EQ(TempDir::Read(f.path), f.doc.Lines[0]) << c.name;
        EXPECT_EQ(TempDir::Read(f.bak), "old text\r\n") << c.name;
        EXPECT_EQ(f.dir.EntryCount(), 2u) << c.name;
        EXPECT_EQ(f.doc.Modified, fails) << c.name;
        if (!fails) {
            EXPECT_TRUE(f.dialogs.Shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(f.dialogs.Kinds(), std::vector<std::string>{"error"}) << c.name;
        EXPECT_EQ(f.dialogs.Shown[0].Text.rfind(f.path + " に書き込みましたが", 0), 0u)
            << f.dialogs.Shown[0].Text;
        EXPECT_NE(f.dialogs.Shown[0].Text.find(std::strerror(c.error)), std::string::npos)
            << c.name;
        f.dialogs.Shown.clear();
        EXPECT_TRUE(SaveDocument(f.doc, true)) << c.name;
        EXPECT_TRUE(f.dialogs.Shown.empty()) << c.name;
        EXPECT_FALSE(f.doc.Modified) << c.name;
    }
}

}  // namespace
