#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/errors.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The file a write lands in: the target of a symbolic link, or the path itself.
fs::path ResolvedTarget(const fs::path& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path target = fs::weakly_canonical(path, error);
        if (!error) return target;
    }
    return path;
}

// Owns the temporary file's descriptor and name until it is renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            path_ = target.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
            descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && errno != EEXIST) break;
        }
        if (descriptor_ < 0) {
            path_.clear();
            throw EFCreateError("Cannot create file \"" + target.string() + "\": " + std::strerror(errno));
        }
        KeepModeOf(target);
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

    bool CloseAndRenameTo(const fs::path& target) {
        const bool closed = ::close(descriptor_) == 0;
        descriptor_ = -1;
        if (!closed || ::rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    // A replaced file keeps its permission bits.
    void KeepModeOf(const fs::path& target) {
        struct stat existing {};
        if (::stat(target.c_str(), &existing) == 0) ::fchmod(descriptor_, existing.st_mode & 07777);
    }

    int descriptor_ = -1;
    std::string path_;
};

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = ResolvedTarget(path);
    TemporaryFile temporary(target);
    if (!temporary.WriteAll(bytes) || !temporary.CloseAndRenameTo(target)) {
        throw EWriteError("Cannot write file \"" + target.string() + "\": " + std::strerror(errno));
    }
}

std::optional<std::string> ReadWholeFile(const fs::path& path, uintmax_t maxBytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    if (size > maxBytes) throw EReadError("File \"" + path.string() + "\" is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Reads no more than the size found, so a file that grows meanwhile cannot pass the bound.
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace vantrel
