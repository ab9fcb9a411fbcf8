/*
 * TDGPBar stacks TDGP group widgets vertically, scrolls them with a child QScrollBar and the mouse
 * wheel, and paints a background gradient, the groups' caption images and a frame around them.
 * AddGroup, RemoveGroup and MoveGroup edit groups_ and then call Realign. Realign runs
 * ArrangeGroups to place every group relative to scrollPosition_, closes any gap left below
 * scrolled content, brings a requesting group into view and refits the scroll bar through
 * UpdateScrollBar. The flags scrolling_, aligning_ and realignPending_ stop re-entrant layout,
 * because SetScrollPosition calls Realign and Realign can reach SetScrollPosition again through
 * ScrollContentBy. The frame setters change the contents margins, and those margins bound the
 * client area the layout uses.
 */
#include "controls/groupbar/group_bar.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <string>

#include "controls/common/color_blend.h"
#include "controls/common/color_hls.h"
#include "controls/common/control_errors.h"
#include "controls/common/image_list.h"
#include "controls/common/pixel_painting.h"
#include "controls/groupbar/group_panel.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Pixels moved per scroll-bar arrow step and per wheel notch; wheelEvent multiplies the notch
// count by it.
constexpr int kLineStep = 10;
// Showing or hiding the scroll bar changes the width and so the layout; a few rounds settle it.
constexpr int kMaxAlignRounds = 4;

}  // namespace

TDGPBar::TDGPBar(QWidget* parent) : QWidget(parent), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName("TDGPBar");
    // paintEvent starts by filling the whole widget with color_, which covers every pixel as this
    // attribute requires.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    resize(160, height());
    // The bar starts hidden; UpdateScrollBar shows it only once the content is taller than the
    // page.
    scrollBar_->hide();
    scrollBar_->setSingleStep(kLineStep);
    // Only user-driven changes arrive here, because UpdateScrollBar blocks this signal while it
    // sets the range and value itself.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        RunGuarded([&] { SetScrollPosition(value); });
    });
    // Any focus change in the application is checked, so a group opens as soon as a widget inside
    // it receives focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        RunGuarded([&] { OpenGroupOfFocus(now); });
    });
}

TDGPBar::~TDGPBar() {
    // Groups are detached here, before the QWidget base destructor deletes child widgets, which
    // include the groups AddGroup reparented.
    for (TDGP* group : groups_) group->AttachToBar(nullptr);
    groups_.clear();
}

TDGP& TDGPBar::GetGroup(int index) const {
    // Negative or past-end indexes are rejected; with 3 groups, index 3 raises.
    if (index < 0 || index >= GetGroupCount()) RaiseListIndexError(index);
    return *groups_[static_cast<size_t>(index)];
}

int TDGPBar::IndexOfGroup(const TDGP& group) const {
    // Linear search by pointer; -1 means the group is not on this bar.
    const auto found = std::find(groups_.begin(), groups_.end(), &group);
    return found == groups_.end() ? -1 : static_cast<int>(found - groups_.begin());
}

// The group goes to the end of the stack and is reparented only when needed; Realign then gives it
// its place and height.
void TDGPBar::AddGroup(TDGP& group) {
    groups_.push_back(&group);
    if (group.parentWidget() != this) group.setParent(this);
    group.AttachToBar(this);
    group.show();
    Realign();
}

void TDGPBar::RemoveGroup(TDGP& group) {
    // The group is hidden but stays a child of the bar; std::remove drops every occurrence of the
    // pointer, and a group not in the list leaves the list unchanged.
    group.AttachToBar(nullptr);
    group.hide();
    groups_.erase(std::remove(groups_.begin(), groups_.end(), &group), groups_.end());
    Realign();
}

