/*
 * Implements a numeric line edit with a pair of stacked, repeating arrow buttons inside its frame.
 * TDRWUpDown turns clicks on its two TDRWRapidFireButtons into OnClick(btNext or btPrev), which
 * the spin edit routes through ButtonClick to UpClick or DownClick and then Step. The text is the
 * only store of the value: GetValue parses it by valueType_ and SetValue clamps the number and
 * rewrites the text. The changing_ flag stops textChanged from firing OnChange while Step or the
 * destructor touches the text, so Step can report a change itself and only when the text really
 * differs.
 */
#include "controls/editors/spin_edit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "controls/common/text_margins.h"
#include "controls/editors/editor_numbers.h"
#include "controls/groupbar/rapid_fire_button.h"
#include "qt_support/beep.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

constexpr int kMaxButtonWidth = 15;
// Values from this magnitude on are written in exponent form, as fixed point with 15 digits
// of precision cannot hold them.
constexpr double kFixedPointLimit = 1e15;
constexpr QChar kDecimalSeparator = u'.';

QString FloatText(double value, int decimals) {
    // Example: 2e15 is written in exponent form with 14 digits after the point, while 123.456 with
    // 2 decimals becomes "123.46".
    if (std::fabs(value) >= kFixedPointLimit) return QString::number(value, 'E', 14);
    return QString::number(value, 'f', decimals);
}

QString HexText(int64_t value) {
    // The magnitude is negated in uint64_t, so even the lowest int64_t value, whose magnitude has
    // no int64_t form, is written correctly; -255 gives "-FF".
    const QString digits = QString::number(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value), 16);
    return (value < 0 ? "-" : "") + digits.toUpper();
}

}  // namespace

// Both buttons are children of this widget, so Qt deletes them with it.
TDRWUpDown::TDRWUpDown(QWidget* parent)
    : QWidget(parent), upButton_(new TDRWRapidFireButton(this)), downButton_(new TDRWRapidFireButton(this)) {
    setObjectName("TDRWUpDown");
    upButton_->SetScrollStyle(TDRWScrollStyle::scsUp);
    downButton_->SetScrollStyle(TDRWScrollStyle::scsDown);
    // The up button reports btNext and the down button btPrev; OnClick is read at click time, so
    // it may be set after construction.
    upButton_->OnClick = [this] {
        if (OnClick) OnClick(TUDBtnType::btNext);
    };
    downButton_->OnClick = [this] {
        if (OnClick) OnClick(TUDBtnType::btPrev);
    };
}

int TDRWUpDown::ButtonWidth() {
    // The style's scroll-bar width capped at 15, so a style width of 17 gives 15 and one of 12
    // stays 12.
    return std::min(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent), kMaxButtonWidth);
}

void TDRWUpDown::resizeEvent(QResizeEvent*) {
    // The down button takes the remainder, so a height of 21 gives the up button 10 pixels and the
    // down button 11.
    const int half = height() / 2;
    upButton_->setGeometry(0, 0, width(), half);
    downButton_->setGeometry(0, half, width(), height() - half);
}

void TDRWUpDown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // The glyphs show the enabled state they were built with.
        for (TDRWRapidFireButton* button : {upButton_, downButton_}) {
            const TDRWScrollStyle style = button->ScrollStyle();
            // The style goes through scsNone before the saved style is restored, so the restoring
            // call never sets the value already held.
            button->SetScrollStyle(TDRWScrollStyle::scsNone);
            button->SetScrollStyle(style);
        }
    }
    QWidget::changeEvent(event);
}

// The text "0" is set before the textChanged connection is made, so the initial text fires no
// OnChange.
TDRWSpinEdit::TDRWSpinEdit(QWidget* parent) : QLineEdit(parent), button_(new TDRWUpDown(this)) {
    setObjectName("TDRWSpinEdit");
    setText("0");
    button_->OnClick = [this](TUDBtnType button) { ButtonClick(button); };
    // OnChange is skipped while changing_ is set by Step or the destructor.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!changing_ && OnChange) RunGuarded([this] { OnChange(*this); });
    });
    PlaceButton();
}

