#include "platform/atomic_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/errors.h"
#include "platform/temporary_file.h"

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

// A replaced file keeps its permission bits.
void KeepModeOf(const fs::path& target, const TTemporaryFile& temporary) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) ::chmod(temporary.Path().c_str(), existing.st_mode & 07777);
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = ResolvedTarget(path);
    TTemporaryFile temporary(target.parent_path(), target);
    KeepModeOf(target, temporary);
    if (!temporary.WriteAll(bytes) || !temporary.ReplaceFile(target)) {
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
