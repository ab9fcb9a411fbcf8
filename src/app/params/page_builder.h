#pragma once
// Builds one page of the parameter dialog: each control gets its name, its label, the range and
// the new-command value of its field from the command table, and reports its changes.
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

#include "app/params/process_pages.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QSlider;
class QToolButton;

namespace vantrel {

class TColorBtn;
class TDRWSpinEdit;
class TDRWTrackBarEdit;

class TPageBuilder {
public:
    // A page for the command (its name after "Qx_"; empty for a page of several commands).
    TPageBuilder(TProcessPage& page, std::string_view command, std::function<void()> onChange);

    QSlider* Bar(const char* name, ScriptField field, const QString& label);
    // An integer spin edit; numericKeys drops every key but digits, "." and control keys.
    TDRWSpinEdit* Spin(const char* name, ScriptField field, const QString& label, bool numericKeys = false);
    TDRWSpinEdit* RealSpin(const char* name, ScriptField field, const QString& label, double increment);
    TDRWTrackBarEdit* Percent(const char* name, ScriptField field, const QString& label, bool showPercent = true);
    TColorBtn* Color(const char* name, ScriptField field, const QString& label);
    QCheckBox* Check(const char* name, const QString& caption, ScriptField field);
    QComboBox* Combo(const char* name, const QStringList& items, ScriptField field, const QString& label);
    QLineEdit* Edit(const char* name, ScriptField field, const QString& label);
    // A read-only file edit with its open-picture button.
    QLineEdit* FileEdit(const char* name, const char* buttonName, ScriptField field, const QString& label);
    // The nine anchor buttons named prefix1..prefix9.
    TAnchorGroup* Anchors(const QString& prefix, ScriptField field, const QString& label);
    TAnchorGroup* Group(const std::vector<QString>& names, const std::vector<QString>& captions, int columns,
                        ScriptField field, const QString& label);
    // A track bar that mirrors a bound spin edit: position = value x scale, the range likewise. It
    // goes in above the form's last row, and Tab reaches it before that row.
    QSlider* MirrorBar(const char* name, TDRWSpinEdit& edit, double scale, const QString& label);
    // A control of the page code (no field), shown with its label.
    void Add(QWidget* control, const QString& label = {});
    // Puts a control of the page code beside the field of the form's last row (a unit after its
    // edit, say).
    void AddBesideLastField(QWidget* control);

    // Adds a titled group; the controls that follow go into it until EndGroup.
    QGroupBox* BeginGroup(const char* name, const QString& title);
    void EndGroup();

    QWidget* Widget() const { return page_.widget; }
    QFormLayout& Layout() const { return *layout_; }

private:
    template <typename Control>
    Control* Bind(Control* control, const char* name, ScriptField field, const QString& label);

    TProcessPage& page_;
    std::string_view command_;
    std::function<void()> onChange_;
    QFormLayout* layout_;
    QFormLayout* pageLayout_;
};

}  // namespace vantrel
