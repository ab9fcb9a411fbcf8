/*
 * Implements a group panel: a captioned widget whose items are measured in small or large style,
 * opened or closed by a click on the caption, and scrolled one item at a time from topIndex_ by
 * two rapid-fire buttons. A group joins a TDGPBar, which lays groups out through Realign; font,
 * caption height and item changes call it again. Mouse handlers track caption and item states
 * (normal, hot, down) and each item's Pressed flag from press to release, where a left release
 * clicks the item and a right release offers its popup menu. The caption font and the static item
 * font follow the group font until they are set themselves.
 */
#include "controls/groupbar/group_panel.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>

#include "controls/common/accelerators.h"
#include "controls/common/control_errors.h"
#include "controls/common/image_list.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_bar_controller.h"
#include "controls/groupbar/rapid_fire_button.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Opened height of a group with no items and no child widgets but its scroll buttons.
constexpr int kEmptyOpenedHeight = 50;
constexpr int kItemRightMargin = 8;
// Painting writes an item's text this far right of GetItemTextLeft; measuring must wrap it in
// the same width, or a caption that just fits one line there takes two when painted.
constexpr int kItemTextGap = 4;
// Height of the image band per item in large style when no large image list exists.
constexpr int kLargeImageBandWithoutList = 34;

// Height of a caption written into the width with word wrap, tabs expanded and accelerator
// marks removed.
int MeasureText(const QFont& font, int width, const QString& caption) {
    const QFontMetrics metrics(font);
    const QString text = StripAccelerators(caption);
    // An empty caption still takes one line's height.
    if (text.isEmpty()) return metrics.height();
    // The width is raised to 1, so a group narrower than its margins still measures.
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1), Qt::TextWordWrap | Qt::TextExpandTabs, text).height();
}

}  // namespace

TDGP::TDGP(TDGPBar* bar) : items_(std::make_unique<TDGPItems>(this)) {
    setObjectName("TDGP");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    font_.Font = font();
    font_.Color = clWindowText;
    // The caption font starts as a bold, highlight-coloured copy of the group font; the static
    // item font as a plain copy.
    captionFont_ = font_;
    captionFont_.SetStyle(fsBold);
    captionFont_.Color = clHighlight;
    itemStaticFont_ = font_;
    resize(width(), kEmptyOpenedHeight);
    scrollUpButton_ = new TDRWRapidFireButton(this);
    scrollUpButton_->SetScrollStyle(TDRWScrollStyle::scsUp);
    // Each button moves topIndex_ by one item.
    scrollUpButton_->OnClick = [this] { ScrollItemsBy(-1); };
    scrollDownButton_ = new TDRWRapidFireButton(this);
    scrollDownButton_->SetScrollStyle(TDRWScrollStyle::scsDown);
    scrollDownButton_->OnClick = [this] { ScrollItemsBy(1); };
    scrollUpButton_->hide();
    scrollDownButton_->hide();
    SetGroupBar(bar);
}

TDGP::~TDGP() {
    // The controller and bar drop this group before its items are destroyed.
    if (controller_ != nullptr) controller_->UnregisterGroup(*this);
    if (groupBar_ != nullptr) groupBar_->RemoveGroup(*this);
    items_->BeginUpdate();  // deleting the items reports nothing to a half-destroyed group
    items_.reset();
}

// This method never writes groupBar_; it changes only through AttachToBar.
void TDGP::SetGroupBar(TDGPBar* bar) {
    if (groupBar_ == bar) return;
    if (groupBar_ != nullptr) groupBar_->RemoveGroup(*this);
    setParent(bar);
    if (bar != nullptr) bar->AddGroup(*this);
}

void TDGP::AttachToBar(TDGPBar* bar) { groupBar_ = bar; }

int TDGP::GroupIndex() const { return groupBar_ != nullptr ? groupBar_->IndexOfGroup(*this) : -1; }

void TDGP::SetGroupIndex(int index) {
    // Without a bar the call does nothing.
    if (groupBar_ != nullptr) groupBar_->MoveGroup(*this, index);
}

