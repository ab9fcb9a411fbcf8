#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace vantrel::testing {

// Points the per-user folder ($VANTREL_HOME) at a fresh folder for one test and removes it
// afterwards.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTREL_HOME", folder_.Path().c_str(), 1); }
    void TearDown() override { unsetenv("VANTREL_HOME"); }

    const std::filesystem::path& Folder() const { return folder_.Path(); }

    // Writes a file of the folder with CR LF line ends.
    std::filesystem::path WriteFile(std::string_view name, std::string_view text) const {
        const auto path = Folder() / name;
        std::ofstream out(path, std::ios::binary);
        for (char c : text) {
            if (c == '\n') out << '\r';
            out << c;
        }
        return path;
    }

private:
    TempFolder folder_;
};

}  // namespace vantrel::testing
