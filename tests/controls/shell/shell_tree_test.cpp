#include <gtest/gtest.h>

#include <QTest>

#include "controls/shell/shell_combo.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_test_home.h"
#include "controls/shell/shell_tree.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class ShellTree : public ::testing::Test {
protected:
    ShellTree() {
        fs::create_directories(Work() / "one" / "inner");
        fs::create_directories(Work() / "two");
        fs::create_directories(Work() / "three");
        tree_.SetShellList(&list_);
        combo_.SetShellList(&list_);
        list_.SetFolder(IdListOf(Work()));
        tree_.resize(300, 600);
        tree_.show();
    }
    fs::path Work() const { return home_.Work(); }
    static TIdList IdListOf(const fs::path& path) { return ShellGetIdListFromPath(path.string()); }
    QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text) {
        tree_.LoadChildren(node);
        for (int child = 0; child < node->childCount(); ++child)
            if (node->child(child)->text(0) == text) return node->child(child);
        return nullptr;
    }

    testing::ShellTestHome home_;
    TQsShellList list_;
    TQsShellCombo combo_;
    TQsShellTree tree_;
};

TEST_F(ShellTree, FollowsTheListAndArrowKeysMoveItOnce500MsAfterTheLastKey) {
    ASSERT_EQ(tree_.SelectedFolder(), list_.Folder());
    QTreeWidgetItem* work = tree_.currentItem();
    ASSERT_NE(Child(work, "one"), nullptr);
    tree_.expandItem(work);
    int moves = 0;
    QObject::connect(&list_, &TQsCustomShellList::FolderMoved, [&] { ++moves; });
    tree_.setFocus();
    QTest::keyClick(&tree_, Qt::Key_Down);
    EXPECT_TRUE(tree_.DelayTimer().isActive());
    EXPECT_EQ(tree_.DelayTimer().interval(), TQsCustomShellTree::kFollowDelay);
    QTest::keyClick(&tree_, Qt::Key_Down);
    EXPECT_TRUE(tree_.DelayTimer().isActive());
    EXPECT_EQ(moves, 0);
    tree_.FlushPendingRefresh();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(list_.Folder(), tree_.SelectedFolder());

    QTreeWidgetItem* two = Child(work, "two");
    QTest::mouseClick(tree_.viewport(), Qt::LeftButton, {}, tree_.visualItemRect(two).center());
    EXPECT_EQ(moves, 2) << "a click moves the list at once";
    EXPECT_EQ(list_.Folder(), IdListOf(Work() / "two"));
    EXPECT_FALSE(tree_.DelayTimer().isActive());
}

TEST_F(ShellTree, ExpandingAFolderWithoutSubfoldersRemovesItsExpandButton) {
    QTreeWidgetItem* three = Child(tree_.currentItem(), "three");
    ASSERT_NE(three, nullptr);
    tree_.expandItem(three);
    EXPECT_EQ(three->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    QTreeWidgetItem* one = Child(tree_.currentItem(), "one");
    tree_.expandItem(one);
    EXPECT_EQ(one->childCount(), 1);
}

TEST_F(ShellTree, RenamingTheSelectedFolderMovesTheListAndTheCombo) {
    tree_.SelectPath(IdListOf(Work() / "one"));
    tree_.FlushPendingRefresh();
    list_.SetFolder(IdListOf(Work() / "one"));
    tree_.currentItem()->setText(0, "renamed");
    EXPECT_TRUE(fs::exists(Work() / "renamed" / "inner"));
    EXPECT_EQ(ShellGetPathFromIdList(list_.Folder()), (Work() / "renamed").string());
    EXPECT_EQ(combo_.currentText(), "renamed");
    QTreeWidgetItem* inner = Child(tree_.currentItem(), "inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(ShellGetPathFromIdList(tree_.NodeData(inner)->AbsoluteIdList()), (Work() / "renamed" / "inner").string());
}

TEST_F(ShellTree, AComboLinkedToAListRefusesATree) {
    combo_.SetShellTree(&tree_);
    EXPECT_EQ(combo_.ShellTree(), nullptr);
    EXPECT_EQ(combo_.ShellList(), &list_);
}

}  // namespace
}  // namespace vantrel