TDGPItem* TDGP::GetSelectedItem() const {
    return itemIndex_ >= 0 && itemIndex_ < items_->Count() ? &items_->GetItem(itemIndex_) : nullptr;
}

// For example with itemIndex_ 3, deleting index 1 gives 2, deleting 3 gives -1 and deleting 5
// leaves 3.
void TDGP::ItemDeleted(int index) {
    if (itemIndex_ == index) {
        itemIndex_ = -1;
    } else if (itemIndex_ > index) {
        --itemIndex_;
    }
}

void TDGP::ItemSelected(TDGPItem& item) {
    for (int i = 0; i < items_->Count(); ++i) {
        TDGPItem& other = items_->GetItem(i);
        // ClearSelection is used instead of SetSelected(false), so clearing neither recurses into
        // this pass nor changes itemIndex_.
        if (&other != &item) other.ClearSelection();
    }
    itemIndex_ = item.Index();
}

void TDGP::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TDGP::SetOpened(bool opened) {
    if (groupBar_ == nullptr) {
        // Outside a bar the flag changes with no veto, handlers or layout.
        opened_ = opened;
        return;
    }
    if (opened == opened_) return;
    // The veto handler depends on the current state: OnCanClose when closing, OnCanOpen when
    // opening; either may set allowed to false.
    bool allowed = true;
    if (opened_) {
        if (OnCanClose) OnCanClose(*this, allowed);
    } else if (OnCanOpen) {
        OnCanOpen(*this, allowed);
    }
    if (!allowed) return;
    opened_ = opened;
    if (opened_ && OnOpen) OnOpen(*this);
    if (!opened_ && OnClose) OnClose(*this);
    groupBar_->Realign(this);
    if (opened_) {
        // Direct children are repainted after the group opens.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->update();
    }
}

void TDGP::SetOpenedHeight(int height) {
    if (height == openedHeight_) return;
    openedHeight_ = height;
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const bool onlyScrollButtons = std::all_of(children.begin(), children.end(), [this](QWidget* child) {
        return child == scrollUpButton_ || child == scrollDownButton_;
    });
    // An empty group is held at kEmptyOpenedHeight whatever height is asked.
    if (items_->Count() == 0 && onlyScrollButtons) openedHeight_ = kEmptyOpenedHeight;
    // A closed group only stores the height for its next opening; the resize re-enters through
    // resizeEvent and returns at the equality check.
    if (opened_ && this->height() != openedHeight_) resize(width(), openedHeight_);
}

void TDGP::SetColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    // An explicit colour turns the default flag off; choosing the default sets clHighlightText.
    colorDefault_ = false;
    update();
}

void TDGP::SetColorDefault(bool useDefault) {
    colorDefault_ = useDefault;
    if (useDefault) color_ = clHighlightText;
    update();
}

void TDGP::SetCaptionColor(TColor color) {
    if (captionColor_ == color) return;
    captionColor_ = color;
    captionColorDefault_ = false;
    update();
}

void TDGP::SetCaptionColorDefault(bool useDefault) {
    captionColorDefault_ = useDefault;
    if (useDefault) captionColor_ = clHighlightText;
    update();
}

void TDGP::SetParentColor(bool useParent) {
    parentColor_ = useParent;
    // The bar's colour is copied at this call; without a bar only the flag changes.
    if (useParent && groupBar_ != nullptr) color_ = groupBar_->Color();
    update();
}

void TDGP::SetParentFont(bool useParent) {
    parentFont_ = useParent;
    // Turning the flag off keeps the current font.
    if (useParent && groupBar_ != nullptr) {
        font_.Font = groupBar_->font();
        setFont(font_.Font);
        FollowGroupFont();
    }
}

void TDGP::SetGroupFont(const TControlFont& font) {
    font_ = font;
    setFont(font.Font);
    FollowGroupFont();
}

