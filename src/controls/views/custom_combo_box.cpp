/*
 * Implements the framed combo box with a type-ahead search. Keys of the line edit reach EditKey
 * through the event filter, and keys of a non-editable combo reach ListKey; both build searchText_
 * and complete it to the first item whose caption starts with it. typing_, set through
 * TypingScope, tells typed changes apart from text set by other means, which EditTextChanged
 * completes quietly. closing_ ties a closed popup to a choice or a cancel. Painting lays the flat
 * or read-only button and then the frame over the base combo.
 */
#include "controls/views/custom_combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>
#include <algorithm>
#include <cstdlib>

#include "qt_support/beep.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Marks a key or a completion in progress for as long as it lives.
class TypingScope {
public:
    // Keeps the earlier value and restores it, so an inner scope cannot clear an outer scope's
    // flag.
    explicit TypingScope(bool& flag) : flag_(flag), before_(flag) { flag = true; }
    ~TypingScope() { flag_ = before_; }
    TypingScope(const TypingScope&) = delete;
    TypingScope& operator=(const TypingScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

bool IsPrintable(const QKeyEvent& event) {
    const QString text = event.text();
    // Ctrl and Alt chords never count as typing, even when they carry text.
    return !text.isEmpty() && text[0].isPrint() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool IsShiftInsert(const QKeyEvent& event) {
    return event.key() == Qt::Key_Insert && (event.modifiers() & Qt::ShiftModifier);
}

// Keys that change the text without typing: pasting, cutting, Insert and Delete.
bool IsEditingKey(const QKeyEvent& event) {
    return event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut) || event.key() == Qt::Key_Insert ||
           event.key() == Qt::Key_Delete;
}

bool IsNavigation(int key) {
    switch (key) {
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Up: case Qt::Key_Down:
    // Escape counts as navigation, so it also drops the search text.
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

}  // namespace

TQsCustomComboBox::TQsCustomComboBox(QWidget* parent)
    : QComboBox(parent), TQsFrameControllerLink(static_cast<QWidget&>(*this)), framing_(*this) {
    setObjectName("TQsCustomComboBox");
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(kSearchResetDelay);
    connect(&searchTimer_, &QTimer::timeout, this, [this] { SearchTimerFired(); });
    // A choice reports OnSelEndOk only while closing_ is still pending from the popup's hide.
    connect(this, &QComboBox::activated, this, Guarded([this](int) { ListClosed(true); }));
    // The rows are still in the model here, so each removed item's data can be read.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        RunGuarded([&] { DeletingItems(first, last); });
    });
}

void TQsCustomComboBox::DeletingItems(int first, int last) {
    if (!OnDeleteItemData) return;
    for (int index = first; index <= last; ++index) {
        const QVariant data = itemData(index);
        if (data.isValid()) OnDeleteItemData(data);
    }
}

void TQsCustomComboBox::PopupHidden() {
    // A choice from the list arrives as activated right after the list closed.
    closing_ = true;
    // Queued so that activated, which arrives right after, reports the choice first and clears
    // closing_; the queued call then finds closing_ false. Without a choice, the queued call
    // reports the cancel.
    QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { ListClosed(false); }); }, Qt::QueuedConnection);
}

void TQsCustomComboBox::ListClosed(bool chosen) {
    if (!closing_) return;
    closing_ = false;
    const std::function<void()>& handler = chosen ? OnSelEndOk : OnSelEndCancel;
    if (handler) handler();
}

void TQsCustomComboBox::SetStyle(TQsComboBoxStyle style) {
    setEditable(style == TQsComboBoxStyle::csDropDown);
    if (QLineEdit* edit = lineEdit()) {
        // Completion is done by Complete, so the built-in completer is removed.
        setCompleter(nullptr);
        // Routes the edit's keys and mouse presses through eventFilter.
        edit->installEventFilter(this);
        edit->setReadOnly(readOnly_);
        edit->setPlaceholderText(cueText_);
        // Disconnecting first means repeated SetStyle calls never connect the handler twice.
        disconnect(edit, &QLineEdit::textChanged, this, nullptr);
        connect(edit, &QLineEdit::textChanged, this, Guarded([this](const QString& text) { EditTextChanged(text); }));
    }
}

