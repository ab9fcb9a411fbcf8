#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

namespace vantrel {

// A file itself, whatever path names it: its device and inode.
using TFileIdentity = std::pair<dev_t, ino_t>;

// The file the path names, a symbolic link followed; none when it names nothing.
std::optional<TFileIdentity> FileIdentityOf(const std::string& path);
// The open file of the descriptor; none when the system does not tell.
std::optional<TFileIdentity> FileIdentityOf(int descriptor);

}  // namespace vantrel
