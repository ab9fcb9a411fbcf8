#pragma once
#include <QLineEdit>
#include <QWidget>
#include <functional>

namespace vantrel {

class TDRWRapidFireButton;

// Which half of an up-down was clicked.
enum class TUDBtnType { btNext, btPrev };

// A pair of stacked arrow buttons that repeat while held, at most 15 pixels wide.
class TDRWUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TDRWUpDown(QWidget* parent = nullptr);
    static int ButtonWidth();

    std::function<void(TUDBtnType button)> OnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TDRWRapidFireButton* upButton_;
    TDRWRapidFireButton* downButton_;
};

// How a spin edit writes its number.
enum class TValueType { vtInteger = 0, vtFloat = 1, vtHex = 2 };

// A one-line edit holding one number, written as a decimal integer, a fixed-point decimal
// ("." as separator) or a hexadecimal integer, clamped to MinValue..MaxValue when those differ,
// and stepped by Increment with its up-down buttons or the Up and Down keys. The text is the
// value: a text that does not parse reads as MinValue.
class TDRWSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TDRWSpinEdit& sender)>;

    explicit TDRWSpinEdit(QWidget* parent = nullptr);
    ~TDRWSpinEdit() override;

    double Value() const { return GetValue(); }
    double GetValue() const;
    // Clamps the value and writes it in the value type's form.
    void SetValue(double value);
    // The value truncated towards zero (saturating at the 64-bit range).
    int64_t GetAsInteger() const;
    void SetAsInteger(int64_t value) { SetValue(static_cast<double>(value)); }
    // The value held to MinValue..MaxValue, unless the two are equal.
    double CheckValue(double value) const;

    double MinValue() const { return minValue_; }
    void SetMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value) { maxValue_ = value; }
    double Increment() const { return increment_; }
    void SetIncrement(double increment) { increment_ = increment; }
    int Decimal() const { return decimal_; }
    void SetDecimal(int digits);
    TValueType ValueType() const { return valueType_; }
    // Re-writes the current value in the new form; integer types round Increment (0 becomes 1).
    void SetValueType(TValueType type);
    bool EditorEnabled() const { return editorEnabled_; }
    // Without it the text can be neither typed, cut nor pasted (by keys, menu or dropping).
    void SetEditorEnabled(bool enabled);
    bool ArrowKeys() const { return arrowKeys_; }
    void SetArrowKeys(bool enabled) { arrowKeys_ = enabled; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool enabled) { autoSelect_ = enabled; }

    // Whether a typed character is accepted: signs, digits, the value type's own characters and
    // control characters; without EditorEnabled only control characters other than backspace.
    bool IsValidChar(QChar key) const;
    // One step up or down; beeps on a read-only edit.
    void UpClick();
    void DownClick();

    TDRWUpDown& Button() const { return *button_; }
    // Height of the font's text plus its borders.
    int GetMinHeight() const;

    TNotifyEvent OnChange, OnTopClick, OnBottomClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool CanEditText() const { return editorEnabled_ && !isReadOnly(); }
    void Step(double delta, const TNotifyEvent& after);
    void ButtonClick(TUDBtnType button);
    void PlaceButton();
    void HandleKey(QKeyEvent* event);

    double minValue_ = 0;
    double maxValue_ = 0;
    double increment_ = 1;
    int decimal_ = 2;
    TValueType valueType_ = TValueType::vtInteger;
    bool editorEnabled_ = true;
    bool arrowKeys_ = true;
    bool autoSelect_ = true;
    bool changing_ = false;
    TDRWUpDown* button_;
};

}  // namespace vantrel
