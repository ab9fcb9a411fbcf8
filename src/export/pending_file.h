#pragma once
#include <filesystem>
#include <memory>

#include "platform/stream.h"

namespace vantrel {

// An export file written under a temporary name in the target's folder and renamed over the
// target by Commit, so that a reader never sees a partial file and a failed export keeps the
// file that was there. Destroyed without Commit, it removes the temporary file. A replaced
// file keeps its permission bits; a symbolic link is followed, so the file it names is replaced.
class PendingFile {
public:
    // Raises EFCreateError when the temporary file cannot be made.
    explicit PendingFile(const std::filesystem::path& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The temporary file, open for writing; usable until Commit.
    TStream& Stream();
    const std::filesystem::path& Target() const { return target_; }

    // Flushes, closes and renames the file over the target; raises EWriteError when any step
    // fails (the temporary file is then removed and the target left as it was).
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::unique_ptr<TFileStream> stream_;
};

}  // namespace vantrel
