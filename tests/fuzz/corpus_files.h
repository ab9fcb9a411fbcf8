#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>
#include "support/build_tree.h"

namespace vantrel::fuzz {

// The folders of a fuzz entry's inputs: its seeds and the findings kept from fuzzing.
inline std::array<std::filesystem::path, 2> CorpusFolders(std::string_view entry) {
    const std::filesystem::path root = vantrel::testing::SourceTree();
    return {root / "fuzz" / "seeds" / entry, root / "tests" / "fuzz-corpus" / entry};
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vantrel::fuzz
