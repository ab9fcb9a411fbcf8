#pragma once
// The folder where tests leave files for outside checks: $VANTREL_ARTIFACTS when set, else
// <build>/artifacts.
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace vantrel::test {

// The subfolder of the artifacts folder, created when missing.
inline std::filesystem::path ArtifactsFolder(std::string_view subfolder) {
    const char* chosen = std::getenv("VANTREL_ARTIFACTS");
    const std::filesystem::path folder =
        std::filesystem::path(chosen && *chosen ? chosen : VANTREL_ARTIFACTS_DIR) / subfolder;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vantrel::test
