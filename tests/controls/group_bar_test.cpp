/*
 * Exercises the grouped side bar, a TDGPBar holding TDGP groups that each keep a list of TDGPItem
 * entries, through its setters, mouse and wheel input, and painted pixels. The fixture places a
 * 160 by 200 bar in a shown 300 by 300 window. AddGroup creates groups parented to the bar, so Qt
 * deletes them with the window, and gives every item a handler that records its caption in
 * clicked_. Item hit rectangles are read only after a paint, so item clicks go through ItemCentre,
 * which grabs the group first. The tests cover selection, deletion, separators, layout, scrolling,
 * captions, actions, controllers, drawing, right-to-left layout, frames and accelerator stripping.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "controls/common/accelerators.h"
#include "controls/common/color_blend.h"
#include "controls/common/control_errors.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_bar_controller.h"
#include "controls/groupbar/group_panel.h"
#include "gui_support/qt_printers.h"
#include "gui_support/scoped_message_boxes.h"
#include "gui_support/send_wheel.h"

namespace vantrel {
namespace {

// A bar of the given size in a shown window, with helpers to add groups of items.
class GroupBar : public ::testing::Test {
protected:
    GroupBar() {
        window_.resize(300, 300);
        bar_ = new TDGPBar(&window_);
        bar_->setGeometry(0, 0, 160, 200);
        // The window is shown so that geometry, painting, focus and mouse events reach the bar.
        window_.show();
    }

    TDGP& AddGroup(const QString& caption, const std::vector<QString>& items) {
        auto* group = new TDGP(bar_);
        group->SetCaption(caption);
        for (const QString& text : items) {
            TDGPItem& item = group->Items().Add();
            item.SetCaption(text);
            // Every item records its caption when clicked, so tests compare clicked_ with the
            // captions they expect.
            item.SetOnClick([this](TDGPItem& sender) { clicked_.push_back(sender.Caption()); });
        }
        return *group;
    }

    // The centre of an item's text, in group coordinates (after a paint).
    static QPoint ItemCentre(TDGP& group, int index) {
        // grab() renders the group off screen, and that paint fills the TextRect the next line
        // reads.
        group.grab();  // paints, which records the hit rectangles
        const TRect& text = group.Items()[index].TextRect;
        return QPoint((text.Left + text.Right) / 2, (text.Top + text.Bottom) / 2);
    }

    QWidget window_;
    TDGPBar* bar_ = nullptr;
    std::vector<QString> clicked_;
};

TEST_F(GroupBar, SelectingAnItemDeselectsOnlyItsOwnGroup) {
    TDGP& first = AddGroup("First", {"a", "b"});
    TDGP& second = AddGroup("Second", {"c"});
    // Selection is per group: selecting b in First clears a but leaves c in Second selected, and
    // each ItemIndex follows its selected item.
    second.Items()[0].SetSelected(true);
    first.Items()[0].SetSelected(true);
    first.Items()[1].SetSelected(true);
    EXPECT_FALSE(first.Items()[0].Selected());
    EXPECT_TRUE(first.Items()[1].Selected());
    EXPECT_EQ(first.ItemIndex(), 1);
    EXPECT_TRUE(second.Items()[0].Selected());
    EXPECT_EQ(second.ItemIndex(), 0);
}

TEST_F(GroupBar, DeletingItemsMovesItemIndexWithTheList) {
    TDGP& group = AddGroup("Batch", {"a", "b", "c", "d"});
    group.SetItemIndex(2);
    // ItemIndex tracks its item. Deleting after it keeps 2, deleting before it shifts it to 1
    // (still caption c), and deleting the item itself gives -1 and no selected item.
    group.Items().Delete(3);  // after it
    EXPECT_EQ(group.ItemIndex(), 2);
    group.Items().Delete(0);  // before it
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(group.GetSelectedItem()->Caption(), "c");
    group.Items().Delete(1);  // the item itself
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.GetSelectedItem(), nullptr);
    // Indexes out of range, whether too high or negative, throw EListError.
    EXPECT_THROW(group.Items().GetItem(5), EListError);
    EXPECT_THROW(group.Items().Delete(-1), EListError);
}

TEST_F(GroupBar, SeparatorsAreHiddenAtTheEndsAndWhenRepeated) {
    TDGP& separators = AddGroup("Only separators", {"-", "-", "-"});
    // A caption of "-" makes a separator; when all items are separators all are hidden, so the
    // group measures just its caption plus 4.
    EXPECT_EQ(separators.MeasureItemsHeight(144), separators.CaptionHeight() + 4);
    TDGP& mixed = AddGroup("Mixed", {"-", "a", "-", "-", "b", "-"});
    // Leading and trailing separators are hidden, and of two in a row only the first shows: in -,
    // a, -, -, b, - that hides indexes 0, 3 and 5.
    const std::vector<bool> hidden = {true, false, false, true, false, true};
    for (int i = 0; i < 6; ++i)
        if (mixed.Items()[i].Caption() == "-") {
            EXPECT_EQ(mixed.IsSeparatorHidden(i), hidden[i]) << i;
        }
}

TEST_F(GroupBar, AnEmptyBarHoldsOnlyItsBorders) {
    // With no groups the content is just one border above and one below, and no scroll bar is
    // needed.
    EXPECT_EQ(bar_->ContentHeight(), 2 * bar_->GroupBorderSize());
    EXPECT_FALSE(bar_->IsScrollBarVisible());
    EXPECT_THROW(bar_->GetGroup(0), EListError);
}

TEST_F(GroupBar, GroupsStackWithTheBorderBetweenThem) {
    TDGP& first = AddGroup("First", {"a", "b"});
    TDGP& second = AddGroup("Second", {});
    const int border = bar_->GroupBorderSize();
    // The first group sits one border in from the top and sides, taking the bar's width less two
    // borders and its measured height.
    EXPECT_EQ(first.geometry(), QRect(border, border, 160 - 2 * border, first.MeasureItemsHeight(144)));
    // The next group starts one border below the previous one; QRect::bottom is the last row,
    // hence the + 1.
    EXPECT_EQ(second.y(), first.geometry().bottom() + 1 + border);
    // An opened group without items is 50 pixels high; closed, it shrinks to its caption height.
    EXPECT_EQ(second.height(), 50);  // opened without items
    second.SetOpened(false);
    EXPECT_EQ(second.height(), second.CaptionHeight());
    // ContentHeight runs from the first group's top to the last group's bottom, plus two borders.
    EXPECT_EQ(bar_->ContentHeight(), second.geometry().bottom() + 1 + 2 * border - first.y());
}

TEST_F(GroupBar, OpeningAGroupNearTheBottomScrollsItIntoView) {
    AddGroup("Tall", std::vector<QString>(10, "item"));
    AddGroup("Middle", {"x"});
    TDGP& last = AddGroup("Last", {"one", "two", "three"});
    last.SetOpened(false);
    // Asking for more than the content height scrolls to the end instead of failing.
    bar_->SetScrollPosition(bar_->ContentHeight());  // clamped to the end
    ASSERT_TRUE(bar_->IsScrollBarVisible());
    last.SetOpened(true);
    // Opening the last group scrolls until its bottom lies one border above the bottom of the
    // client area.
    EXPECT_EQ(last.geometry().bottom() + 1, bar_->ClientHeight() - bar_->GroupBorderSize());
}

TEST_F(GroupBar, TheWheelScrollsTenPixelsANotchWithinTheRange) {
    AddGroup("Tall", std::vector<QString>(12, "item"));
    const QPoint inside(20, 20);
    // One notch down (-120) scrolls 10 pixels. Then +360 would scroll up by 30 but stops at 0.
    // Three deltas of -40 add up to one notch and scroll 10.
    testing::SendWheel(*bar_, -120, inside);
    EXPECT_EQ(bar_->ScrollPosition(), 10);
    testing::SendWheel(*bar_, 360, inside);
    EXPECT_EQ(bar_->ScrollPosition(), 0);
    for (int event = 0; event < 3; ++event) testing::SendWheel(*bar_, -40, inside);
    EXPECT_EQ(bar_->ScrollPosition(), 10) << "a touchpad's small deltas add up to a notch";
}

TEST_F(GroupBar, ClosingGroupsAfterScrollingLeavesNoGapBelow) {
    TDGP& tall = AddGroup("Tall", std::vector<QString>(12, "item"));
    TDGP& other = AddGroup("Other", {"x"});
    bar_->SetScrollPosition(bar_->ContentHeight());
    ASSERT_GT(bar_->ScrollPosition(), 0);
    // With the tall group closed the content fits, so the position returns to 0, the scroll bar
    // hides and no gap remains under the last group.
    tall.SetOpened(false);
    EXPECT_EQ(bar_->ScrollPosition(), 0);
    EXPECT_EQ(tall.y(), bar_->GroupBorderSize());
    EXPECT_FALSE(bar_->IsScrollBarVisible());
    EXPECT_LT(other.geometry().bottom(), bar_->ClientHeight());
}

TEST_F(GroupBar, CaptionClicksToggleUnlessRefused) {
    TDGP& group = AddGroup("Group", {"a"});
    const QPoint caption(20, 5);
    // Groups start opened, so the first caption click closes this one.
    QTest::mouseClick(&group, Qt::LeftButton, {}, caption);
    EXPECT_FALSE(group.Opened());
    int opened = 0;
    // OnCanOpen can refuse. A refused attempt neither opens the group nor calls OnOpen, so opened
    // counts only the later, accepted click.
    group.OnCanOpen = [](TDGP&, bool& allowed) { allowed = false; };
    group.OnOpen = [&](TDGP&) { ++opened; };
    QTest::mouseClick(&group, Qt::LeftButton, {}, caption);
    EXPECT_FALSE(group.Opened());
    group.OnCanOpen = nullptr;
    QTest::mouseClick(&group, Qt::LeftButton, {}, caption);
    EXPECT_TRUE(group.Opened());
    EXPECT_EQ(opened, 1);
}

TEST_F(GroupBar, ItemClicksRunTheHandlerAndSetItemIndex) {
    TDGP& group = AddGroup("Batch", {"Setting", "-", "Convert to BMP"});
    // Index 1 is a separator, so a click at item 2's centre reaches the third caption.
    QTest::mouseClick(&group, Qt::LeftButton, {}, ItemCentre(group, 2));
    EXPECT_EQ(clicked_, std::vector<QString>{"Convert to BMP"});
    group.Items()[2].SetTag(88);
    // SetTag is also visible as the Qt property "Tag".
    EXPECT_EQ(group.Items()[2].property("Tag").toInt(), 88);
    EXPECT_EQ(group.ItemIndex(), 2);
    // Released away from the item: no click.
    QTest::mousePress(&group, Qt::LeftButton, {}, ItemCentre(group, 0));
    QTest::mouseRelease(&group, Qt::LeftButton, {}, QPoint(2, group.height() - 2));
    EXPECT_EQ(clicked_.size(), 1u);
}

TEST_F(GroupBar, AnItemBoundToAnActionFollowsItAndTriggersIt) {
    TDGP& group = AddGroup("Script", {});
    QAction action("Manage Script");
    action.setToolTip("Edit the script list");
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
    TDGPItem& item = group.Items().Add();
    // Binding an action copies its text into the caption and its tool tip into Hint, and the
    // item's enabled state follows the action's.
    item.SetAction(&action);
    EXPECT_EQ(item.Caption(), "Manage Script");
    EXPECT_EQ(item.Hint, "Edit the script list");
    action.setEnabled(false);
    EXPECT_FALSE(item.Enabled());
    action.setEnabled(true);
    QTest::mouseClick(&group, Qt::LeftButton, {}, ItemCentre(group, 0));
    EXPECT_EQ(triggered, 1);
    // An item with a caption of its own keeps it when defaults are checked (as after loading).
    TDGPItem& named = group.Items().Add();
    named.SetCaption("Own caption");
    // This item sets its own caption before and after binding; ActionChange with true must then
    // keep that caption instead of taking the action's text.
    named.SetAction(&action);
    named.SetCaption("Own caption");
    named.ActionChange(&action, true);
    EXPECT_EQ(named.Caption(), "Own caption");
    // A handler of the item's own runs instead of the action.
    named.SetOnClick([this](TDGPItem& sender) { clicked_.push_back(sender.Caption()); });
    // The item's own OnClick replaces the action: Click records the caption, and triggered stays
    // at 1.
    named.Click();
    EXPECT_EQ(clicked_, std::vector<QString>{"Own caption"});
    EXPECT_EQ(triggered, 1);
}

TEST_F(GroupBar, ARightClickOnAStaticItemAsksForItsPopupMenu) {
    TDGP& group = AddGroup("Batch", {});
    // An item with a caption but no handler or action: a left click leaves it csNormal and asks
    // for no menu.
    group.Items().Add().SetCaption("Static text");
    std::vector<TDGPItem*> popups;
    group.OnItemPopupMenu = [&](TDGP&, TDGPItem* item) { popups.push_back(item); };
    const QPoint centre = ItemCentre(group, 0);
    QTest::mouseClick(&group, Qt::LeftButton, {}, centre);
    EXPECT_EQ(group.Items()[0].State, TDRWCaptionState::csNormal);
    EXPECT_TRUE(popups.empty());
    // A right click hands that item to OnItemPopupMenu; with no menu assigned, PopupItem stays
    // null.
    QTest::mouseClick(&group, Qt::RightButton, {}, centre);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], &group.Items()[0]);
    EXPECT_EQ(group.PopupItem(), nullptr);  // no menu assigned
}

TEST_F(GroupBar, AHandlerThatRaisesIsReportedNotPropagated) {
    testing::ScopedMessageBoxes boxes;
    TDGP& group = AddGroup("Batch", {"Setting"});
    // The thrown error is caught inside the group's mouse handling and shown as a message box with
    // its text, so mouseClick returns normally.
    group.Items()[0].SetOnClick([](TDGPItem&) { throw std::runtime_error("no script selected"); });
    QTest::mouseClick(&group, Qt::LeftButton, {}, ItemCentre(group, 0));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "no script selected");
}

TEST_F(GroupBar, GroupIndexMovesGroupsAndRefusesBadIndexes) {
    TDGP& first = AddGroup("First", {});
    TDGP& second = AddGroup("Second", {});
    // Moving a group to index 0 reorders both the bar's list and the layout, putting it above the
    // other group.
    second.SetGroupIndex(0);
    EXPECT_EQ(&bar_->GetGroup(0), &second);
    EXPECT_LT(second.y(), first.y());
    try {
        // Valid indexes run from 0 to the group count less one, here 0 to 1. Both 2 and -1 throw,
        // and a refused move leaves the group at 1.
        first.SetGroupIndex(2);
        FAIL() << "no error";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "2 is an invalid GroupIndex value. GroupIndex must be between 0 and 1");
    }
    EXPECT_THROW(first.SetGroupIndex(-1), EListError);
    EXPECT_EQ(first.GroupIndex(), 1);
}

TEST_F(GroupBar, AControllerPushesToEveryGroupAndHoldsDuringUpdates) {
    TDGPController controller;
    TDGP& first = AddGroup("First", {});
    TDGP& second = AddGroup("Second", {});
    first.SetGroupController(&controller);
    second.SetGroupController(&controller);
    EXPECT_EQ(first.CaptionHeight(), 20);
    // Groups bound to the controller take its settings at once: a caption height of 10 comes out
    // as 16 for both, against the default 20.
    controller.SetCaptionHeight(10);
    EXPECT_EQ(first.CaptionHeight(), 16);
    EXPECT_EQ(second.CaptionHeight(), 16);
    controller.SetCaptionColor(clRed);
    // Setting a caption colour through the controller clears each group's default-colour flag.
    EXPECT_FALSE(second.CaptionColorDefault());
    // Updates nest: changes made inside reach the groups only at the outermost EndUpdate, so the
    // item height is still 20 after the first EndUpdate.
    controller.BeginUpdate();
    controller.BeginUpdate();
    controller.SetItemHeight(30);
    controller.EndUpdate();
    EXPECT_EQ(first.ItemHeight(), 20);
    controller.EndUpdate();
    EXPECT_EQ(first.ItemHeight(), 30);
    EXPECT_EQ(second.ItemHeight(), 30);
}

TEST_F(GroupBar, AnOpenedEmptyGroupPaintsItsCaptionFrameAndBody) {
    // With gradients off the caption is one plain colour, so pixels can be compared exactly.
    bar_->SetUseGradients(false);
    TDGP& group = AddGroup("Empty", {});
    group.SetBorderColor(clRed);
    group.SetColor(clBlue);
    const QImage image = group.grab().toImage();
    const auto at = [&](int x, int y) { return FromQColor(image.pixelColor(x, y)); };
    const int width = group.width(), height = group.height(), caption = group.CaptionHeight();
    ASSERT_EQ(height, 50);
    EXPECT_EQ(at(0, 0), ResolveColor(clHighlightText));  // the plain caption strip
    // The frame in the border colour starts at the caption's bottom row and runs round the body;
    // inside it the body colour fills to one pixel from each edge.
    EXPECT_EQ(at(0, caption), clRed);
    EXPECT_EQ(at(0, height - 1), clRed);
    EXPECT_EQ(at(width - 1, height - 1), clRed);
    EXPECT_EQ(at(width - 1, caption), clRed);
    EXPECT_EQ(at(width - 1, caption - 1), ResolveColor(clHighlightText));
    EXPECT_EQ(at(1, caption), clBlue);
    EXPECT_EQ(at(width - 2, height - 2), clBlue);
    // The open sign: two chevrons pointing up, apexes at (X + 7, Y + 3) and (X + 7, Y + 7).
    const int x = width - 20, y = (caption - 15) / 2;
    EXPECT_EQ(at(x + 7, y + 3), ResolveColor(clHighlight));
    EXPECT_EQ(at(x + 7, y + 7), ResolveColor(clHighlight));
    EXPECT_EQ(at(x + 4, y + 10), ResolveColor(clHighlight));
    // Between the two apexes, at y + 5, the caption strip's colour shows through.
    EXPECT_EQ(at(x + 7, y + 5), ResolveColor(clHighlightText));
}

TEST_F(GroupBar, FocusEnteringAClosedGroupsControlOpensIt) {
    TDGP& rename = AddGroup("Batch Rename", {});
    auto* pattern = new QLineEdit(&rename);
    pattern->move(8, rename.CaptionHeight() + 8);
    pattern->show();
    rename.SetOpened(false);
    // Focus reaches a widget only in the active window, so the test waits for activation before
    // moving focus.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    // Tab focus entering the line edit inside the closed group opens that group.
    pattern->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(rename.Opened());
}

TEST_F(GroupBar, AStyleEXGroupDrawsItsTriangleAndBlackLines) {
    bar_->SetUseGradients(false);
    TDGP& group = AddGroup("Effects", {"Blur"});
    // StyleEX draws black lines at the caption's bottom and round the group instead of a body
    // frame, and puts the open triangle on the left at x = 4.
    group.SetStyleEX(true);
    group.SetCaptionColor(0x0099A8AC);
    TControlFont font = group.CaptionFont();
    font.Color = clWhite;
    group.SetCaptionFont(font);
    const QImage image = group.grab().toImage();
    const auto at = [&](int x, int y) { return FromQColor(image.pixelColor(x, y)); };
    const int caption = group.CaptionHeight(), y = (caption - 15) / 2;
    EXPECT_EQ(at(30, 1), 0x0099A8ACu);
    EXPECT_EQ(at(0, caption - 1), clBlack);
    EXPECT_EQ(at(group.width() - 1, caption - 1), clBlack);
    EXPECT_EQ(at(0, group.height() - 1), clBlack);
    EXPECT_EQ(at(1, group.height() - 2), ResolveColor(clBtnFace));  // no body frame
    // The open triangle points down: grey top edge, white inside.
    EXPECT_EQ(at(4 + 4, y + 3), 0xA4A0A0u);
    EXPECT_EQ(at(4 + 8, y + 4), clWhite);
    EXPECT_EQ(at(4 + 8, y + 7), clWhite);
    EXPECT_EQ(at(4 + 7, y + 7), BlendColors(0xA4A0A0, clWhite, 64));
}

TEST_F(GroupBar, AHotCaptionTooCloseToItsBackgroundBlendsInstead) {
    TDGP& group = AddGroup("Hot", {});
    group.SetCaptionColor(clSilver);
    // A hot colour too close to the caption colour is replaced by a blend of clHighlight and the
    // caption colour at weight 128; a distinct one, such as red, is used as set.
    group.SetCaptionHotColor(RGB(200, 200, 200));
    QTest::mouseMove(&group, QPoint(20, 5));
    ASSERT_EQ(group.CaptionState(), TDRWCaptionState::csHot);
    EXPECT_EQ(group.CaptionTextColor(), BlendColors(clHighlight, clSilver, 128));
    group.SetCaptionHotColor(clRed);
    EXPECT_EQ(group.CaptionTextColor(), clRed);
    // Moving into the body leaves the caption, which returns it to csNormal and the font's own
    // colour.
    QTest::mouseMove(&group, QPoint(20, group.height() - 5));
    EXPECT_EQ(group.CaptionState(), TDRWCaptionState::csNormal);
    EXPECT_EQ(group.CaptionTextColor(), group.CaptionFont().Color);
}

TEST_F(GroupBar, RightToLeftReadingMirrorsTheClassicCaptionAndItems) {
    bar_->SetUseGradients(false);
    TDGP& group = AddGroup("Batch", {"a"});
    group.setLayoutDirection(Qt::RightToLeft);
    const QImage image = group.grab().toImage();
    const int y = (group.CaptionHeight() - 15) / 2;
    // Right to left moves the sign from the right edge to x = 4.
    EXPECT_EQ(FromQColor(image.pixelColor(4 + 7, y + 3)), ResolveColor(clHighlight));  // the sign moved left
    const TRect& text = group.Items()[0].TextRect;
    // Item text is mirrored: its right edge sits GetItemTextLeft() + 4 from the group's right, and
    // clicks hit the mirrored rectangle.
    EXPECT_EQ(text.Right, group.width() - (group.GetItemTextLeft() + 4));
    EXPECT_GT(text.Left, 8);
    QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(text.Right - 1, (text.Top + text.Bottom) / 2));
    EXPECT_EQ(clicked_, std::vector<QString>{"a"});
}

TEST_F(GroupBar, AFrameOnOneSideTakesClientSpaceOnlyThere) {
    const int height = bar_->ClientHeight(), width = bar_->ClientWidth();
    // A lowered frame on the top side only takes 2 pixels from the client height and moves the
    // origin down by 2; the width is unchanged.
    bar_->SetBorderInner(TFrameStyleEx::fsLowered);
    bar_->SetBorderSides(TSides{TSide::sdTop});
    EXPECT_EQ(bar_->ClientHeight(), height - 2);
    EXPECT_EQ(bar_->ClientWidth(), width);
    EXPECT_EQ(bar_->ClientOrigin(), QPoint(0, 2));
    EXPECT_FALSE(bar_->ExclusiveMode());
    bar_->SetExclusiveMode(true);
    EXPECT_FALSE(bar_->ExclusiveMode());
}

TEST_F(GroupBar, AcceleratorMarksAreStripped) {
    // "&&" collapses to one "&", an "&" before a letter is removed, and a trailing or lone "&"
    // stays.
    EXPECT_EQ(StripAccelerators("a&&b&"), "a&b&");
    EXPECT_EQ(StripAccelerators("&Other colors..."), "Other colors...");
    EXPECT_EQ(StripAccelerators("&"), "&");
}

}  // namespace
}  // namespace vantrel
