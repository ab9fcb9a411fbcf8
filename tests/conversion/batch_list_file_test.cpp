/*
 * Checks how a batch list file becomes a list of file names and how a batch's output folder is
 * chosen. Each test writes its files under the fixture's user folder through Write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conversion/batch_list_file.h"
#include "user_folder_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

class BatchListFileTest : public UserFolderTest {
protected:
    // Creates any missing parent folders first, so callers can pass nested names like
    // "lists/list.txt". Binary mode keeps "\r\n" endings exactly as given. Returns the full path
    // of the written file.
    std::string Write(const std::string& relative, const std::string& text) const {
        const fs::path path = Folder() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST_F(BatchListFileTest, BlankLinesAreNoFilesAndRelativePathsStartAtTheListsFolder) {
    // Five lines, two of them blank (one empty, one only a space and a tab), must give three
    // files. CRLF endings must be stripped.
    const std::string list = Write("lists/list.txt", "a.png\r\n\r\n \t \r\n/abs/b.png\r\nsub/c d.png\r\n");
    const TStringList files = LoadBatchListFile(list);
    const std::string folder = (Folder() / "lists").string();
    ASSERT_EQ(files.Count(), 3);
    EXPECT_EQ(files[0], folder + "/a.png");
    EXPECT_EQ(files[1], "/abs/b.png");
    // The space inside "c d.png" survives, so a line is taken whole, not split on whitespace.
    EXPECT_EQ(files[2], folder + "/sub/c d.png");
}

TEST_F(BatchListFileTest, OutputFolderIsThatOfTheFirstFileThatExists) {
    TStringList files;
    files.Add("/nonexistent/folder/a.png");
    files.Add(Write("pictures/b.png", "x"));
    // The first entry does not exist, so the folder comes from the second one, with a trailing
    // slash.
    EXPECT_EQ(BatchOutputFolder(files), (Folder() / "pictures").string() + "/");
    TStringList missing;
    missing.Add("/nonexistent/folder/a.png");
    // When no file exists, the first entry's folder is still returned. An empty list gives an
    // empty string.
    EXPECT_EQ(BatchOutputFolder(missing), "/nonexistent/folder/");
    EXPECT_EQ(BatchOutputFolder(TStringList()), "");
}

}  // namespace
}  // namespace vantrel::testing
