/*
 * Tests TRegistry backed by an ini file at store_. Each test opens fresh registries on the same
 * file, so a value written by one object and read by the next shows that it persisted. Paths are
 * split on backslashes and matched without regard to case, and string and binary values are kept
 * apart by type. Deleting a key removes its subtree only.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vantrel {
namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    // Each root key is its own tree in the store; CURRENT_USER does not see keys written under
    // CLASSES_ROOT.
    TRegistry Open(TRootKey root) const {
        TRegistry registry(store_);
        registry.SetRootKey(root);
        return registry;
    }

    testing::TempFolder folder_;
    std::filesystem::path store_ = folder_ / "registry.ini";
};

TEST_F(RegistryStoreTest, KeysAndValuesIgnoreCaseAndPersist) {
    {
        TRegistry registry = Open(TRootKey::HKEY_CLASSES_ROOT);
        // With true, OpenKey creates missing keys. A path without a leading backslash is taken
        // relative to the current key.
        ASSERT_TRUE(registry.OpenKey("Vantrel.qxs\\shell\\open\\command", true));
        registry.WriteString("", "\"/usr/bin/vantrel\" \"-openqxs\" \"%1\"");
        ASSERT_TRUE(registry.OpenKey("\\Vantrel.qxs\\Shell\\add", true));
        registry.WriteString("", " Add to Context Menu ");
    }
    TRegistry registry = Open(TRootKey::HKEY_CLASSES_ROOT);
    EXPECT_FALSE(registry.OpenKey("Vantrel.qxs\\Shell\\missing", false));
    ASSERT_TRUE(registry.OpenKey("\\VANTREL.QXS\\SHELL\\OPEN\\COMMAND\\", false));
    // Leading and trailing backslashes are dropped, and the path keeps the spelling the caller
    // used.
    EXPECT_EQ(registry.CurrentPath(), "VANTREL.QXS\\SHELL\\OPEN\\COMMAND");
    EXPECT_EQ(registry.ReadString(""), "\"/usr/bin/vantrel\" \"-openqxs\" \"%1\"");
    ASSERT_TRUE(registry.OpenKey("\\vantrel.qxs\\shell", false));
    // "add" is opened relative to the shell key just opened.
    ASSERT_TRUE(registry.OpenKey("add", false));
    EXPECT_EQ(registry.ReadString(""), " Add to Context Menu ");
    EXPECT_FALSE(registry.ValueExists("other"));
    // A missing value reads as an empty string.
    EXPECT_EQ(registry.ReadString("other"), "");

    TRegistry user = Open(TRootKey::HKEY_CURRENT_USER);
    EXPECT_FALSE(user.KeyExists("\\Vantrel.qxs"));
}

TEST_F(RegistryStoreTest, StringsAndBinaryDataRoundTripWhateverTheyHold) {
    TRegistry registry = Open(TRootKey::HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", true));
    // The explicit length of 20 keeps the trailing NUL and "end". The value also holds CR LF,
    // brackets, '=', a backslash, ';' and quotes.
    const std::string hostile = std::string("a=b\r\n[x]\\x41;\"q\"\0end", 20);
    registry.WriteString("we[ir]d=name", hostile);
    registry.WriteBinaryData("DirectoryCols", {0, 1, 0xFE, 0xFF});
    TRegistry again = Open(TRootKey::HKEY_CURRENT_USER);
    ASSERT_TRUE(again.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", false));
    EXPECT_EQ(again.ReadString("WE[IR]D=NAME"), hostile);
    EXPECT_EQ(again.ReadBinaryData("DirectoryCols"), (std::vector<uint8_t>{0, 1, 0xFE, 0xFF}));
    // A value is read only as the type it was written as: the string gives no binary data, and the
    // binary value reads as "".
    EXPECT_EQ(again.ReadBinaryData("we[ir]d=name"), std::nullopt);
    EXPECT_EQ(again.ReadString("DirectoryCols"), "");
    EXPECT_TRUE(again.DeleteValue("directorycols"));
    // Deleting reports true once, then false when the value is gone.
    EXPECT_FALSE(again.DeleteValue("directorycols"));
}

TEST_F(RegistryStoreTest, DeletingAKeyDeletesItsSubkeysOnly) {
    TRegistry registry = Open(TRootKey::HKEY_CLASSES_ROOT);
    registry.OpenKey("\\.qxs", true);
    registry.WriteString("", "Vantrel.qxs");
    registry.OpenKey("\\Vantrel.qxs\\shell\\add\\Command", true);
    registry.WriteString("", "cmd");
    // Vantrel.qxsx shares Vantrel.qxs as a name prefix but is a separate key.
    registry.CreateKey("\\Vantrel.qxsx");
    EXPECT_TRUE(registry.KeyExists("\\Vantrel.qxs\\shell"));
    EXPECT_TRUE(registry.KeyExists("\\Vantrel.qxsx"));
    // Deleting removes the key and its whole subtree, but neither the prefix-sharing sibling nor
    // .qxs; deleting it again returns false.
    EXPECT_TRUE(registry.DeleteKey("\\vantrel.qxs"));
    EXPECT_FALSE(registry.KeyExists("\\Vantrel.qxs\\shell\\add"));
    EXPECT_FALSE(registry.DeleteKey("\\vantrel.qxs"));
    EXPECT_TRUE(registry.KeyExists("\\Vantrel.qxsx"));
    EXPECT_TRUE(registry.KeyExists("\\.qxs"));
}

}  // namespace
}  // namespace vantrel
