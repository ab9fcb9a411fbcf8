#pragma once
#include <filesystem>
#include <fstream>
#include <vector>
#include "support/build_tree.h"

namespace vantrel::testing {

inline const std::filesystem::path kSamples = vantrel::testing::SourceTree() / "resources" / "samples";

// Copies the bundled samples into the folder and lists the copies in its list.txt, one per
// line; answers the copies.
inline std::vector<std::filesystem::path> CopySamplesWithList(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> copies;
    std::ofstream list(folder / "list.txt", std::ios::binary);
    for (const auto& entry : std::filesystem::directory_iterator(kSamples)) {
        const std::filesystem::path copy = folder / entry.path().filename();
        std::filesystem::copy_file(entry.path(), copy);
        list << copy.string() << "\n";
        copies.push_back(copy);
    }
    return copies;
}

}  // namespace vantrel::testing