void TDGPBar::MoveGroup(TDGP& group, int index) {
    // With 3 groups, index 3 throws the message "3 is an invalid GroupIndex value. GroupIndex must
    // be between 0 and 2".
    if (index > GetGroupCount() - 1) {
        throw EListError(std::to_string(index) + " is an invalid GroupIndex value. GroupIndex must be between 0 and " +
                         std::to_string(GetGroupCount() - 1));
    }
    if (index < 0) RaiseListIndexError(index);
    groups_.erase(std::remove(groups_.begin(), groups_.end(), &group), groups_.end());
    groups_.insert(groups_.begin() + index, &group);
    // The moved group is passed as requester so Realign scrolls it into view.
    Realign(&group);
}

QPoint TDGPBar::ClientOrigin() const { return contentsRect().topLeft(); }

int TDGPBar::ClientWidth() const {
    // The scroll bar's width is taken off only while it is shown, so showing it narrows every
    // group and can change their measured heights.
    return contentsRect().width() - (scrollBar_->isVisibleTo(this) ? scrollBar_->sizeHint().width() : 0);
}

int TDGPBar::ClientHeight() const { return contentsRect().height(); }

// Works in client coordinates starting at -scrollPosition_, so scrolling moves every group up. A
// shown group starts GroupBorderSize plus its caption image overhang below the previous bottom; a
// hidden group gets zero height at that bottom with no gap. Example: border 8, no overhang, scroll
// 0, closed captions of 20: the first group spans 8..27 and the second starts at 28 + 8 = 36.
void TDGPBar::ArrangeGroups() {
    const int border = groupBorderSize_;
    const int width = ClientWidth() - 2 * border;
    const QPoint origin = ClientOrigin();
    int previous = -scrollPosition_;
    for (TDGP* group : groups_) {
        if (group->isHidden()) {
            group->setGeometry(origin.x() + border, origin.y() + previous, width, 0);
        } else {
            int height = group->CaptionHeight();
            if (group->Opened()) height = group->Items().Count() > 0 ? group->MeasureItemsHeight(width) : group->OpenedHeight();
            const int top = previous + border + group->CaptionImageOverhang();
            group->setGeometry(origin.x() + border, origin.y() + top, width, height);
        }
        // Next group's base is this group's bottom edge plus one, back in client coordinates.
        previous = group->geometry().bottom() + 1 - origin.y();
    }
}

// Independent of the scroll offset: the first group's top already includes -scrollPosition_, and
// subtracting it adds the offset back. Example: two closed 20-pixel groups, border 8: at scroll 0
// the last bottom is 56, giving 56 + 16 + 0 - 8 = 64; at scroll 10 it is 46 + 16 + 0 - (-2) = 64.
int TDGPBar::ContentHeight() const {
    if (groups_.empty()) return 2 * groupBorderSize_;
    const int originY = ClientOrigin().y();
    const TDGP& first = *groups_.front();
    const int lastBottom = groups_.back()->geometry().bottom() + 1 - originY;
    return lastBottom + 2 * groupBorderSize_ + first.CaptionImageOverhang() - (first.y() - originY);
}

bool TDGPBar::IsScrollBarVisible() const { return scrollPage_ < scrollMaximum_; }

void TDGPBar::UpdateScrollBar() {
    const int maximum = ContentHeight();
    const int page = ClientHeight();
    // Nothing changed, so no signal, geometry or repaint work is done.
    if (maximum == scrollMaximum_ && page == scrollPage_ && scrollBar_->value() == scrollPosition_) return;
    scrollMaximum_ = maximum;
    scrollPage_ = page;
    {
        const QSignalBlocker blocker(scrollBar_);
        // Range runs from 0 to content minus page; content 300 with page 200 gives 0..100, and
        // content that fits gives 0..0.
        scrollBar_->setRange(0, std::max(maximum - page, 0));
        scrollBar_->setPageStep(page);
        scrollBar_->setValue(scrollPosition_);
    }
    const QRect client = contentsRect();
    const int barWidth = scrollBar_->sizeHint().width();
    // The bar is placed against the right edge of the contents rect, in the strip ClientWidth
    // leaves free while it is shown.
    scrollBar_->setGeometry(client.right() + 1 - barWidth, client.top(), barWidth, client.height());
    scrollBar_->setVisible(IsScrollBarVisible());
    // Content shorter than the page cannot stay scrolled. Inside Realign the resulting nested
    // Realign only sets realignPending_, which forces one more round.
    if (page > maximum) SetScrollPosition(0);
    update();
}

