#pragma once
// The framed list view: a list with the custom frame, state colours, sorting by a header click
// and, in report style, a last column that takes the width left over.
#include <functional>
#include <memory>

#include <QTreeView>

#include "controls/common/frame_controller_link.h"
#include "controls/common/view_framing.h"
#include "controls/views/list_icon_view.h"
#include "controls/views/list_items.h"
#include "controls/views/list_view_header.h"

class QMenu;

namespace vantrel {

class TQsCustomListView : public QTreeView, public TQsFrameControllerLink {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_PROPERTY(uint DisabledColor READ DisabledColor WRITE SetDisabledColor)
    Q_PROPERTY(uint FocusColor READ FocusColor WRITE SetFocusColor)
    Q_PROPERTY(uint FrameColor READ FrameColor WRITE SetFrameColor)
    Q_PROPERTY(uint FrameHotColor READ FrameHotColor WRITE SetFrameHotColor)
    Q_PROPERTY(bool FrameHotTrack READ FrameHotTrack WRITE SetFrameHotTrack)
    Q_PROPERTY(int FrameHotStyle READ FrameHotStyleValue WRITE SetFrameHotStyleValue)
    Q_PROPERTY(int FrameSides READ FrameSidesValue WRITE SetFrameSidesValue)
    Q_PROPERTY(int FrameStyle READ FrameStyleValue WRITE SetFrameStyleValue)
    Q_PROPERTY(bool FrameVisible READ FrameVisible WRITE SetFrameVisible)
    Q_PROPERTY(int ViewStyle READ ViewStyleValue WRITE SetViewStyleValue)
public:
    // Asked before the item's menu pops up: it may move the point or replace or clear the menu.
    using TQsLVOnItemContextMenuEvent = std::function<void(int item, QPoint& pos, QMenu*& menu)>;

    explicit TQsCustomListView(QWidget* parent = nullptr);

    TQsListItems& Items() { return items_; }
    const TQsListItems& Items() const { return items_; }
    TQsListViewHeader& Header() { return header_; }

    TColor Color() const { return framing_.Color(); }
    void SetColor(uint color) { framing_.SetColor(color); }
    TColor DisabledColor() const { return framing_.DisabledColor(); }
    void SetDisabledColor(uint color) { framing_.SetDisabledColor(color); }
    TColor FocusColor() const { return framing_.FocusColor(); }
    void SetFocusColor(uint color) { framing_.SetFocusColor(color); }
    TColor FrameColor() const { return framing_.FrameColor(); }
    void SetFrameColor(uint color) { framing_.SetFrameColor(color); }
    TColor FrameHotColor() const { return framing_.FrameHotColor(); }
    void SetFrameHotColor(uint color) { framing_.SetFrameHotColor(color); }
    bool FrameHotTrack() const { return framing_.FrameHotTrack(); }
    void SetFrameHotTrack(bool track) { framing_.SetFrameHotTrack(track); }
    bool FrameVisible() const { return framing_.FrameVisible(); }
    void SetFrameVisible(bool visible) { framing_.SetFrameVisible(visible); }
    TQsViewFraming& Framing() override { return framing_; }

    // The report (the default, with its header and columns) or one of the icon styles, which
    // show the same items, selection and current item.
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle style);
    // The view showing the items in the present style: the list itself in report style.
    QAbstractItemView& ItemView();

    // In the icon styles these answer for the view that shows the items.
    QModelIndex indexAt(const QPoint& point) const override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The edit(index) slot stays public beside the protected override below.
    using QAbstractItemView::edit;

    bool SortOnColumnClick() const { return sortOnColumnClick_; }
    void SetSortOnColumnClick(bool sort) { sortOnColumnClick_ = sort; }
    bool StretchLastColumn() const { return stretchLastColumn_; }
    void SetStretchLastColumn(bool stretch);
    // In the report style a click anywhere on a row may edit its caption, not only one on the
    // caption itself (when the edit triggers take clicks).
    bool RowClickEdits() const { return rowClickEdits_; }
    void SetRowClickEdits(bool edits) { rowClickEdits_ = edits; }
    int SortIndicatorColumn() const { return header_.SortIndicatorColumn(); }
    TQsSortDirection SortIndicatorDirection() const { return header_.SortIndicatorDirection(); }

