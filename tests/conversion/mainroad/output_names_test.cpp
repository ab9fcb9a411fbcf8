/*
 * Checks how output file names are built from a source path, a target extension, an index and the
 * conversion settings, and the path helpers behind them. Each test gets its own user folder from
 * the fixture. Touch plants files there so the rules that keep names unique have something to step
 * around. Expected paths are written relative to that folder and joined with Dir(), so the cases
 * do not depend on where the folder lies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../user_folder_fixture.h"
#include "conversion/iparams.h"
#include "conversion/output_names.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

class OutputNamesTest : public UserFolderTest {
protected:
    // Parent folders are created first because the ofstream does not create them; the single byte
    // makes the entry an ordinary file.
    std::string Touch(const std::string& relative) const {
        const fs::path path = Folder() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path.string();
    }
    // The trailing slash lets cases append a relative path directly.
    std::string Dir() const { return Folder().string() + "/"; }
};

TEST_F(OutputNamesTest, BuildsNamesFromFolderNumberingAndExtension) {
    struct Case {
        std::string outputPath;
        bool canRename;
        int32_t index;
        std::string source;  // below the test folder
        std::string ext;
        std::string expected;  // below the test folder
    };
    // Numbering applies only with CanRename: number = StartNO + index, padded to three digits but
    // never cut, so index 0 gives 001 and index 1234 gives 1235. Without it the index is ignored
    // (7 in the second row), only the last extension is replaced, and a name without one simply
    // gains the new extension.
    const Case cases[] = {
        {"out", false, 0, "pics/a.png", ".jpg", "out/a.jpg"},
        {"out/", false, 7, "pics/a.b.png", ".jpg", "out/a.b.jpg"},
        {"out", false, 0, "pics/a.jpg.png", ".jpg", "out/a.jpg.jpg"},
        {"out", false, 0, "pics/noext", ".bmp", "out/noext.bmp"},
        {"out", true, 0, "pics/a.png", ".jpg", "out/img_a001-x.jpg"},
        {"out", true, 1234, "pics/a.png", ".jpg", "out/img_a1235-x.jpg"},
    };
    for (const Case& c : cases) {
        TIParams params;
        // Replace keeps the built name as it is, so files already in the folder cannot change the
        // expected result.
        params.Existing = kExistingReplace;
        params.OutputPath = Dir() + c.outputPath;
        params.CanRename = c.canRename;
        params.Prefix = "img_";
        params.Suffix = "-x";
        // LengthNO keeps its default of 3 digits.
        params.StartNO = 1;
        EXPECT_EQ(BuildOutputFileName(Dir() + c.source, c.ext, c.index, params), Dir() + c.expected) << c.source;
    }
}

// %InputPath% becomes the source's own folder, and any subfolder below it is created. The
// lowercase spelling is not recognised and stays in the result literally.
TEST_F(OutputNamesTest, InputPathFolderIsTheSourcesOwnAndIsCreated) {
    TIParams params;
    params.Existing = kExistingReplace;
    params.OutputPath = "%InputPath%/small";
    EXPECT_EQ(BuildOutputFileName(Dir() + "pics/a.png", ".jpg", 0, params), Dir() + "pics/small/a.jpg");
    EXPECT_TRUE(fs::is_directory(Folder() / "pics/small"));
    params.OutputPath = "%InputPath%";
    EXPECT_EQ(BuildOutputFileName(Dir() + "pics/a.png", ".jpg", 0, params), Dir() + "pics/a.jpg");
    params.OutputPath = "%inputpath%";  // the token is case-sensitive
    EXPECT_EQ(BuildOutputFileName(Dir() + "pics/a.png", ".jpg", 0, params), "%inputpath%/a.jpg");
}

// An empty folder, or a source with no folder under %InputPath%, yields "./", while a source in
// the root keeps "/".
TEST_F(OutputNamesTest, AnEmptyFolderIsTheCurrentOneNeverTheRoot) {
    TIParams params;
    params.Existing = kExistingReplace;
    params.OutputPath = "";
    EXPECT_EQ(BuildOutputFileName("/pics/a.png", ".jpg", 0, params), "./a.jpg");
    params.OutputPath = "%InputPath%";
    EXPECT_EQ(BuildOutputFileName("a.png", ".jpg", 0, params), "./a.jpg");
    EXPECT_EQ(BuildOutputFileName("/a.png", ".jpg", 0, params), "/a.jpg");
}

// The source's extension is kept, with its spelling, only when it matches the target's extension
// ignoring case; ".jpeg" against ".jpg" takes the target's form.
TEST(OutputExtensions, KeepTheSourcesOwnWhenTheyAreTheSameFormat) {
    EXPECT_EQ(OutputExtensionOf("/p/UP.JPG", ".jpg"), ".JPG");
    EXPECT_EQ(OutputExtensionOf("/p/a.Gif", ".gif"), ".Gif");
    EXPECT_EQ(OutputExtensionOf("/p/a.jpeg", ".jpg"), ".jpg");
    EXPECT_EQ(OutputExtensionOf("/p/a.png", ".jpg"), ".jpg");
    TIParams params;
    params.Existing = kExistingReplace;
    params.OutputPath = "/out";
    EXPECT_EQ(BuildOutputFileName("/p/UP.JPG", ".jpg", 0, params), "/out/UP.JPG");
}

// Extensions that can be written back keep their spelling; others, such as .jpeg and .PPM here,
// become .bmp.
TEST(SameFormatFileNames, KeepTheWritableExtensionAsWritten) {
    EXPECT_EQ(SameFormatFileName("/p/UP.JPG"), "/p/UP.JPG");
    EXPECT_EQ(SameFormatFileName("/p/a.Png"), "/p/a.Png");
    EXPECT_EQ(SameFormatFileName("/p/a.jpeg"), "/p/a.bmp");
    EXPECT_EQ(SameFormatFileName("/p/a.PPM"), "/p/a.bmp");
}

// a.jpg and a_2.jpg are taken, so Rename picks a_3.jpg even though a folder has that name. Ask
// returns the plain name and asks nothing here.
TEST_F(OutputNamesTest, RenamePolicyMakesTheNameUnique) {
    Touch("out/a.jpg");
    Touch("out/a_2.jpg");
    fs::create_directories(Folder() / "out/a_3.jpg");  // folders do not count
    TIParams params;
    params.Existing = kExistingRename;
    params.OutputPath = Dir() + "out";
    EXPECT_EQ(BuildOutputFileName(Dir() + "pics/a.png", ".jpg", 0, params), Dir() + "out/a_3.jpg");
    params.Existing = kExistingAsk;
    EXPECT_EQ(BuildOutputFileName(Dir() + "pics/a.png", ".jpg", 0, params), Dir() + "out/a.jpg");
}

// The "-" goes at the end of a name that has no extension; the dot in the folder name is not taken
// as one.
TEST_F(OutputNamesTest, UniqueNamesKeepDottedFoldersAndNamesWithoutExtension) {
    Touch("x.png/name");
    EXPECT_EQ(MakeUniqueFileName(Dir() + "x.png/name", "-"), Dir() + "x.png/name-2");
    EXPECT_EQ(MakeUniqueFileName(Dir() + "x.png/free", "-"), Dir() + "x.png/free");
}

// The number is the sum of the last two arguments (1 + 4 = 5). Each run of # pads it to the run's
// length without cutting wider numbers, and * is the source name without its extension. The
// source's extension is appended, and an empty pattern gives an empty name.
TEST(RenamedNames, PatternsOfNumbersAndNames) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"Img###", "Img005.JPG"}, {"*_##", "p_05.JPG"}, {"#-#", "5-5.JPG"},
        {"*", "p.JPG"},           {"", ""},             {"a*b*", "apbp.JPG"},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeRenamedName(c.pattern, "p.JPG", 1, 4), c.expected) << c.pattern;
    EXPECT_EQ(MakeRenamedName("File###", "photo.png", 1000, 0), "File1000.png");
    EXPECT_EQ(MakeRenamedName("#", "noext", -3, 0), "-3");
}

// Only a dot in the file name itself counts as starting an extension; IncludeBackslash adds "/"
// only when it is missing.
TEST(OutputNameParts, NamesWithoutExtension) {
    EXPECT_EQ(ExtractNameNoExt("/p/a.b.png"), "a.b");
    EXPECT_EQ(ExtractNameNoExt("/p.d/noext"), "noext");
    EXPECT_EQ(RemoveFileExt("/p.d/a.png"), "/p.d/a");
    EXPECT_EQ(IncludeBackslash("/p"), "/p/");
    EXPECT_EQ(IncludeBackslash("/p/"), "/p/");
}

}  // namespace
}  // namespace vantrel::testing
