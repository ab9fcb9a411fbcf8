/*
 * Tests the list view in its icon, small icon and list styles, where a separate QListView shows
 * the items while the list keeps the model, the selection model, the frame and the handlers.
 * RecordingList logs what reaches the list's own key, editor, drop and context-menu handlers, so
 * the tests can act on the icon view and see the list respond. The fixture adds four items with
 * two sub-items each. Most tests switch style after show and process events, so the icon view lays
 * out its items before any rectangles are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "controls/views/custom_list_view.h"

namespace vantrel {
namespace {

// Records what reaches the list's own handlers, whichever view the user works in.
class RecordingList : public TQsCustomListView {
public:
    QStringList log;
    // True while the list's state is EditingState.
    bool Editing() const { return state() == EditingState; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Shift alone is not logged, so Shift+F10 appears only as "key F10".
        if (event->key() != Qt::Key_Shift) log << "key " + QKeySequence(event->key()).toString();
        TQsCustomListView::keyPressEvent(event);
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        TQsCustomListView::closeEditor(editor, hint);
        // Logged after the base class closes the editor, so it records the state the close left
        // behind.
        log << QString("editor closed, editing %1").arg(Editing());
    }
    void dropEvent(QDropEvent* event) override {
        // Logs the row under the drop point, or -1 when the point is on no item, without passing
        // the drop on.
        log << QString("drop on %1").arg(indexAt(event->position().toPoint()).row());
    }
    void ItemContextMenu(QPoint pos, QMenu*&) override {
        // Logs the current row and the point the list receives.
        log << QString("menu %1 at %2,%3").arg(currentIndex().row()).arg(pos.x()).arg(pos.y());
    }
};

class FramedListViewStyles : public ::testing::Test {
protected:
    FramedListViewStyles() {
        view_.SetColumns({{"Name", 100}, {"Size", 80}, {"Kind", 60}});
        for (const QString caption : {"alpha", "beta", "gamma", "delta"}) AddItem(caption);
        view_.resize(400, 200);
    }

    void AddItem(const QString& caption) {
        TQsListItem item;
        item.Caption = caption;
        item.SubItems = {"1 KB", "file"};
        view_.Items().Add(std::move(item));
    }

    // A dynamic_cast on a reference throws std::bad_cast when ItemView is not a QListView, so this
    // helper serves only the non-report styles.
    QListView& IconView() { return dynamic_cast<QListView&>(view_.ItemView()); }
    // Asks the list itself; the style tests show that the rectangle follows whichever view is in
    // use.
    QRect ItemRect(int row) { return view_.visualRect(view_.Items().index(row, 0)); }
    // selectedRows reports only rows whose every column is selected, and sorting makes the result
    // independent of the order of selection.
    QList<int> SelectedRows() {
        QList<int> rows;
        for (const QModelIndex& index : view_.selectionModel()->selectedRows()) rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Clears the selection, selects the whole row and makes its first column current.
    void Select(int row) {
        view_.selectionModel()->setCurrentIndex(view_.Items().index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    RecordingList view_;
};

TEST_F(FramedListViewStyles, EachStyleLaysTheItemsOutItsWayAndReportComesBackWithItsColumns) {
    struct Case {
        TViewStyle style;
        QListView::ViewMode mode;
        int iconSize;
        bool nextItemBelow;
    };
    const Case cases[] = {
        {TViewStyle::vsIcon, QListView::IconMode, 32, false},
        {TViewStyle::vsSmallIcon, QListView::ListMode, 16, false},
        {TViewStyle::vsList, QListView::ListMode, 16, true},
    };
    view_.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        view_.SetViewStyle(c.style);
        QListView& icons = IconView();
        // In the non-report styles, ItemView is a different widget from the list.
        ASSERT_NE(static_cast<QAbstractItemView*>(&icons), static_cast<QAbstractItemView*>(&view_));
        EXPECT_TRUE(icons.isVisible());
        EXPECT_EQ(icons.viewMode(), c.mode);
        EXPECT_EQ(icons.iconSize(), QSize(c.iconSize, c.iconSize));
        EXPECT_EQ(icons.model(), view_.model());
        EXPECT_EQ(icons.selectionModel(), view_.selectionModel());
        // The icon view fills the list's contents rectangle, inside the list's frame.
        EXPECT_EQ(icons.geometry(), view_.contentsRect()) << "the frame stays the list's own";
        // Lets the icon view lay out its items before their rectangles are read.
        QApplication::processEvents();
        const QRect first = ItemRect(0), second = ItemRect(1);
        ASSERT_FALSE(first.isEmpty());
        // List style stacks items in a column with the same left edge; the icon styles put the
        // second item beside the first, at the same top.
        if (c.nextItemBelow) EXPECT_EQ(second.left(), first.left());
        else EXPECT_EQ(second.top(), first.top());
        EXPECT_EQ(c.nextItemBelow, second.top() > first.top());
    }
    QWidget* icons = &IconView();
    view_.SetViewStyle(TViewStyle::vsReport);
    // Report style makes the list its own item view again and hides the icon view.
    EXPECT_EQ(&view_.ItemView(), static_cast<QAbstractItemView*>(&view_));
    EXPECT_FALSE(icons->isVisible());
    EXPECT_TRUE(view_.header()->isVisible());
    EXPECT_EQ(view_.header()->count(), 3);
    EXPECT_EQ(view_.ColumnWidth(0), 100);
    EXPECT_EQ(view_.ColumnWidth(1), 80);
    // Report rows are contiguous: the second starts one pixel below the first one's bottom.
    EXPECT_EQ(ItemRect(1).top(), ItemRect(0).bottom() + 1) << "report rows again";
}

TEST_F(FramedListViewStyles, SelectionAndCurrentItemSurviveSwitchesAndIconClicksSelectWholeRows) {
    view_.show();
    // Row 1 is selected, then row 3 is added to the selection and made current at column 2.
    view_.selectionModel()->select(view_.Items().index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view_.selectionModel()->setCurrentIndex(view_.Items().index(3, 2),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view_.SetViewStyle(TViewStyle::vsIcon);
    // Both rows stay selected after the switch to icon style.
    EXPECT_EQ(SelectedRows(), (QList<int>{1, 3}));
    EXPECT_EQ(view_.currentIndex(), view_.Items().index(3, 0)) << "the current item moves to the first column";

    QApplication::processEvents();
    // A click on an icon replaces the selection; since selectedRows counts only fully selected
    // rows, {2} shows the whole row was selected.
    QTest::mouseClick(IconView().viewport(), Qt::LeftButton, {}, ItemRect(2).center());
    EXPECT_EQ(SelectedRows(), (QList<int>{2}));
    view_.SetViewStyle(TViewStyle::vsList);
    // Going through list style and back to report keeps both the selection and the current row.
    view_.SetViewStyle(TViewStyle::vsReport);
    EXPECT_EQ(SelectedRows(), (QList<int>{2}));
    EXPECT_EQ(view_.currentIndex().row(), 2);
}

TEST_F(FramedListViewStyles, KeysMenusAndActivationInIconStyleReachTheListsHandlers) {
    view_.show();
    Select(0);
    view_.SetViewStyle(TViewStyle::vsIcon);
    QApplication::processEvents();
    QWidget* iconViewport = IconView().viewport();

    // The list's keyPressEvent logs key presses on the icon view, and the icon view still moves
    // the current item.
    QTest::keyClick(&IconView(), Qt::Key_Right);
    EXPECT_EQ(view_.currentIndex().row(), 1) << "the icon view moves to the item on the right";
    QTest::keyClick(&IconView(), Qt::Key_F10, Qt::ShiftModifier);
    // Shift+F10 opens the menu for the current item at its centre, given in the list's own
    // coordinates.
    const QPoint centre = iconViewport->mapTo(&view_, ItemRect(1).center());
    EXPECT_EQ(view_.log, (QStringList{"key Right", "key F10", QString("menu 1 at %1,%2").arg(centre.x()).arg(centre.y())}));


    QList<int> activated;
    // A double click on an icon is reported through the list's doubleClicked signal.
    QObject::connect(&view_, &QAbstractItemView::doubleClicked, [&](const QModelIndex& index) {
        activated << index.row();
    });
    // A double click follows the first click of the pair.
    QTest::mouseClick(iconViewport, Qt::LeftButton, {}, ItemRect(2).center());
    QTest::mouseDClick(iconViewport, Qt::LeftButton, {}, ItemRect(2).center());
    EXPECT_EQ(activated, QList<int>{2});
}

// Calls a view's drop handler as a running drag would: Qt delivers drops only then.
void DropOn(QListView& view, QPoint point) {
    // Access makes QListView's protected dropEvent reachable through a member pointer, so the icon
    // view's handler runs without a drag.
    struct Access : QListView {
        using QListView::dropEvent;
    };
    QMimeData data;
    data.setText("dropped");
    // The event points to data, which lives until the handler returns.
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    (view.*(&Access::dropEvent))(&drop);
}

TEST_F(FramedListViewStyles, DropsOnIconsReachTheListsHandlerWhichFindsTheItemsThere) {
    view_.show();
    view_.SetViewStyle(TViewStyle::vsIcon);
    QApplication::processEvents();
    // Item 3's centre gives row 3; the bottom-right corner of the viewport holds no item, which
    // gives -1.
    DropOn(IconView(), ItemRect(3).center());
    DropOn(IconView(), QPoint(IconView().viewport()->width() - 2, IconView().viewport()->height() - 2));
    EXPECT_EQ(view_.log, (QStringList{"drop on 3", "drop on -1"}));
}

TEST_F(FramedListViewStyles, ItemTipsShowOverIconsBelowTheItemsLeftEdge) {
    view_.show();
    QApplication::setActiveWindow(&view_);
    if (QApplication::activeWindow() != &view_) GTEST_SKIP() << "no active window on this platform";
    // The same tip handler as in report style builds the tip, here for the item under the icon.
    view_.OnInfoTip = [](int item, QString& tip) { tip += QString(" #%1").arg(item); };
    view_.SetViewStyle(TViewStyle::vsIcon);
    QApplication::processEvents();
    QWidget* iconViewport = IconView().viewport();
    const QPoint onItem = ItemRect(2).center();
    QMouseEvent move(QEvent::MouseMove, onItem, iconViewport->mapToGlobal(onItem), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(iconViewport, &move);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "gamma #2");
    // Hides the tip so it does not carry into later tests.
    QToolTip::hideText();
}

TEST_F(FramedListViewStyles, SpaceTicksTheCurrentItemsCheckBoxInIconStyle) {
    QList<int> ticked;
    view_.OnItemCheckChanged = [&](int item) { ticked << item; };
    view_.Items().SetCheckboxes(true);
    view_.show();
    Select(2);
    view_.SetViewStyle(TViewStyle::vsIcon);
    // Space in the icon view ticks the current row and calls OnItemCheckChanged for it.
    QTest::keyClick(&IconView(), Qt::Key_Space);
    EXPECT_EQ(ticked, QList<int>{2});
    EXPECT_TRUE(view_.Items().Item(2).Checked);
}

TEST_F(FramedListViewStyles, ARightClickGivesTheMenuTheClientPointInEveryStyle) {
    view_.show();
    QPoint requested;
    QObject::connect(&view_, &QWidget::customContextMenuRequested, [&](QPoint point) { requested = point; });
    for (TViewStyle style : {TViewStyle::vsReport, TViewStyle::vsIcon, TViewStyle::vsSmallIcon, TViewStyle::vsList}) {
        SCOPED_TRACE(static_cast<int>(style));
        view_.SetViewStyle(style);
        QApplication::processEvents();
        Select(1);
        view_.log.clear();
        // Reset on each pass, because the second half of the loop switches to the custom policy.
        view_.setContextMenuPolicy(Qt::DefaultContextMenu);
        QWidget* itemViewport = view_.ItemView().viewport();
        const QPoint onItem = ItemRect(1).center();
        const QPoint global = itemViewport->mapToGlobal(onItem);
        // Sent to the viewport of whichever view shows the items, as a right click would be.
        QContextMenuEvent click(QContextMenuEvent::Mouse, onItem, global);
        QApplication::sendEvent(itemViewport, &click);
        // The list's handler receives the point in the list's client coordinates, whichever view
        // was clicked.
        const QPoint client = view_.mapFromGlobal(global);
        EXPECT_EQ(view_.log, QStringList{QString("menu 1 at %1,%2").arg(client.x()).arg(client.y())});

        // A list that asks for its menus by signal gets the point in its viewport's coordinates.
        view_.setContextMenuPolicy(Qt::CustomContextMenu);
        QApplication::sendEvent(itemViewport, &click);
        // Mapping the signal's point back from the list's viewport must give the clicked global
        // point.
        EXPECT_EQ(view_.viewport()->mapToGlobal(requested), global);
    }
}

TEST_F(FramedListViewStyles, F2EditsTheCaptionInIconStyleAndTheListReportsTheEdit) {
    view_.show();
    QApplication::setActiveWindow(&view_);
    Select(1);
    view_.SetViewStyle(TViewStyle::vsSmallIcon);
    view_.setFocus();
    QApplication::processEvents();
    // F2 on the icon view starts editing the caption, and the list's own state reports it.
    QTest::keyClick(&IconView(), Qt::Key_F2);
    EXPECT_TRUE(view_.Editing());
    auto* editor = IconView().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("bravo");
    // Return commits the text to item 1's caption and closes the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(view_.Items().Item(1).Caption, "bravo");
    EXPECT_FALSE(view_.Editing());
    // The log shows that closeEditor ran in the list and left the editing state.
    EXPECT_TRUE(view_.log.contains("editor closed, editing 0")) << view_.log.join(", ").toStdString();
}

TEST_F(FramedListViewStyles, GhostedItemsKeepTheirLargeIcon) {
    QPixmap small(16, 16), large(32, 32);
    small.fill(Qt::blue);
    large.fill(Qt::blue);
    TQsListItem item;
    item.Caption = "hidden";
    item.Icon.addPixmap(small);
    item.Icon.addPixmap(large);
    item.Ghosted = true;
    view_.Items().Add(std::move(item));
    // Row 4 is the added item, after the fixture's four.
    const auto icon = view_.Items().data(view_.Items().index(4, 0), Qt::DecorationRole).value<QIcon>();
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    // The centre of the 32 px pixmap is not the plain blue fill, so the large icon is drawn
    // greyed.
    EXPECT_NE(icon.pixmap(32).toImage().pixelColor(16, 16), QColor(Qt::blue)) << "drawn greyed";
}

TEST_F(FramedListViewStyles, TheLastColumnStretchesOnlyInReportStyle) {
    view_.show();
    // Adds back the frame and scroll bar width so that the viewport is width wide.
    const auto setClientWidth = [&](int width) { view_.resize(width + view_.width() - view_.viewport()->width(), 200); };
    setClientWidth(400);
    // 400 - 100 - 80 = 220.
    EXPECT_EQ(view_.ColumnWidth(2), 220);
    view_.SetViewStyle(TViewStyle::vsList);
    setClientWidth(500);
    // In list style, neither the resize nor an explicit FitLastColumn changes the column.
    view_.FitLastColumn();
    EXPECT_EQ(view_.ColumnWidth(2), 220);
    view_.SetViewStyle(TViewStyle::vsReport);
    // Returning to report fits the last column to the new width: 500 - 100 - 80 = 320.
    EXPECT_EQ(view_.ColumnWidth(2), 320) << "back in report the column fits the new width";
}

TEST_F(FramedListViewStyles, AWheelStepScrollsByTheStylesIconHeightPerLine) {
    // The 200 extra rows make the icon views scrollable.
    for (int row = 0; row < 200; ++row) AddItem(QString("item %1").arg(row));
    view_.show();
    for (const auto& [style, rowHeight] : {std::pair{TViewStyle::vsIcon, 32}, std::pair{TViewStyle::vsSmallIcon, 16}}) {
        view_.SetViewStyle(style);
        QApplication::processEvents();
        QScrollBar& bar = *IconView().verticalScrollBar();
        bar.setValue(0);
        const QPoint at = IconView().viewport()->rect().center();
        // A delta of -120 is one standard wheel step downwards.
        QWheelEvent wheel(at, IconView().viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(IconView().viewport(), &wheel);
        // A step scrolls wheelScrollLines lines, each the style's icon height: 32 for icons and 16
        // for small icons.
        EXPECT_EQ(bar.value(), QApplication::wheelScrollLines() * rowHeight) << static_cast<int>(style);
    }
}

TEST_F(FramedListViewStyles, InIconStyleFocusColoursTheItemsAndTheFrameStaysVisible) {
    view_.SetFocusColor(clInfoBk);
    view_.SetFrameColor(clRed);
    view_.SetFrameVisible(true);
    view_.show();
    view_.SetViewStyle(TViewStyle::vsIcon);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    // Focus arriving at the icon view gives the list its focus colour.
    QApplication::sendEvent(&IconView(), &focusIn);
    EXPECT_EQ(view_.Color(), clInfoBk);
    const QImage grab = view_.grab().toImage();
    // The list's frame stays red on both sides.
    EXPECT_EQ(grab.pixelColor(0, 100), ToQColor(clRed));
    EXPECT_EQ(grab.pixelColor(grab.width() - 1, 100), ToQColor(clRed));
    EXPECT_EQ(grab.pixelColor(200, grab.height() - 5), ToQColor(clInfoBk)) << "the icon view's background";
}

}  // namespace
}  // namespace vantrel
