#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace vantrel {

// Opens an existing file for reading, or for reading and writing, and answers its descriptor.
// Anything but a regular file (a symbolic link to one is fine) is refused with EFOpenError
// naming what it is, without waiting: a named pipe blocks an ordinary open until a writer comes,
// and a device such as /dev/zero never ends its data. Other failures raise EFOpenError with the
// system's reason.
int OpenRegularFile(const std::filesystem::path& path, bool forWriting);

// True for an existing file that OpenRegularFile opens (a regular file or a link to one).
bool IsRegularFile(const std::filesystem::path& path);

// The system's reason why the file cannot be opened for reading (its permission bits, for
// example), none when it can. Meant for a regular file: the open does not wait.
std::optional<std::string> ReadingRefusal(const std::filesystem::path& path);

}  // namespace vantrel
