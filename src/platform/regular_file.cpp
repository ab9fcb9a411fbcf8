#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/errors.h"

namespace vantrel {

namespace {

// Why a file of that mode is refused, in words for the user.
std::string NotRegularReason(mode_t mode) {
    if (S_ISFIFO(mode)) return "It is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "It is a device, not a regular file";
    if (S_ISSOCK(mode)) return "It is a socket, not a regular file";
    if (S_ISDIR(mode)) return "It is a folder, not a regular file";
    return "It is not a regular file";
}

[[noreturn]] void RaiseCannotOpen(const std::filesystem::path& path, const std::string& reason) {
    throw EFOpenError("Cannot open file \"" + path.string() + "\". " + reason);
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& path, bool forWriting) {
    // The name is looked at first, so that no device is opened at all; the open itself does not
    // block and its descriptor is checked again, as the name may have changed in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) RaiseCannotOpen(path, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) RaiseCannotOpen(path, NotRegularReason(status.st_mode));
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    int descriptor = ::open(path.c_str(), flags | O_NONBLOCK);
    // Only a lease on a regular file turns a non-blocking open away: its holder (a file server
    // flushing the file) gives the file up within the system's lease-break time.
    if (descriptor < 0 && errno == EWOULDBLOCK) descriptor = ::open(path.c_str(), flags);
    if (descriptor < 0) RaiseCannotOpen(path, std::strerror(errno));
    if (::fstat(descriptor, &status) != 0) status.st_mode = 0;
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        RaiseCannotOpen(path, NotRegularReason(status.st_mode));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::string> ReadingRefusal(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    // A lease only delays the open.
    if (errno == EWOULDBLOCK) return std::nullopt;
    return std::string(std::strerror(errno));
}

}  // namespace vantrel