TDRWSpinEdit::~TDRWSpinEdit() {
    changing_ = true;  // no OnChange during tear-down
    // A click reaching the up-down while its children are torn down no longer calls back into this
    // edit.
    button_->OnClick = nullptr;
}

double TDRWSpinEdit::GetValue() const {
    switch (valueType_) {
        // Unreadable text reads as minValue_ unrounded in float form; the integer forms fall
        // through to the truncated minValue_ below, so a minimum of 2.7 reads as 2.
        case TValueType::vtFloat: return ParseEditorFloat(text()).value_or(minValue_);
        case TValueType::vtHex:
            if (const auto value = ParseEditorHex(text())) return static_cast<double>(*value);
            break;
        case TValueType::vtInteger:
            if (const auto value = ParseEditorInteger(text())) return static_cast<double>(*value);
            break;
    }
    return static_cast<double>(TruncToInt64(minValue_));
}

// Clamping comes before formatting, so the text never shows a value outside the bounds set at that
// moment.
void TDRWSpinEdit::SetValue(double value) {
    value = CheckValue(value);
    switch (valueType_) {
        case TValueType::vtFloat: setText(FloatText(value, decimal_)); break;
        case TValueType::vtHex: setText(HexText(RoundToInt64(value))); break;
        case TValueType::vtInteger: setText(QString::number(RoundToInt64(value))); break;
    }
}

int64_t TDRWSpinEdit::GetAsInteger() const { return TruncToInt64(GetValue()); }

double TDRWSpinEdit::CheckValue(double value) const {
    // Equal bounds, as with the default 0 and 0, mean no limit; the min/max pair lets swapped
    // bounds work, so Min 10 and Max 0 still turn 15 into 10.
    if (maxValue_ == minValue_) return value;
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void TDRWSpinEdit::SetDecimal(int digits) {
    // The text is rewritten at once, so 3 digits turn "1.50" into "1.500".
    decimal_ = std::clamp(digits, 0, 255);
    SetValue(GetValue());
}

void TDRWSpinEdit::SetValueType(TValueType type) {
    if (type == valueType_) return;
    // The value must be read before valueType_ changes, because GetValue parses by the current
    // type: "FF" read as an integer would fall back to MinValue.
    const double value = GetValue();
    valueType_ = type;
    SetValue(value);
    if (type != TValueType::vtFloat) {
        // nearbyint uses the default round-to-nearest-even mode: 2.5 becomes 2, and 0.4 becomes 0
        // and then 1.
        increment_ = std::nearbyint(increment_);
        if (increment_ == 0) increment_ = 1;
    }
}

bool TDRWSpinEdit::IsValidChar(QChar key) const {
    // Control characters such as backspace, tab and Enter pass, so editing and navigation keys are
    // never refused.
    const bool control = key.unicode() < 32;
    bool valid = control || key == u'+' || key == u'-' || (key >= u'0' && key <= u'9');
    if (valueType_ == TValueType::vtFloat) {
        // At most one separator and one exponent letter: the whole text is checked, even when the
        // selection would replace the existing one.
        if (key == kDecimalSeparator && !text().contains(kDecimalSeparator)) valid = true;
        if ((key == u'E' || key == u'e') && !text().toUpper().contains(u'E')) valid = true;
    }
    if (valueType_ == TValueType::vtHex && QStringLiteral("ABCDEFabcdef").contains(key)) valid = true;
    // Without EditorEnabled every printable character and backspace is refused; other control
    // characters still pass.
    if (valid && !editorEnabled_ && (!control || key == u'\b')) valid = false;
    return valid;
}

void TDRWSpinEdit::UpClick() { Step(increment_, OnTopClick); }

void TDRWSpinEdit::DownClick() { Step(-increment_, OnBottomClick); }

void TDRWSpinEdit::Step(double delta, const TNotifyEvent& after) {
    // A read-only edit only beeps: no value change and no OnChange, OnTopClick or OnBottomClick.
    if (isReadOnly()) {
        Beep();
        return;
    }
    const QString before = text();
    changing_ = true;
    // The guard clears changing_ even if SetValue leaves by an exception.
    struct ClearChanging {
        bool& flag;
        ~ClearChanging() { flag = false; }
    } clear{changing_};
    SetValue(GetValue() + delta);
    changing_ = false;
    // The case-insensitive compare treats "ff" stepped up at a maximum of 255, which rewrites it
    // as "FF", as no change.
    if (text().compare(before, Qt::CaseInsensitive) != 0) {
        setModified(true);
        if (OnChange) OnChange(*this);
    }
    // OnTopClick or OnBottomClick fires after every step, even one stopped at a bound.
    if (after) after(*this);
}

void TDRWSpinEdit::ButtonClick(TUDBtnType button) {
    // Only an edit reachable by Tab takes focus when its buttons are clicked.
    if (focusPolicy() & Qt::TabFocus) setFocus(Qt::OtherFocusReason);
    if (button == TUDBtnType::btNext) {
        UpClick();
    } else {
        DownClick();
    }
}

void TDRWSpinEdit::keyPressEvent(QKeyEvent* event) {
    RunGuarded([&] { HandleKey(event); });
}

void TDRWSpinEdit::HandleKey(QKeyEvent* event) {
    // The arrow keys are consumed even on a read-only edit, which then beeps through Step.
    if (arrowKeys_ && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        if (event->key() == Qt::Key_Up) {
            UpClick();
        } else {
            DownClick();
        }
        event->accept();
        return;
    }
    // Paste and Cut skip the character check below and only need CanEditText.
    const bool editing = event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (editing && !CanEditText()) return;
    const QString typed = event->text();
    // Only the first character of the event's text is tested.
    if (!typed.isEmpty() && !editing && !IsValidChar(typed[0])) {
        Beep();
        return;
    }
    // Enter and Escape go on to the dialog's default and cancel buttons.
    QLineEdit::keyPressEvent(event);
}

void TDRWSpinEdit::SetEditorEnabled(bool enabled) {
    editorEnabled_ = enabled;
    // Dropping follows the same switch, so dragged text cannot go round it.
    setAcceptDrops(enabled);
}

void TDRWSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The unique_ptr deletes the menu once exec returns.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        // Cut and Paste are found by their object names and stay disabled if Qt already disabled
        // them.
        const bool changesText = action->objectName() == "edit-cut" || action->objectName() == "edit-paste";
        if (changesText) action->setEnabled(action->isEnabled() && CanEditText());
    }
    menu->exec(event->globalPos());
}

void TDRWSpinEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Focus by mouse keeps the caret where the user clicked; other focus reasons select the whole
    // text.
    if (autoSelect_ && event->reason() != Qt::MouseFocusReason) selectAll();
}

void TDRWSpinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only an out-of-range value is rewritten; unreadable text reads as MinValue, which passes
    // CheckValue, so the text is left as typed.
    RunGuarded([this] {
        const double value = GetValue();
        if (CheckValue(value) != value) SetValue(value);
    });
}

// Font height plus 4 pixels of borders plus 1.
int TDRWSpinEdit::GetMinHeight() const { return fontMetrics().height() + 4 + 1; }

void TDRWSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // The resize sends a new resizeEvent that places the button, so this call returns.
    if (height() < GetMinHeight()) {
        resize(width(), GetMinHeight());
        return;
    }
    PlaceButton();
}

void TDRWSpinEdit::changeEvent(QEvent* event) {
    // The up-down follows the edit's enabled state.
    if (event->type() == QEvent::EnabledChange) button_->setEnabled(isEnabled());
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) PlaceButton();
    QLineEdit::changeEvent(event);
}

void TDRWSpinEdit::PlaceButton() {
    // The buttons sit inside the edit's frame.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int width = TDRWUpDown::ButtonWidth();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Example: width 80, frame 2 and button width 15 put the button at x = 63, spanning the height
    // less both frame edges.
    button_->setGeometry(rightToLeft ? frame : this->width() - width - frame, frame, width, height() - 2 * frame);
    // The text keeps clear of the button by its width plus 2 pixels on the button's side.
    SetChangedTextMargins(*this, QMargins(rightToLeft ? width + 2 : 0, 0, rightToLeft ? 0 : width + 2, 0));
}

}  // namespace vantrel
