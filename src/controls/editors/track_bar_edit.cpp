/*
 * Implements an integer edit whose arrow button drops down a popup holding a horizontal track.
 * TTrackBtn forwards its press, drag and release x to the edit's ButtonMouseDown, ButtonMouseMove
 * and ButtonMouseUp; a press opens a TTrackBarDlg, and because the popup then holds the pointer,
 * its own mouse events map global positions back into button coordinates and call the same
 * methods. The track reports positions through OnTrack to FormMouseMove, which writes the edit and
 * fires OnAChange. OnTrackChanged fires when the value differs from lastValue_, which focus-in,
 * DropDown and each OnTrackChanged call reset.
 */
#include "controls/editors/track_bar_edit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "controls/common/scroll_arrow.h"
#include "controls/common/text_margins.h"
#include "controls/editors/editor_numbers.h"
#include "qt_support/beep.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

constexpr int kTrackStart = 8;
constexpr int kTrackLength = 100;
// When fewer than 50 pixels lie between the popup's top and the screen bottom, the popup is raised
// by 46.
constexpr int kRoomBelow = 50;
constexpr int kRaiseWhenLow = 46;

int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

// Signs, digits and control characters only; a typed "%" is refused, so ShowPercent alone writes
// it.
bool IsAcceptedKey(QChar key) { return key.unicode() < 32 || key == u'+' || key == u'-' || (key >= u'0' && key <= u'9'); }

}  // namespace

TQXTrackBar::TQXTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName("TQXTrackBar");
    // The track never takes focus, so keys keep going to the popup.
    setFocusPolicy(Qt::NoFocus);
    setTickPosition(QSlider::NoTicks);
}

int TQXTrackBar::PositionAt(int x) const {
    // The range is |Max| + |Min|, which equals Max − Min only when Min <= 0 <= Max. For 0..100, x
    // = 58 gives 0 + round(50 × 100 / 100) = 50; x = 8 gives 0 and x = 108 gives 100.
    const int range = std::abs(maximum()) + std::abs(minimum());
    const int position = minimum() + RoundToInt(static_cast<double>(x - kTrackStart) * range / kTrackLength);
    return std::clamp(position, minimum(), maximum());
}

void TQXTrackBar::mousePressEvent(QMouseEvent* event) {
    // The press position and dragging_ are recorded for any button and even when disabled, before
    // the left-button check.
    RunGuarded([&] {
        pressPosition_ = value();
        dragging_ = true;
        if (event->button() != Qt::LeftButton || !isEnabled()) return;
        setValue(PositionAt(event->position().toPoint().x()));
        if (OnTrack) OnTrack(value());
    });
}

void TQXTrackBar::mouseMoveEvent(QMouseEvent* event) {
    RunGuarded([&] {
        if (!dragging_) return;
        setValue(PositionAt(event->position().toPoint().x()));
        if (OnTrack) OnTrack(value());
    });
}

void TQXTrackBar::mouseReleaseEvent(QMouseEvent* event) {
    RunGuarded([&] {
        dragging_ = false;
        if (event->button() == Qt::LeftButton && isEnabled() && OnTrackEnd) OnTrackEnd();
        // A press position outside the range, such as the initial -1 with a 0..100 range, fires no
        // OnChanged.
        if (pressPosition_ != value() && pressPosition_ >= minimum() && pressPosition_ <= maximum() && OnChanged) OnChanged();
    });
}

TTrackBarPan::TTrackBarPan(QWidget* parent) : QFrame(parent), trackBar_(new TQXTrackBar(this)) {
    setObjectName("TrackBarPan");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    resize(TDRWTrackBarEdit::kPopupWidth, TDRWTrackBarEdit::kPopupHeight);
    // The track sits 2 pixels in and 6 down, 114 by 15 on the 120 by 25 panel.
    trackBar_->setGeometry(2, 6, width() - 6, height() - 10);
}