void TDGP::FollowGroupFont() {
    // Once SetCaptionFont has run, the caption font no longer follows; otherwise it takes only
    // family and size, keeps its colour and is made bold again.
    if (!captionFontChanged_) {
        captionFont_.Font.setFamily(font_.Font.family());
        captionFont_.Font.setPointSizeF(font_.Font.pointSizeF());
        captionFont_.SetStyle(fsBold);
    }
    // The static item font is replaced whole, colour included.
    if (!staticFontChanged_) itemStaticFont_ = font_;
    // Font changes alter measured heights, so the bar is laid out again.
    if (groupBar_ != nullptr) groupBar_->Realign(this);
}

void TDGP::SetCaptionFont(const TControlFont& font) {
    captionFont_ = font;
    captionFontChanged_ = true;
    update();
}

void TDGP::SetItemStaticFont(const TControlFont& font) {
    itemStaticFont_ = font;
    staticFontChanged_ = true;
    update();
}

void TDGP::SetCaptionHeight(int height) {
    // Clamped before the comparison: for example 10 becomes 16, and asking for 10 when the height
    // is already 16 does nothing.
    height = std::max(height, kMinCaptionHeight);
    if (captionHeight_ == height) return;
    captionHeight_ = height;
    update();
    if (groupBar_ != nullptr) groupBar_->Realign(this);
}

void TDGP::SetSmallImages(const TImageList* images) { SetAndArrange(smallImages_, images); }
void TDGP::SetLargeImages(const TImageList* images) { SetAndArrange(largeImages_, images); }

const TImageList* TDGP::GetSmallImages() const {
    // The group's own list wins; otherwise the bar's.
    if (smallImages_ != nullptr || groupBar_ == nullptr) return smallImages_;
    return groupBar_->SmallImages();
}

const TImageList* TDGP::GetLargeImages() const {
    if (largeImages_ != nullptr || groupBar_ == nullptr) return largeImages_;
    return groupBar_->LargeImages();
}

void TDGP::SetGroupController(TDGPController* controller) {
    if (controller_ != nullptr) controller_->UnregisterGroup(*this);
    controller_ = controller;
    if (controller != nullptr) controller->RegisterGroup(*this);
}

// Padding that centres one line of the group font in itemHeight_; for example an item height of 20
// and a font height of 14 give 3, and a taller font gives a negative value.
int TDGP::TextMargin() const { return (itemHeight_ - QFontMetrics(font_.Font).height()) / 2; }

// A single item with an image moves every item's text: with a small list of 16-px images the text
// column starts at 28 instead of 8.
int TDGP::GetItemTextLeft() const {
    const TImageList* images = GetSmallImages();
    if (images == nullptr) return 8;
    for (int i = 0; i < items_->Count(); ++i)
        if (items_->GetItem(i).ImageIndex() != -1) return images->Width() + 12;
    return 8;
}

// Measures only from topIndex_, giving the height the rest of the list needs; the result is the
// bottom of the last counted item plus 4, while y advances by at least itemHeight_ per item.
int TDGP::MeasureItemsHeight(int width) {
    if (items_->Count() == 0) return captionHeight_;
    const int margin = TextMargin();
    int y = captionHeight_ + 4;
    int result = y;
    if (itemStyle_ == TDRWItemStyle::isSmall) {
        for (int i = topIndex_; i < items_->Count(); ++i) {
            const TDGPItem& item = items_->GetItem(i);
            if (!item.Visible()) continue;
            // The static font is used only for an item that is neither clickable nor hot or
            // pressed.
            TControlFont font = item.State == TDRWCaptionState::csNormal && !item.IsClickable() ? itemStaticFont_ : font_;
            font.AddStyle(item.FontStyle());
            const int left =
                GetItemTextLeft() + kItemTextGap + (item.IndentLevel() > 0 ? item.IndentLevel() * itemIndent_ : 0);
            const int textHeight = MeasureText(font.Font, width - kItemRightMargin - left, item.Caption());
            // A hidden separator is skipped without advancing y, so it takes no space.
            if (item.Caption() == "-" && IsSeparatorHidden(i)) continue;
            // For example a caption of 20, a margin of 3 and text 14 high give a first result of
            // 24 + 6 + 14 + 4 = 48, and y becomes 24 + 20 = 44.
            result = y + 2 * margin + textHeight + 4;
            y += std::max(2 * margin + textHeight, itemHeight_);
        }
        return result;
    }
    const TImageList* large = GetLargeImages();
    const int band = large != nullptr ? large->Height() + 2 : kLargeImageBandWithoutList;
    for (int i = topIndex_; i < items_->Count(); ++i) {
        const TDGPItem& item = items_->GetItem(i);
        if (!item.Visible()) continue;
        TControlFont font = font_;
        font.AddStyle(item.FontStyle());
        const int textHeight = MeasureText(font.Font, width - 2 * kItemRightMargin, item.Caption());
        result = 2 * margin + y + textHeight + band + 4;
        // Each large item advances by its text row, the image band and 8.
        y += std::max(2 * margin + textHeight, itemHeight_) + band + 8;
    }
    return result;
}

