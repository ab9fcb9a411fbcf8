/*
 * Drives a shell folder tree, linked to a shell list and a combo, against real folders in a
 * scratch home, and its assertions pin down how the three follow one another. The ShellTree
 * fixture makes Work() with one/inner, two and three, links the tree and the combo to the list,
 * points the list at Work() and shows the tree; the tests rely on the tree's current node then
 * being Work(). Each test changes the file system or sends keys, clicks, drag events or device
 * notices, then checks the nodes, the list's folder and the tree's timers. Some tests build their
 * own tree subclass to reach protected drag handlers or to replace the drag itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "controls/shell/fake_mount_table.h"
#include "controls/shell/menu_chooser.h"
#include "controls/shell/shell_combo.h"
#include "controls/shell/shell_context_menu.h"
#include "controls/shell/shell_data_object.h"
#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_test_home.h"
#include "controls/shell/shell_tree.h"
#include "gui_support/scoped_beep_counter.h"
#include "qt_support/system_colors.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class ShellTree : public ::testing::Test {
protected:
    ShellTree() {
        fs::create_directories(Work() / "one" / "inner");
        fs::create_directories(Work() / "two");
        fs::create_directories(Work() / "three");
        // Both links are made before the list gets its folder, so the tests can read Work() as the
        // tree's current node.
        tree_.SetShellList(&list_);
        combo_.SetShellList(&list_);
        list_.SetFolder(IdListOf(Work()));
        // A laid-out, visible viewport is needed for visualItemRect, mouse clicks and the context
        // menu events below.
        tree_.resize(300, 600);
        tree_.show();
    }
    fs::path Work() const { return home_.Work(); }
    // Paths go through the shell namespace so that tests compare id lists, the form the tree and
    // list report, rather than strings.
    static TIdList IdListOf(const fs::path& path) { return ShellGetIdListFromPath(path.string()); }
    // Loads the node's children before searching, so a node that was never expanded still answers;
    // gives the first caption match, or nullptr when none matches.
    QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text) {
        tree_.LoadChildren(node);
        for (int child = 0; child < node->childCount(); ++child)
            if (node->child(child)->text(0) == text) return node->child(child);
        return nullptr;
    }

    // Declared first, so HOME and the other variables are set before the widgets are built and are
    // restored only after they are destroyed, by C++ member order.
    testing::ShellTestHome home_;
    TQsShellList list_;
    TQsShellCombo combo_;
    TQsShellTree tree_;
};

// Arrow keys only start the follow timer, and each key restarts it, so two quick keys move the
// list once; a mouse click moves it at once and leaves no timer running.
TEST_F(ShellTree, FollowsTheListAndArrowKeysMoveItOnce500MsAfterTheLastKey) {
    ASSERT_EQ(tree_.SelectedFolder(), list_.Folder());
    QTreeWidgetItem* work = tree_.currentItem();
    ASSERT_NE(Child(work, "one"), nullptr);
    // Expanded so that the Down key walks into Work()'s children.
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
    // Runs the pending move now instead of waiting out kFollowDelay, so the count does not hang on
    // timing.
    tree_.FlushPendingRefresh();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(list_.Folder(), tree_.SelectedFolder());

    QTreeWidgetItem* two = Child(work, "two");
    QTest::mouseClick(tree_.viewport(), Qt::LeftButton, {}, tree_.visualItemRect(two).center());
    EXPECT_EQ(moves, 2) << "a click moves the list at once";
    EXPECT_EQ(list_.Folder(), IdListOf(Work() / "two"));
    EXPECT_FALSE(tree_.DelayTimer().isActive());
}

// Expanding "three", which has no subfolders, drops its indicator; "one" keeps its single child
// "inner".
TEST_F(ShellTree, ExpandingAFolderWithoutSubfoldersRemovesItsExpandButton) {
    QTreeWidgetItem* three = Child(tree_.currentItem(), "three");
    ASSERT_NE(three, nullptr);
    tree_.expandItem(three);
    EXPECT_EQ(three->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    QTreeWidgetItem* one = Child(tree_.currentItem(), "one");
    tree_.expandItem(one);
    EXPECT_EQ(one->childCount(), 1);
}

// Setting a node's text renames the folder on disk; the list, its combo and the ids of loaded
// children all take the new name.
TEST_F(ShellTree, RenamingTheSelectedFolderMovesTheListAndTheCombo) {
    // The tree's selection and the list's folder are both put on "one" first, so the rename starts
    // from a state where they agree.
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

// The combo is already linked to a list, so a tree link is refused and the list link is kept.
TEST_F(ShellTree, AComboLinkedToAListRefusesATree) {
    combo_.SetShellTree(&tree_);
    EXPECT_EQ(combo_.ShellTree(), nullptr);
    EXPECT_EQ(combo_.ShellList(), &list_);
}

// Unlike Child, reads only what the tree already holds and loads nothing, so it shows exactly what
// a refresh left behind.
QStringList ChildTexts(QTreeWidgetItem* node) {
    QStringList texts;
    for (int child = 0; child < node->childCount(); ++child) texts << node->child(child)->text(0);
    return texts;
}

// F5 keeps the existing node objects (work is the same pointer afterwards), merges new folders in
// sorted order, drops removed ones and carries a vanished selection up to its parent, with the
// list following.
TEST_F(ShellTree, F5MergesTheLoadedNodesAndMovesAVanishedSelectionUp) {
    QTreeWidgetItem* work = tree_.currentItem();
    QTreeWidgetItem* one = Child(work, "one");
    // Loads "one" so that the merge of a loaded grandchild level ("deeper" beside "inner") is
    // checked too.
    tree_.LoadChildren(one);
    tree_.SelectPath(IdListOf(Work() / "two"));
    tree_.FlushPendingRefresh();
    list_.SetFolder(IdListOf(Work() / "two"));
    fs::remove(Work() / "two");
    fs::create_directory(Work() / "four");
    fs::create_directory(Work() / "a new");
    fs::create_directory(Work() / "one" / "deeper");
    QTest::keyClick(&tree_, Qt::Key_F5);
    EXPECT_EQ(ChildTexts(work), (QStringList{"a new", "four", "one", "three"}));
    EXPECT_EQ(ChildTexts(one), (QStringList{"deeper", "inner"}));
    EXPECT_EQ(tree_.currentItem(), work);
    EXPECT_EQ(list_.Folder(), IdListOf(Work())) << "the list leaves the vanished folder";

    fs::remove(Work() / "three");
    // This time the selected Work() survives, so the selection must not move.
    tree_.RefreshTree();
    EXPECT_EQ(ChildTexts(work), (QStringList{"a new", "four", "one"}));
    EXPECT_EQ(tree_.currentItem(), work) << "a selection that remains stays";
}

// Loading 70 subfolders overflows the watch list, which holds 63 entries: f00, loaded early, is
// watched and f69 is not.
TEST_F(ShellTree, LoadedFoldersAreWatchedUpToTheSlotCountAndF5ReachesTheRest) {
    fs::create_directory(Work() / "many");
    for (int index = 0; index < 70; ++index)
        fs::create_directory(Work() / "many" / QString::asprintf("f%02d", index).toStdString());
    QTreeWidgetItem* many = Child(tree_.currentItem(), "many");
    tree_.LoadChildren(many);
    for (int child = 0; child < many->childCount(); ++child) tree_.LoadChildren(many->child(child));
    QTreeWidgetItem* last = many->child(69);
    ASSERT_EQ(last->text(0), "f69");
    const std::vector<fs::path>& watched = tree_.WatchedFolders();
    ASSERT_EQ(watched.size(), 63u);
    EXPECT_TRUE(std::ranges::find(watched, Work() / "many" / "f00") != watched.end());
    EXPECT_TRUE(std::ranges::find(watched, Work() / "many" / "f69") == watched.end());

    fs::create_directory(Work() / "many" / "f00" / "seen");
    // A change in a watched folder starts the change timer; its timeout is then emitted directly
    // so the refresh runs now rather than after the interval.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree_.ChangeTimer().isActive(); }, 3000));
    // const_cast because ChangeTimer hands out a const reference; the signal is invoked by name
    // with a direct connection, so it runs before the next line.
    QMetaObject::invokeMethod(const_cast<QTimer*>(&tree_.ChangeTimer()), "timeout", Qt::DirectConnection);
    EXPECT_EQ(ChildTexts(many->child(0)), QStringList{"seen"});
    // f69 has no watch, so its new child shows only after F5 reloads the tree.
    fs::create_directory(Work() / "many" / "f69" / "unseen");
    QTest::keyClick(&tree_, Qt::Key_F5);
    EXPECT_EQ(ChildTexts(last), QStringList{"unseen"});
}

// With a fake mount table, an arrival notice refills a list of the computer folder (one more item)
// and refreshes the tree; a different event code with a changed table changes neither.
TEST_F(ShellTree, MountNoticesRefreshTheTreeAndRefillAListOfTheComputer) {
    testing::FakeMountTable mounts;
    ASSERT_NE(Child(tree_.currentItem(), "one"), nullptr);
    TQsShellList computer;
    computer.SetFolder(ShellGetSpecialFolderIdList(kCsidlDrives));
    const int before = computer.Items().Count();
    // Made before the notice so that the tree's refresh has a new folder to show.
    fs::create_directory(Work() / "mounted");
    mounts.Set(testing::kMountsWithStick);
    TDeviceChangeMessage arrival{WM_RZDEVICECHANGE, kDeviceArrival, 0, 0};
    DeviceChangeHandler().Notify(arrival);
    EXPECT_EQ(computer.Items().Count(), before + 1);
    EXPECT_TRUE(ChildTexts(tree_.currentItem()).contains("mounted"));

    TDeviceChangeMessage other{WM_RZDEVICECHANGE, 0x7, 0, 0};
    mounts.Set("21 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    DeviceChangeHandler().Notify(other);
    EXPECT_EQ(computer.Items().Count(), before + 1) << "other device events change nothing";
}

TEST_F(ShellTree, RightClickOnAFolderShowsTheShellMenuTheDesktopKeepsTheOwnOne) {
    QTreeWidgetItem* three = Child(tree_.currentItem(), "three");
    ASSERT_NE(three, nullptr);
    QMenu own;
    own.addAction("own");
    tree_.PopupMenu = &own;
    // Sends the event straight to the viewport at the node's centre; sendEvent is synchronous, so
    // the menu is handled before the lambda returns.
    const auto rightClick = [&](QTreeWidgetItem* node) {
        const QPoint at = tree_.visualItemRect(node).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree_.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree_.viewport(), &click);
    };
    bool shown = false;
    // Arranged before the click because the menu is shown and its command chosen while the event
    // is being handled.
    testing::ChooseInNextMenu(kFirstShellCommandId + kCmdDelete, shown);
    rightClick(three);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(own.isVisible());
    EXPECT_FALSE(fs::exists(Work() / "three"));
    // The chosen delete command removes the folder and the tree refreshes without being asked.
    EXPECT_FALSE(ChildTexts(tree_.currentItem()).contains("three")) << "the tree refreshes after the command";

    // The root may have scrolled out of view, which would leave its rect unusable for the click.
    tree_.scrollToItem(tree_.topLevelItem(0));
    rightClick(tree_.topLevelItem(0));
    // The root node gets the tree's own PopupMenu instead of a shell menu.
    EXPECT_TRUE(own.isVisible()) << "the desktop has no shell menu";
    own.hide();
}

// Shift+F10 opens a menu for the current node without any mouse position; only that a menu appears
// is checked.
TEST_F(ShellTree, ShiftF10OpensTheSelectedNodesMenu) {
    QTreeWidgetItem* three = Child(tree_.currentItem(), "three");
    ASSERT_NE(three, nullptr);
    tree_.setCurrentItem(three);
    bool shown = false;
    testing::ChooseInNextMenu(-1, shown);
    QTest::keyClick(&tree_, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(shown);
}

// A folder made after its parent was loaded is still found and given a node, with no beep; a path
// with a missing last step stops at the deepest existing folder and beeps once.
TEST_F(ShellTree, SelectingAFolderMadeAfterItsParentLoadedAddsItsNode) {
    ASSERT_NE(Child(tree_.currentItem(), "one"), nullptr);
    fs::create_directory(Work() / "four");
    testing::ScopedBeepCounter beeps;
    tree_.SelectPath(IdListOf(Work() / "four"));
    EXPECT_EQ(tree_.currentItem()->text(0), "four");
    EXPECT_EQ(tree_.SelectedFolder(), IdListOf(Work() / "four"));
    EXPECT_EQ(beeps.Count(), 0);
    // Built from names because the folder does not exist on disk to be looked up by path.
    std::vector<std::string> missing = IdListOf(Work()).Names();
    missing.push_back("missing");
    tree_.SelectPath(TIdList::FromNames(missing));
    EXPECT_EQ(tree_.SelectedFolder(), IdListOf(Work())) << "stops at the last folder there is";
    EXPECT_EQ(beeps.Count(), 1);
}

// A combo linked to the tree shows the tree's selection after the follow delay is flushed, takes a
// rename at once, and drives the tree when it goes up.
TEST_F(ShellTree, ALinkedComboAndTreeFollowEachOtherAlsoOnRename) {
    TQsShellCombo treeCombo;
    treeCombo.SetShellTree(&tree_);
    ASSERT_EQ(treeCombo.ShellTree(), &tree_);
    EXPECT_EQ(treeCombo.Folder().GetIdList(), IdListOf(Work()));
    tree_.setCurrentItem(Child(tree_.currentItem(), "two"));
    tree_.FlushPendingRefresh();
    EXPECT_EQ(treeCombo.currentText(), "two");
    tree_.currentItem()->setText(0, "renamed");
    EXPECT_EQ(treeCombo.currentText(), "renamed");
    EXPECT_EQ(treeCombo.Folder().GetIdList(), IdListOf(Work() / "renamed"));
    treeCombo.GoUp(1);
    EXPECT_EQ(tree_.SelectedFolder(), IdListOf(Work()));
}

// Ctrl+C on "one" then Ctrl+V on "two" copies the whole folder, "inner" included, into "two";
// Shift+Delete on "three" removes it; the tree refreshes after each.
TEST_F(ShellTree, ClipboardAndDeleteKeysActOnTheSelectedFolder) {
    QTreeWidgetItem* work = tree_.currentItem();
    ASSERT_NE(Child(work, "one"), nullptr);
    tree_.setCurrentItem(Child(work, "one"));
    QTest::keyClick(&tree_, Qt::Key_C, Qt::ControlModifier);
    tree_.setCurrentItem(Child(work, "two"));
    QTest::keyClick(&tree_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(Work() / "two" / "one" / "inner"));
    EXPECT_EQ(ChildTexts(Child(work, "two")), QStringList{"one"}) << "the tree refreshes after the paste";
    tree_.setCurrentItem(Child(work, "three"));
    QTest::keyClick(&tree_, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(fs::exists(Work() / "three"));
    EXPECT_FALSE(ChildTexts(work).contains("three"));
}

// A tree taking drops directly: Qt delivers a drop only to the target of a running drag.
class DropTargetTree : public TQsShellTree {
public:
    using TQsShellTree::dragLeaveEvent;
    using TQsShellTree::dragMoveEvent;
    using TQsShellTree::dropEvent;
};

// A file from outside Work() dropped with Ctrl held is copied into the folder node under the
// cursor and stays where it was.
TEST_F(ShellTree, FilesDroppedOnAFolderNodeGoIntoIt) {
    // The file lives in the home folder, beside Work() rather than inside it.
    const fs::path outside = testing::MakeFile(home_.Home() / "dropped.png", "dropped");
    DropTargetTree tree;
    tree.resize(300, 600);
    tree.show();
    tree.SelectPath(IdListOf(Work()));
    QTreeWidgetItem* work = tree.currentItem();
    tree.LoadChildren(work);
    tree.expandItem(work);
    QTreeWidgetItem* two = nullptr;
    for (int child = 0; child < work->childCount(); ++child)
        if (work->child(child)->text(0) == "two") two = work->child(child);
    ASSERT_NE(two, nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(outside.string()))});
    // Every node in view: a drag near an edge would scroll the tree under it, and how far down
    // "two" lies depends on what else /tmp holds.
    for (int grow = 0; grow < 50 && (tree.visualItemRect(two), tree.verticalScrollBar()->maximum() > 0); ++grow)
        tree.resize(tree.width(), tree.height() + 200);
    // Taken after the resizing loop, since growing the tree moves the node's rect.
    const QPoint onTwo = tree.visualItemRect(two).center();
    // Both copy and move are offered and Ctrl is held; the tree answers with copy.
    QDragMoveEvent over(onTwo, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
    tree.dragMoveEvent(&over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::CopyAction);
    EXPECT_EQ(tree.DropHighlightIndex().data().toString(), "two");
    QMimeData noFiles;
    noFiles.setText("words");
    // Text-only data carries no files, so the move is refused and the highlight from the accepted
    // move is cleared.
    QDragMoveEvent refused(onTwo, Qt::CopyAction, &noFiles, Qt::LeftButton, Qt::NoModifier);
    tree.dragMoveEvent(&refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(tree.DropHighlightIndex().isValid()) << "no highlight where the drag cannot land";
    // Highlights "two" again so that clearing by the leave event is what gets checked.
    tree.dragMoveEvent(&over);
    QDragLeaveEvent leave;
    tree.dragLeaveEvent(&leave);
    EXPECT_FALSE(tree.DropHighlightIndex().isValid());

    QDropEvent drop(onTwo, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::ControlModifier);
    tree.dropEvent(&drop);
    EXPECT_EQ(testing::ReadFileBytes(Work() / "two" / "dropped.png"), "dropped");
    EXPECT_TRUE(fs::exists(outside));

    // Children sort by name, so "one" comes first among one, three and two.
    QTreeWidgetItem* one = work->child(0);
    ASSERT_EQ(one->text(0), "one");
    ASSERT_FALSE(one->isExpanded());
    QDragMoveEvent rest(tree.visualItemRect(one).center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    tree.dragMoveEvent(&rest);
    // Waited for because the opening happens later, not during the drag move itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return one->isExpanded(); }, 3000)) << "a drag resting on a closed folder opens it";
    EXPECT_EQ(ChildTexts(one), QStringList{"inner"});
}

// A tree whose drags out move the dragged folders into Target, as a drop elsewhere would.
class MovingDragTree : public TQsShellTree {
public:
    using TQsShellTree::startDrag;
    // Folder the dragged paths are renamed into, set by each test before the drag.
    fs::path target;
    std::vector<fs::path> dragged;
    QString highlighted;
    // Effects the tree offered, as received by ExecuteDrag.
    uint32_t allowed = 0;

protected:
    // Runs synchronously inside startDrag: records the offered effects, the highlighted caption
    // and the paths carried by the data, moves those paths into target, and reports a move so the
    // tree acts as after a real drop.
    uint32_t ExecuteDrag(const TShellDataObject& data, uint32_t effects) override {
        allowed = effects;
        highlighted = DropHighlightIndex().data().toString();
        dragged = DroppedPaths(*data.ToMimeData());
        for (const fs::path& path : dragged) fs::rename(path, target / path.filename());
        return kDropEffectMove;
    }
};

// Dragging "three" out carries its path, highlights it while the drag runs, offers copy, move and
// link, clears the highlight after, and refreshes so the moved folder's node is gone; dragging the
// root carries nothing.
TEST_F(ShellTree, DraggingAFolderOutCarriesItAndRefreshesAfterwards) {
    fs::create_directories(home_.Home() / "elsewhere");
    MovingDragTree tree;
    tree.target = home_.Home() / "elsewhere";
    tree.SelectPath(IdListOf(Work() / "three"));
    // The parent of "three" is the Work() node, kept to inspect after the refresh.
    QTreeWidgetItem* work = tree.currentItem()->parent();
    tree.startDrag(Qt::MoveAction);
    EXPECT_EQ(tree.dragged, std::vector<fs::path>{Work() / "three"});
    EXPECT_EQ(tree.highlighted, "three") << "the dragged node shows highlighted while it travels";
    EXPECT_EQ(tree.allowed, kDropEffectCopy | kDropEffectMove | kDropEffectLink);
    EXPECT_FALSE(tree.DropHighlightIndex().isValid());
    EXPECT_TRUE(fs::exists(home_.Home() / "elsewhere" / "three"));
    EXPECT_FALSE(ChildTexts(work).contains("three"));

    tree.dragged.clear();
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.startDrag(Qt::MoveAction);
    EXPECT_TRUE(tree.dragged.empty()) << "the root stays";
}

// Options decide whether hidden folders and files appear; hidden folders are drawn in clGrayText;
// with files shown, an empty folder keeps its indicator and selecting a file leaves the list where
// it was.
TEST_F(ShellTree, OptionsDecideWhichNodesShowAndHowHiddenOnesLook) {
    fs::create_directory(Work() / ".cache");
    testing::MakeFile(Work() / "f.png");
    // Each options change rebuilds the tree, so the Work() node is taken anew from the current
    // item and loaded, never reused from before.
    const auto childrenOfWork = [&](TQsShellTreeOptions options) {
        tree_.SetOptions(options);
        EXPECT_EQ(tree_.SelectedFolder(), IdListOf(Work())) << "the selection survives a rebuild";
        QTreeWidgetItem* work = tree_.currentItem();
        tree_.LoadChildren(work);
        return work;
    };
    const TQsShellTreeOptions defaults;
    QTreeWidgetItem* work = childrenOfWork(defaults);
    // The dot name sorts before letters, so ".cache" is first.
    EXPECT_EQ(ChildTexts(work), (QStringList{".cache", "one", "three", "two"}));
    EXPECT_EQ(work->child(0)->foreground(0).color(), ToQColor(clGrayText)) << "hidden folders are ghosted";
    EXPECT_NE(work->child(1)->foreground(0).color(), ToQColor(clGrayText));
    EXPECT_EQ(Child(work, "three")->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

    work = childrenOfWork(defaults.With(TQsShellTreeOption::TreeShowHidden, false));
    EXPECT_EQ(ChildTexts(work), (QStringList{"one", "three", "two"}));

    work = childrenOfWork(defaults.With(TQsShellTreeOption::TreeShowNonFolders, true));
    // Files come after all folders, not sorted among them.
    EXPECT_EQ(ChildTexts(work), (QStringList{".cache", "one", "three", "two", "f.png"}));
    EXPECT_EQ(Child(work, "f.png")->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    EXPECT_EQ(Child(work, "three")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator)
        << "an empty folder may still hold files";
    tree_.setCurrentItem(Child(work, "f.png"));
    tree_.FlushPendingRefresh();
    EXPECT_EQ(list_.Folder(), IdListOf(Work())) << "a file has nothing to list";
}

// With key handling, dynamic refresh and drags switched off, Shift+Delete does nothing, no folder
// is watched and a drag carries nothing; restoring the defaults brings the watches back.
TEST_F(ShellTree, OptionsSwitchOffShortcutKeysWatchesAndDrags) {
    MovingDragTree tree;
    tree.target = home_.Home();
    tree.SetOptions(TQsShellTreeOptions()
                        .With(TQsShellTreeOption::TreeDefaultKeyHandling, false)
                        .With(TQsShellTreeOption::TreeDynamicRefresh, false)
                        .With(TQsShellTreeOption::TreeOleDrag, false));
    tree.SelectPath(IdListOf(Work() / "three"));
    QTest::keyClick(&tree, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(fs::exists(Work() / "three"));
    EXPECT_TRUE(tree.WatchedFolders().empty());
    tree.startDrag(Qt::MoveAction);
    EXPECT_TRUE(tree.dragged.empty());
    tree.SetOptions(TQsShellTreeOptions());
    EXPECT_FALSE(tree.WatchedFolders().empty());
}

// A refresh asked for while a node is being edited is held back and runs when the editor closes,
// here by Escape.
TEST_F(ShellTree, ARefreshAskedForDuringARenameRunsWhenItEnds) {
    QTreeWidgetItem* work = tree_.currentItem();
    QTreeWidgetItem* two = Child(work, "two");
    tree_.editItem(two, 0);
    fs::create_directory(Work() / "four");
    tree_.RefreshTree();
    EXPECT_FALSE(ChildTexts(work).contains("four"));
    auto* editor = tree_.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(ChildTexts(work).contains("four"));
}

// OnAddItem returning false leaves "two" out and no node-added event is raised for it; fill start
// and complete events stay balanced; deleting a node that has data raises OnDeleteItem once.
TEST_F(ShellTree, EventsAnnounceFillsAndNodesAndMayLeaveChildrenOut) {
    QStringList added, deleted;
    int starts = 0, completes = 0;
    // Receives the child's id list and filters on its last name.
    tree_.OnAddItem = [](const TIdList& child, uint32_t) { return child.Names().back() != "two"; };
    tree_.OnNodeAdded = [&](QTreeWidgetItem* node) { added << node->text(0); };
    tree_.OnDeleteItem = [&](QTreeWidgetItem* node, const TQsShellTreeData* data) {
        if (data) deleted << node->text(0);
    };
    tree_.OnFillStart = [&] { ++starts; };
    tree_.OnFillComplete = [&] { ++completes; };
    tree_.FillTree();
    QTreeWidgetItem* work = tree_.currentItem();
    tree_.LoadChildren(work);
    EXPECT_EQ(ChildTexts(work), (QStringList{"one", "three"}));
    EXPECT_TRUE(added.contains("one"));
    EXPECT_FALSE(added.contains("two"));
    EXPECT_GT(starts, 1) << "the fill and each node load";
    EXPECT_EQ(starts, completes);

    fs::remove(Work() / "three");
    tree_.RefreshTree();
    EXPECT_EQ(deleted.count("three"), 1);
    EXPECT_EQ(starts, completes);
}

// GoUp climbs that many levels, moves the list at once with no timer left running, and stops at
// the root when asked for more levels than exist.
TEST_F(ShellTree, GoUpSelectsAnAncestorAndMovesTheListAtOnce) {
    tree_.SelectPath(IdListOf(Work() / "one" / "inner"));
    tree_.GoUp(2);
    EXPECT_EQ(tree_.SelectedFolder(), IdListOf(Work()));
    EXPECT_EQ(list_.Folder(), IdListOf(Work()));
    EXPECT_FALSE(tree_.DelayTimer().isActive());
    tree_.GoUp(1000);
    EXPECT_EQ(tree_.currentItem(), tree_.topLevelItem(0)) << "the root stops the climb";
}

// A selection made by code or by a tree-linked combo moves the list at once, and the list's own
// combo follows the list.
TEST_F(ShellTree, ASelectionByCodeOrByATreeComboMovesTheLinkedListAtOnce) {
    tree_.SelectPath(IdListOf(Work() / "one" / "inner"));
    EXPECT_EQ(list_.Folder(), IdListOf(Work() / "one" / "inner"));
    EXPECT_FALSE(tree_.DelayTimer().isActive());
    TQsShellCombo treeCombo;
    treeCombo.SetShellTree(&tree_);
    treeCombo.GoUp(1);
    EXPECT_EQ(tree_.SelectedFolder(), IdListOf(Work() / "one"));
    EXPECT_EQ(list_.Folder(), IdListOf(Work() / "one"));
    EXPECT_EQ(combo_.currentText(), "one") << "the list's own combo follows too";
}

// With sloHideFoldersWhenLinkedToTree the list shows only files while a tree is linked; unlinking
// brings the folders back and relinking hides them again.
TEST_F(ShellTree, AListHidingFoldersLeavesThemToItsTreeOnly) {
    testing::MakeFile(Work() / "file.txt");
    const auto captions = [&] {
        QStringList texts;
        for (int row = 0; row < list_.Items().Count(); ++row) texts << list_.Items().Item(row).Caption;
        return texts;
    };
    list_.SetOptions(list_.Options().With(TQsShellListOption::sloHideFoldersWhenLinkedToTree, true));
    EXPECT_EQ(captions(), QStringList{"file.txt"});
    tree_.SetShellList(nullptr);
    EXPECT_EQ(captions(), (QStringList{"one", "three", "two", "file.txt"})) << "no tree, so the folders are back";
    tree_.SetShellList(&list_);
    EXPECT_EQ(captions(), QStringList{"file.txt"});
}

// Selecting a folder expands its node only when the list hides folders, so its subfolders still
// show somewhere; the list moves either way.
TEST_F(ShellTree, ASelectedFolderOpensInTheTreeOnlyWhenItsListHidesFolders) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "folders hidden in the list" : "folders listed");
        list_.SetOptions(list_.Options().With(TQsShellListOption::sloHideFoldersWhenLinkedToTree, hidden));
        tree_.SelectPath(IdListOf(Work() / "one"));
        QTreeWidgetItem* one = tree_.currentItem();
        ASSERT_EQ(one->text(0), "one");
        EXPECT_EQ(one->isExpanded(), hidden);
        if (hidden) {
            EXPECT_EQ(ChildTexts(one), QStringList{"inner"}) << "its subfolders show in the tree";
        }
        EXPECT_EQ(list_.Folder(), IdListOf(Work() / "one"));
    }
}

// A symlinked folder's icon differs from the plain system image for its path, while a plain
// folder's icon matches its own system image.
TEST_F(ShellTree, LinkedFoldersShowTheLinkOverlay) {
    fs::create_directory_symlink(Work() / "two", Work() / "twolink");
    QTreeWidgetItem* work = tree_.currentItem();
    // Both sides are drawn at 16x16 and converted to ARGB32 so the pixel comparison does not hang
    // on the source image format.
    const auto pixels = [](const QIcon& icon) {
        return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QTreeWidgetItem* link = Child(work, "twolink");
    ASSERT_NE(link, nullptr);
    const QImage plain = pixels(QIcon(ShellGetSystemImageList(TShellIconSize::Small)
                                          .Image(ShellGetIconIndex(IdListOf(Work() / "twolink"), kIconSmall))));
    EXPECT_NE(pixels(link->icon(0)), plain);
    const QImage folder = pixels(QIcon(ShellGetSystemImageList(TShellIconSize::Small)
                                           .Image(ShellGetIconIndex(IdListOf(Work() / "two"), kIconSmall))));
    EXPECT_EQ(pixels(Child(work, "two")->icon(0)), folder) << "a plain folder has none";
}

}  // namespace
}  // namespace vantrel