TTrackBarDlg::TTrackBarDlg(TDRWTrackBarEdit& edit)
    : QWidget(&edit, Qt::Popup | Qt::FramelessWindowHint), edit_(edit), panel_(new TTrackBarPan(this)) {
    setObjectName("TTrackBarDlg");
    // The popup deletes itself when closed; the edit's QPointer then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(panel_->size());
    TQXTrackBar& track = panel_->TrackBar();
    track.setRange(edit.MinValue(), edit.MaxValue());
    track.setValue(edit.CheckValue(edit.GetValue()));
    // The position goes to the panel first, because FormMouseMove reads it from there.
    track.OnTrack = [this](int position) {
        panel_->SetValue(position);
        FormMouseMove();
    };
    track.OnTrackEnd = [this] { FormMouseUp(); };
}

void TTrackBarDlg::FormShow() {
    // Cleared on every show, so only Enter makes the close write the chosen value.
    accepted_ = false;
    // The track starts at the edit's current value, which GetValue may first rewrite to MinValue.
    panel_->TrackBar().setValue(edit_.GetValue());
    panel_->SetValue(panel_->TrackBar().value());
}

void TTrackBarDlg::FormMouseMove() {
    chosen_ = panel_->Value();
    edit_.SetValue(chosen_);
    edit_.DoAChange();
}

void TTrackBarDlg::FormMouseUp() {
    // Compared with lastValue_ from DropDown or the last OnTrackChanged call.
    if (panel_->Value() != edit_.LastValue()) edit_.DoTrackChanged();
}

void TTrackBarDlg::keyPressEvent(QKeyEvent* event) {
    RunGuarded([&] {
        // Escape closes without accepting, but values written live by drags stay in the edit.
        if (event->key() == Qt::Key_Escape) {
            close();
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            chosen_ = panel_->Value();
            accepted_ = true;
            close();
        }
    });
    // Every key is accepted, so none passes on from the popup.
    event->accept();
}

void TTrackBarDlg::mouseMoveEvent(QMouseEvent* event) {
    // While the edit's arrow button is held, the popup has the pointer: the drag goes on there.
    RunGuarded([&] {
        if (edit_.Dropped()) edit_.ButtonMouseMove(edit_.ButtonX(event->globalPosition().toPoint()));
    });
}

void TTrackBarDlg::mouseReleaseEvent(QMouseEvent* event) {
    RunGuarded([&] {
        if (edit_.Dropped() && event->button() == Qt::LeftButton)
            edit_.ButtonMouseUp(edit_.ButtonX(event->globalPosition().toPoint()));
    });
}

// Only an Enter close writes chosen_ and ends the drop-down state.
void TTrackBarDlg::closeEvent(QCloseEvent* event) {
    RunGuarded([&] {
        if (accepted_) {
            edit_.SetValue(chosen_);
            edit_.SetDropped(false);
        }
    });
    QWidget::closeEvent(event);
}

TTrackBtn::TTrackBtn(TDRWTrackBarEdit& edit, QWidget* parent) : QWidget(parent), edit_(edit) {
    setObjectName("TTrackBtn");
    setCursor(Qt::ArrowCursor);
    resize(20, 20);
}

void TTrackBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawScrollArrowButton(painter, TRect{0, 0, width(), height()}, TArrowDirection::Right, pressed_, !isEnabled());
}

void TTrackBtn::mousePressEvent(QMouseEvent* event) {
    // Non-left presses and a disabled button are ignored.
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    pressed_ = true;
    update();
    RunGuarded([&] { edit_.ButtonMouseDown(event->position().toPoint().x()); });
}

void TTrackBtn::mouseMoveEvent(QMouseEvent* event) {
    // Every move is forwarded; ButtonMouseMove ignores it unless a drop-down drag is under way.
    RunGuarded([&] { edit_.ButtonMouseMove(event->position().toPoint().x()); });
}

void TTrackBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    pressed_ = false;
    update();
    RunGuarded([&] { edit_.ButtonMouseUp(event->position().toPoint().x()); });
}

void TTrackBtn::enterEvent(QEnterEvent*) {
    hot_ = true;
    if (isEnabled()) update();
}

void TTrackBtn::leaveEvent(QEvent*) {
    hot_ = false;
    if (isEnabled()) update();
}

TDRWTrackBarEdit::TDRWTrackBarEdit(QWidget* parent)
    : QLineEdit(parent), container_(new QWidget(this)), button_(new TTrackBtn(*this, container_)) {
    setObjectName("TDRWTrackBarEdit");
    setText("0");
    resize(60, 21);
    PlaceButton();
}

