#pragma once
// The colour states and the custom frame shared by the framed list and tree views.
#include <QWidget>

#include "controls/common/frame_drawing.h"
#include "qt_support/system_colors.h"

namespace vantrel {

class TQsViewFraming {
public:
    // The view whose frame margin is painted and whose base colour follows the state colour.
    explicit TQsViewFraming(QWidget& view);

    TColor Color() const { return color_; }
    // A colour set from outside: FocusColor follows when it equalled the normal colour.
    void SetColor(TColor color);
    TColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(TColor color);
    TColor FocusColor() const { return focusColor_; }
    void SetFocusColor(TColor color);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor color) { Store(frameColor_, color); }
    TColor FrameHotColor() const { return frameHotColor_; }
    void SetFrameHotColor(TColor color) { Store(frameHotColor_, color); }
    bool FrameHotTrack() const { return frameHotTrack_; }
    // Turning hot tracking on makes the frame visible on all four sides.
    void SetFrameHotTrack(bool track);
    TFrameStyle FrameHotStyle() const { return frameHotStyle_; }
    void SetFrameHotStyle(TFrameStyle style) { Store(frameHotStyle_, style); }
    TSides FrameSides() const { return frameSides_; }
    void SetFrameSides(TSides sides) { Store(frameSides_, sides); }
    TFrameStyle FrameStyle() const { return frameStyle_; }
    void SetFrameStyle(TFrameStyle style) { Store(frameStyle_, style); }
    bool FrameVisible() const { return frameVisible_; }
    void SetFrameVisible(bool visible);
    TFramingPreference FramingPreference() const { return framingPreference_; }
    void SetFramingPreference(TFramingPreference preference) { Store(framingPreference_, preference); }
    // Visual styles are never active here, so the custom frame is drawn whenever it is visible.
    static constexpr bool UsesThemes() { return false; }

    // The read-only state of an editing control and its colour, also while focused when asked.
    void SetReadOnly(bool readOnly);
    TColor ReadOnlyColor() const { return readOnlyColor_; }
    void SetReadOnlyColor(TColor color);
    bool ReadOnlyColorWhenFocused() const { return readOnlyColorWhenFocused_; }
    void SetReadOnlyColorWhenFocused(bool on);

    // Focus and mouse-over changes: the frame may turn hot, the colour follows the state.
    void SetFocused(bool focused);
    void SetMouseOver(bool over);
    // Applies DisabledColor, FocusColor, the read-only colour or the normal colour as the state
    // asks.
    void UpdateColors();
    // Paints the frame over the view's whole rectangle; called after the view painted its frame.
    void PaintFrame() const;

private:
    template <typename Value>
    void Store(Value& field, const Value& value) {
        if (field == value) return;
        field = value;
        view_.update();
    }
    void ApplyColor(TColor color);
    bool Hot() const { return frameHotTrack_ && (focused_ || mouseOver_); }

    QWidget& view_;
    TColor color_ = clWindow;
    TColor normalColor_ = clWindow;
    TColor disabledColor_ = clBtnFace;
    TColor focusColor_ = clWindow;
    TColor frameColor_ = clBtnShadow;
    TColor frameHotColor_ = clBtnShadow;
    bool frameHotTrack_ = false;
    TFrameStyle frameHotStyle_ = TFrameStyleEx::fsFlatBold;
    TSides frameSides_ = TSides::All();
    TFrameStyle frameStyle_ = TFrameStyleEx::fsFlat;
    bool frameVisible_ = false;
    TFramingPreference framingPreference_ = TFramingPreference::fpXPThemes;
    bool focused_ = false;
    bool mouseOver_ = false;
    bool readOnly_ = false;
    TColor readOnlyColor_ = clInfoBk;
    bool readOnlyColorWhenFocused_ = false;
};

}  // namespace vantrel
