#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vantrel::testing {

// Points $TMPDIR at a fresh empty folder for the test and lists what is left in it.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        oldTmpdir_ = old ? std::optional<std::string>(old) : std::nullopt;
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("imaging-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (oldTmpdir_) setenv("TMPDIR", oldTmpdir_->c_str(), 1);
        else unsetenv("TMPDIR");
        std::filesystem::remove_all(folder_);
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) files.push_back(entry.path());
        return files;
    }

    std::filesystem::path folder_;

private:
    std::optional<std::string> oldTmpdir_;
};

}  // namespace vantrel::testing