// A side effect: unreadable text or a number outside int is replaced by MinValue without "%", so
// "abc%" becomes "0" with Min 0.
int TDRWTrackBarEdit::GetValue() {
    QString digits = text();
    if (digits.endsWith(u'%')) digits.chop(1);
    const std::optional<int64_t> value = ParseEditorInteger(digits);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        setText(QString::number(minValue_));
        return minValue_;
    }
    return static_cast<int>(*value);
}

int TDRWTrackBarEdit::CheckValue(int value) const {
    // The setters keep Min <= Max, so std::clamp is always given an ordered range.
    if (minValue_ == maxValue_) return value;
    return std::clamp(value, minValue_, maxValue_);
}

void TDRWTrackBarEdit::SetValue(int value) {
    value = CheckValue(value);
    setText(QString::number(value) + (showPercent_ ? "%" : ""));
    // The caret goes before the "%", so typing edits the digits.
    if (showPercent_) setCursorPosition(static_cast<int>(text().size()) - 1);
    // The maximum is selected so the next keystroke replaces it.
    if (value == maxValue_) selectAll();
}

void TDRWTrackBarEdit::SetMinValue(int value) {
    if (value <= maxValue_) minValue_ = value;
}

void TDRWTrackBarEdit::SetMaxValue(int value) {
    if (value >= minValue_) maxValue_ = value;
}

void TDRWTrackBarEdit::SetShowPercent(bool show) {
    const int value = GetValue();
    showPercent_ = show;
    SetValue(value);
}

void TDRWTrackBarEdit::DoTrackChanged() {
    // lastValue_ moves only when a handler is set.
    if (!OnTrackChanged) return;
    OnTrackChanged(*this);
    lastValue_ = GetValue();
}

void TDRWTrackBarEdit::DoAChange() {
    if (OnAChange) OnAChange(*this);
}

void TDRWTrackBarEdit::Normalize() {
    // Empty text becomes 0 clamped, so a 10..20 range shows "10".
    if (text().isEmpty()) {
        SetValue(0);
        return;
    }
    const int value = GetValue();
    // Rewritten only when out of range or missing its "%".
    if (CheckValue(value) != value || (showPercent_ && !text().endsWith(u'%'))) SetValue(value);
}

void TDRWTrackBarEdit::Commit() {
    if (text().isEmpty()) {
        SetValue(0);
        selectAll();
        DoTrackChanged();
        return;
    }
    // Nothing happens when the value equals lastValue_; GetValue may still rewrite unreadable text
    // here.
    if (GetValue() == lastValue_) return;
    Normalize();
    selectAll();
    DoTrackChanged();
}

void TDRWTrackBarEdit::keyPressEvent(QKeyEvent* event) {
    RunGuarded([&] {
        const QString typed = event->text();
        if (!typed.isEmpty() && !IsAcceptedKey(typed[0])) {
            Beep();
            return;
        }
        // typed_ records keyboard edits since focus-in; focus-out reports only those.
        if (!typed.isEmpty()) typed_ = true;
        // Commit runs before the base handler sees Enter.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Commit();
        // Enter and Escape go on to the dialog's default and cancel buttons.
        QLineEdit::keyPressEvent(event);
    });
}

void TDRWTrackBarEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    const int key = event->key();
    // Caret moves fire no OnAChange; every other key release does, even one that left the text
    // unchanged.
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!arrow) RunGuarded([this] { DoAChange(); });
}

void TDRWTrackBarEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    RunGuarded([this] {
        typed_ = false;
        lastValue_ = GetValue();
        selectAll();
    });
}

void TDRWTrackBarEdit::focusOutEvent(QFocusEvent* event) {
    RunGuarded([this] {
        // Normalize first, so the reported value is the clamped one.
        Normalize();
        if (GetValue() != lastValue_ && typed_) {
            DoAChange();
            DoTrackChanged();
        }
    });
    QLineEdit::focusOutEvent(event);
}