void TQsCustomComboBox::SetCueText(const QString& text) {
    cueText_ = text;
    setPlaceholderText(text);
    if (QLineEdit* edit = lineEdit()) edit->setPlaceholderText(text);
}

bool TQsCustomComboBox::EnterMovedFocus(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // While the list is open, Enter belongs to the list.
    if (!enterMovesFocus_ || !enter || view()->isVisible()) return false;
    focusNextChild();
    return true;
}

int TQsCustomComboBox::FittedDropDownWidth() const {
    int widest = 0;
    for (int index = 0; index < count(); ++index)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(index)));
    // Example: widest item 120, no scroll bar, combo 100 wide gives max(128, 100) = 128.
    const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    return std::max(widest + scrollBar + 8, width());
}

void TQsCustomComboBox::showPopup() {
    // Filtering the popup window lets eventFilter see its Hide and call PopupHidden.
    QWidget* popup = view()->window();
    popup->installEventFilter(this);
    QComboBox::showPopup();
    // Resized after the base call, which sizes the popup itself.
    popup->resize(dropDownWidth_ > 0 ? dropDownWidth_ : FittedDropDownWidth(), popup->height());
}

void TQsCustomComboBox::SetReadOnlyMode(bool on) {
    readOnly_ = on;
    if (QLineEdit* edit = lineEdit()) edit->setReadOnly(on);
    framing_.SetReadOnly(on);
}

int TQsCustomComboBox::FindItemStartingWith(const QString& text) {
    for (int index = 0; index < count(); ++index)
        if (ItemCaption(index).startsWith(text, Qt::CaseInsensitive)) return index;
    return -1;
}

int TQsCustomComboBox::IndexOfText(const QString& text) {
    for (int index = 0; index < count(); ++index)
        if (ItemCaption(index).compare(text, Qt::CaseInsensitive) == 0) return index;
    return -1;
}

void TQsCustomComboBox::MismatchBeep() const {
    if (beepOnMismatch_) Beep();
}

