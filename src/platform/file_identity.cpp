/*
 * Identifies a file by device and inode, so two names can be checked for the same file.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace vantrel {

std::optional<TFileIdentity> FileIdentityOf(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link gives its target's identity.
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return TFileIdentity{status.st_dev, status.st_ino};
}

std::optional<TFileIdentity> FileIdentityOf(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return std::nullopt;
    return TFileIdentity{status.st_dev, status.st_ino};
}

}  // namespace vantrel