// A separator is hidden at topIndex_, at the last position, after a visible separator, with no
// visible item before it, or with no visible non-separator after it; one before topIndex_ counts
// as shown.
bool TDGP::IsSeparatorHidden(int index) const {
    const int last = items_->Count() - 1;
    if (index == topIndex_ || index == last) return true;
    if (index < topIndex_) return false;
    for (int i = index - 1; i >= topIndex_; --i) {
        const TDGPItem& item = items_->GetItem(i);
        if (!item.Visible()) continue;
        if (item.Caption() == "-") return true;
        for (int j = index + 1; j <= last; ++j) {
            const TDGPItem& next = items_->GetItem(j);
            if (next.Visible() && next.Caption() != "-") return false;
        }
        return true;
    }
    return true;
}

int TDGP::CaptionImageOverhang() const {
    const TImageList* images = captionStyle_ == TDRWCaptionStyle::csLarge ? GetLargeImages() : GetSmallImages();
    // Returns how far the caption image reaches below the caption: for example a 32-px image under
    // a caption of 20 gives 16; zero without a list, without an image index, or when the image
    // fits.
    if (images == nullptr || captionImageIndex_ == -1 || images->Height() <= captionHeight_) return 0;
    return images->Height() - captionHeight_ + 4;
}

bool TDGP::Contains(const TRect& rect, QPoint point) {
    // Right and bottom edges are excluded, so the default ImageRect of -1s never contains a point.
    return point.x() >= rect.Left && point.x() < rect.Right && point.y() >= rect.Top && point.y() < rect.Bottom;
}

bool TDGP::Qualifies(const TDGPItem& item, THitUse use) const {
    switch (use) {
        // A disabled clickable item still turns hot on hover, while right presses and popups need
        // no clickability.
        case THitUse::LeftPress: return item.Visible() && item.Enabled() && item.IsClickable();
        case THitUse::RightPress: return item.Visible() && item.Enabled();
        case THitUse::Hover: return item.Visible() && item.IsClickable();
        case THitUse::HandCursor: return item.Visible() && item.Enabled() && item.IsClickable();
        case THitUse::Popup: return item.Visible();
    }
    return false;
}

int TDGP::HitItem(QPoint point, THitUse use) const {
    for (int i = topIndex_; i < items_->Count(); ++i) {
        const TDGPItem& item = items_->GetItem(i);
        // The first qualifying item from topIndex_ wins; -1 means none.
        if (Qualifies(item, use) && (Contains(item.TextRect, point) || Contains(item.ImageRect, point))) return i;
    }
    return -1;
}

int TDGP::ItemAtPos(QPoint point) const {
    // Unlike HitItem, applies no visibility, enabled or click test; the point only has to lie in
    // the widget.
    if (!rect().contains(point)) return -1;
    for (int i = topIndex_; i < items_->Count(); ++i) {
        const TDGPItem& item = items_->GetItem(i);
        if (Contains(item.TextRect, point) || Contains(item.ImageRect, point)) return i;
    }
    return -1;
}

void TDGP::ArrangeInBar() {
    // The whole bar is realigned, not around this group.
    if (groupBar_ != nullptr) groupBar_->Realign(nullptr);
}

