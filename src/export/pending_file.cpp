#include "export/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/errors.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The file a write lands in: the target of a symbolic link, or the path itself.
fs::path FollowedLink(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target;
}

// Makes a new empty file beside the target under a name no other file has, with the target's
// permission bits when the target exists.
fs::path CreateTemporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            target.string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            break;
        }
        struct stat existing {};
        if (::stat(target.c_str(), &existing) == 0) ::fchmod(descriptor, existing.st_mode & 07777);
        ::close(descriptor);
        return candidate;
    }
    throw EFCreateError("Cannot create file \"" + target.string() + "\": " + std::strerror(errno));
}

}  // namespace

PendingFile::PendingFile(const fs::path& target)
    : target_(FollowedLink(target)), temporary_(CreateTemporaryBeside(target_)) {
    try {
        stream_ = std::make_unique<TFileStream>(temporary_, FileMode::OpenReadWrite);
    } catch (...) {
        ::unlink(temporary_.c_str());
        throw;
    }
}

PendingFile::~PendingFile() {
    stream_.reset();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

TStream& PendingFile::Stream() {
    if (!stream_) throw EWriteError("File \"" + target_.string() + "\" is already complete");
    return *stream_;
}

void PendingFile::Commit() {
    Stream();
    stream_->Flush();
    stream_.reset();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        throw EWriteError("Cannot write file \"" + target_.string() + "\": " + std::strerror(errno));
    }
    temporary_.clear();
}

}  // namespace vantrel