void TDRWTrackBarEdit::DropDown() {
    if (BeforeDropDown) BeforeDropDown(*this);
    // The popup's top is 4 pixels above the edit's bottom; shifting left by 120 − width lines up
    // the right edges, so a 60-pixel edit gives an offset of 60.
    QPoint at = mapToGlobal(QPoint(0, height() - 4));
    popupOffset_ = kPopupWidth - width();
    at.rx() -= popupOffset_;
    const QRect screenArea = screen()->geometry();
    const int screenRight = screenArea.right() + 1;
    if (screenArea.bottom() + 1 - at.y() < kRoomBelow) at.ry() -= kRaiseWhenLow;
    // Example: a right edge of 1920 and a popup x of 1850 leave 70 < 120, so the offset grows by
    // 50 and x becomes 1800.
    if (screenRight - at.x() < kPopupWidth) {
        popupOffset_ += kPopupWidth - (screenRight - at.x());
        at.setX(screenRight - kPopupWidth);
    } else if (at.x() < screenArea.left()) {
        popupOffset_ += at.x() - screenArea.left();
        at.setX(screenArea.left());
    }
    auto* popup = new TTrackBarDlg(*this);
    // lastValue_ is taken before the popup shows, as the reference for OnTrackChanged.
    lastValue_ = GetValue();
    popup_ = popup;
    popup->move(at);
    popup->FormShow();
    popup->show();
}

int TDRWTrackBarEdit::ButtonX(QPoint globalPosition) const { return button_->mapFromGlobal(globalPosition).x(); }

void TDRWTrackBarEdit::ButtonMouseDown(int x) {
    pressX_ = x;
    dropped_ = true;
    DropDown();
}

void TDRWTrackBarEdit::ButtonMouseMove(int x) {
    // Nothing moves until the pointer leaves the press x.
    if (!dropped_ || x == pressX_) return;
    // Once the popup is closed or deleted, the drag ends.
    if (popup_ == nullptr || !popup_->isVisible()) {
        dropped_ = false;
        update();
        return;
    }
    // The margin depends on the range: 12 by default, round((1 − scale) × 120) between 50 and 100
    // exclusive, and −56 between 0 and 50 exclusive.
    const int range = std::abs(maxValue_) + std::abs(minValue_);
    const double scale = range / 100.0;
    int margin = 12;
    if (range > 50 && range < 100) {
        margin = RoundToInt((1 - scale) * kPopupWidth);
    } else if (range > 0 && range < 50) {
        margin = -56;
    }
    // Example for 0..100 with a 60-wide edit, 17-wide container and offset 60: x = 9 gives round(9
    // + 60 − 17 − 12) + 0 + 1 × 60 = 100. RoundToInt(scale) drops the offset term when the range
    // is under 50.
    int value = RoundToInt(scale * (x + width() - container_->width() - margin)) + minValue_ + RoundToInt(scale) * popupOffset_;
    // std::max keeps the range ordered even if Max were below Min.
    value = std::clamp(value, minValue_, std::max(minValue_, maxValue_));
    popup_->TrackBarPan().TrackBar().setValue(value);
    SetValue(value);
    DoAChange();
}

void TDRWTrackBarEdit::ButtonMouseUp(int x) {
    // A disabled edit ignores the release and leaves dropped_ set.
    if (!isEnabled()) return;
    dropped_ = false;
    // A click that does not move leaves the popup open for the track; a drag ends by closing it
    // and focusing the edit.
    if (x != pressX_) {
        if (GetValue() != lastValue_) DoTrackChanged();
        if (popup_ != nullptr && popup_->isVisible()) popup_->close();
        setFocus(Qt::OtherFocusReason);
    }
    update();
}

int TDRWTrackBarEdit::MinHeight() const { return fontMetrics().height() + 4 + 1; }

void TDRWTrackBarEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    if (height() < MinHeight()) {
        resize(width(), MinHeight());
        return;
    }
    PlaceButton();
}

void TDRWTrackBarEdit::PlaceButton() {
    // A square button of height − 4, so a height of 21 gives 17 by 17 at x = width − 19, y = 2.
    const int side = height() - 4;
    container_->setGeometry(width() - side - 2, 2, side, side);
    button_->setGeometry(0, 0, side, side);
    // The text keeps clear of the button by its side plus 2.
    SetChangedTextMargins(*this, QMargins(0, 0, side + 2, 0));
}

void TDRWTrackBarEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        button_->setEnabled(isEnabled());
        update();
    }
    QLineEdit::changeEvent(event);
}

}  // namespace vantrel
