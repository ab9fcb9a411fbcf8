#pragma once
// A scratch folder for a screenshot scene, below the system's temporary folder and removed with
// everything in it when the program ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::screenshots {

inline std::filesystem::path& ScratchRoot() {
    static std::filesystem::path root;
    return root;
}

inline void RemoveScratchRoot() {
    std::error_code ignored;
    if (!ScratchRoot().empty()) std::filesystem::remove_all(ScratchRoot(), ignored);
}

// Makes the scene's one scratch folder, named from the prefix; the temporary folder itself when
// none can be made.
inline std::filesystem::path MakeScratchFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::filesystem::temp_directory_path();
    ScratchRoot() = pattern;
    std::atexit(RemoveScratchRoot);
    return ScratchRoot();
}

}  // namespace vantrel::screenshots
