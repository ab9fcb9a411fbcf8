/*
 * Loads indented lines into tree nodes and saves them back. The tests check that tabs or spaces
 * mark each level, and that a line skipping a level raises ETreeViewError while the nodes read
 * before it stay. They also check that node height and expand-driven selection behave as set.
 */
#include <gtest/gtest.h>

#include "controls/views/custom_tree_view.h"

namespace vantrel {
namespace {

TEST(FramedTreeView, IndentedLinesLoadIntoNodesAndSaveBackIdentically) {
    TQsCustomTreeView tree;
    // Each leading tab is one level: B and D are children of A, and C is a child of B.
    const QStringList lines{"A", "\tB", "\t\tC", "\tD", "E"};
    tree.LoadNodesFromStrings(lines);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    const QTreeWidgetItem* a = tree.topLevelItem(0);
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_EQ(a->child(0)->text(0), "B");
    EXPECT_EQ(a->child(0)->child(0)->text(0), "C");
    EXPECT_EQ(a->child(1)->text(0), "D");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "E");
    EXPECT_EQ(tree.SaveNodesToStrings(), lines);

    // Here one leading space counts as one level, and saving writes tabs back.
    tree.LoadNodesFromStrings({"A", " B", "  C", "D"});
    EXPECT_EQ(tree.SaveNodesToStrings(), (QStringList{"A", "\tB", "\t\tC", "D"})) << "spaces count as levels";
}

TEST(FramedTreeView, ALineTwoLevelsDeeperIsRefusedKeepingTheNodesBefore) {
    TQsCustomTreeView tree;
    try {
        // B sits two levels below A, skipping one, so loading stops there.
        tree.LoadNodesFromStrings({"A", "\t\tB"});
        FAIL() << "no error";
    } catch (const ETreeViewError& error) {
        EXPECT_STREQ(error.what(), "Invalid level (2) for item \"B\"");
    }
    EXPECT_EQ(tree.SaveNodesToStrings(), QStringList{"A"});
}

TEST(FramedTreeView, NodeHeightAndSelectionOnExpand) {
    TQsCustomTreeView tree;
    tree.LoadNodesFromStrings({"A", "\tB", "C"});
    tree.show();
    const int standard = tree.visualItemRect(tree.topLevelItem(0)).height();
    tree.SetNodeHeight(40);
    // Row heights change only after the items are laid out again.
    tree.doItemsLayout();
    EXPECT_EQ(tree.visualItemRect(tree.topLevelItem(0)).height(), 40);
    // Zero returns rows to the height the view had before any height was set.
    tree.SetNodeHeight(0);
    tree.doItemsLayout();
    EXPECT_EQ(tree.visualItemRect(tree.topLevelItem(0)).height(), standard);

    tree.SetSelectOnExpandCollapse(true);
    tree.setCurrentItem(tree.topLevelItem(1));
    // Expanding A makes it current although C was current, because SelectOnExpandCollapse is on.
    tree.expandItem(tree.topLevelItem(0));
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
}

}  // namespace
}  // namespace vantrel