void TDGP::UpdateScrollButtons() {
    scrollUpButton_->setVisible(topIndex_ > 0);
    // The down button shows when the rest of the list measures taller than the widget.
    scrollDownButton_->setVisible(items_->Count() > 0 && height() < MeasureItemsHeight(width()));
    const int side = 16;
    scrollUpButton_->setGeometry(width() - side - 2, captionHeight_ + 2, side, side);
    scrollDownButton_->setGeometry(width() - side - 2, height() - side - 2, side, side);
}

void TDGP::ScrollItemsBy(int delta) {
    // For example with 5 items and topIndex_ 4, scrolling down keeps 4; an empty list gives 0.
    topIndex_ = std::clamp(topIndex_ + delta, 0, std::max(items_->Count() - 1, 0));
    UpdateScrollButtons();
    update();
}

void TDGP::mousePressEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const QPoint point = event->position().toPoint();
        if (!isEnabled()) return;
        if (event->button() == Qt::LeftButton) {
            HandleLeftPress(point);
        } else if (event->button() == Qt::RightButton && items_->Count() > 0) {
            const int hit = HitItem(point, THitUse::RightPress);
            // A right press only marks the item; the popup waits for the release.
            if (hit >= 0) items_->GetItem(hit).Pressed = true;
        }
    });
}

void TDGP::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    RunGuarded([&] {
        if (isEnabled()) HandleLeftPress(event->position().toPoint());
    });
}

void TDGP::HandleLeftPress(QPoint point) {
    if (Contains(CaptionRect(), point)) {
        // A press on the caption gives the bar keyboard focus.
        if (groupBar_ != nullptr) groupBar_->setFocus(Qt::MouseFocusReason);
        captionState_ = TDRWCaptionState::csDown;
        captionPressed_ = true;
        update();
    } else if (items_->Count() > 0) {
        const int hit = HitItem(point, THitUse::LeftPress);
        if (hit >= 0) {
            TDGPItem& item = items_->GetItem(hit);
            item.State = TDRWCaptionState::csDown;
            item.SetSelected(true);
            update();
            item.Pressed = true;
        }
    }
    const int chosen = HitItem(point, THitUse::RightPress);
    // After either branch, itemIndex_ follows any visible, enabled item under the point, clickable
    // or not, without touching selection marks.
    if (chosen >= 0) itemIndex_ = chosen;
}

void TDGP::mouseMoveEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const QPoint point = event->position().toPoint();
        UpdateCursor(point);
        UpdateHoverState(point);
    });
}

void TDGP::UpdateHoverState(QPoint point) {
    TDRWCaptionState newCaption = TDRWCaptionState::csNormal;
    bool itemChanged = false;
    if (Contains(CaptionRect(), point)) {
        newCaption = captionPressed_ ? TDRWCaptionState::csDown : TDRWCaptionState::csHot;
    } else if (items_->Count() > 0) {
        TDGPItem* hot = nullptr;
        for (int i = 0; i < items_->Count(); ++i) {
            TDGPItem& item = items_->GetItem(i);
            // Items above topIndex_ never count as hit, so they return to normal.
            const bool hit = i >= topIndex_ && Qualifies(item, THitUse::Hover) &&
                             (Contains(item.TextRect, point) || Contains(item.ImageRect, point));
            TDRWCaptionState state = TDRWCaptionState::csNormal;
            if (hit) {
                state = item.Pressed ? TDRWCaptionState::csDown : TDRWCaptionState::csHot;
                hot = &item;
            }
            // One item changes per move; the others follow on later moves.
            if (!itemChanged && item.State != state) {
                item.State = state;
                itemChanged = true;
            }
        }
        // Reported on every move over the item area, with nullptr when no item is hot.
        if (OnMouseOverItem) OnMouseOverItem(*this, hot);
    }
    // Repaints only when the caption state or an item state changed.
    if (newCaption != captionState_ || itemChanged) {
        captionState_ = newCaption;
        update();
    }
}

