#include "conversion/registration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "conversion/program_icon.h"
#include "conversion/registration_desktop_entry.h"
#include "platform/errors.h"
#include "support/desktop_program_stand_in.h"
#include "user_folder_fixture.h"

namespace vantrel {
namespace {

class RegistrationTest : public testing::UserFolderTest {
protected:
    void SetUp() override {
        UserFolderTest::SetUp();
        // Set after the base SetUp so Folder() names the fresh folder; the 1 overwrites any value
        // already in the environment.
        setenv("XDG_DATA_HOME", Folder().c_str(), 1);
        desktopProgram_ = std::make_unique<testing::DesktopProgramStandIn>(Folder());
    }
    void TearDown() override {
        desktopProgram_.reset();
        unsetenv("XDG_DATA_HOME");
        UserFolderTest::TearDown();
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Folder() / relative, std::ios::binary);
        // A file that cannot be opened reads as an empty string, so a check for npos also passes
        // when the file is absent.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Folder() / relative); }

    std::unique_ptr<testing::DesktopProgramStandIn> desktopProgram_;
};

TEST_F(RegistrationTest, ExtensionDotsAreDroppedAndAnEmptyClassIsTheAutomaticOne) {
    // Both leading dots are dropped, giving the glob *.qxs and a package named after qxs.
    RegisterFileType("..qxs", "Vantrel.qxs", "Scripts", "", "prog -openqxs");
    EXPECT_NE(Read("mime/packages/vantrel-ext-qxs.xml").find("<glob pattern=\"*.qxs\"/>"), std::string::npos);
    EXPECT_EQ(Read("mime/packages/vantrel-ext-qxs.xml").find("<icon"), std::string::npos) << "no icon given";
    RegisterFileType(".abc", "", "Abc <&> files", "", "prog");
    // An empty class name becomes the extension followed by _auto_file, both in the MIME type and
    // in the desktop file's name.
    EXPECT_NE(Read("mime/packages/vantrel-ext-abc.xml").find("type=\"application/x-abc_auto_file\""), std::string::npos);
    // The description is XML-escaped into the package.
    EXPECT_NE(Read("mime/packages/vantrel-ext-abc.xml").find("Abc &lt;&amp;&gt; files"), std::string::npos);
    EXPECT_NE(Read("applications/abc_auto_file.desktop").find("Exec=prog %f\n"), std::string::npos);
    // An extension of dots only and a call with an empty command are both expected to write
    // nothing, which the check below shows for the X class.
    RegisterFileType("...", "X", "", "", "prog");
    RegisterFileType(".def", "X", "", "", "");
    EXPECT_FALSE(Exists("applications/x.desktop"));
}

TEST_F(RegistrationTest, RegisteringTwiceLeavesTheSameFilesAndUnregisteringRemovesThem) {
    RegisterScriptFileType(true);
    const std::string entry = Read("applications/vantrel.qxs.desktop");
    EXPECT_NE(entry.find("Exec=" + desktopProgram_->Path().string() + " -openqxs %f\n"), std::string::npos) << entry;
    const std::string package = Read("mime/packages/vantrel-ext-qxs.xml");
    // A second registration must rewrite both files byte for byte.
    RegisterScriptFileType(true);
    EXPECT_EQ(Read("applications/vantrel.qxs.desktop"), entry);
    EXPECT_EQ(Read("mime/packages/vantrel-ext-qxs.xml"), package);
    RegisterScriptFileType(false);
    EXPECT_FALSE(Exists("applications/vantrel.qxs.desktop"));
    EXPECT_FALSE(Exists("mime/packages/vantrel-ext-qxs.xml"));
}

// File managers read the MIME database built from the packages, not the packages themselves.
TEST_F(RegistrationTest, TheMimeDatabaseKnowsTheScriptTypeAndItsIconWhileItIsRegistered) {
    // The database files checked below are made by update-mime-database, so without it the test
    // cannot run.
    if (std::system("command -v update-mime-database >/dev/null") != 0) GTEST_SKIP() << "no update-mime-database";
    const std::string iconLine = "application/x-vantrel.qxs:vantrel\n";
    RegisterScriptFileType(true);
    EXPECT_NE(Read("mime/icons").find(iconLine), std::string::npos) << Read("mime/icons");
    EXPECT_NE(Read("mime/globs2").find(":application/x-vantrel.qxs:*.qxs"), std::string::npos);
    RegisterScriptFileType(false);
    EXPECT_EQ(Read("mime/icons").find(iconLine), std::string::npos);
    // After unregistering, no glob line names the program, or the file is gone and reads empty.
    EXPECT_EQ(Read("mime/globs2").find("vantrel"), std::string::npos);
}

TEST_F(RegistrationTest, VerbsComeAndGoAsDesktopActions) {
    // An empty verb id is made from the label: "Print it" becomes print-it.
    AddShellVerb(".abc", "", "Print it", "prog -print %f");
    AddShellVerb(".abc", "edit", "Edit", "prog -edit %f");
    TDesktopEntry entry;
    ASSERT_TRUE(entry.LoadFromFile(Folder() / "applications/abc_auto_file.desktop"));
    // Actions keeps the order in which the verbs were added.
    EXPECT_EQ(entry.ListValue(kDesktopEntryGroup, "Actions"), (std::vector<std::string>{"print-it", "edit"}));
    EXPECT_EQ(entry.Value("Desktop Action print-it", "Exec"), "prog -print %f");
    RemoveShellVerb(".abc", "print-it");
    ASSERT_TRUE(entry.LoadFromFile(Folder() / "applications/abc_auto_file.desktop"));
    EXPECT_EQ(entry.ListValue(kDesktopEntryGroup, "Actions"), (std::vector<std::string>{"edit"}));
    // Removing a verb takes its whole action group away, so its Name reads empty.
    EXPECT_EQ(entry.Value("Desktop Action print-it", "Name"), "");
}

TEST_F(RegistrationTest, WithoutTheDesktopProgramNothingIsRegistered) {
    std::filesystem::remove(desktopProgram_->Path());
    EXPECT_THROW(RegisterScriptFileType(true), EFOpenError);
    EXPECT_THROW(RegisterShellExtension(true), EFOpenError);
    EXPECT_FALSE(Exists("applications"));
    EXPECT_FALSE(Exists("mime"));
    EXPECT_FALSE(Exists("file-manager"));
}

TEST_F(RegistrationTest, ScriptListRejectsLineBreaks) {
    // The list holds one script per line, as the Shlex.ini written in the next test shows; a name
    // with a line break throws before the file is made.
    EXPECT_THROW(AddScriptToContextMenuList("a.qxs\nb.qxs"), EWriteError);
    EXPECT_FALSE(Exists("Shlex.ini"));
}

TEST_F(RegistrationTest, TheContextMenuOffersTheCheckedEntriesThatAnActionCanRun) {
    // JPG=0 and Script=0 uncheck those entries; the one listed script belongs to Script and goes
    // with it.
    WriteFile("vantrel.ini", "[Shell Extension]\nJPG=0\nScript=0\n");
    WriteFile("Shlex.ini", "/s/a.qxs\n");
    RegisterShellExtension(true);
    const std::string actions = "file-manager/actions/";
    TDesktopEntry menu;
    ASSERT_TRUE(menu.LoadFromFile(Folder() / (actions + "vantrel-scripts.desktop")));
    const std::vector<std::string> items = menu.ListValue(kDesktopEntryGroup, "ItemsList");
    ASSERT_EQ(items.size(), 13u);  // 16 entries less JPG, Script (and so its scripts) and Create
    EXPECT_EQ(items.front(), "vantrel-script-edit");
    EXPECT_FALSE(Exists(actions + "vantrel-script-jpg.desktop"));
    EXPECT_FALSE(Exists(actions + "vantrel-script-1.desktop"));
    EXPECT_FALSE(Exists(actions + "vantrel-script-create.desktop"));
    // Each action runs the program by its path; the switches differ by entry, and only some pass
    // the file as %f.
    EXPECT_NE(Read(actions + "vantrel-script-setting.desktop").find("/vantrel -option -1\n"), std::string::npos);
    EXPECT_NE(Read(actions + "vantrel-script-wbmp.desktop").find(" -convert -towbmp %f\n"), std::string::npos);
    EXPECT_NE(Read(actions + "vantrel-script-optimize.desktop").find("/vantrel -optweb %f\n"), std::string::npos);
    RegisterShellExtension(false);
    // The actions folder itself stays, emptied, since is_empty would throw on a missing path.
    EXPECT_TRUE(std::filesystem::is_empty(Folder() / actions));
}

// The program's icon in the user's icon theme, one file per size.
std::vector<std::string> ThemeIcons() {
    // The paths follow the order of ProgramIconImages, which the next test relies on when it pairs
    // them by index.
    std::vector<std::string> icons;
    for (const TProgramIconImage& image : ProgramIconImages()) {
        const std::string square = std::to_string(image.Size) + "x" + std::to_string(image.Size);
        icons.push_back("icons/hicolor/" + square + "/apps/vantrel.png");
    }
    return icons;
}

TEST_F(RegistrationTest, TheEntriesShowTheProgramIconInstalledInTheIconTheme) {
    RegisterScriptFileType(true);
    // Each installed icon must hold the same bytes as the image compiled into the program.
    for (size_t i = 0; i < ThemeIcons().size(); ++i) {
        const std::span<const uint8_t> png = ProgramIconImages()[i].Png;
        EXPECT_EQ(Read(ThemeIcons()[i]), std::string(png.begin(), png.end())) << ThemeIcons()[i];
    }
    EXPECT_NE(Read("applications/vantrel.qxs.desktop").find("Icon=vantrel\n"), std::string::npos);
    EXPECT_NE(Read("mime/packages/vantrel-ext-qxs.xml").find("\n    <icon name=\"vantrel\"/>\n"), std::string::npos)
        << "script files show the program's icon";
    RegisterShellExtension(true);
    for (const char* entry : {"vantrel-scripts.desktop", "vantrel-script-edit.desktop"})
        EXPECT_NE(Read(std::string("file-manager/actions/") + entry).find("Icon=vantrel\n"), std::string::npos) << entry;

    // The icon stays while one registration names it and goes with the last.
    RegisterScriptFileType(false);
    // The shell extension still names the icon, so every size stays.
    for (const std::string& icon : ThemeIcons()) EXPECT_TRUE(Exists(icon)) << icon;
    RegisterShellExtension(false);
    for (const std::string& icon : ThemeIcons()) EXPECT_FALSE(Exists(icon)) << icon;
    // The same must hold when the two registrations are made and removed in the other order.
    RegisterShellExtension(true);
    RegisterScriptFileType(true);
    RegisterShellExtension(false);
    for (const std::string& icon : ThemeIcons()) EXPECT_TRUE(Exists(icon)) << icon;
    RegisterScriptFileType(false);
    for (const std::string& icon : ThemeIcons()) EXPECT_FALSE(Exists(icon)) << icon;
}

TEST(DesktopEntry, ValuesSurviveASaveWithTheirEscapes) {
    const testing::TempFolder folder;
    // The subfolder does not exist yet, so the save must create it for the load to succeed.
    const std::filesystem::path file = folder / "sub/a.desktop";
    TDesktopEntry entry;
    // A newline, a backslash and a tab all have to be escaped in a saved value and restored on
    // loading.
    entry.SetValue(kDesktopEntryGroup, "Name", "two\nlines \\ and\ttab");
    entry.SaveToFile(file);
    TDesktopEntry loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file));
    EXPECT_EQ(loaded.Value(kDesktopEntryGroup, "Name"), "two\nlines \\ and\ttab");
}

TEST(DesktopEntry, ExecArgumentsAreQuotedWhenNeeded) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/vantrel", "/usr/bin/vantrel"},
        {"/a b/c", "\"/a b/c\""},
        {"100%", "100%%"},
        {"$HOME\"x\"", "\"\\$HOME\\\"x\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"", "\"\""}};
    for (const auto& [argument, expected] : cases) EXPECT_EQ(ExecArgument(argument), expected) << argument;
}

}  // namespace
}  // namespace vantrel
