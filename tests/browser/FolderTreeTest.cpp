// The folder tree's parts: drive roots from the mount table, the folder of a node, and the
// way down to a start folder.
#include <gtest/gtest.h>

#include "browser/FolderTree.h"

namespace {

using namespace torvic;

// Fields are device, mount point, type, options and two numbers; the table mixes a pseudo file
// system, a space written as "\040", network types, a file mounted over /etc/hosts, a repeated
// root and a line with too few fields.
const char* const kMounts =
    "proc /proc proc rw,relatime 0 0\n"
    "/dev/sda2 / ext4 rw 0 0\n"
    "/dev/sda1 /boot/efi vfat rw 0 0\n"
    "tmpfs /run tmpfs rw 0 0\n"
    "/dev/sdb1 /media/u/My\\040Disk exfat rw 0 0\n"
    "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
    "server:/export /mnt/nfs nfs4 rw 0 0\n"
    "//nas/share /mnt/smb cifs rw 0 0\n"
    "u@host:/src /home/u/remote fuse.sshfs rw 0 0\n"
    "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n"
    "/dev/sda2 /etc/hosts ext4 rw 0 0\n"
    "/dev/sda2 / ext4 rw 0 0\n"
    "broken line\n";

TEST(Mounts, LocalDisksUnderMyPcNetworkApart) {
    const auto mounts = ParseMounts(kMounts);
    // Only "broken line" is dropped here, so 12 of 13 lines come back; pseudo and repeated mounts
    // are sorted out later by RootsOfMounts.
    ASSERT_EQ(mounts.size(), 12u);
    EXPECT_EQ(mounts[4].Point, "/media/u/My Disk");
    // The folder check answers false only for /etc/hosts, so that mount is not a root.
    const auto isFolder = [](const std::string& p) { return p != "/etc/hosts"; };
    const DriveRoots roots = RootsOfMounts(mounts, "/home/u/", isFolder);
    // Local keeps the disk mounts in table order, without the proc, tmpfs, squashfs and gvfs
    // entries or the repeated "/", and ends with the home folder stripped of its trailing slash.
    EXPECT_EQ(roots.Local,
              (std::vector<std::string>{"/", "/boot/efi", "/media/u/My Disk", "/home/u"}));
    EXPECT_EQ(roots.Network, (std::vector<std::string>{"/mnt/nfs", "/mnt/smb", "/home/u/remote"}));
}

TEST(Mounts, RootIsThereWithoutAMountTable) {
    // With no mounts, no home and no folder check, "/" is still the one local root.
    const DriveRoots roots = RootsOfMounts({}, "", nullptr);
    EXPECT_EQ(roots.Local, std::vector<std::string>{"/"});
    EXPECT_TRUE(roots.Network.empty());
}

// The first element is a root and the rest are names beneath it; every result ends in exactly one
// "/", so "/" alone gets no second slash.
TEST(FolderOfNode, RootThenNamesEndingInSlash) {
    EXPECT_EQ(FolderOfNode({"/"}), "/");
    EXPECT_EQ(FolderOfNode({"/", "usr", "include"}), "/usr/include/");
    EXPECT_EQ(FolderOfNode({"/home/u", "src"}), "/home/u/src/");
    EXPECT_EQ(FolderOfNode({"/mnt/nfs"}), "/mnt/nfs/");
}

TEST(StartWalk, LongestRootThenNamesTopFirst) {
    const DriveRoots roots{{"/", "/home/u", "/home/u2"}, {"/home/u/remote"}};
    struct Case {
        const char* Start;
        const char* Root;
        bool Network;
        std::vector<std::string> Names;
    };
    // The chosen root is the longest one that ends at a whole name in the start, so "/home/user/"
    // falls to "/"; repeated slashes are skipped, and a start equal to its root gives no names.
    const Case cases[] = {
        {"/home/u/src/x/", "/home/u", false, {"src", "x"}},
        {"/home/u2/", "/home/u2", false, {}},
        {"/home/user/", "/", false, {"home", "user"}},  // "/home/u" holds only whole names
        {"/home/u/remote/lib/", "/home/u/remote", true, {"lib"}},
        {"//usr///include/", "/", false, {"usr", "include"}},
        {"/", "/", false, {}},
    };
    for (const Case& c : cases) {
        StartWalk w;
        ASSERT_TRUE(PlanStartWalk(c.Start, roots, w)) << c.Start;
        EXPECT_EQ(w.Root, c.Root) << c.Start;
        EXPECT_EQ(w.Network, c.Network) << c.Start;
        EXPECT_EQ(w.Names, c.Names) << c.Start;
    }
    StartWalk w;
    // A start that is empty or does not begin with "/" has no root, so PlanStartWalk returns
    // false.
    EXPECT_FALSE(PlanStartWalk("", roots, w));
    EXPECT_FALSE(PlanStartWalk("src/", roots, w));
}

}  // namespace
