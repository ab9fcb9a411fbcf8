#include "platform/temporary_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

#include "platform/errors.h"
#include "platform/file_identity.h"
#include "platform/forced_stop_cleanup.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".vantrel-";
constexpr int kNameAttempts = 100;

std::string RandomSuffix() {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
    std::string suffix(6, ' ');
    for (char& letter : suffix) letter = kLetters[pick(generator)];
    return suffix;
}

// Where renameat2 cannot refuse to replace (a file system or kernel without the flag), a hard link
// refuses just the same; the temporary name is then dropped.
bool LinkNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// Where hard links are refused too (some FUSE and SMB file systems, shared folders of virtual
// machines), the name is first made as an empty placeholder that only a free name admits, and the
// file is renamed over the placeholder alone: if the name no longer holds it, the name counts as
// taken. A failed rename removes the placeholder. Forced stops wait meanwhile, so that no
// placeholder outlives the program.
bool RenameOverPlaceholder(const std::string& from, const std::string& to) {
    const TForcedStopHeldBack placeholderInPlace;
    const int descriptor = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    const std::optional<TFileIdentity> placeholder = FileIdentityOf(descriptor);
    ::close(descriptor);
    const auto holdsPlaceholder = [&] { return placeholder && FileIdentityOf(to) == placeholder; };
    if (!holdsPlaceholder()) {
        errno = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    const int reason = errno;
    if (holdsPlaceholder()) ::unlink(to.c_str());
    errno = reason;
    return false;
}

// Whether a failed renameat2 with RENAME_NOREPLACE, or a failed link, says that the file system or
// the kernel lacks the call rather than that the name is taken.
bool RenameFlagUnsupported(int error) { return error == EINVAL || error == ENOSYS; }
bool HardLinksUnsupported(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }

// Renames the file to the name unless something holds the name (errno EEXIST), by the first way
// the file system offers.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (!RenameFlagUnsupported(errno)) return false;
    if (LinkNoReplace(from, to)) return true;
    return HardLinksUnsupported(errno) && RenameOverPlaceholder(from, to);
}

}  // namespace

TTemporaryFile::TTemporaryFile(const fs::path& folder, const fs::path& intendedFile) {
    const fs::path base = folder.empty() ? fs::path(".") : folder;
    const TForcedStopHeldBack listedBeforeAForcedStop;
    for (int attempt = 0; attempt < kNameAttempts && descriptor_ < 0; ++attempt) {
        path_ = (base / (std::string(kTemporaryPrefix) + RandomSuffix())).string();
        // Mode 0666 before the umask, as any new file of the program.
        descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && errno != EEXIST) break;
    }
    if (descriptor_ < 0) {
        const int reason = errno;
        path_.clear();
        throw EFCreateError("Cannot create file \"" + intendedFile.string() + "\": " + std::strerror(reason));
    }
    // Listed only once it is ours: a forced stop never removes a file of the same name of another program.
    removal_ = std::make_unique<TForcedStopRemoval>(path_);
}

TTemporaryFile::~TTemporaryFile() {
    Close();
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool TTemporaryFile::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool TTemporaryFile::Close() {
    if (descriptor_ < 0) return true;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return closed;
}

bool TTemporaryFile::ReplaceFile(const fs::path& target) {
    if (!Close() || ::rename(path_.c_str(), target.c_str()) != 0) return false;
    Release();
    return true;
}

bool TTemporaryFile::MoveToNewName(const fs::path& target) {
    if (!Close() || !RenameNoReplace(path_, target.string())) return false;
    Release();
    return true;
}

// The file has its final name: nothing is left to remove.
void TTemporaryFile::Release() {
    path_.clear();
    removal_.reset();
}

}  // namespace vantrel
