// What the browser's folder tree is made of: the drive roots read from the mount table,
// the folder a tree node stands for, and the way down the tree to a start folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace torvic {

struct MountEntry {
    std::string Source;
    std::string Point;  // the mount point, its escapes ("\040" for a blank) decoded
    std::string Type;
};

// The lines of a mount table ("/proc/self/mounts" form); malformed lines are skipped.
std::vector<MountEntry> ParseMounts(const std::string& text);

bool IsNetworkFileSystem(const std::string& type);
// Kernel views, memory file systems, package images and helper mounts: nothing a user
// keeps sources on.
bool IsPseudoFileSystem(const std::string& type);

struct DriveRoots {
    std::vector<std::string> Local;    // "My PC": "/" first, then the other mount points
    std::vector<std::string> Network;  // "On NetWork"
};

// The roots under "My PC" and "On NetWork": "/", every other local mount point that is a
// folder, and the home folder; the network mounts apart. No root appears twice.
DriveRoots RootsOfMounts(const std::vector<MountEntry>& mounts, const std::string& home,
                         const std::function<bool(const std::string&)>& isFolder);

// The folder of a node: its root's path followed by the names of the nodes below it down
// to the node, joined with "/", ending in "/".
std::string FolderOfNode(const std::vector<std::string>& rootAndNames);

// The way to a start folder: the root it lies under (the longest one that holds it) and the
// names of the folders below that root, top first.
struct StartWalk {
    std::string Root;
    bool Network = false;
    std::vector<std::string> Names;
};
// False when no root holds the folder (a relative or empty path).
bool PlanStartWalk(const std::string& startDir, const DriveRoots& roots, StartWalk& walk);

// The mount table of this process; empty when it cannot be read.
std::string ReadMountTable();

}  // namespace torvic
