#include "controls/views/custom_combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>
#include <algorithm>

#include "controls/common/beep.h"
#include "controls/common/handler_guard.h"

namespace vantrel {
namespace {

bool IsPrintable(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text[0].isPrint() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool IsNavigation(int key) {
    switch (key) {
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

}  // namespace

TQsCustomComboBox::TQsCustomComboBox(QWidget* parent) : QComboBox(parent), framing_(*this) {
    setObjectName("TQsCustomComboBox");
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(kSearchResetDelay);
    connect(&searchTimer_, &QTimer::timeout, this, [this] { SearchTimerFired(); });
}

void TQsCustomComboBox::SetStyle(TQsComboBoxStyle style) {
    setEditable(style == TQsComboBoxStyle::csDropDown);
    if (QLineEdit* edit = lineEdit()) {
        setCompleter(nullptr);
        edit->installEventFilter(this);
        edit->setReadOnly(readOnly_);
        edit->setPlaceholderText(cueText_);
    }
}

void TQsCustomComboBox::SetCueText(const QString& text) {
    cueText_ = text;
    setPlaceholderText(text);
    if (QLineEdit* edit = lineEdit()) edit->setPlaceholderText(text);
}

bool TQsCustomComboBox::EnterMovedFocus(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!enterMovesFocus_ || !enter || view()->isVisible()) return false;
    focusNextChild();
    return true;
}

int TQsCustomComboBox::FittedDropDownWidth() const {
    int widest = 0;
    for (int index = 0; index < count(); ++index)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(index)));
    const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    return std::max(widest + scrollBar + 8, width());
}

void TQsCustomComboBox::showPopup() {
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    popup->resize(dropDownWidth_ > 0 ? dropDownWidth_ : FittedDropDownWidth(), popup->height());
}

void TQsCustomComboBox::SetReadOnlyMode(bool on) {
    readOnly_ = on;
    if (QLineEdit* edit = lineEdit()) edit->setReadOnly(on);
    update();
}

int TQsCustomComboBox::FindItemStartingWith(const QString& text) const {
    for (int index = 0; index < count(); ++index)
        if (itemText(index).startsWith(text, Qt::CaseInsensitive)) return index;
    return -1;
}

int TQsCustomComboBox::IndexOfText(const QString& text) const {
    for (int index = 0; index < count(); ++index)
        if (itemText(index).compare(text, Qt::CaseInsensitive) == 0) return index;
    return -1;
}

void TQsCustomComboBox::MismatchBeep() const {
    if (beepOnMismatch_) Beep();
}

void TQsCustomComboBox::SelectQuietly(int index) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

bool TQsCustomComboBox::Complete() {
    const int found = FindItemStartingWith(searchText_);
    if (found < 0) return false;
    const int before = currentIndex();
    const QString item = itemText(found);
    if (keepTypedCase_) {
        SelectQuietly(found);
        lineEdit()->setText(searchText_ + item.mid(searchText_.size()));
    } else {
        setCurrentIndex(found);
    }
    lineEdit()->setSelection(static_cast<int>(item.size()), -static_cast<int>(item.size() - searchText_.size()));
    if (found != before && OnTypeAheadMatch) OnTypeAheadMatch();
    return true;
}

bool TQsCustomComboBox::EditKey(QKeyEvent& event) {
    if (EnterMovedFocus(event)) return true;
    QLineEdit& edit = *lineEdit();
    if (readOnly_) {
        const bool copy = event.matches(QKeySequence::Copy);
        return !copy && (IsPrintable(event) || IsNavigation(event.key()) || event.key() == Qt::Key_Backspace ||
                         event.key() == Qt::Key_Delete);
    }
    if (!typeAhead_) return false;
    if (IsNavigation(event.key())) {
        searchText_.clear();
        return false;
    }
    if (event.key() == Qt::Key_Backspace) {
        if (searchText_.isEmpty()) {
            MismatchBeep();
            return false;
        }
        searchText_.chop(1);
        edit.setText(searchText_);
        if (searchText_.isEmpty()) SelectQuietly(-1);
        return true;
    }
    if (!IsPrintable(event)) return false;
    const QString before = searchText_;
    searchText_ = edit.text().left(edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition()) +
                  event.text();
    if (Complete()) return true;
    if (!freeTextEditing_) {
        searchText_ = before;
        MismatchBeep();
        return true;
    }
    edit.setText(before.isEmpty() ? edit.text().left(edit.cursorPosition()) : before);
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
    searchText_ = edit.text() + event.text();
    return false;
}

void TQsCustomComboBox::ListKey(QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace) {
        if (searchText_.isEmpty()) MismatchBeep();
        else searchText_.chop(1);
    } else {
        searchText_ += event.text();
    }
    const int found = searchText_.isEmpty() ? 0 : FindItemStartingWith(searchText_);
    if (found >= 0) setCurrentIndex(found);
    else MismatchBeep();
    searchTimer_.start();
}

