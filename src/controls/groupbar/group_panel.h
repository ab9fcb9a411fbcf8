#pragma once
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/common/control_font.h"
#include "controls/groupbar/group_bar_item.h"
#include "controls/groupbar/group_bar_types.h"
#include "platform/gdi/geometry.h"
#include "qt_support/system_colors.h"


class QPainter;

namespace vantrel {

class TDGPBar;
class TDGPController;
class TDRWRapidFireButton;
class TImageList;

// One collapsible group of a group bar: a caption strip that opens and closes the group and,
// when open, a body listing the items (or holding ordinary child widgets). The bar places the
// group and sets its height; the group measures its items and handles the mouse over them.
class TDGP : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TDGP& sender)>;
    using TCanChangeEvent = std::function<void(TDGP& sender, bool& allowed)>;
    using TItemEvent = std::function<void(TDGP& sender, TDGPItem* item)>;

    // A group joins a bar or none: groups live only in bars.
    explicit TDGP(TDGPBar* bar = nullptr);
    ~TDGP() override;

    // Bar membership: the group leaves its old bar and joins the new one (nullptr: none).
    TDGPBar* GroupBar() const { return groupBar_; }
    void SetGroupBar(TDGPBar* bar);
    // Position in the bar's list (-1 without bar); setting it moves the group (EListError when
    // beyond the last index or negative).
    // Called by the bar that adds or removes the group.
    void AttachToBar(TDGPBar* bar);
    int GroupIndex() const;
    void SetGroupIndex(int index);

    TDGPItems& Items() { return *items_; }
    const TDGPItems& Items() const { return *items_; }
    // Index of the item last pressed with the left button, -1 for none.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index) { itemIndex_ = index; }
    // The item at ItemIndex, or nullptr.
    TDGPItem* GetSelectedItem() const;
    // An item at index is being deleted: ItemIndex forgets it or moves down with the list.
    void ItemDeleted(int index);
    // The item-selected notification: every other selected item is deselected and the item
    // becomes ItemIndex.
    void ItemSelected(TDGPItem& item);
    int TopIndex() const { return topIndex_; }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    bool Opened() const { return opened_; }
    // Opens or closes the group, asking OnCanOpen/OnCanClose first; the bar re-arranges.
    void SetOpened(bool opened);
    void ToggleOpened() { SetOpened(!opened_); }
    int OpenedHeight() const { return openedHeight_; }
    void SetOpenedHeight(int height);
    bool CanClose() const { return true; }
    void SetCanClose(bool) {}

    // Colours and fonts (platform colour values).
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ColorDefault() const { return colorDefault_; }
    void SetColorDefault(bool useDefault);
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor color) { SetAndRepaint(borderColor_, color); }
    TColor CaptionColor() const { return captionColor_; }
    void SetCaptionColor(TColor color);
    bool CaptionColorDefault() const { return captionColorDefault_; }
    void SetCaptionColorDefault(bool useDefault);
    TColor CaptionHotColor() const { return captionHotColor_; }
    void SetCaptionHotColor(TColor color) { SetAndRepaint(captionHotColor_, color); }
    TColor ItemHotColor() const { return itemHotColor_; }
    void SetItemHotColor(TColor color) { SetAndRepaint(itemHotColor_, color); }
    TColor DividerColor() const { return dividerColor_; }
    void SetDividerColor(TColor color) { SetAndRepaint(dividerColor_, color); }
    bool DividerVisible() const { return dividerVisible_; }
    void SetDividerVisible(bool visible) { SetAndRepaint(dividerVisible_, visible); }
    TColor SelectionColor() const { return selectionColor_; }
    void SetSelectionColor(TColor color) { SetAndRepaint(selectionColor_, color); }
    TColor SelectionShadowColor() const { return selectionShadowColor_; }
    void SetSelectionShadowColor(TColor color) { SetAndRepaint(selectionShadowColor_, color); }
    TColor SelectionFrameColor() const { return selectionFrameColor_; }
    void SetSelectionFrameColor(TColor color) { SetAndRepaint(selectionFrameColor_, color); }
    bool ShowItemSelection() const { return showItemSelection_; }
    void SetShowItemSelection(bool show) { SetAndRepaint(showItemSelection_, show); }
    TDRWItemSelectionStyle ItemSelectionStyle() const { return itemSelectionStyle_; }
    void SetItemSelectionStyle(TDRWItemSelectionStyle style) { SetAndRepaint(itemSelectionStyle_, style); }
    bool Special() const { return special_; }
    void SetSpecial(bool special) { SetAndRepaint(special_, special); }
    bool StyleEX() const { return styleEX_; }
    void SetStyleEX(bool styleEX) { SetAndRepaint(styleEX_, styleEX); }
    bool UseGradients() const { return useGradients_; }
    void SetUseGradients(bool use) { SetAndRepaint(useGradients_, use); }
    // Takes the bar's colour, or the bar's font, instead of the group's own.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool useParent);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool useParent);

    // The group's font and text colour; the caption font and the static item font follow it
    // until they are set themselves.
    const TControlFont& GroupFont() const { return font_; }
    void SetGroupFont(const TControlFont& font);
    const TControlFont& CaptionFont() const { return captionFont_; }
    void SetCaptionFont(const TControlFont& font);
    const TControlFont& ItemStaticFont() const { return itemStaticFont_; }
    void SetItemStaticFont(const TControlFont& font);

    // Sizes.
    int CaptionHeight() const { return captionHeight_; }
    // Stored raised to at least 16.
    void SetCaptionHeight(int height);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height) { SetAndArrange(itemHeight_, height); }
    int ItemIndent() const { return itemIndent_; }
    void SetItemIndent(int indent) { SetAndArrange(itemIndent_, indent); }
    TDRWItemStyle ItemStyle() const { return itemStyle_; }
    void SetItemStyle(TDRWItemStyle style) { SetAndArrange(itemStyle_, style); }
    int CaptionImageIndex() const { return captionImageIndex_; }
    void SetCaptionImageIndex(int index) { SetAndArrange(captionImageIndex_, index); }
    TDRWCaptionStyle CaptionStyle() const { return captionStyle_; }
    void SetCaptionStyle(TDRWCaptionStyle style) { SetAndArrange(captionStyle_, style); }

    // Image lists (not owned); without its own the group uses its bar's.
    void SetSmallImages(const TImageList* images);
    void SetLargeImages(const TImageList* images);
    const TImageList* GetSmallImages() const;
    const TImageList* GetLargeImages() const;

    // Shared settings: joining a controller applies all its settings at once.
    TDGPController* GroupController() const { return controller_; }
    void SetGroupController(TDGPController* controller);

    // The menu shown for a right click on an item (not owned), and the item it was opened for.
    void SetItemPopupMenu(QMenu* menu) { itemPopupMenu_ = menu; }
    TDGPItem* PopupItem() const { return popupItem_; }

    TDRWCaptionState CaptionState() const { return captionState_; }

    // Events.
    TCanChangeEvent OnCanOpen, OnCanClose;
    TNotifyEvent OnOpen, OnClose, OnMouseEnter, OnMouseLeave;
    TItemEvent OnMouseOverItem, OnItemPopupMenu;

    // Layout.
    // Height the group needs to show all its items at the given width.
    int MeasureItemsHeight(int width);
    // Whether the separator item at index takes no space (first, last, or after another).
    bool IsSeparatorHidden(int index) const;
    // How far the caption image reaches above the caption strip.
    int CaptionImageOverhang() const;
    // The first item whose hit rectangles hold the point (inside the client area), or -1.
    int ItemAtPos(QPoint point) const;
    // Asks the bar to re-arrange its groups.
    void ArrangeInBar();
    // Left edge of item text in the small style.
    int GetItemTextLeft() const;

    TDRWRapidFireButton& ScrollUpButton() const { return *scrollUpButton_; }
    TDRWRapidFireButton& ScrollDownButton() const { return *scrollDownButton_; }
    // Shows the scroll buttons as the item list needs them.
    void UpdateScrollButtons();

    // Painting, each ending with the items.
    void PaintCaption(QPainter& painter);
    void PaintCaptionEX(QPainter& painter);
    void PaintItems(QPainter& painter);
    // The classic and the StyleEX open/close signs at (x, y).
    void DrawChevron(QPainter& painter, bool opened, int x, int y, TColor color) const;
    void DrawChevronEX(QPainter& painter, bool opened, int x, int y, TColor color) const;
    // Draws the caption image; answers the left offset of the caption text.
    int DrawCaptionImage(QPainter& painter) const;
    // The colour the caption text is written in now.
    TColor CaptionTextColor() const;
    // Whether gradients are allowed (bar and group UseGradients, high-colour screen).
    bool GradientsAllowed() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class THitUse { LeftPress, RightPress, Hover, HandCursor, Popup };

    template <typename Value>
    void SetAndRepaint(Value& field, const Value& value) {
        if (field == value) return;
        field = value;
        update();
    }
    template <typename Value>
    void SetAndArrange(Value& field, const Value& value) {
        field = value;
        ArrangeInBar();
        update();
    }
    TRect CaptionRect() const { return TRect{0, 0, width(), captionHeight_}; }
    bool RightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    static bool Contains(const TRect& rect, QPoint point);
    // The first item of the use's kind whose hit rectangles hold the point, or -1.
    int HitItem(QPoint point, THitUse use) const;
    bool Qualifies(const TDGPItem& item, THitUse use) const;
    int TextMargin() const;
    void HandleLeftPress(QPoint point);
    void UpdateHoverState(QPoint point);
    void ShowItemPopup(int index, QPoint globalPoint);
    void UpdateCursor(QPoint point);
    void ApplyItemFont(QPainter& painter, const TDGPItem& item) const;
    void DrawItemSelection(QPainter& painter, const TRect& rect, const TDGPItem& item) const;
    void PaintSmallItems(QPainter& painter);
    void PaintLargeItems(QPainter& painter);
    void PaintCaptionStrip(QPainter& painter);
    void PaintDivider(QPainter& painter);
    // The caption's strip and text colours, shared by the classic and StyleEX looks.
    TColor CaptionBrushColor() const { return special_ ? captionFont_.Color : captionColor_; }
    void FollowGroupFont();
    void ScrollItemsBy(int delta);

    TDGPBar* groupBar_ = nullptr;  // the bar detaches its groups when destroyed
    TDGPController* controller_ = nullptr;  // the controller releases its groups when destroyed
    std::unique_ptr<TDGPItems> items_;
    QString caption_;
    int openedHeight_ = 50;
    bool opened_ = true;
    TColor color_ = clBtnFace;
    bool colorDefault_ = false;
    TColor borderColor_ = clBtnHighlight;
    TColor captionColor_ = clHighlightText;
    bool captionColorDefault_ = true;
    TColor captionHotColor_ = clHotLight;
    TColor itemHotColor_ = clHotLight;
    TColor dividerColor_ = clHighlight;
    bool dividerVisible_ = false;
    TColor selectionColor_ = clBtnFace;
    TColor selectionShadowColor_ = clBtnShadow;
    TColor selectionFrameColor_ = cl3DDkShadow;
    bool showItemSelection_ = false;
    TDRWItemSelectionStyle itemSelectionStyle_ = TDRWItemSelectionStyle::issImage;
    bool special_ = false;
    bool styleEX_ = false;
    bool useGradients_ = true;
    bool parentColor_ = false;
    bool parentFont_ = false;
    TControlFont font_;
    TControlFont captionFont_;
    bool captionFontChanged_ = false;
    TControlFont itemStaticFont_;
    bool staticFontChanged_ = false;
    int captionHeight_ = 24;
    int itemHeight_ = 20;
    int itemIndent_ = 20;
    TDRWItemStyle itemStyle_ = TDRWItemStyle::isSmall;
    int captionImageIndex_ = -1;
    TDRWCaptionStyle captionStyle_ = TDRWCaptionStyle::csSmall;
    const TImageList* smallImages_ = nullptr;
    const TImageList* largeImages_ = nullptr;
    QPointer<QMenu> itemPopupMenu_;
    TDGPItem* popupItem_ = nullptr;
    TDRWCaptionState captionState_ = TDRWCaptionState::csNormal;
    bool captionPressed_ = false;
    int itemIndex_ = -1;
    int topIndex_ = 0;
    TDRWRapidFireButton* scrollUpButton_ = nullptr;
    TDRWRapidFireButton* scrollDownButton_ = nullptr;
};

}  // namespace vantrel
