#pragma once
// The framed combo box: state colours and the custom frame, a type-ahead search that completes
// the typed text to the first matching item, and a read-only mode.
#include <functional>

#include <QComboBox>
#include <QTimer>

#include "controls/common/system_colors.h"
#include "controls/common/view_framing.h"

namespace vantrel {

enum class TQsComboBoxStyle { csDropDown, csDropDownList };

class TQsCustomComboBox : public QComboBox {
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
    TQsViewFraming& Framing() { return framing_; }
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
    virtual int FindItemStartingWith(const QString& text) const;
    // The item equal to the text, without regard to case; -1 when none is.
    int IndexOfText(const QString& text) const;
    const QString& SearchText() const { return searchText_; }
    const QTimer& SearchTimer() const { return searchTimer_; }
    // Clears the search of a drop-down-list combo, as the timer does.
    void SearchTimerFired();

    // A completion changed the selected item.
    std::function<void()> OnTypeAheadMatch;

protected:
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
    void ListKey(QKeyEvent& event);
    bool Complete();
    // Moves the focus on for Enter with EnterMovesFocus and the list closed; answers whether it did.
    bool EnterMovedFocus(const QKeyEvent& event);
    int FittedDropDownWidth() const;
    // Paints the flat button, or hides the button in read-only mode.
    void PaintButton();
    void MismatchBeep() const;
    void SelectQuietly(int index);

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
    bool flatButtons_ = false;
    TColor buttonFaceColor_ = clBtnFace;
};

}  // namespace vantrel
