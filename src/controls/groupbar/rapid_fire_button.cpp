/*
 * Draws a flat arrow button and repeats its click while it is held, using QAbstractButton's own
 * auto-repeat. Each auto-repeated and final click goes through RunClick, which runs OnClick under
 * the guard. If the handler raises, repetition stops until mousePressEvent turns it back on at the
 * next press. SetScrollStyle rebuilds the cached arrow pixmap that paintEvent centres over the
 * face.
 */
#include "controls/groupbar/rapid_fire_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/common/frame_drawing.h"
#include "controls/common/pixel_painting.h"
#include "controls/common/scroll_arrow.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

constexpr int kInitialDelayMs = 400;
constexpr int kRepeatDelayMs = 100;

// The arrow of a scroll-bar button in a glyph of the style's size: 9 x 6 for up and down,
// 9 x 9 for left and right.
QPixmap ArrowGlyph(TDRWScrollStyle style, bool enabled) {
    const bool vertical = style == TDRWScrollStyle::scsUp || style == TDRWScrollStyle::scsDown;
    // Up and down glyphs are 9 x 6 and left and right are 9 x 9, as the header states; each
    // DrawArrow anchor below is placed within that size.
    QPixmap glyph(9, vertical ? 6 : 9);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const TColor color = enabled ? clBtnText : clGrayText;
    switch (style) {
        case TDRWScrollStyle::scsUp: DrawArrow(painter, 4, 1, TArrowDirection::Up, color); break;
        case TDRWScrollStyle::scsDown: DrawArrow(painter, 4, 4, TArrowDirection::Down, color); break;
        case TDRWScrollStyle::scsLeft: DrawArrow(painter, 2, 4, TArrowDirection::Left, color); break;
        case TDRWScrollStyle::scsRight: DrawArrow(painter, 5, 4, TArrowDirection::Right, color); break;
        case TDRWScrollStyle::scsNone: break;
    }
    return glyph;
}

}  // namespace

TDRWRapidFireButton::TDRWRapidFireButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("TDRWRapidFireButton");
    setFocusPolicy(Qt::NoFocus);
    // Every auto-repeat tick emits clicked, so the handler runs once per tick as well as on
    // release.
    setAutoRepeat(true);
    setAutoRepeatDelay(kInitialDelayMs);
    setAutoRepeatInterval(kRepeatDelayMs);
    connect(this, &QAbstractButton::clicked, this, [this] { RunClick(); });
}

void TDRWRapidFireButton::SetScrollStyle(TDRWScrollStyle style) {
    // Setting the same style again keeps the cached glyph and skips the repaint.
    if (scrollStyle_ == style) return;
    scrollStyle_ = style;
    glyph_ = QPixmap();
    // scsNone leaves glyph_ null, so paintEvent draws only the face and border.
    if (style != TDRWScrollStyle::scsNone) BuildGlyph();
    update();
}

// The arrow takes its colour from the enabled state at build time.
void TDRWRapidFireButton::BuildGlyph() { glyph_ = ArrowGlyph(scrollStyle_, isEnabled()); }

void TDRWRapidFireButton::RunClick() {
    if (OnClick && !RunGuarded(OnClick)) setAutoRepeat(false);
}

void TDRWRapidFireButton::mousePressEvent(QMouseEvent* event) {
    // Repetition is switched back on before the base press handler runs, because that handler
    // starts the repeat timer when the button goes down.
    setAutoRepeat(true);
    QAbstractButton::mousePressEvent(event);
}

void TDRWRapidFireButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TRect bounds{0, 0, width(), height()};
    FillRect(painter, bounds, clBtnFace);
    if (isDown()) {
        DrawBorderSides(painter, bounds, clBtnShadow, clBtnHighlight, TSides::All());
    } else if (underMouse() && isEnabled()) {
        DrawBorderSides(painter, bounds, clBtnHighlight, clBtnShadow, TSides::All());
    }
    if (glyph_.isNull()) return;
    // The glyph is centred and moves one pixel right and down while pressed. For example, a 9 x 6
    // glyph on a 23 x 22 button sits at (7, 8), or at (8, 9) when pressed.
    const int shift = isDown() ? 1 : 0;
    painter.drawPixmap((width() - glyph_.width()) / 2 + shift, (height() - glyph_.height()) / 2 + shift, glyph_);
}

}  // namespace vantrel
