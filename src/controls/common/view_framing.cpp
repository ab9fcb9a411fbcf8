/*
 * Keeps the colour state and custom frame of a view. Each state change funnels into UpdateColors,
 * which chooses one colour and hands it to ApplyColor; ApplyColor stores it in color_ and writes
 * it to the palette's Base role. PaintFrame later uses color_ as the control colour for DrawFrame.
 * The frame setters in the header repaint only when a value really changes. PaintFrame opens its
 * own QPainter on the view, so it must run within the view's paint handling.
 */
#include "controls/common/view_framing.h"

#include <QFrame>
#include <QPainter>
#include <QPalette>

namespace vantrel {
namespace {

// Room for the two rings a frame style draws.
constexpr int kCustomFrameWidth = 2;

}  // namespace

// The default clWindow goes into the palette at once, before any state change.
TQsViewFraming::TQsViewFraming(QWidget& view) : view_(view) { ApplyColor(color_); }

void TQsViewFraming::SetColor(TColor color) {
    // The focus colour tracks the normal colour while they are equal. Example: both clWindow, then
    // SetColor(clYellow) makes both yellow; after SetFocusColor sets another colour, it stops
    // following. The colour is applied at once whatever the state, until the next UpdateColors
    // chooses by state again.
    if (focusColor_ == normalColor_) focusColor_ = color;
    normalColor_ = color;
    ApplyColor(color);
}

void TQsViewFraming::SetDisabledColor(TColor color) {
    disabledColor_ = color;
    // The new colour is applied at once only when the current state uses it.
    if (!view_.isEnabled()) UpdateColors();
}

void TQsViewFraming::SetFocusColor(TColor color) {
    focusColor_ = color;
    if (focused_) UpdateColors();
}

void TQsViewFraming::SetFrameHotTrack(bool track) {
    frameHotTrack_ = track;
    if (track) {
        SetFrameVisible(true);
        frameSides_ = TSides::All();
    }
    view_.update();
}

void TQsViewFraming::SetFrameVisible(bool visible) {
    frameVisible_ = visible;
    // Only a QFrame gets its margin changed: widened to two pixels for the drawn rings, or given
    // back a one-pixel styled sunken panel.
    if (auto* frame = qobject_cast<QFrame*>(&view_)) {
        if (visible) {
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(kCustomFrameWidth);
        } else {
            frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            frame->setLineWidth(1);
        }
    }
    view_.update();
}

void TQsViewFraming::SetFocused(bool focused) {
    focused_ = focused;
    UpdateColors();
    view_.update();
}

void TQsViewFraming::SetMouseOver(bool over) {
    mouseOver_ = over;
    // The mouse only changes the frame through Hot, so without hot tracking no repaint is needed.
    if (frameHotTrack_) view_.update();
}

void TQsViewFraming::UpdateColors() {
    // Disabled wins over focus. A focused read-only view keeps the read-only colour only when
    // asked to.
    if (!view_.isEnabled()) ApplyColor(disabledColor_);
    else if (focused_) ApplyColor(readOnly_ && readOnlyColorWhenFocused_ ? readOnlyColor_ : focusColor_);
    else ApplyColor(readOnly_ ? readOnlyColor_ : normalColor_);
}

void TQsViewFraming::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateColors();
}

void TQsViewFraming::SetReadOnlyColor(TColor color) {
    readOnlyColor_ = color;
    if (readOnly_) UpdateColors();
}

void TQsViewFraming::SetReadOnlyColorWhenFocused(bool on) {
    readOnlyColorWhenFocused_ = on;
    if (readOnly_) UpdateColors();
}

void TQsViewFraming::ApplyColor(TColor color) {
    color_ = color;
    QPalette palette = view_.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, ToQColor(color));
    view_.setPalette(palette);
    view_.update();
}

void TQsViewFraming::PaintFrame() const {
    if (!frameVisible_ || UsesThemes()) return;
    QPainter painter(&view_);
    const bool hot = Hot();
    // noErase is false, so the two outer rings are first painted in color_ on all four sides.
    DrawFrame(painter, view_.width(), view_.height(), hot ? frameHotStyle_ : frameStyle_, color_,
              hot ? frameHotColor_ : frameColor_, frameSides_, false);
}

}  // namespace vantrel
