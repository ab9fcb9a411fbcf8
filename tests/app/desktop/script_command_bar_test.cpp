/*
 * Checks that command items in the group bars carry the script command name and tag the script
 * editor relies on. It also checks that clicking an item without parameters adds a row to the
 * script editor at once. Groups are found by object name and items by index on the fixture's
 * Main().
 */
#include "app/script/script_editor.h"
#include "controls/groupbar/group_panel.h"
#include "desktop_fixture.h"

namespace vantrel::testing {
namespace {

class ScriptCommandBar : public DesktopTest {};

TEST_F(ScriptCommandBar, ItemsCarryTheirCommandAndTheTagOfCommandsWithoutParameters) {
    struct Case {
        const char* group;
        int item;
        const char* name;
        int tag;
    };
    // Each case gives a group, an item index, the command expected in CustomString and the
    // expected Tag. As the test name says, items with parameters hold 0, while invert and
    // copyimage, which take none, hold 88.
    for (const Case& c : {Case{"allcmdbox", 38, "addrect", 0}, Case{"Adjustcolorbox", 6, "invert", 88},
                          Case{"Effectsbox", 6, "feather", 0}, Case{"OtherBar", 2, "copyimage", 88}}) {
        SCOPED_TRACE(c.group);
        TDGPItem& item = Main().findChild<TDGP*>(c.group)->Items()[c.item];
        EXPECT_EQ(item.CustomString(), c.name);
        EXPECT_EQ(item.Tag(), c.tag);
    }
}

TEST_F(ScriptCommandBar, CommandWithoutParametersIsAddedAtOnce) {
    TDGPItem& flip = Main().findChild<TDGP*>("Transformbox")->Items()[3];
    // Clicking item 3 of Transformbox must add exactly one row, with no dialog in between. The
    // row's line holds the command name between dollar signs.
    flip.Click();
    ASSERT_EQ(Main().ScriptEditor().Rows().Count(), 1);
    const ScriptCommandRow& row = Main().ScriptEditor().Rows().Rows()[0];
    EXPECT_EQ(row.caption, "Flip Horizontal");
    EXPECT_EQ(row.line, "$Qx_flip$");
}

}  // namespace
}  // namespace vantrel::testing
