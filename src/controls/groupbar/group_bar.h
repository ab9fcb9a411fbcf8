#pragma once
#include <QWidget>
#include <vector>

#include "controls/common/frame_drawing.h"
#include "controls/common/wheel_notches.h"
#include "controls/groupbar/group_bar_types.h"
#include "qt_support/system_colors.h"

class QScrollBar;

namespace vantrel {

class TDGP;
class TImageList;

// A vertical, scrollable stack of collapsible groups with a gap of GroupBorderSize around each,
// a background gradient and an optional frame. The bar gives every group its place and height.
class TDGPBar : public QWidget {
    Q_OBJECT
public:
    explicit TDGPBar(QWidget* parent = nullptr);
    ~TDGPBar() override;

    int GetGroupCount() const { return static_cast<int>(groups_.size()); }
    // The group at index; outside the list EListError.
    TDGP& GetGroup(int index) const;
    int IndexOfGroup(const TDGP& group) const;
    // Called by a group joining or leaving the bar.
    void AddGroup(TDGP& group);
    void RemoveGroup(TDGP& group);
    // Moves the group to index (EListError beyond the last index or below 0).
    void MoveGroup(TDGP& group, int index);

    // Places every group from the top: its height is CaptionHeight closed, its measured items
    // opened, or OpenedHeight opened without items.
    void ArrangeGroups();
    // Height of everything the bar shows, gaps included.
    int ContentHeight() const;
    // Re-arranges the groups, keeps the requesting group in view and fits the scroll bar.
    void Realign(TDGP* requester = nullptr);
    int ScrollPosition() const { return scrollPosition_; }
    void SetScrollPosition(int position);
    // Moves the groups down by delta (up when negative).
    void ScrollContentBy(int delta);
    void ScrollGroupIntoView(TDGP& group);
    bool IsScrollBarVisible() const;
    void UpdateScrollBar();
    // The area the groups are placed in: inside the frame, left of the scroll bar.
    int ClientWidth() const;
    int ClientHeight() const;
    QPoint ClientOrigin() const;

    // Properties (platform colour values).
    int GroupBorderSize() const { return groupBorderSize_; }
    void SetGroupBorderSize(int size);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int ColorAdjustment() const { return colorAdjustment_; }
    void SetColorAdjustment(int adjustment);
    TDGPBarGradientPath GradientPath() const { return gradientPath_; }
    void SetGradientPath(TDGPBarGradientPath path);
    bool UseGradients() const { return useGradients_; }
    void SetUseGradients(bool use);
    bool ThemeAware() const { return themeAware_; }
    void SetThemeAware(bool aware) { themeAware_ = aware; }
    bool ExclusiveMode() const { return false; }
    void SetExclusiveMode(bool) {}

    // The frame in the bar's border.
    TFrameStyleEx BorderInner() const { return borderInner_; }
    void SetBorderInner(TFrameStyleEx style);
    TFrameStyleEx BorderOuter() const { return borderOuter_; }
    void SetBorderOuter(TFrameStyleEx style);
    TSides BorderSides() const { return borderSides_; }
    void SetBorderSides(TSides sides);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor color) { borderColor_ = color, update(); }
    TColor BorderHighlight() const { return borderHighlight_; }
    void SetBorderHighlight(TColor color) { borderHighlight_ = color, update(); }
    TColor BorderShadow() const { return borderShadow_; }
    void SetBorderShadow(TColor color) { borderShadow_ = color, update(); }
    TColor FlatColor() const { return flatColor_; }
    void SetFlatColor(TColor color) { flatColor_ = color, update(); }
    int FlatColorAdjustment() const { return flatColorAdjustment_; }
    void SetFlatColorAdjustment(int adjustment) { flatColorAdjustment_ = adjustment, update(); }

    // Default image lists of the groups (not owned).
    const TImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(const TImageList* images);
    const TImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(const TImageList* images);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Width of one frame style in the border.
    int FrameWidth(TFrameStyleEx style) const;
    // Recomputes the border from the frame settings and re-arranges.
    void UpdateFrameMargins();
    void PaintBackground(QPainter& painter);
    void PaintFrame(QPainter& painter);
    void PaintCaptionImages(QPainter& painter);
    // Draws one frame style of the border over rect; answers the rectangle inside it.
    TRect PaintFrameStyle(QPainter& painter, const TRect& rect, TFrameStyleEx style, bool inner);
    TRect PaintRoundedFrame(QPainter& painter, const TRect& rect, TColor color);
    void OpenGroupOfFocus(QWidget* focused);
    void RepaintGroups();

    std::vector<TDGP*> groups_;
    QScrollBar* scrollBar_;
    bool scrolling_ = false;
    bool aligning_ = false;
    bool realignPending_ = false;
    int scrollPosition_ = 0;
    TWheelNotches wheelNotches_;
    int scrollMaximum_ = 0;
    int scrollPage_ = 0;
    int groupBorderSize_ = 8;
    TColor color_ = clBtnShadow;
    int colorAdjustment_ = 30;
    TDGPBarGradientPath gradientPath_ = TDGPBarGradientPath::gpTopToBottom;
    bool useGradients_ = true;
    bool themeAware_ = true;
    TFrameStyleEx borderInner_ = TFrameStyleEx::fsNone;
    TFrameStyleEx borderOuter_ = TFrameStyleEx::fsNone;
    TSides borderSides_ = TSides::All();
    int borderWidth_ = 0;
    int bevelWidth_ = 1;
    TColor borderColor_ = clBtnFace;
    TColor borderHighlight_ = clBtnHighlight;
    TColor borderShadow_ = clBtnShadow;
    TColor flatColor_ = clBtnShadow;
    int flatColorAdjustment_ = 30;
    const TImageList* smallImages_ = nullptr;
    const TImageList* largeImages_ = nullptr;
};

}  // namespace vantrel
