/*
 * MakeRadioGroup builds a captioned box with one radio button per item, each registered in the
 * QButtonGroup under its position as id. Selecting and reading then both go through those ids.
 */
#include "app/dialogs/radio_group.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace vantrel {

void TRadioGroup::SetItemIndex(int index) {
    // button() returns null for an id with no button, so an out-of-range index leaves the current
    // choice unchanged.
    if (QAbstractButton* button = Buttons->button(index)) button->setChecked(true);
}

TRadioGroup MakeRadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items) {
    TRadioGroup group;
    group.Box = new QGroupBox(caption, parent);
    group.Box->setObjectName(name);
    group.Buttons = new QButtonGroup(group.Box);
    auto* layout = new QVBoxLayout(group.Box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], group.Box);
        button->setObjectName(name + "_" + QString::number(i));
        group.Buttons->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

}  // namespace vantrel
