/*
 * Fills one TProcessPage with its controls. The constructor creates the page widget and its top
 * form layout. Each control method creates a widget and hands it to Bind. Bind names the widget,
 * applies the command table's range for its field, records the control-to-field binding on the
 * page, connects the widget's change signal to onChange and adds it to the current layout.
 * BeginGroup sends later rows into a group box's own form until EndGroup restores the page form.
 * MirrorBar and AddBesideLastField rework the form's last row, so each must be called right after
 * the control it refers to.
 */
#include "app/params/page_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QSignalBlocker>
#include <cmath>
#include <string>

#include "controls/common/numeric_key_filter.h"
#include "controls/editors/color_picker.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "conversion/common_helpers.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// The table key is the command with "Qx_" in front, so "Rotate" is looked up as "Qx_Rotate". An
// empty command (a page of several commands), an unknown command or an absent field gives nullptr,
// and Bind then leaves the control's own range.
const CommandField* FieldOf(std::string_view command, ScriptField field) {
    if (command.empty()) return nullptr;
    const ScriptCommand* entry = FindScriptCommand("Qx_" + std::string(command));
    if (entry == nullptr) return nullptr;
    for (const CommandField& candidate : entry->fields) {
        if (candidate.field == field) return &candidate;
    }
    return nullptr;
}

// The control in the form's last row, if any.
QWidget* LastRowField(const QFormLayout& layout) {
    // FieldRole is tried first, then SpanningRole, because rows added with an empty label span
    // both columns and have no field cell.
    for (const QFormLayout::ItemRole role : {QFormLayout::FieldRole, QFormLayout::SpanningRole}) {
        QLayoutItem* item = layout.itemAt(layout.rowCount() - 1, role);
        if (item != nullptr && item->widget() != nullptr) return item->widget();
    }
    return nullptr;
}

}  // namespace

TPageBuilder::TPageBuilder(TProcessPage& page, std::string_view command, std::function<void()> onChange)
    : page_(page), command_(command), onChange_(std::move(onChange)) {
    page_.widget = new QWidget;
    page_.widget->setObjectName(page_.caption);
    // layout_ is where rows go now; pageLayout_ stays the page's top form, so both start as the
    // same layout.
    layout_ = pageLayout_ = new QFormLayout(page_.widget);
    layout_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
}

QGroupBox* TPageBuilder::BeginGroup(const char* name, const QString& title) {
    auto* group = new QGroupBox(title);
    group->setObjectName(name);
    // The group is added as one spanning row of the page form, and later rows go into the group's
    // own form. Groups do not nest: EndGroup always returns to the page form.
    pageLayout_->addRow(group);
    layout_ = new QFormLayout(group);
    layout_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return group;
}

void TPageBuilder::EndGroup() { layout_ = pageLayout_; }

template <typename Control>
Control* TPageBuilder::Bind(Control* control, const char* name, ScriptField field, const QString& label) {
    control->setObjectName(name);
    if (const CommandField* entry = FieldOf(command_, field)) ApplyFieldRange(*control, *entry);
    // Bindings keep creation order and pair each control with the ScriptField its value belongs
    // to.
    page_.bindings.push_back({control, field});
    ConnectChange(*control, onChange_);
    Add(control, label);
    return control;
}

void TPageBuilder::Add(QWidget* control, const QString& label) {
    // With no label the control spans both columns, which is why LastRowField also checks
    // SpanningRole.
    if (label.isEmpty()) layout_->addRow(control);
    else layout_->addRow(label, control);
}

void TPageBuilder::AddBesideLastField(QWidget* control) {
    // Works on the current layout's last row, so it must follow the control it annotates, as the
    // resize page does with its unit labels.
    const int row = layout_->rowCount() - 1;
    QWidget* field = layout_->itemAt(row, QFormLayout::FieldRole)->widget();
    // The field keeps its parent, and so its place in the Tab order.
    layout_->removeWidget(field);
    auto* line = new QHBoxLayout;
    line->addWidget(field);
    line->addWidget(control);
    line->addStretch();
    // The horizontal line (field, extra control, stretch) replaces the old field cell, and the
    // stretch keeps the pair at the left.
    layout_->setLayout(row, QFormLayout::FieldRole, line);
}

QSlider* TPageBuilder::Bar(const char* name, ScriptField field, const QString& label) {
    auto* bar = new QSlider(Qt::Horizontal);
    bar->setMinimumWidth(200);
    return Bind(bar, name, field, label);
}

TDRWSpinEdit* TPageBuilder::Spin(const char* name, ScriptField field, const QString& label, bool numericKeys) {
    auto* spin = new TDRWSpinEdit;
    spin->setFixedWidth(90);
    if (numericKeys) new TNumericKeyFilter(*spin, IsNumericKey);
    return Bind(spin, name, field, label);
}

