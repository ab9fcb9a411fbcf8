/*
 * Turns mountinfo text into mount points and keeps those a user browses. The text comes from a
 * replaceable source held under a mutex, which defaults to the process's own mountinfo file.
 * Parsing keeps only each line's mount point and file-system type. Network mounts are known by
 * type and checked for a live mount point with stat.
 */
#include "controls/shell/mount_table.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <utility>

namespace vantrel {
namespace {

constexpr std::array<std::string_view, 22> kKernelFileSystems = {
    "proc",  "sysfs",    "devtmpfs",  "devpts",  "tmpfs",  "cgroup",      "cgroup2", "securityfs",
    "pstore", "debugfs", "tracefs",   "mqueue",  "hugetlbfs", "bpf",      "configfs", "fusectl",
    "binfmt_misc", "autofs", "efivarfs", "nsfs", "ramfs", "rpc_pipefs"};
constexpr std::array<std::string_view, 4> kSystemFolders = {"/proc", "/sys", "/dev", "/run"};
constexpr std::array<std::string_view, 5> kNetworkFileSystems = {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs"};

std::mutex sourceMutex;
TMountTableSource installedSource;

std::string ReadProcMountInfo() {
    std::ifstream in("/proc/self/mountinfo", std::ios::binary);
    // A file that cannot be opened yields an empty string, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string DecodeOctalEscapes(std::string_view field) {
    std::string decoded;
    for (size_t at = 0; at < field.size(); ++at) {
        // An escape is a backslash followed by three octal digits; a backslash without them is
        // kept as it is.
        const bool escape = field[at] == '\\' && at + 3 < field.size() &&
                            std::all_of(field.begin() + static_cast<ptrdiff_t>(at + 1),
                                        field.begin() + static_cast<ptrdiff_t>(at + 4),
                                        [](char c) { return c >= '0' && c <= '7'; });
        if (escape) {
            // Each digit gives three bits: "\040" is 0*64 + 4*8 + 0 = 32.
            decoded += static_cast<char>(((field[at + 1] - '0') << 6) | ((field[at + 2] - '0') << 3) | (field[at + 3] - '0'));
            at += 3;
        } else {
            decoded += field[at];
        }
    }
    return decoded;
}

bool IsUnder(std::string_view path, std::string_view folder) {
    // The character after the prefix must be a slash, so /procedure is not under /proc.
    return path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

bool IsBrowsable(const TMountPoint& mount) {
    // Kernel types are refused first, so they stay hidden even under /run/media.
    if (std::ranges::find(kKernelFileSystems, mount.fsType) != kKernelFileSystems.end()) return false;
    // Checked before the system folders because /run/media lies under /run.
    if (IsUnder(mount.path, "/run/media")) return true;
    return std::ranges::none_of(kSystemFolders, [&](std::string_view folder) { return IsUnder(mount.path, folder); });
}

}  // namespace

std::vector<TMountPoint> ParseMountInfo(std::string_view text) {
    std::vector<TMountPoint> mounts;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
        const auto separator = std::ranges::find(words, "-");
        // The type must follow a "-" that has at least six fields before it; lines short of that
        // are skipped.
        if (words.size() < 5 || separator == words.end() || separator + 1 == words.end() ||
            separator - words.begin() < 6) {
            continue;
        }
        // The fifth field is the mount point; the word after the separator is the type.
        mounts.push_back({DecodeOctalEscapes(words[4]), *(separator + 1)});
    }
    return mounts;
}

TMountTableSource InstallMountTableSource(TMountTableSource source) {
    std::lock_guard lock(sourceMutex);
    return std::exchange(installedSource, std::move(source));
}

std::string ReadMountTable() {
    TMountTableSource source;
    {
        std::lock_guard lock(sourceMutex);
        // The source is copied under the lock and called outside it, so a slow read does not hold
        // the mutex and a source may install another without deadlock.
        source = installedSource;
    }
    return source ? source() : ReadProcMountInfo();
}

std::vector<TMountPoint> BrowsableMountPoints(std::string_view mountInfo) {
    // "/" always comes first, even when the table lacks it; its type then stays empty.
    std::vector<TMountPoint> mounts{{"/", ""}};
    for (const TMountPoint& mount : ParseMountInfo(mountInfo)) {
        if (mount.path == "/") {
            mounts.front().fsType = mount.fsType;
        } else if (IsBrowsable(mount) && std::ranges::find(mounts, mount.path, &TMountPoint::path) == mounts.end()) {
            mounts.push_back(mount);
        }
    }
    return mounts;
}

bool IsNetworkFileSystem(std::string_view fsType) {
    return std::ranges::find(kNetworkFileSystems, fsType) != kNetworkFileSystems.end();
}

bool IsNetDriveConnected(const TMountPoint& mount) {
    if (!IsNetworkFileSystem(mount.fsType)) return true;
    struct stat status {};
    return ::stat(mount.path.c_str(), &status) == 0;
}

}  // namespace vantrel