    void SetColumns(std::vector<TQsListColumn> columns);
    int ColumnWidth(int column) const { return columnWidth(column); }
    // In report style, gives the last column the client width the others leave, at least 5 pixels.
    void FitLastColumn();
    // Sorts as a click on the column's header would.
    virtual void ColumnClick(int column);
    // Negative, zero or positive: captions for column 0, sub-items after; without regard to
    // case; an empty text after any other.
    virtual int CompareItems(const TQsListItem& a, const TQsListItem& b, int column) const;

    TQsLVOnItemContextMenuEvent OnItemContextMenu;
    // A check box is about to change (clearing Allow keeps it) and has changed.
    std::function<void(int item, bool newChecked, bool& allow)> OnItemCheckChanging;
    std::function<void(int item)> OnItemCheckChanged;
    // Asked for the tip of the item under the pointer, which starts as its caption; without a
    // handler no tips show.
    std::function<void(int item, QString& tip)> OnInfoTip;
    QMenu* PopupMenu = nullptr;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Also called, once the icon view closed one of its editors, with that editor.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Called after OnItemContextMenu, before Menu pops up at Pos: a descendant may show its own
    // menu there and clear Menu.
    virtual void ItemContextMenu(QPoint pos, QMenu*& menu) {}
    // Called as each item is drawn, in every style: a descendant may change how it looks.
    virtual void DecorateItem(QStyleOptionViewItem& option, const QModelIndex& index) const {}

private:
    // The icon view passes the user's input on to this list's handlers.
    friend class TQsListIconView;

    int FrameHotStyleValue() const { return static_cast<int>(framing_.FrameHotStyle()); }
    void SetFrameHotStyleValue(int style) { framing_.SetFrameHotStyle(static_cast<TFrameStyle>(style)); }
    int FrameSidesValue() const { return framing_.FrameSides().Bits(); }
    void SetFrameSidesValue(int sides) { framing_.SetFrameSides(TSides::FromBits(static_cast<uint8_t>(sides))); }
    int FrameStyleValue() const { return static_cast<int>(framing_.FrameStyle()); }
    void SetFrameStyleValue(int style) { framing_.SetFrameStyle(static_cast<TFrameStyle>(style)); }
    int ViewStyleValue() const { return static_cast<int>(viewStyle_); }
    void SetViewStyleValue(int style) {
        if (style >= 0 && style <= static_cast<int>(TViewStyle::vsReport)) SetViewStyle(static_cast<TViewStyle>(style));
    }
    bool ShowsIcons() const { return viewStyle_ != TViewStyle::vsReport; }
    void ShowReport();
    void ShowIcons(TViewStyle style);
    // Lays the icon view over the client area, inside the frame.
    void PlaceIconView();
    void ShowItemContextMenu(QPoint pos);
    // Where the caption's text lies in the report style, in viewport coordinates.
    QRect CaptionRect(const QModelIndex& caption) const;
    // Shows the tip of the item under the viewport point just below its left edge, or hides it.
    void UpdateItemTip(QPoint viewportPoint);

    TQsListItems items_;
    TQsListViewHeader header_;
    TQsViewFraming framing_;
    TViewStyle viewStyle_ = TViewStyle::vsReport;
    bool sortOnColumnClick_ = false;
    bool stretchLastColumn_ = true;
    bool rowClickEdits_ = false;
    int lastSortedColumn_ = -1;
    // A child widget made when an icon style is first chosen. Declared last, it goes first, while
    // the framing and items its handlers reach still exist.
    std::unique_ptr<TQsListIconView> iconView_;
};

}  // namespace vantrel
