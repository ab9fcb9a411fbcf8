#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace vantrel {

// A captioned box of radio buttons, one a row, numbered 0.. in order like a radio group; the
// box is named name and its buttons name + "_" + index.
struct TRadioGroup {
    QGroupBox* Box = nullptr;
    QButtonGroup* Buttons = nullptr;

    // The chosen item, -1 for none.
    int ItemIndex() const { return Buttons->checkedId(); }
    void SetItemIndex(int index);
};

TRadioGroup MakeRadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items);

}  // namespace vantrel
