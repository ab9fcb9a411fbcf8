#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vantrel::testing {

// Points $TMPDIR at a fresh empty folder for the test, so that the temporary files the test
// makes can be listed.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("TMPDIR")) oldTmpdir_ = old;
        folder_ = std::make_unique<TempFolder>();
        setenv("TMPDIR", folder_->Path().c_str(), 1);
    }
    void TearDown() override {
        if (oldTmpdir_) setenv("TMPDIR", oldTmpdir_->c_str(), 1);
        else unsetenv("TMPDIR");
        folder_.reset();
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_->Path())) files.push_back(entry.path());
        return files;
    }
    const std::filesystem::path& Folder() const { return folder_->Path(); }

private:
    std::unique_ptr<TempFolder> folder_;
    std::optional<std::string> oldTmpdir_;
};

}  // namespace vantrel::testing
