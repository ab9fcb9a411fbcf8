/*
 * Checks the path helpers: splitting a path into its extension, its name, its folder with a
 * trailing slash and its folder without one; changing extensions and trailing slashes; comparing
 * extensions; and telling files from folders when creating them.
 */
#include "platform/file_paths.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vantrel {
namespace {

TEST(FilePaths, SplitNamesFoldersAndExtensions) {
    struct Case {
        const char* path;
        const char* ext;
        const char* name;
        const char* folder;
        const char* dir;
    };
    // The extension comes only from the last name, so "/pics.d/readme" has none, and a file at the
    // root keeps "/" as its dir.
    const Case cases[] = {
        {"/pics/a.b.PNG", ".PNG", "a.b.PNG", "/pics/", "/pics"},
        {"/pics.d/readme", "", "readme", "/pics.d/", "/pics.d"},
        {"a.jpg", ".jpg", "a.jpg", "", ""},
        {"/top.jpg", ".jpg", "top.jpg", "/", "/"},
        {"/pics/", "", "", "/pics/", "/pics"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
    }
}

TEST(FilePaths, ChangesExtensionsAndTrailingDelimiters) {
    // Only the final extension is replaced, and a dot in a folder name does not count, so ".bmp"
    // is appended.
    EXPECT_EQ(ChangeFileExt("/p/a.jpg.png", ".jpg"), "/p/a.jpg.jpg");
    EXPECT_EQ(ChangeFileExt("/p.png/a", ".bmp"), "/p.png/a.bmp");
    EXPECT_EQ(ChangeFileExt("/p/a.png", ""), "/p/a");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/out"), "/out/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/out/"), "/out/");
    // An empty path becomes a lone slash; every trailing slash is removed, but the root stays "/".
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/out//"), "/out");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
    EXPECT_TRUE(SameFileExt(".JPG", ".jpg"));
    EXPECT_FALSE(SameFileExt(".jpg", ".jpeg"));
}

TEST(FilePaths, TellFilesFromFoldersAndCreateFolders) {
    testing::TempFolder folder;
    const std::string file = (folder / "a.txt").string();
    testing::WriteFileBytes(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder.Path().string()));
    EXPECT_TRUE(DirectoryExists(folder.Path().string()));
    EXPECT_FALSE(DirectoryExists(file));
    EXPECT_TRUE(ForceDirectories((folder / "x/y/z").string()));
    EXPECT_TRUE(DirectoryExists((folder / "x/y").string()));
    // No folder can be made beneath a regular file, and an empty path also gives false.
    EXPECT_FALSE(ForceDirectories(file + "/sub"));
    EXPECT_FALSE(ForceDirectories(""));
}

}  // namespace
}  // namespace vantrel
