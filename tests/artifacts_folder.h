#pragma once
// The folder where tests leave files for outside checks: $VANTREL_ARTIFACTS when set, else
// <build>/artifacts.
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include "support/build_tree.h"

namespace vantrel::test {

// The subfolder of the artifacts folder, created when missing.
inline std::filesystem::path ArtifactsFolder(std::string_view subfolder) {
    const char* chosen = std::getenv("VANTREL_ARTIFACTS");
    const std::filesystem::path folder =
        (chosen && *chosen ? std::filesystem::path(chosen) : vantrel::testing::BuildTree() / "artifacts") / subfolder;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vantrel::test
