/*
 * Exercises the script row list on its own, with no window. It moves rows up and down around
 * IF/EndIF blocks, removes a block row together with its partner, and finds a row's partner by
 * counting nesting. Rows are built from command names, and each row's caption is its original
 * position, so the expected caption lists show every move and removal directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script/script_command_rows.h"

namespace vantrel {
namespace {

// Rows named by a space-separated list; each row's caption is its position, so moves show.
ScriptCommandRows MakeRows(const std::vector<std::string>& names) {
    ScriptCommandRows rows;
    for (size_t index = 0; index < names.size(); ++index) {
        // The fields are caption, name, script line and checked state, and every row starts
        // checked.
        rows.Append({std::to_string(index), names[index], "$Qx_" + names[index] + "$", true});
    }
    return rows;
}

std::vector<std::string> Captions(const ScriptCommandRows& rows) {
    std::vector<std::string> captions;
    for (const auto& row : rows.Rows()) captions.push_back(row.caption);
    return captions;
}

using CaptionList = std::vector<std::string>;

TEST(ScriptEditorRows, EndIfMovesUpUntilItMeetsItsOnlyIf) {
    ScriptCommandRows rows = MakeRows({"if", "a", "endif"});
    // The EndIF at 2 swaps past the plain row. A second step up would put it above its own IF at
    // 0, so that move is refused as Kept and the order stays as it is. A row already at the top or
    // bottom gives None.
    EXPECT_EQ(rows.MoveUp(2), ScriptRowMove::Moved);
    EXPECT_EQ(Captions(rows), (CaptionList{"0", "2", "1"}));
    EXPECT_EQ(rows.MoveUp(1), ScriptRowMove::Kept);
    EXPECT_EQ(Captions(rows), (CaptionList{"0", "2", "1"}));
    EXPECT_EQ(rows.MoveUp(0), ScriptRowMove::None);
    EXPECT_EQ(rows.MoveDown(2), ScriptRowMove::None);
}

TEST(ScriptEditorRows, NestedEndIfMovesAboveInnerIf) {
    ScriptCommandRows rows = MakeRows({"if", "if", "a", "endif", "endif"});
    EXPECT_EQ(rows.MoveUp(4), ScriptRowMove::Moved);
    EXPECT_EQ(rows.MoveUp(3), ScriptRowMove::Moved);
    EXPECT_EQ(rows.MoveUp(2), ScriptRowMove::Moved);
    // Trace: row 4 swaps with 3, then with 2, then with the inner IF at 1, which is not its
    // partner, giving 0,4,1,2,3.
    EXPECT_EQ(Captions(rows), (CaptionList{"0", "4", "1", "2", "3"}));
}

TEST(ScriptEditorRows, IfMovesDownUntilItMeetsItsOnlyEndIf) {
    ScriptCommandRows rows = MakeRows({"if", "a", "endif"});
    EXPECT_EQ(rows.MoveDown(0), ScriptRowMove::Moved);
    EXPECT_EQ(rows.MoveDown(1), ScriptRowMove::Kept);
    EXPECT_EQ(Captions(rows), (CaptionList{"1", "0", "2"}));
}

TEST(ScriptEditorRows, RemovingIfOrEndIfRemovesItsOwnPartner) {
    struct Case {
        std::vector<std::string> names;
        int removed;
        CaptionList left;
    };
    const std::vector<Case> cases = {
        {{"if", "if", "a", "endif", "endif"}, 0, {"1", "2", "3"}},  // outer IF takes the outer EndIF
        {{"if", "if", "a", "endif", "endif"}, 1, {"0", "2", "4"}},
        {{"if", "if", "a", "endif", "endif"}, 4, {"1", "2", "3"}},
        {{"if", "if", "a", "endif", "endif"}, 3, {"0", "2", "4"}},
        {{"a", "endif"}, 1, {"0"}},  // unpaired
        {{"a", "b"}, 0, {"1"}},
    };
    for (const Case& entry : cases) {
        ScriptCommandRows rows = MakeRows(entry.names);
        rows.Remove(entry.removed);
        EXPECT_EQ(Captions(rows), entry.left) << "removed " << entry.removed;
    }
}

TEST(ScriptEditorRows, PartnerCountsNesting) {
    const ScriptCommandRows rows = MakeRows({"if", "if", "a", "endif", "endif", "b"});
    EXPECT_EQ(rows.Partner(4), 0);
    EXPECT_EQ(rows.Partner(3), 1);
    EXPECT_EQ(rows.Partner(0), 4);
    EXPECT_FALSE(rows.Partner(5));
}

}  // namespace
}  // namespace vantrel
