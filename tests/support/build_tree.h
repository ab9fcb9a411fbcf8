#pragma once
// Where a test program finds the build and source trees it belongs to, found at run time rather
// than compiled in, so that the compiled tests are the same in every checkout and the compiler
// cache serves a fresh clone from another one's work.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel::testing {

// The build tree: the nearest folder above the running program that holds CMakeCache.txt.
inline const std::filesystem::path& BuildTree() {
    static const std::filesystem::path tree = [] {
        const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
        for (auto folder = program.parent_path(); folder != folder.root_path(); folder = folder.parent_path()) {
            if (std::filesystem::exists(folder / "CMakeCache.txt")) return folder;
        }
        throw std::runtime_error("no CMakeCache.txt above " + program.string());
    }();
    return tree;
}

// The source tree the build tree was configured from (CMAKE_HOME_DIRECTORY in its cache).
inline const std::filesystem::path& SourceTree() {
    static const std::filesystem::path tree = [] {
        constexpr std::string_view kKey = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        std::ifstream cache(BuildTree() / "CMakeCache.txt");
        for (std::string line; std::getline(cache, line);) {
            if (line.starts_with(kKey)) return std::filesystem::path(line.substr(kKey.size()));
        }
        throw std::runtime_error("CMakeCache.txt names no source tree");
    }();
    return tree;
}

// The test pictures and files checked in under tests/fixtures.
inline std::filesystem::path FixturesFolder() { return SourceTree() / "tests" / "fixtures"; }

// A program the build tree builds (vantrel-cli, vantrel, vantrel-slideshow).
inline std::filesystem::path BuiltProgram(std::string_view name) { return BuildTree() / "src" / name; }

}  // namespace vantrel::testing
