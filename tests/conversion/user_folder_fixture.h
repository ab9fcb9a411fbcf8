#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vantrel::testing {

// Points the per-user folder ($VANTREL_HOME) at a fresh folder for one test and removes it
// afterwards.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantrel-conversion-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        setenv("VANTREL_HOME", pattern, 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        unsetenv("VANTREL_HOME");
    }

    const std::filesystem::path& Folder() const { return folder_; }

    // Writes a file of the folder with CR LF line ends.
    std::filesystem::path WriteFile(std::string_view name, std::string_view text) const {
        const auto path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        for (char c : text) {
            if (c == '\n') out << '\r';
            out << c;
        }
        return path;
    }

private:
    std::filesystem::path folder_;
};

}  // namespace vantrel::testing
