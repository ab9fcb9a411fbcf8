/*
 * Checks that LoadScriptIni matches a Script.ini line written as Latin-1 bytes to the UTF-8 name
 * of the file on disk, and writes the file again in UTF-8.
 */
#include "conversion/script/script_lists.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vantrel {
namespace {

TEST(ScriptLists, AScriptIniOfTheWindowsProgramListsItsNames) {
    const testing::TempFolder folder;
    const std::string script = (folder / "Caf\u00E9 noir.qxs").string();
    testing::WriteFileBytes(script, "[Output]\r\nType=4\r\n");
    // The lone 0xE9 byte is the Latin-1 form of the accented letter and is not valid UTF-8 by
    // itself.
    const std::string latin1 = (folder / "Caf\xE9 noir.qxs").string();
    testing::WriteFileBytes(folder / "Script.ini", latin1 + "\r\n");
    EXPECT_EQ(LoadScriptIni(folder / "Script.ini"), std::vector<std::string>{script});
    EXPECT_EQ(testing::ReadFileBytes(folder / "Script.ini"), script + "\r\n");  // written anew, in UTF-8
}

}  // namespace
}  // namespace vantrel
