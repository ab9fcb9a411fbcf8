/*
 * Moves values between the parameter dialog's controls and a command record's script fields, which
 * are held as text, and builds the exclusive button group used for anchors. LoadBinding reads the
 * field text as a number (or as text for line edits) and hands it to whichever control type the
 * widget casts to. StoreBinding reads the control back and writes decimal text through
 * SetScriptField. ConnectChange wires each control type's value signal to the caller's callback,
 * and ApplyFieldRange copies a table field's limits. Each cast chain is tried in order, so the
 * first type that matches decides how a widget is handled.
 */
#include "app/params/process_binding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <string>

#include "controls/editors/color_picker.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {
namespace {

// std::stod parses the leading number and throws std::invalid_argument when the text has none; for
// example "12abc" gives 12.
double FieldNumber(const PTFuntype& params, ScriptField field) {
    return std::stod(ScriptFieldText(params, field));
}

// Real1 keeps its fraction as std::to_string prints it (2.5 gives "2.500000"). Every other field
// is rounded half away from zero, so 2.5 gives "3" and -2.5 gives "-3".
std::string NumberText(double value, ScriptField field) {
    if (field == ScriptField::Real1) return std::to_string(value);
    return std::to_string(static_cast<long long>(std::llround(value)));
}

}  // namespace

// Button i gets id and Tag i + 1 and sits at row i / columns, column i % columns; with 3 columns,
// i = 4 lands at row 1, column 1. Buttons beyond the captions list get empty text. QButtonGroup is
// exclusive by default, so pressing one button releases the others.
TAnchorGroup::TAnchorGroup(const std::vector<QString>& names, const std::vector<QString>& captions, int columns,
                           QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (size_t i = 0; i < names.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(names[i]);
        button->setText(i < captions.size() ? captions[i] : QString());
        button->setCheckable(true);
        button->setProperty("Tag", static_cast<int>(i + 1));
        button->setFixedSize(24, 22);
        group_->addButton(button, static_cast<int>(i + 1));
        layout->addWidget(button, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    // idClicked is emitted for clicks, not for setChecked, so SetValue never calls OnChange.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) {
        if (OnChange) RunGuarded(OnChange);
    });
}

// checkedId is -1 when no button is pressed; std::max turns that into 0.
int TAnchorGroup::Value() const { return std::max(group_->checkedId(), 0); }

void TAnchorGroup::SetValue(int tag) {
    // button() returns null for an id not in the group, so 0 or an out-of-range tag changes
    // nothing.
    if (QAbstractButton* button = group_->button(tag)) button->setChecked(true);
}

QAbstractButton* TAnchorGroup::Button(int tag) const { return group_->button(tag); }

void LoadBinding(const TProcessBinding& binding, const PTFuntype& params) {
    QWidget* control = binding.control;
    const ScriptField field = binding.field;
    // QAbstractButton is tested before QComboBox and QLineEdit. It covers both QCheckBox and
    // QRadioButton, and any nonzero number counts as checked.
    if (auto* spin = qobject_cast<TDRWSpinEdit*>(control)) {
        spin->SetValue(FieldNumber(params, field));
    } else if (auto* percent = qobject_cast<TDRWTrackBarEdit*>(control)) {
        // The cast truncates toward zero, so a field of 12.7 shows as 12.
        percent->SetValue(static_cast<int>(FieldNumber(params, field)));
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        slider->setValue(static_cast<int>(FieldNumber(params, field)));
    } else if (auto* colour = qobject_cast<TColorBtn*>(control)) {
        // Only the low 24 bits of the stored number reach the colour button.
        colour->SetActiveColor(static_cast<TColor>(static_cast<int64_t>(FieldNumber(params, field))) & 0xFFFFFF);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setChecked(FieldNumber(params, field) != 0);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(static_cast<int>(FieldNumber(params, field)));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(ToQString(ScriptFieldText(params, field)));
    } else if (auto* anchors = qobject_cast<TAnchorGroup*>(control)) {
        anchors->SetValue(static_cast<int>(FieldNumber(params, field)));
    }
}

// Every control writes decimal text except the line edit, whose text is stored as typed.
void StoreBinding(const TProcessBinding& binding, PTFuntype& params) {
    QWidget* control = binding.control;
    const ScriptField field = binding.field;
    std::string text;
    if (auto* spin = qobject_cast<TDRWSpinEdit*>(control)) {
        text = NumberText(spin->GetValue(), field);
    } else if (auto* percent = qobject_cast<TDRWTrackBarEdit*>(control)) {
        text = std::to_string(percent->GetValue());
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        text = std::to_string(slider->value());
    } else if (auto* colour = qobject_cast<TColorBtn*>(control)) {
        text = std::to_string(static_cast<int32_t>(colour->ActiveColor()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        text = std::to_string(button->isChecked() ? 1 : 0);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // currentIndex is -1 when nothing is selected; std::max stores that as 0.
        text = std::to_string(std::max(combo->currentIndex(), 0));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        text = edit->text().toStdString();
    } else if (auto* anchors = qobject_cast<TAnchorGroup*>(control)) {
        // No pressed button means Value() is 0; returning here keeps the field's previous text.
        if (anchors->Value() == 0) return;
        text = std::to_string(anchors->Value());
    } else {
        // A widget that matches no known type leaves the field untouched.
        return;
    }
    SetScriptField(params, field, text);
}

// The spin edit takes the limits as given, while the track bar and the slider truncate them to
// int. Any other control is left as it is.
void ApplyFieldRange(QWidget& control, const CommandField& field) {
    if (auto* spin = qobject_cast<TDRWSpinEdit*>(&control)) {
        spin->SetMinValue(field.minimum);
        spin->SetMaxValue(field.maximum);
    } else if (auto* percent = qobject_cast<TDRWTrackBarEdit*>(&control)) {
        percent->SetMaxValue(static_cast<int>(field.maximum));
        percent->SetMinValue(static_cast<int>(field.minimum));
    } else if (auto* slider = qobject_cast<QSlider*>(&control)) {
        slider->setRange(static_cast<int>(field.minimum), static_cast<int>(field.maximum));
    }
}

void ConnectChange(QWidget& control, const std::function<void()>& onChange) {
    // Wrapping the callback once lets every branch below share the same RunGuarded call.
    auto guarded = [onChange] { RunGuarded(onChange); };
    if (auto* colour = qobject_cast<TColorBtn*>(&control)) {
        // Assigning OnClick replaces any handler the colour button already had; the same holds for
        // the anchor group's OnChange.
        colour->OnClick = [guarded](TColorBtn&) { guarded(); };
    } else if (auto* slider = qobject_cast<QSlider*>(&control)) {
        QObject::connect(slider, &QSlider::valueChanged, slider, guarded);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        QObject::connect(button, &QAbstractButton::toggled, button, guarded);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, guarded);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        // textChanged also fires on setText, so loading a line edit reaches the callback too.
        QObject::connect(edit, &QLineEdit::textChanged, edit, guarded);
    } else if (auto* anchors = qobject_cast<TAnchorGroup*>(&control)) {
        anchors->OnChange = guarded;
    }
}

}  // namespace vantrel
