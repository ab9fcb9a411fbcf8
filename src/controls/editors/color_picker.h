#pragma once
#include <QAbstractButton>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "qt_support/system_colors.h"

class QButtonGroup;


namespace vantrel {

class TColorBtn;

// One cell of the picker: a flat, exclusive button showing a colour (the Automatic button also
// shows its caption).
class TColBtn : public QAbstractButton {
    Q_OBJECT
public:
    explicit TColBtn(QWidget* parent = nullptr);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    // The cell's number (100 for the Automatic button), kept as the dynamic property "Tag".
    int Tag() const { return property("Tag").toInt(); }
    void SetTag(int tag) { setProperty("Tag", tag); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = clBlack;
    bool flat_ = true;
};

// The palette panel of the colour popup: an optional Automatic button, 56 fixed colours, a
// custom-colour cell and the button that opens the colour dialog.
class TColorPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellCount = 56;
    static constexpr int kAutomaticTag = 100;

    explicit TColorPicker(QWidget* parent = nullptr);

    // The fixed palette, row by row (colour values 0x00BBGGRR).
    static const std::array<TColor, kCellCount>& Palette();

    TColBtn& AutomaticButton() const { return *automatic_; }
    // Cell 0 is the custom cell, 1 to 56 the palette.
    TColBtn& Cell(int index) const { return *cells_[static_cast<size_t>(index)]; }
    QToolButton& OtherButton() const { return *other_; }

    void SetAutomaticColor(TColor color);
    // Hides or shows the Automatic button; hidden, everything moves up 22 pixels.
    void SetShowAutomatic(bool show);
    void SetFlat(bool flat);
    void SetAutoCaption(const QString& caption);
    void SetOtherCaption(const QString& caption);

    TColor SelectedColor() const { return selectedColor_; }
    bool AutomaticChosen() const { return automaticChosen_; }
    // The registry sub-key below "SoftWare" that holds the custom colours (empty: none).
    std::string RegistrySubKey;

    // A cell was clicked: its colour is chosen and the popup accepts it.
    void CellClick(TColBtn& cell);
    // Opens the colour dialog on the custom cell's colour; a confirmed colour is chosen.
    void OtherClick();

    // Called when a colour was chosen (by a cell or the dialog).
    std::function<void()> OnChosen;
    // Called around the colour dialog: before it opens and after it closes.
    std::function<void(bool open)> OnChildDialog;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateButtons();
    void MoveAllBy(int dy);

    TColBtn* automatic_;
    std::array<TColBtn*, kCellCount + 1> cells_{};
    QToolButton* other_;
    QButtonGroup* group_;
    TColor automaticColor_ = 0;
    bool showAutomatic_ = true;
    bool automaticChosen_ = false;
    TColor selectedColor_ = clBlack;
    TColor dialogColor_ = clBlack;
};

// The colour popup: the picker under the colour button; Escape closes it, Enter or a cell click
// accepts the chosen colour, and it deletes itself when closed.
class TColPickDlg : public QWidget {
    Q_OBJECT
public:
    explicit TColPickDlg(TColorBtn& button);
    TColorPicker& ColorPicker1() const { return *picker_; }

    // Shows the popup for the colour.
    void Popup(TColor color);
    void FormShow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Accept();

    TColorBtn& button_;
    TColorPicker* picker_;
    bool accepted_ = false;
    TColor color_ = clBlack;
};

// A drop-down colour button (at least 60 x 21 pixels, always 21 high) showing a swatch of
// ActiveColor; releasing the left button over it, or Space, Enter, F4 or Alt+Down while it has
// the focus, opens the colour popup. A chosen colour becomes ActiveColor and fires OnClick.
class TColorBtn : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TColorBtn& sender)>;

    static constexpr int kHeight = 21;
    static constexpr int kMinWidth = 60;

    explicit TColorBtn(QWidget* parent = nullptr);

    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor color);
    TColor AutomaticColor = clBlack;
    bool IsAutomatic = false;
    bool DropDownFlat = true;
    QString AutoBtnCaption = "Automatic";
    QString OtherBtnCaption = "&Other colors...";
    bool AutomaticChosen() const { return automaticChosen_; }

    TNotifyEvent OnClick, BeforeDropDown;

    // Builds and shows the popup below the button, kept on the screen.
    void DropDown();
    TColPickDlg* Popup() const { return popup_; }
    // The popup accepted a colour.
    void ColorChosen(TColor color, bool automatic);

    QSize sizeHint() const override { return QSize(kMinWidth, kHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TColor activeColor_ = clBlack;
    bool hot_ = false;
    bool pressed_ = false;
    bool automaticChosen_ = false;
    QPointer<TColPickDlg> popup_;
};

}  // namespace vantrel
