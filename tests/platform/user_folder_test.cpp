/*
 * Tests where the program keeps its files, with environment variables set through
 * ScopedEnvironment, which restores each variable when it leaves scope. The user folder comes from
 * VANTREL_HOME, then XDG_CONFIG_HOME, then HOME, is created when first asked for and holds
 * vantrel.ini; language files are looked up there before the resources folder.
 */
#include "support/build_tree.h"
#include "platform/user_folder.h"

#include <gtest/gtest.h>

#include "scoped_environment.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::ScopedEnvironment;
using testing::TempFolder;

TEST(UserFolder, IsChosenByEnvironmentAndCreatedOnFirstUse) {
    TempFolder root;
    const std::string home = (root / "home").string();
    const std::string own = (root / "own").string();
    const std::string config = (root / "config").string();
    struct Case {
        const char* vantrelHome;
        const char* xdgConfigHome;
        std::filesystem::path expected;
    };
    // A non-empty VANTREL_HOME is used as it is; an empty or unset one falls back to
    // XDG_CONFIG_HOME/vantrel; a relative XDG_CONFIG_HOME is ignored, giving HOME/.config/vantrel.
    const Case cases[] = {
        {own.c_str(), config.c_str(), own},
        {"", config.c_str(), root / "config" / "vantrel"},
        {nullptr, config.c_str(), root / "config" / "vantrel"},
        {nullptr, "relative/config", root / "home" / ".config" / "vantrel"},
        {nullptr, nullptr, root / "home" / ".config" / "vantrel"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment homeVariable("HOME", home.c_str());
        ScopedEnvironment ownVariable("VANTREL_HOME", c.vantrelHome);
        ScopedEnvironment configVariable("XDG_CONFIG_HOME", c.xdgConfigHome);
        EXPECT_EQ(UserFolder(), c.expected);
        // Asking for the folder creates it.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
        EXPECT_EQ(SettingsFileName(), c.expected / "vantrel.ini");
        // Removed so that the next case does not find a folder already made.
        std::filesystem::remove_all(c.expected);
    }
}

TEST(UserFolder, LanguageFilesAreLookedUpInTheUserFolderFirst) {
    TempFolder user;
    TempFolder resources;
    ScopedEnvironment ownVariable("VANTREL_HOME", user.Path().c_str());
    ScopedEnvironment resourcesVariable("VANTREL_RESOURCES", resources.Path().c_str());
    std::filesystem::create_directories(user / "Language");
    std::filesystem::create_directories(resources / "Language");
    testing::WriteFileBytes(resources / "Language" / "English.ini", "[Font]\n");
    testing::WriteFileBytes(resources / "Language" / "German.ini", "[Font]\n");
    testing::WriteFileBytes(user / "Language" / "German.ini", "[Font]\n");

    // English.ini is only in the resources, while German.ini in the user folder shadows the one in
    // the resources.
    EXPECT_EQ(FindLanguageFile("English.ini"), resources / "Language" / "English.ini");
    EXPECT_EQ(FindLanguageFile("German.ini"), user / "Language" / "German.ini");
    // A file found in neither place resolves to its path in the user folder.
    EXPECT_EQ(FindLanguageFile("Klingon.ini"), user / "Language" / "Klingon.ini");
    // Only the last part of the name is used, so "../.." and an absolute path cannot lead out of
    // the Language folders.
    EXPECT_EQ(FindLanguageFile("../../Language/English.ini"), resources / "Language" / "English.ini");
    EXPECT_EQ(FindLanguageFile("/etc/passwd"), user / "Language" / "passwd");
}

TEST(UserFolder, ABuildTreeInsideTheSourcesFindsTheirResources) {
    // With VANTREL_RESOURCES unset, ResourcesFolder is found from the build tree.
    ScopedEnvironment resourcesVariable("VANTREL_RESOURCES", nullptr);
    const std::filesystem::path sources = vantrel::testing::FixturesFolder().parent_path().parent_path();
    // equivalent compares the files themselves, so the two paths may be spelled differently.
    EXPECT_TRUE(std::filesystem::equivalent(ResourcesFolder(), sources / "resources"));
}

}  // namespace
}  // namespace vantrel