void TDGPBar::SetScrollPosition(int position) {
    if (position == scrollPosition_) return;
    // Clamped to 0..(scrollMaximum_ - scrollPage_); with content 300 and page 200, a request of
    // 150 becomes 100 and -5 becomes 0. The early return compares the unclamped request.
    scrollPosition_ = std::max(std::min(position, scrollMaximum_ - scrollPage_), 0);
    Realign();
}

// Groups are moved by hand first; scrolling_ then makes the Realign inside SetScrollPosition
// return at once so the layout is not rebuilt, and UpdateScrollBar brings the bar's value in line.
// The guard clears the flag even if something throws.
void TDGPBar::ScrollContentBy(int delta) {
    scrolling_ = true;
    struct ClearScrolling {
        bool& flag;
        ~ClearScrolling() { flag = false; }
    } clear{scrolling_};
    for (TDGP* group : groups_) group->move(group->x(), group->y() + delta);
    SetScrollPosition(scrollPosition_ - delta);
    UpdateScrollBar();
}

void TDGPBar::ScrollGroupIntoView(TDGP& group) {
    if (!group.Opened()) return;
    // Refreshes scrollMaximum_ and scrollPage_ first, because the clamp in SetScrollPosition uses
    // them.
    UpdateScrollBar();
    const int border = groupBorderSize_;
    const int clientHeight = ClientHeight();
    const int originY = ClientOrigin().y();
    const auto top = [&] { return group.y() - originY; };
    const auto bottom = [&] { return group.geometry().bottom() + 1 - originY; };
    // A group taller than the client always ends with its top GroupBorderSize below the client
    // top; the bottom-align step before it only matters for where the final shift starts.
    if (group.height() > clientHeight) {
        if (top() < 0) {
            ScrollContentBy(border - top());
        } else {
            ScrollContentBy(clientHeight - bottom() - border);
            ScrollContentBy(border - top());
        }
    } else if (clientHeight < bottom() + border && top() > 0) {
        // Example: client 200, border 8, group spanning 150..249: delta 200 - 250 - 8 = -58, so it
        // ends at 92..191.
        ScrollContentBy(clientHeight - bottom() - border);
    } else if (top() < 0) {
        ScrollContentBy(border - top());
    }
}

void TDGPBar::Realign(TDGP* requester) {
    // ScrollContentBy has already moved the groups itself.
    if (scrolling_) return;
    if (aligning_) {
        // A nested request only marks another round for the loop below.
        realignPending_ = true;
        return;
    }
    aligning_ = true;
    struct ClearAligning {
        bool& flag;
        ~ClearAligning() { flag = false; }
    } clear{aligning_};
    // Showing or hiding the scroll bar changes ClientWidth and so the group heights. Rounds repeat
    // while the bar's visibility flips or a nested Realign asked for one, up to kMaxAlignRounds.
    for (int round = 0; round < kMaxAlignRounds; ++round) {
        realignPending_ = false;
        const bool scrollBarWasVisible = IsScrollBarVisible();
        if (!groups_.empty()) {
            ArrangeGroups();
            // Content that was scrolled and has become shorter scrolls back to leave no gap.
            const int originY = ClientOrigin().y();
            const int lastBottom = groups_.back()->geometry().bottom() + 1 - originY;
            const int firstTop = groups_.front()->y() - originY;
            if (lastBottom + groupBorderSize_ < ClientHeight() && firstTop < 0) {
                // When the content still fills the client, it is shifted down until the last group
                // ends GroupBorderSize above the client bottom; when it fits, the first group
                // returns to GroupBorderSize from the top.
                if (ClientHeight() - ContentHeight() <= 0) {
                    ScrollContentBy(ClientHeight() - lastBottom - groupBorderSize_);
                } else {
                    ScrollContentBy(groupBorderSize_ - firstTop);
                }
            }
            // A requester that has left the bar in the meantime is ignored.
            if (requester != nullptr && IndexOfGroup(*requester) >= 0) ScrollGroupIntoView(*requester);
        }
        UpdateScrollBar();
        if (IsScrollBarVisible() == scrollBarWasVisible && !realignPending_) break;
    }
    RepaintGroups();
}

