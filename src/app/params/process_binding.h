#pragma once
// The tie between one control of the parameter dialog and one field of the command's record.
#include <QWidget>
#include <functional>

#include "conversion/script/script_commands.h"

class QAbstractButton;
class QButtonGroup;

namespace vantrel {

// A group of exclusive speed buttons whose pressed one's Tag (1..count) is the value: the nine
// anchor buttons (1 top-left .. 9 bottom-right) or the four drop-shadow directions.
class TAnchorGroup : public QWidget {
    Q_OBJECT
public:
    // names[i] is the objectName of the button with Tag i + 1; captions are their texts.
    TAnchorGroup(const std::vector<QString>& names, const std::vector<QString>& captions, int columns,
                 QWidget* parent = nullptr);
    // The pressed button's Tag, or 0 when none is pressed.
    int Value() const;
    // Presses the button with that Tag; another value leaves the buttons as they are.
    void SetValue(int tag);
    QAbstractButton* Button(int tag) const;

    std::function<void()> OnChange;

private:
    QButtonGroup* group_;
};

// One control bound to one record field. The control is one of: QSlider, TDRWSpinEdit,
// TDRWTrackBarEdit, TColorBtn, QCheckBox or QRadioButton (a flag), QComboBox (the item index),
// QLineEdit (a text) or TAnchorGroup.
struct TProcessBinding {
    QWidget* control = nullptr;
    ScriptField field = ScriptField::Int1;
};

// Shows the field's value in the control.
void LoadBinding(const TProcessBinding& binding, const PTFuntype& params);
// Stores the control's value into the field; an anchor group with none pressed keeps it.
void StoreBinding(const TProcessBinding& binding, PTFuntype& params);
// The control's minimum and maximum from the table's field (numeric controls only).
void ApplyFieldRange(QWidget& control, const CommandField& field);
// Calls onChange on every change of the control's value by the user or by code.
void ConnectChange(QWidget& control, const std::function<void()>& onChange);

}  // namespace vantrel
