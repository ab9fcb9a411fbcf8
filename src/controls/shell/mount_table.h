#pragma once
// The mounted file systems, read from /proc/self/mountinfo (or a source tests install).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct TMountPoint {
    std::string path;
    std::string fsType;
    friend bool operator==(const TMountPoint&, const TMountPoint&) = default;
};

// The mount points of a mountinfo text, in its order; malformed lines are skipped and the octal
// escapes of the mount point (\040 for a blank) are decoded.
std::vector<TMountPoint> ParseMountInfo(std::string_view text);

// Where the mount table's text comes from. The default reads /proc/self/mountinfo.
using TMountTableSource = std::function<std::string()>;
// Installs a source (an empty function restores the default) and hands back the one replaced.
TMountTableSource InstallMountTableSource(TMountTableSource source);
// The current table's text from the installed source; empty when it cannot be read.
std::string ReadMountTable();

// The mount points a user browses: "/" first, then the others in table order, without the
// kernel's own file systems (proc, sysfs, tmpfs and the like) and without anything under
// /proc, /sys, /dev or /run (but /run/media).
std::vector<TMountPoint> BrowsableMountPoints(std::string_view mountInfo);

// True for the file systems of network shares: nfs, cifs, smb3 and sshfs.
bool IsNetworkFileSystem(std::string_view fsType);

// True unless the path is a network mount whose mount point does not answer stat (a share that
// has gone away).
bool IsNetDriveConnected(const TMountPoint& mount);

}  // namespace vantrel