void TDGPBar::RepaintGroups() {
    for (TDGP* group : groups_) group->update();
}

void TDGPBar::SetGroupBorderSize(int size) {
    if (groupBorderSize_ == size) return;
    groupBorderSize_ = size;
    // The margins do not depend on this size; the call is used for its Realign and repaint.
    UpdateFrameMargins();
}

void TDGPBar::SetColor(TColor color) {
    color_ = color;
    update();
    RepaintGroups();
}

void TDGPBar::SetColorAdjustment(int adjustment) {
    colorAdjustment_ = adjustment;
    update();
}

void TDGPBar::SetGradientPath(TDGPBarGradientPath path) {
    gradientPath_ = path;
    update();
}

void TDGPBar::SetUseGradients(bool use) {
    useGradients_ = use;
    update();
    RepaintGroups();
}

void TDGPBar::SetBorderInner(TFrameStyleEx style) {
    borderInner_ = style;
    UpdateFrameMargins();
}

void TDGPBar::SetBorderOuter(TFrameStyleEx style) {
    borderOuter_ = style;
    UpdateFrameMargins();
}

void TDGPBar::SetBorderSides(TSides sides) {
    borderSides_ = sides;
    UpdateFrameMargins();
}

void TDGPBar::SetBorderWidth(int width) {
    borderWidth_ = width;
    UpdateFrameMargins();
}

void TDGPBar::SetBevelWidth(int width) {
    bevelWidth_ = width;
    UpdateFrameMargins();
}

void TDGPBar::SetSmallImages(const TImageList* images) {
    smallImages_ = images;
    RepaintGroups();
    // Large images only trigger a Realign; small images also repaint every group.
    Realign();
}

void TDGPBar::SetLargeImages(const TImageList* images) {
    largeImages_ = images;
    Realign();
}

int TDGPBar::FrameWidth(TFrameStyleEx style) const {
    using enum TFrameStyleEx;
    switch (style) {
        case fsNone: return 0;
        case fsFlat: return 1;
        case fsStatus:
        case fsPopup: return bevelWidth_;
        // fsFlatBold, fsFlatRounded and the 3D styles all take 2 pixels here.
        default: return 2;
    }
}

void TDGPBar::UpdateFrameMargins() {
    const int frame = FrameWidth(borderOuter_) + FrameWidth(borderInner_);
    // Frame widths apply only to sides in BorderSides, while BorderWidth applies to every side,
    // matching PaintFrame. Example: outer fsFlat, inner fsNone, border width 2, left side only:
    // left margin 3, the others 2.
    const auto side = [&](TSide which) { return (borderSides_.Contains(which) ? frame : 0) + borderWidth_; };
    setContentsMargins(side(TSide::sdLeft), side(TSide::sdTop), side(TSide::sdRight), side(TSide::sdBottom));
    Realign();
    update();
}

void TDGPBar::resizeEvent(QResizeEvent*) {
    // A new size changes ClientWidth and ClientHeight, so groups are re-measured and the scroll
    // bar refitted.
    RunGuarded([&] { Realign(); });
}

void TDGPBar::wheelEvent(QWheelEvent* event) {
    RunGuarded([&] {
        // Only a whole notch scrolls; a positive (upward) wheel delta lowers the scroll position,
        // so 2 notches move the content 20 pixels toward the top.
        const int notches = wheelNotches_.Add(event->angleDelta().y());
        if (notches != 0) SetScrollPosition(scrollPosition_ - notches * kLineStep);
    });
    // Accepted even when no notch completed, so the wheel event does not travel to the parent.
    event->accept();
}

