// What the browser's folder tree is made of: drive roots, node folders, the start walk.
#include "browser/FolderTree.h"

#include <algorithm>
#include <sstream>

#include "platform/FileSystem.h"

namespace torvic {

namespace {

// Mount points write a blank, a TAB, a line break and a backslash as three octal digits.
std::string DecodeMountField(const std::string& field) {
    auto octal = [](char c) { return c >= '0' && c <= '7'; };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits is decoded; any other backslash is
        // copied as it stands. The `i + 3 < size` test makes sure all three digits exist before
        // they are read. For example, "\040" gives 0*64 + 4*8 + 0 = 32, the blank.
        if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) &&
            octal(field[i + 2]) && octal(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            // Skips the three digits; the loop's own ++i then steps past the last of them.
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Whether `path` is `root` or lies below it.
bool Holds(const std::string& root, const std::string& path) {
    // "/" holds every absolute path. Any other root must match the whole path or be followed by a
    // "/", so "/mnt" does not hold "/mnt2". path[root.size()] stays in range because a path that
    // starts with root and is not equal to it is longer.
    if (root == "/") return StartsWith(path, "/");
    return path == root || (StartsWith(path, root) && path[root.size()] == '/');
}

void AddOnce(std::vector<std::string>& roots, const std::string& root) {
    // A linear search keeps the first position a root was seen at, so a point mounted twice is
    // listed once, where it first appears.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::vector<MountEntry> ParseMounts(const std::string& text) {
    std::vector<MountEntry> mounts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        MountEntry m;
        // Splitting on whitespace happens before decoding, so an escaped blank inside a mount
        // point does not split the field. Fields after the type are ignored, and lines with fewer
        // than three fields are dropped.
        if (!(fields >> m.Source >> m.Point >> m.Type)) continue;
        m.Point = DecodeMountField(m.Point);
        // Only absolute mount points survive decoding.
        if (m.Point.empty() || m.Point[0] != '/') continue;
        mounts.push_back(std::move(m));
    }
    return mounts;
}

bool IsNetworkFileSystem(const std::string& type) {
    // The "nfs" prefix takes in both "nfs" and "nfs4".
    return StartsWith(type, "nfs") || type == "cifs" || type == "smb3" || type == "smbfs" ||
           type == "smb" || type == "fuse.sshfs" || type == "sshfs";
}

bool IsPseudoFileSystem(const std::string& type) {
    static const char* const kPseudo[] = {
        "proc",      "sysfs",      "devtmpfs", "devpts",    "tmpfs",       "ramfs",    "cgroup",
        "cgroup2",   "securityfs", "pstore",   "bpf",       "debugfs",     "tracefs",  "mqueue",
        "hugetlbfs", "configfs",   "fusectl",  "autofs",    "binfmt_misc", "efivarfs", "rpc_pipefs",
        "nsfs",      "squashfs",   "overlay",  "selinuxfs", "none"};
    if (std::find_if(std::begin(kPseudo), std::end(kPseudo),
                     [&](const char* p) { return type == p; }) != std::end(kPseudo)) {
        return true;
    }
    // Helper mounts of the desktop (fuse.gvfsd-fuse, fuse.portal); a disk through fuse is
    // "fuseblk".
    return StartsWith(type, "fuse.") || type == "fuse";
}

DriveRoots RootsOfMounts(const std::vector<MountEntry>& mounts, const std::string& home,
                         const std::function<bool(const std::string&)>& isFolder) {
    DriveRoots roots;
    // "/" is always first, even when the table lacks it or is empty.
    roots.Local.push_back("/");
    for (const MountEntry& m : mounts) {
        const std::string point = WithoutTrailingSlashes(m.Point);
        if (IsNetworkFileSystem(m.Type)) {
            // Network mounts skip the isFolder test and never land under Local.
            AddOnce(roots.Network, point);
        } else if (!IsPseudoFileSystem(m.Type) && (!isFolder || isFolder(point))) {
            AddOnce(roots.Local, point);
        }
    }
    const std::string h = WithoutTrailingSlashes(home);
    // An empty or relative home is left out, and AddOnce stops a home that is already a mount
    // point from appearing twice.
    if (!h.empty() && h[0] == '/' && (!isFolder || isFolder(h))) AddOnce(roots.Local, h);
    return roots;
}

// Adds a "/" only between parts whose left side does not already end in one. For example, {"/",
// "usr", "include"} goes "/" → "/usr" → "/usr/include" → "/usr/include/". An empty list gives "/".
std::string FolderOfNode(const std::vector<std::string>& rootAndNames) {
    std::string path;
    for (const std::string& part : rootAndNames) {
        if (!path.empty() && path.back() != '/') path += '/';
        path += part;
    }
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool PlanStartWalk(const std::string& startDir, const DriveRoots& roots, StartWalk& walk) {
    const std::string path = WithoutTrailingSlashes(startDir);
    if (path.empty() || path[0] != '/') return false;
    // The walk is reset only once the path is absolute. A relative path returns false with `walk`
    // untouched, while "no root found" returns false with it cleared.
    walk = StartWalk{};
    bool found = false;
    auto consider = [&](const std::vector<std::string>& list, bool network) {
        for (const std::string& root : list) {
            // The longest holding root wins. Because the test is strict ">", a tie keeps the root
            // seen first, and Local roots are seen before Network ones.
            if (Holds(root, path) && (!found || root.size() > walk.Root.size())) {
                walk.Root = root;
                walk.Network = network;
                found = true;
            }
        }
    };
    consider(roots.Local, false);
    consider(roots.Network, true);
    if (!found) return false;
    // For example, with Local {"/", "/home/u"} and start "/home/u/src/x/", the root is "/home/u",
    // the rest is "/src/x" and Names is {"src", "x"}. Empty pieces from doubled slashes are
    // dropped.
    std::istringstream rest(path.substr(walk.Root == "/" ? 1 : walk.Root.size()));
    std::string name;
    while (std::getline(rest, name, '/')) {
        if (!name.empty()) walk.Names.push_back(name);
    }
    return true;
}

std::string ReadMountTable() {
    std::string text;
    // Reads at most 4 << 20 = 4194304 bytes. On failure the empty text makes ParseMounts return
    // nothing, leaving only "/" and the home folder as roots.
    if (!platform::ReadFileHead("/proc/self/mounts", 4 << 20, text)) return {};
    return text;
}

}  // namespace torvic