void TQsCustomComboBox::SelectQuietly(int index) {
    // Blocking signals keeps index-change signals from firing.
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void TQsCustomComboBox::Choose(int index) {
    if (index == currentIndex()) return;
    setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted here to mark a user choice.
    emit activated(index);
}

bool TQsCustomComboBox::Complete(bool quiet) {
    const int found = FindItemStartingWith(searchText_);
    if (found < 0) return false;
    const int before = currentIndex();
    const QString item = itemText(found);
    if (keepTypedCase_) {
        SelectQuietly(found);
        // Keeps the typed prefix's case: typing "ab" against "Abc" shows "abc".
        lineEdit()->setText(searchText_ + item.mid(searchText_.size()));
    } else if (quiet) {
        SelectQuietly(found);
    } else {
        setCurrentIndex(found);
    }
    // Selects from the item's end back to the end of the typed part. For "Abcde" and search "ab",
    // setSelection(5, -3) selects "cde", so the next key replaces the completed tail.
    lineEdit()->setSelection(static_cast<int>(item.size()), -static_cast<int>(item.size() - searchText_.size()));
    // Reported only when loud and the selected index actually changed.
    if (!quiet && found != before && OnTypeAheadMatch) OnTypeAheadMatch();
    return true;
}

void TQsCustomComboBox::EditTextChanged(const QString& text) {
    // typing_ means the change came from a key handled here, so it is not completed a second time.
    if (typing_ || !typeAhead_ || view()->isVisible()) return;
    const TypingScope typing(typing_);
    searchText_ = text;
    // An exact match already names an item, so it is left uncompleted.
    if (!text.isEmpty() && IndexOfText(text) < 0) Complete(true);
}

void TQsCustomComboBox::SetTextQuietly(const QString& text) {
    if (currentText() == text) return;
    const bool typeAhead = typeAhead_;
    // Type-ahead is off around setEditText so the textChanged it causes does not complete the
    // text.
    typeAhead_ = false;
    setEditText(text);
    typeAhead_ = typeAhead;
    searchText_ = text;
}

bool TQsCustomComboBox::EditKey(QKeyEvent& event) {
    if (EnterMovedFocus(event)) return true;
    QLineEdit& edit = *lineEdit();
    if (readOnly_) {
        const bool copy = event.matches(QKeySequence::Copy);
        // Read-only swallows keys that would change the text or move in the list, but Copy reaches
        // the edit.
        return !copy && (IsPrintable(event) || IsNavigation(event.key()) || event.key() == Qt::Key_Backspace ||
                         event.key() == Qt::Key_Delete);
    }
    if (!typeAhead_) return false;
    const TypingScope typing(typing_);
    if (IsNavigation(event.key())) {
        searchText_.clear();
        return false;
    }
    if (IsEditingKey(event)) return EditingKey(event);
    if (event.key() == Qt::Key_Backspace) return BackspaceKey();
    if (!IsPrintable(event)) return false;
    const QString before = searchText_;
    // The completed tail is selected, so only the text before it (or before the cursor) counts.
    // For "Abcde" with "cde" selected, typing "x" searches "Abx".
    searchText_ = edit.text().left(edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition()) +
                  event.text();
    if (Complete()) return true;
    if (!freeTextEditing_) {
        // Without free text a mismatch is swallowed with a beep, and the search stays as it was.
        searchText_ = before;
        MismatchBeep();
        return true;
    }
    // With free text the edit drops the unmatched completed tail, moves the cursor to the end and
    // returns false, so the edit itself inserts the key; searchText_ already includes it.
    edit.setText(before.isEmpty() ? edit.text().left(edit.cursorPosition()) : before);
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
    searchText_ = edit.text() + event.text();
    return false;
}

bool TQsCustomComboBox::BackspaceKey() {
    // With nothing typed, the edit handles Backspace itself after the beep.
    if (searchText_.isEmpty()) {
        MismatchBeep();
        return false;
    }
    searchText_.chop(1);
    if (searchText_.isEmpty()) {
        // With all typed text gone, no item stays selected.
        SelectQuietly(-1);
        lineEdit()->clear();
        return true;
    }
    // With no match left, the edit shows just the shortened text.
    if (!Complete()) lineEdit()->setText(searchText_);
    return true;
}

bool TQsCustomComboBox::EditingKey(QKeyEvent& event) {
    QLineEdit& edit = *lineEdit();
    if (!freeTextEditing_) {
        const bool wholeTextSelected = edit.selectedText() == edit.text();
        // Without free text every editing key is swallowed, except Delete over the whole text,
        // which clears it.
        return !(event.key() == Qt::Key_Delete && wholeTextSelected);
    }
    const bool paste = event.matches(QKeySequence::Paste) || IsShiftInsert(event);
    // Insert and Delete go to the edit unchanged.
    if (!paste && !event.matches(QKeySequence::Cut)) return false;
    if (paste) edit.paste();
    else edit.cut();
    searchText_ = edit.text();
    Complete();
    return true;
}

void TQsCustomComboBox::ListKey(QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace) {
        if (searchText_.isEmpty()) MismatchBeep();
        else searchText_.chop(1);
    } else {
        searchText_ += event.text();
    }
    // A search emptied by Backspace returns to the first item.
    const int found = searchText_.isEmpty() ? 0 : FindItemStartingWith(searchText_);
    if (found >= 0) Choose(found);
    else MismatchBeep();
    // Each key restarts the timer, so keys within kSearchResetDelay (1500 ms) extend one search.
    searchTimer_.start();
}

void TQsCustomComboBox::SearchTimerFired() {
    searchTimer_.stop();
    searchText_.clear();
}