void TDGP::UpdateCursor(QPoint point) {
    if (Contains(CaptionRect(), point) || HitItem(point, THitUse::HandCursor) >= 0) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void TDGP::mouseReleaseEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const QPoint point = event->position().toPoint();
        if (captionPressed_) {
            captionPressed_ = false;
            captionState_ = TDRWCaptionState::csHot;
            // Releasing outside the caption cancels the toggle; items are not examined after a
            // caption press.
            if (Contains(CaptionRect(), point)) {
                // repaint() draws at once, so the hot caption shows before the toggle lays the bar
                // out again.
                repaint();
                ToggleOpened();
            }
            return;
        }
        // Only the first pressed item is handled.
        for (int i = 0; i < items_->Count(); ++i) {
            TDGPItem& item = items_->GetItem(i);
            if (!item.Pressed) continue;
            item.Pressed = false;
            const bool left = event->button() == Qt::LeftButton;
            // After a right release the item returns to normal, after a left release it stays hot.
            item.State = left ? TDRWCaptionState::csHot : TDRWCaptionState::csNormal;
            // Releasing outside the pressed item cancels both click and popup.
            if (Contains(item.TextRect, point) || Contains(item.ImageRect, point)) {
                repaint();
                if (left) {
                    item.Click();
                } else {
                    ShowItemPopup(i, mapToGlobal(point));
                }
            }
            break;
        }
    });
}

void TDGP::ShowItemPopup(int index, QPoint globalPoint) {
    TDGPItem& item = items_->GetItem(index);
    popupItem_ = nullptr;
    // popupItem_ is cleared before the handler runs; the menu shows only if itemPopupMenu_ is set
    // afterwards, recording the item.
    if (OnItemPopupMenu) OnItemPopupMenu(*this, &item);
    if (itemPopupMenu_ != nullptr) {
        popupItem_ = &item;
        itemPopupMenu_->popup(globalPoint);
    }
}

void TDGP::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting over an item keeps the default context menu away; the right release shows the
    // item's popup instead.
    if (HitItem(event->pos(), THitUse::Popup) >= 0) {
        event->accept();
    } else {
        QWidget::contextMenuEvent(event);
    }
}

void TDGP::enterEvent(QEnterEvent*) {
    RunGuarded([&] {
        if (OnMouseEnter) OnMouseEnter(*this);
        update();
    });
}

void TDGP::leaveEvent(QEvent*) {
    RunGuarded([&] {
        captionState_ = TDRWCaptionState::csNormal;
        for (int i = 0; i < items_->Count(); ++i) items_->GetItem(i).State = TDRWCaptionState::csNormal;
        if (OnMouseOverItem) OnMouseOverItem(*this, nullptr);
        if (OnMouseLeave) OnMouseLeave(*this);
        update();
    });
}

void TDGP::resizeEvent(QResizeEvent* event) {
    // Resizing an opened, shown group makes the new height its opened height.
    if (opened_ && !isHidden()) SetOpenedHeight(height());
    QWidget::resizeEvent(event);
}

bool TDGP::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    if (captionState_ == TDRWCaptionState::csHot) {
        const TRect caption = CaptionRect();
        // The caption's tip is the widget's tool tip, kept while the pointer stays in the
        // caption's area.
        QToolTip::showText(help->globalPos(), toolTip(), this, QRect(0, 0, caption.Width(), caption.Height()));
        return true;
    }
    for (int i = 0; i < items_->Count(); ++i) {
        const TDGPItem& item = items_->GetItem(i);
        if (item.State != TDRWCaptionState::csHot) continue;
        const TRect& text = item.TextRect;
        QRect area(text.Left, text.Top, text.Width(), text.Height());
        if (item.ImageRect.Width() > 0 && item.ImageRect.Height() > 0)
            area |= QRect(item.ImageRect.Left, item.ImageRect.Top, item.ImageRect.Width(), item.ImageRect.Height());
        // Only the hint text before the first '|' is shown: "Open|Opens a file" shows "Open".
        QToolTip::showText(help->globalPos(), item.Hint.section('|', 0, 0), this, area);
        return true;
    }
    // With nothing hot the tip is hidden and the event is still consumed.
    QToolTip::hideText();
    event->ignore();
    return true;
}

}  // namespace vantrel
