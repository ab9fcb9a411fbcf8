#pragma once
// The framed combo box: state colours and the custom frame, a type-ahead search that completes
// the typed text to the first matching item, and a read-only mode.
#include <functional>

#include <QComboBox>
#include <QTimer>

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
};

}  // namespace vantrel