bool TQsCustomComboBox::eventFilter(QObject* watched, QEvent* event) {
    // Not consumed: the hide still falls through to the base filter below.
    if (watched == view()->window() && event->type() == QEvent::Hide) PopupHidden();
    if (watched == lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            bool consumed = false;
            RunGuarded([&] { consumed = EditKey(static_cast<QKeyEvent&>(*event)); });
            if (consumed) return true;
            // The edit handles the key inside the typing scope: its change is no text set by
            // other means.
            const TypingScope typing(typing_);
            if (QComboBox::eventFilter(watched, event)) return true;
            // Delivered here, inside the scope, so the textChanged it causes finds typing_ set;
            // true then stops a second delivery.
            watched->event(event);
            return true;
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // Read-only swallows clicks in the edit.
            if (readOnly_) return true;
            // A click may move the cursor, so the search starts over from the whole text.
            searchText_ = lineEdit()->text();
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TQsCustomComboBox::keyPressEvent(QKeyEvent* event) {
    if (EnterMovedFocus(*event)) return;
    if (!isEditable()) {
        // A read-only list combo lets only Tab and Backtab through.
        if (readOnly_ && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) return;
        if (IsPrintable(*event) || event->key() == Qt::Key_Backspace) {
            RunGuarded([&] { ListKey(*event); });
            return;
        }
        // Navigation resets the search, and the base class still moves the selection.
        if (IsNavigation(event->key())) searchText_.clear();
    }
    QComboBox::keyPressEvent(event);
}

void TQsCustomComboBox::wheelEvent(QWheelEvent* event) {
    // Accepted first so the wheel never reaches the parent, even when nothing moves.
    event->accept();
    if (readOnly_ || count() == 0) return;
    RunGuarded([&] { WheelStep(event->angleDelta().y()); });
}

void TQsCustomComboBox::WheelStep(int angleDelta) {
    // Keeps the rest of partial deltas, so only whole notches step.
    const int notches = wheelNotches_.Add(angleDelta);
    for (int notch = 0; notch < std::abs(notches) && count() > 0; ++notch) {
        // A negative delta (wheel towards the user) moves down the list.
        const int step = notches < 0 ? 1 : -1;
        const int current = currentIndex();
        // With no selection, or up at the top, the first item is selected quietly, without
        // activated.
        if (current < 0 || (step < 0 && current == 0)) SelectQuietly(0);
        else if (step > 0 && current == count() - 1) return;
        else Choose(current + step);
    }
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
    // Right-to-left layouts put the button at the left edge.
    const int left = layoutDirection() == Qt::RightToLeft ? kInset : width() - kInset - buttonWidth;
    return QRect(left, kInset, buttonWidth, height() - 2 * kInset);
}

void TQsCustomComboBox::PaintButton() {
    // Otherwise the style's own button stays as drawn.
    if (!readOnly_ && !flatButtons_) return;
    QPainter painter(this);
    const QRect button = ButtonRect();
    const bool hot = hasFocus() || underMouse();
    const bool dropped = view()->isVisible();
    // The frame colour covers the base button; read-only stops there, with no arrow.
    if (readOnly_ || !hot) {
        painter.fillRect(button, ToQColor(framing_.Color()));
        if (readOnly_) return;
    } else {
        painter.fillRect(button, ToQColor(buttonFaceColor_));
        // Sunken while the list is dropped, raised otherwise.
        qDrawShadePanel(&painter, button, palette(), dropped, 1);
    }
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = button.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

void TQsCustomComboBox::paintEvent(QPaintEvent* event) {
    // The button is painted over the base combo, and the frame is drawn last, on top of both.
    QComboBox::paintEvent(event);
    PaintButton();
    framing_.PaintFrame();
}

void TQsCustomComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    // State colours depend on being enabled.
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
    RunGuarded([this] {
        // Only an editable combo with a non-empty text that matches no item (case aside) is
        // reported.
        const bool notInList = isEditable() && !currentText().isEmpty() && IndexOfText(currentText()) < 0;
        if (notInList && OnTextNotInList) OnTextNotInList();
    });
}

}  // namespace vantrel
