#pragma once
// The framed combo box: state colours and the custom frame, a type-ahead search that completes
// the typed text to the first matching item, and a read-only mode.
#include <functional>

#include <QComboBox>
#include <QTimer>

#include "controls/common/frame_controller_link.h"
#include "controls/common/view_framing.h"
#include "controls/common/wheel_notches.h"
#include "qt_support/system_colors.h"

namespace vantrel {

enum class TQsComboBoxStyle { csDropDown, csDropDownList };

class TQsCustomComboBox : public QComboBox, public TQsFrameControllerLink {
    Q_OBJECT
public:
    static constexpr int kSearchResetDelay = 1500;

    explicit TQsCustomComboBox(QWidget* parent = nullptr);

    TQsComboBoxStyle Style() const { return isEditable() ? TQsComboBoxStyle::csDropDown : TQsComboBoxStyle::csDropDownList; }
    void SetStyle(TQsComboBoxStyle style);
    bool TypeAhead() const { return typeAhead_; }
    void SetTypeAhead(bool on) { typeAhead_ = on; }
    bool FreeTextEditing() const { return freeTextEditing_; }
    void SetFreeTextEditing(bool on) { freeTextEditing_ = on; }
    bool BeepOnMismatch() const { return beepOnMismatch_; }
    void SetBeepOnMismatch(bool on) { beepOnMismatch_ = on; }
    bool KeepTypedCase() const { return keepTypedCase_; }
    void SetKeepTypedCase(bool on) { keepTypedCase_ = on; }
    bool ReadOnlyMode() const { return readOnly_; }
    void SetReadOnlyMode(bool on);
    // The colour of the read-only mode, also while focused when ReadOnlyColorWhenFocused is set.
    TColor ReadOnlyModeColor() const { return framing_.ReadOnlyColor(); }
    void SetReadOnlyModeColor(TColor color) { framing_.SetReadOnlyColor(color); }
    bool ReadOnlyColorWhenFocused() const { return framing_.ReadOnlyColorWhenFocused(); }
    void SetReadOnlyColorWhenFocused(bool on) { framing_.SetReadOnlyColorWhenFocused(on); }
    TQsViewFraming& Framing() override { return framing_; }
    // The grey hint shown while the combo is empty.
    const QString& CueText() const { return cueText_; }
    void SetCueText(const QString& text);
    // Enter moves the focus to the next control while the list is closed.
    bool EnterMovesFocus() const { return enterMovesFocus_; }
    void SetEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    // The width of the dropped list; 0 or less fits it to the widest item, never narrower than
    // the combo.
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int width) { dropDownWidth_ = width; }
    void showPopup() override;
    // Flat drop-down button: only the arrow on the background until the combo is focused or
    // hovered, then a thin raised (sunken while dropped) button in ButtonFaceColor.
    bool FlatButtons() const { return flatButtons_; }
    void SetFlatButtons(bool on);
    TColor ButtonFaceColor() const { return buttonFaceColor_; }
    void SetButtonFaceColor(TColor color);
    // The drop-down button's rectangle, a scroll-bar width at the right edge inset by 2.
    QRect ButtonRect() const;

    // The first item starting with the text, without regard to case; -1 when none does.
    virtual int FindItemStartingWith(const QString& text);
    // The item equal to the text, without regard to case; -1 when none is.
    int IndexOfText(const QString& text);
    const QString& SearchText() const { return searchText_; }
    const QTimer& SearchTimer() const { return searchTimer_; }
    // Clears the search of a drop-down-list combo, as the timer does.
    void SearchTimerFired();
    // Sets the edit text without completing it.
    void SetTextQuietly(const QString& text);

    // A completion changed the selected item.
    std::function<void()> OnTypeAheadMatch;
    // The dropped list closed with a choice, or without one.
    std::function<void()> OnSelEndOk;
    std::function<void()> OnSelEndCancel;
    // The focus left while the edit held a text that is no item.
    std::function<void()> OnTextNotInList;
    // An item carrying data is about to be removed.
    std::function<void(const QVariant& data)> OnDeleteItemData;

protected:
    void TakeFlatButtons(bool flatButtons) override { SetFlatButtons(flatButtons); }
    void TakeFlatButtonColor(TColor color) override { SetButtonFaceColor(color); }
    // Paints the flat button, or hides the button in read-only mode.
    void PaintButton();
    // The text an item is searched by; descendants naming their items late name it here.
    virtual QString ItemCaption(int index) { return itemText(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Handles a key of the edit; answers whether it was consumed.
    bool EditKey(QKeyEvent& event);
    // Backspace shortens the search text and completes it again.
    bool BackspaceKey();
    // Paste, cut, Insert and Delete: refused without FreeTextEditing; a paste or cut completes.
    bool EditingKey(QKeyEvent& event);
    void ListKey(QKeyEvent& event);
    // Completes the search text to the first item starting with it; quietly fires no events.
    bool Complete(bool quiet = false);
    // A text set by other means than typing becomes the search text and is completed.
    void EditTextChanged(const QString& text);
    void PopupHidden();
    void ListClosed(bool chosen);
    void DeletingItems(int first, int last);
    // Moves the focus on for Enter with EnterMovesFocus and the list closed; answers whether it did.
    bool EnterMovedFocus(const QKeyEvent& event);
    int FittedDropDownWidth() const;
    void MismatchBeep() const;
    void SelectQuietly(int index);
    // Selects the item as the user's choice: activated fires when the selection changed.
    void Choose(int index);
    // Steps the closed list by whole wheel notches, keeping the rest of a touchpad's deltas.
    void WheelStep(int angleDelta);

    TQsViewFraming framing_;
    QTimer searchTimer_;
    QString searchText_;
    bool typeAhead_ = true;
    bool freeTextEditing_ = true;
    bool beepOnMismatch_ = true;
    bool keepTypedCase_ = false;
    bool readOnly_ = false;
    QString cueText_;
    bool enterMovesFocus_ = false;
    int dropDownWidth_ = 0;
    TWheelNotches wheelNotches_;
    bool typing_ = false;
    bool closing_ = false;
    bool flatButtons_ = false;
    TColor buttonFaceColor_ = clBtnFace;
};

}  // namespace vantrel