void TDGPBar::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton) setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TDGPBar::OpenGroupOfFocus(QWidget* focused) {
    // Walks up from the focused widget and stops at the bar; the first ancestor that is one of
    // this bar's groups is opened. A null focus opens nothing.
    for (QWidget* widget = focused; widget != nullptr && widget != this; widget = widget->parentWidget()) {
        if (auto* group = qobject_cast<TDGP*>(widget); group != nullptr && IndexOfGroup(*group) >= 0) {
            group->SetOpened(true);
            return;
        }
    }
}

void TDGPBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FillRect(painter, TRect{0, 0, width(), height()}, color_);
    // Without gradients the bar stays a flat fill of color_ and caption images are not drawn.
    if (useGradients_) {
        PaintBackground(painter);
        PaintCaptionImages(painter);
    }
    PaintFrame(painter);
}

void TDGPBar::PaintBackground(QPainter& painter) {
    // Nothing beyond the flat fill is painted on a display that is not high colour or with a zero
    // adjustment.
    if (!IsHighColorDisplay() || colorAdjustment_ == 0) return;
    const QPoint origin = ClientOrigin();
    const TRect client{origin.x(), origin.y(), origin.x() + ClientWidth(), origin.y() + ClientHeight()};
    const int third = client.Height() / 3;
    const uint8_t amount = static_cast<uint8_t>(std::abs(colorAdjustment_));
    const bool lighter = colorAdjustment_ > 0;
    const bool topDown = gradientPath_ == TDGPBarGradientPath::gpTopToBottom;
    // The gradient leaves a third of the client plain: at the bottom when the adjusted colour is
    // at the top, at the top when it is at the bottom.
    const bool adjustedOnTop = topDown == lighter;
    const TRect area = adjustedOnTop ? TRect{client.Left, client.Top, client.Right, client.Bottom - third}
                                     : TRect{client.Left, client.Top + third, client.Right, client.Bottom};
    const TColor adjusted = lighter ? LighterColor(color_, amount) : DarkerColor(color_, amount);
    // Example: adjustment 30, top to bottom: lighter and topDown are both true, so the top two
    // thirds run from color_ lightened by 30 down to color_. With -30 the bottom two thirds run
    // from color_ down to color_ darkened by 30.
    GradientFill(painter, area, TGradientType::Vertical, adjustedOnTop ? adjusted : color_, adjustedOnTop ? color_ : adjusted,
                 1);
}

void TDGPBar::PaintCaptionImages(QPainter& painter) {
    for (const TDGP* group : groups_) {
        const TImageList* images =
            group->CaptionStyle() == TDRWCaptionStyle::csLarge ? group->GetLargeImages() : group->GetSmallImages();
        if (images == nullptr || group->CaptionImageIndex() == -1 || group->isHidden()) continue;
        const int overhang = group->CaptionImageOverhang();
        // The image is painted on the bar, not on the group, so it can reach above the group's top
        // by the overhang; it is centred over overhang plus caption height. Example: overhang 10,
        // caption 20, image 16: y = group top + 7 - 10, three pixels above the group.
        const int y = group->y() + (overhang + group->CaptionHeight() - images->Height()) / 2 - overhang;
        // Inset 8 pixels from the group's leading edge, which is the right edge in right-to-left
        // layout.
        const int x = group->layoutDirection() == Qt::RightToLeft ? group->x() + group->width() - 8 - images->Width()
                                                                  : group->x() + 8;
        images->Draw(painter, x, y, group->CaptionImageIndex(), group->isEnabled());
    }
}

