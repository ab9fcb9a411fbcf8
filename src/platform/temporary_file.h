#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vantrel {

class TForcedStopRemoval;

// A new hidden file of its own (".vantrel-" and six random letters or digits) in a folder, open
// for writing. It is removed when dropped, and by a forced stop of the program, until it takes
// its final name. The short name leaves every valid name of the final file writable.
class TTemporaryFile {
public:
    // Raises EFCreateError naming intendedFile (the file it stands in for) when the folder
    // refuses a new file.
    TTemporaryFile(const std::filesystem::path& folder, const std::filesystem::path& intendedFile);
    ~TTemporaryFile();
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const std::string& Path() const { return path_; }
    // Writes all bytes at the end; false (errno set) when the file system refuses.
    bool WriteAll(std::string_view bytes);
    // Closes the descriptor; the file stays, still owned. False when closing reports an error.
    bool Close();
    // Closes the file and renames it over target; false (errno set) on failure.
    bool ReplaceFile(const std::filesystem::path& target);
    // Closes the file and gives it the name target, never replacing anything of that name:
    // false with errno EEXIST when the name is taken, false with another errno on failure. On
    // file systems without a rename that refuses to replace, nor hard links, the name is made
    // exclusively first and the file renamed over that empty placeholder, which a failure removes.
    bool MoveToNewName(const std::filesystem::path& target);

private:
    void Release();

    int descriptor_ = -1;
    std::string path_;
    std::unique_ptr<TForcedStopRemoval> removal_;
};

}  // namespace vantrel