void TQsCustomComboBox::SearchTimerFired() {
    searchTimer_.stop();
    searchText_.clear();
}

bool TQsCustomComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            bool consumed = false;
            RunGuarded([&] { consumed = EditKey(static_cast<QKeyEvent&>(*event)); });
            if (consumed) return true;
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            if (readOnly_) return true;
            searchText_ = lineEdit()->text();
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TQsCustomComboBox::keyPressEvent(QKeyEvent* event) {
    if (EnterMovedFocus(*event)) return;
    if (!isEditable()) {
        if (readOnly_ && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) return;
        if (IsPrintable(*event) || event->key() == Qt::Key_Backspace) {
            RunGuarded([&] { ListKey(*event); });
            return;
        }
        if (IsNavigation(event->key())) searchText_.clear();
    }
    QComboBox::keyPressEvent(event);
}

void TQsCustomComboBox::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (readOnly_ || count() == 0) return;
    const int step = event->angleDelta().y() < 0 ? 1 : -1;
    const int current = currentIndex();
    if (current < 0 || (step < 0 && current == 0)) SelectQuietly(0);
    else if (step > 0 && current == count() - 1) return;
    else setCurrentIndex(current + step);
}

void TQsCustomComboBox::mousePressEvent(QMouseEvent* event) {
    if (readOnly_) return;
    QComboBox::mousePressEvent(event);
}

void TQsCustomComboBox::SetFlatButtons(bool on) {
    flatButtons_ = on;
    update();
}

void TQsCustomComboBox::SetButtonFaceColor(TColor color) {
    buttonFaceColor_ = color;
    update();
}

QRect TQsCustomComboBox::ButtonRect() const {
    constexpr int kInset = 2;
    const int buttonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int left = layoutDirection() == Qt::RightToLeft ? kInset : width() - kInset - buttonWidth;
    return QRect(left, kInset, buttonWidth, height() - 2 * kInset);
}

void TQsCustomComboBox::PaintButton() {
    if (!readOnly_ && !flatButtons_) return;
    QPainter painter(this);
    const QRect button = ButtonRect();
    const bool hot = hasFocus() || underMouse();
    const bool dropped = view()->isVisible();
    if (readOnly_ || !hot) {
        painter.fillRect(button, ToQColor(framing_.Color()));
        if (readOnly_) return;
    } else {
        painter.fillRect(button, ToQColor(buttonFaceColor_));
        qDrawShadePanel(&painter, button, palette(), dropped, 1);
    }
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = button.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

void TQsCustomComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    PaintButton();
    framing_.PaintFrame();
}

void TQsCustomComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) framing_.UpdateColors();
}

void TQsCustomComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    framing_.SetFocused(true);
}

void TQsCustomComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    searchText_.clear();
    framing_.SetFocused(false);
}

}  // namespace vantrel