// Draws one-pixel lines on the selected sides, each shortened by 2 at an end that meets another
// selected side, with a single diagonal pixel in each such corner to round it. Answers the
// rectangle inset by 2 on every selected side.
TRect TDGPBar::PaintRoundedFrame(QPainter& painter, const TRect& r, TColor color) {
    const bool left = borderSides_.Contains(TSide::sdLeft), top = borderSides_.Contains(TSide::sdTop);
    const bool right = borderSides_.Contains(TSide::sdRight), bottom = borderSides_.Contains(TSide::sdBottom);
    const int fromTop = top ? r.Top + 2 : r.Top, toBottom = bottom ? r.Bottom - 2 : r.Bottom;
    const int fromLeft = left ? r.Left + 2 : r.Left, toRight = right ? r.Right - 2 : r.Right;
    if (left) FillRect(painter, TRect{r.Left, fromTop, r.Left + 1, toBottom}, color);
    if (top) FillRect(painter, TRect{fromLeft, r.Top, toRight, r.Top + 1}, color);
    if (right) FillRect(painter, TRect{r.Right - 1, fromTop, r.Right, toBottom}, color);
    if (bottom) FillRect(painter, TRect{fromLeft, r.Bottom - 1, toRight, r.Bottom}, color);
    if (left && top) SetPixel(painter, r.Left + 1, r.Top + 1, color);
    if (right && top) SetPixel(painter, r.Right - 2, r.Top + 1, color);
    if (right && bottom) SetPixel(painter, r.Right - 2, r.Bottom - 2, color);
    if (left && bottom) SetPixel(painter, r.Left + 1, r.Bottom - 2, color);
    return TRect{fromLeft, fromTop, toRight, toBottom};
}

TRect TDGPBar::PaintFrameStyle(QPainter& painter, const TRect& rect, TFrameStyleEx style, bool inner) {
    using enum TFrameStyleEx;
    const TColor flat = AdjustColor(flatColor_, flatColorAdjustment_);
    switch (style) {
        case fsNone: return rect;
        case fsFlat: return DrawBorder(painter, rect, flat, flat, 1, borderSides_);
        case fsFlatBold: return DrawBorder(painter, rect, flat, flat, 2, borderSides_);
        case fsPopup: return DrawBorder(painter, rect, borderHighlight_, borderShadow_, bevelWidth_, borderSides_);
        case fsStatus: return DrawBorder(painter, rect, borderShadow_, borderHighlight_, bevelWidth_, borderSides_);
        case fsFlatRounded: {
            const TColor parentColor = parentWidget() != nullptr ? FromQColor(parentWidget()->palette().window().color()) : color_;
            const TColor outerRing = inner ? borderColor_ : parentColor;
            // The inner frame takes border colour then color_; the outer frame takes the parent's
            // window colour (color_ without a parent) then border colour, or color_ when neither
            // border width nor inner frame comes next.
            const TColor innerRing = inner ? color_ : (borderWidth_ > 0 || borderInner_ != fsNone ? borderColor_ : color_);
            const TRect middle = DrawBorder(painter, rect, outerRing, outerRing, 1, borderSides_);
            DrawBorder(painter, middle, innerRing, innerRing, 1, borderSides_);
            // The rounded lines are painted over the outer ring of the rectangle, and their inset
            // rectangle is what this style answers.
            return PaintRoundedFrame(painter, rect, flat);
        }
        default: return DrawCtl3DFrame(painter, rect, style, borderSides_);
    }
}

void TDGPBar::PaintFrame(QPainter& painter) {
    // Layers go outside in: outer style, BorderWidth band on all sides regardless of BorderSides,
    // then inner style, each inside the rectangle left by the one before, as in
    // UpdateFrameMargins.
    TRect rect{0, 0, width(), height()};
    rect = PaintFrameStyle(painter, rect, borderOuter_, false);
    if (borderWidth_ > 0) rect = DrawBorder(painter, rect, borderColor_, borderColor_, borderWidth_, TSides::All());
    PaintFrameStyle(painter, rect, borderInner_, true);
}

}  // namespace vantrel