TDRWSpinEdit* TPageBuilder::RealSpin(const char* name, ScriptField field, const QString& label, double increment) {
    auto* spin = new TDRWSpinEdit;
    spin->setFixedWidth(90);
    spin->SetValueType(TValueType::vtFloat);
    // An increment below 1 gets one decimal, so gamma's 0.1 steps show as 1.5. Any other increment
    // gets two decimals, so Rotate's step of 1 shows as 12.00.
    spin->SetDecimal(increment < 1 ? 1 : 2);
    spin->SetIncrement(increment);
    return Bind(spin, name, field, label);
}

TDRWTrackBarEdit* TPageBuilder::Percent(const char* name, ScriptField field, const QString& label, bool showPercent) {
    auto* percent = new TDRWTrackBarEdit;
    percent->setFixedWidth(70);
    percent->SetShowPercent(showPercent);
    return Bind(percent, name, field, label);
}

TColorBtn* TPageBuilder::Color(const char* name, ScriptField field, const QString& label) {
    auto* button = new TColorBtn;
    button->setFixedWidth(80);
    return Bind(button, name, field, label);
}

QCheckBox* TPageBuilder::Check(const char* name, const QString& caption, ScriptField field) {
    return Bind(new QCheckBox(caption), name, field, {});
}

QComboBox* TPageBuilder::Combo(const char* name, const QStringList& items, ScriptField field, const QString& label) {
    auto* combo = new QComboBox;
    combo->addItems(items);
    return Bind(combo, name, field, label);
}

QLineEdit* TPageBuilder::Edit(const char* name, ScriptField field, const QString& label) {
    auto* edit = new QLineEdit;
    edit->setMinimumWidth(240);
    return Bind(edit, name, field, label);
}

// This path skips Bind. The name goes on the edit, no table range is applied, and the binding is
// the edit while the row widget is what enters the form.
QLineEdit* TPageBuilder::FileEdit(const char* name, const char* buttonName, ScriptField field, const QString& label) {
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // Read-only, so the text changes only through the open button or page code, such as the mask
    // combo.
    edit->setReadOnly(true);
    edit->setMinimumWidth(240);
    auto* open = new QToolButton;
    open->setObjectName(buttonName);
    open->setText("...");
    rowLayout->addWidget(edit);
    rowLayout->addWidget(open);
    // The dialog starts at the current text. If it is cancelled it returns an empty name, and the
    // old text is kept.
    QObject::connect(open, &QToolButton::clicked, edit, Guarded([edit](bool) {
                         const QString file = QFileDialog::getOpenFileName(
                             edit->window(), {}, edit->text(),
                             "Pictures (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff *.pcx *.tga *.ico);;All files (*)");
                         if (!file.isEmpty()) edit->setText(file);
                     }));
    page_.bindings.push_back({edit, field});
    ConnectChange(*edit, onChange_);
    Add(row, label);
    return edit;
}

QSlider* TPageBuilder::MirrorBar(const char* name, TDRWSpinEdit& edit, double scale, const QString& label) {
    auto* bar = new QSlider(Qt::Horizontal);
    bar->setObjectName(name);
    bar->setMinimumWidth(200);
    // The range is the edit's own range times scale, rounded. For example, an edit of 0.1 to 5.0
    // with scale 10 gives a bar of 1 to 50.
    bar->setRange(static_cast<int>(std::lround(edit.MinValue() * scale)),
                  static_cast<int>(std::lround(edit.MaxValue() * scale)));
    QObject::connect(bar, &QSlider::valueChanged, &edit, Guarded([&edit, scale](int position) {
                         // The bar-to-edit direction divides, so position 25 at scale 10 sets 2.5.
                         edit.SetValue(position / scale);
                     }));
    QObject::connect(&edit, &QLineEdit::textChanged, bar, [&edit, bar, scale] {
        // Blocking the bar's signals stops this update from firing valueChanged and writing a
        // truncated value back into the edit the user is typing in.
        const QSignalBlocker quiet(bar);
        bar->setValue(static_cast<int>(edit.GetValue() * scale));  // truncated, as the edit's whole part
    });
    // This is taken before the insert, while the last row still holds the mirrored edit, so the
    // Tab pair is the bar followed by its edit.
    if (QWidget* below = LastRowField(*layout_)) page_.tabPairs.emplace_back(bar, below);
    // rowCount() - 1 places the bar directly above the last row.
    layout_->insertRow(layout_->rowCount() - 1, label, bar);
    return bar;
}

TAnchorGroup* TPageBuilder::Anchors(const QString& prefix, ScriptField field, const QString& label) {
    std::vector<QString> names;
    // Nine names, prefix1 to prefix9, laid out in three columns make a 3 x 3 grid.
    for (int tag = 1; tag <= 9; ++tag) names.push_back(prefix + QString::number(tag));
    return Group(names, {}, 3, field, label);
}

TAnchorGroup* TPageBuilder::Group(const std::vector<QString>& names, const std::vector<QString>& captions, int columns,
                                  ScriptField field, const QString& label) {
    auto* group = new TAnchorGroup(names, captions, columns);
    // The object name comes from the first button's name, so Anchors("feasbn", ...) gives
    // "anchors_feasbn1".
    return Bind(group, ("anchors_" + names.front().toStdString()).c_str(), field, label);
}

}  // namespace vantrel
