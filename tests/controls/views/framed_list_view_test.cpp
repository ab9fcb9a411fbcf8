/*
 * Exercises the report-style list view through a fixture that gives it three columns of widths
 * 100, 80 and 60 in a 400 by 200 widget, adds rows, and reads column texts back through the item
 * model. The tests use real header clicks, sent focus events, mouse moves, and a subclass that
 * calls the protected edit entry point. They check sorting, column stretching, background and
 * frame colours, check-box callbacks, item tips and caption editing. Sort and width checks read
 * the model or columns afterwards, so they see the state the view left behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include "controls/views/custom_list_view.h"
#include "gui_support/event_wait.h"

namespace vantrel {
namespace {

class FramedListView : public ::testing::Test {
protected:
    FramedListView() {
        view_.SetColumns({{"Name", 100}, {"Size", 80}, {"Kind", 60}});
        view_.resize(400, 200);
    }

    // A row with fewer sub-items than columns leaves its later cells empty, which the sort test
    // relies on.
    void AddRow(const QString& caption, QStringList subItems) {
        TQsListItem item;
        item.Caption = caption;
        item.SubItems = std::move(subItems);
        view_.Items().Add(std::move(item));
    }
    // Reads the display text of one column for every row in model order, so the result shows the
    // current sort order.
    QStringList Column(int column) {
        QStringList texts;
        for (int row = 0; row < view_.Items().Count(); ++row)
            texts << view_.Items().data(view_.Items().index(row, column), Qt::DisplayRole).toString();
        return texts;
    }
    // Resizes the view so that its viewport is clientWidth wide.
    void SetClientWidth(int clientWidth) {
        // The widget's width minus its viewport's width is what the frame and any scroll bar take,
        // so adding it back gives a viewport exactly clientWidth wide.
        view_.resize(clientWidth + view_.width() - view_.viewport()->width(), 200);
    }

    TQsCustomListView view_;
};

TEST_F(FramedListView, HeaderClicksSortAscendingDescendingAscendingWithEmptyCellsLast) {
    view_.SetSortOnColumnClick(true);
    AddRow("b", {"2"});
    AddRow("C", {});
    AddRow("a", {"1"});
    AddRow("D", {"3"});
    // Ten pixels into the Size section of the header viewport, so every click below lands on
    // column 1.
    const QPoint sizeHeader(view_.header()->sectionViewportPosition(1) + 10, 5);
    view_.show();

    QTest::mouseClick(view_.header()->viewport(), Qt::LeftButton, {}, sizeHeader);
    // Row "C" has no sub-items, so its empty Size cell sorts after every value in ascending order.
    EXPECT_EQ(Column(1), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(view_.SortIndicatorColumn(), 1);
    EXPECT_EQ(view_.SortIndicatorDirection(), TQsSortDirection::sdAscending);
    QTest::mouseClick(view_.header()->viewport(), Qt::LeftButton, {}, sizeHeader);
    // A second click on the same column reverses the order, which now puts the empty cell first.
    EXPECT_EQ(Column(1), (QStringList{"", "3", "2", "1"}));
    EXPECT_EQ(view_.SortIndicatorDirection(), TQsSortDirection::sdDescending);
    QTest::mouseClick(view_.header()->viewport(), Qt::LeftButton, {}, sizeHeader);
    EXPECT_EQ(Column(1), (QStringList{"1", "2", "3", ""}));

    // ColumnClick sorts without a mouse event; ascending captions come out as a, b, C, D, so upper
    // and lower case interleave.
    view_.ColumnClick(0);
    EXPECT_EQ(Column(0), (QStringList{"a", "b", "C", "D"})) << "captions compare without regard to case";
}

TEST_F(FramedListView, WithoutSortOnColumnClickAHeaderClickKeepsTheOrder) {
    AddRow("b", {});
    AddRow("a", {});
    view_.show();
    // The point lies in the Name section; with sorting off, the rows stay in insertion order.
    QTest::mouseClick(view_.header()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(Column(0), (QStringList{"b", "a"}));
}

TEST_F(FramedListView, TheLastColumnTakesTheClientWidthTheOthersLeave) {
    AddRow("item", {});
    view_.show();
    // With a 400 px viewport the last column gets 400 - 100 - 80 = 220.
    SetClientWidth(400);
    EXPECT_EQ(view_.ColumnWidth(2), 220);
    // 182 leaves only 2 px after the first two columns, yet the expected width is 5, so the
    // stretched column does not follow the client width below that.
    SetClientWidth(182);
    EXPECT_EQ(view_.ColumnWidth(2), 5);
    // Once stretching is off, widening the viewport leaves the last column at its current width.
    view_.SetStretchLastColumn(false);
    SetClientWidth(500);
    EXPECT_EQ(view_.ColumnWidth(2), 5);
}

TEST_F(FramedListView, TheBackgroundFollowsTheEnabledAndFocusState) {
    // A disabled view shows DisabledColor, an enabled view without focus shows the default
    // clWindow, and focus swaps in FocusColor, which also becomes the palette's Base colour.
    view_.SetDisabledColor(clRed);
    view_.SetFocusColor(clInfoBk);
    view_.setEnabled(false);
    EXPECT_EQ(view_.Color(), clRed);
    view_.setEnabled(true);
    EXPECT_EQ(view_.Color(), clWindow);
    // Sending the event directly reaches the view's focus handler without a real focus change.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&view_, &focusIn);
    EXPECT_EQ(view_.Color(), clInfoBk);
    EXPECT_EQ(view_.palette().color(QPalette::Base), ToQColor(clInfoBk));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&view_, &focusOut);
    EXPECT_EQ(view_.Color(), clWindow);
}

TEST_F(FramedListView, SettingColorMovesAFocusColorThatEqualledIt) {
    // The focus colour starts equal to the colour, so changing the colour carries it along.
    view_.SetColor(clBlue);
    EXPECT_EQ(view_.FocusColor(), clBlue);
    // Once the focus colour differs, a later colour change leaves it alone.
    view_.SetFocusColor(clInfoBk);
    view_.SetColor(clWhite);
    EXPECT_EQ(view_.FocusColor(), clInfoBk);
}

TEST_F(FramedListView, HotTrackingShowsTheFrameOnFourSidesInTheFrameColour) {
    // Only the left side is set, yet turning on hot tracking makes the frame visible and switches
    // it to all four sides.
    view_.Framing().SetFrameSides(TSides{TSide::sdLeft});
    view_.SetFrameColor(clRed);
    // Both frame colours are red, so the grab shows red whether or not the frame is drawn in its
    // hot state.
    view_.SetFrameHotColor(clRed);
    view_.SetFrameHotTrack(true);
    EXPECT_TRUE(view_.FrameVisible());
    EXPECT_EQ(view_.Framing().FrameSides(), TSides::All());
    const QImage grab = view_.grab().toImage();
    const QColor red = ToQColor(clRed);
    // One pixel at the middle of each outer edge: left, top, right and bottom.
    EXPECT_EQ(grab.pixelColor(0, 100), red);
    EXPECT_EQ(grab.pixelColor(200, 0), red);
    EXPECT_EQ(grab.pixelColor(grab.width() - 1, 100), red);
    EXPECT_EQ(grab.pixelColor(200, grab.height() - 1), red);
}

TEST_F(FramedListView, CheckBoxChangesAskFirstAndTellAfter) {
    AddRow("first", {});
    AddRow("second", {});
    QStringList log;
    bool allow = true;
    // The handler logs each request and answers with allow, so the test can refuse a later change.
    view_.OnItemCheckChanging = [&](int item, bool checked, bool& allowed) {
        log << QString("changing %1 %2").arg(item).arg(checked);
        allowed = allow;
    };
    view_.OnItemCheckChanged = [&](int item) { log << QString("changed %1").arg(item); };
    TQsListItems& items = view_.Items();
    EXPECT_FALSE(items.flags(items.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    // Before SetCheckboxes the first column is not user checkable, and check-state writes are
    // refused without calling either handler.
    EXPECT_FALSE(items.setData(items.index(0, 0), Qt::Checked, Qt::CheckStateRole)) << "no check boxes yet";
    items.SetCheckboxes(true);
    EXPECT_TRUE(items.flags(items.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    // An accepted change logs "changing 1 1" before "changed 1": the question comes before the
    // write and the report after it.
    EXPECT_TRUE(items.setData(items.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(items.data(items.index(1, 0), Qt::CheckStateRole), Qt::Checked);
    allow = false;
    // A refused change returns false and logs only the question.
    EXPECT_FALSE(items.setData(items.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(items.Item(1).Checked) << "a refused change keeps the tick";
    // Writing the state the item already has succeeds without calling either handler, so the log
    // keeps three entries.
    EXPECT_TRUE(items.setData(items.index(1, 0), Qt::Checked, Qt::CheckStateRole)) << "no change, nothing asked";
    EXPECT_EQ(log, (QStringList{"changing 1 1", "changed 1", "changing 1 0"}));
}

TEST_F(FramedListView, ItemTipsComeFromTheHandlerOverItemsOnly) {
    AddRow("first", {});
    view_.show();
    QApplication::setActiveWindow(&view_);
    // The tip checks need the view to be the active window; where a platform refuses activation,
    // the test is skipped.
    if (QApplication::activeWindow() != &view_) GTEST_SKIP() << "no active window on this platform";
    // Sends a plain mouse move to the viewport, as hovering would, with the matching global
    // position.
    const auto moveTo = [&](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, view_.viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view_.viewport(), &move);
    };
    const QPoint onItem = view_.visualRect(view_.Items().index(0, 0)).center();
    moveTo(onItem);
    EXPECT_FALSE(QToolTip::isVisible()) << "no handler, no tips";
    // The tip reaches the handler already holding the caption, and the handler appends the row,
    // giving "first #0".
    view_.OnInfoTip = [](int item, QString& tip) { tip += QString(" #%1").arg(item); };
    moveTo(onItem);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "first #0");
    // Height 180 is below the single row, so this move leaves every item.
    moveTo(QPoint(onItem.x(), 180));
    // The tip may not hide at once, so the check waits up to kEventWaitMs for it to go.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, testing::kEventWaitMs)) << "off the items the tip goes";
}

// The list with the edit call its mouse handlers make.
class ClickEditedListView : public TQsCustomListView {
public:
    // What a double click at the viewport point on the row of index starts.
    bool DoubleClickAt(const QModelIndex& index, QPoint point) {
        QMouseEvent click(QEvent::MouseButtonDblClick, point, mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // edit reports whether an editor opened; the event gives it the click position to test
        // against the caption.
        return edit(index, DoubleClicked, &click);
    }
};

TEST(FramedListViewEditing, AClickOffTheCaptionEditsItOnlyWithRowClickEdits) {
    ClickEditedListView view;
    view.SetColumns({{"Name", 100}, {"Size", 80}});
    view.resize(400, 200);
    for (const char* caption : {"first", "second"}) {
        TQsListItem item;
        item.Caption = caption;
        item.SubItems = QStringList{"10"};
        view.Items().Add(std::move(item));
    }
    // Double clicks are the only edit trigger, so each DoubleClickAt can open an editor.
    view.setEditTriggers(QAbstractItemView::DoubleClicked);
    view.show();
    const QModelIndex caption = view.Items().index(1, 0), size = view.Items().index(1, 1);
    const QRect nameCell = view.visualRect(caption);
    const QPoint onCaption(nameCell.left() + 8, nameCell.center().y());
    // Five pixels from the right edge of the Name cell, past the end of the short caption text.
    const QPoint besideCaption(nameCell.right() - 5, nameCell.center().y());
    const auto editor = [&] { return view.viewport()->findChild<QLineEdit*>(); };
    // Without row click edits, neither a click beside the caption nor one on the Size cell starts
    // editing.
    EXPECT_FALSE(view.DoubleClickAt(caption, besideCaption));
    EXPECT_FALSE(view.DoubleClickAt(size, view.visualRect(size).center()));
    ASSERT_TRUE(view.DoubleClickAt(caption, onCaption)) << "a click on the caption edits it";
    // Escape closes the editor, and delivering the deferred deletes destroys it, so later
    // findChild calls see only the next editor.
    QTest::keyClick(editor(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    view.SetRowClickEdits(true);
    // With row click edits on, a double click on the Size cell also edits, and the editor opens on
    // the caption.
    ASSERT_TRUE(view.DoubleClickAt(size, view.visualRect(size).center()));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "second") << "the caption is edited, not the cell clicked";
}

}  // namespace
}  // namespace vantrel
