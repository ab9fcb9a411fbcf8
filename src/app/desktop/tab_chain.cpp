/*
 * Links each widget of the list to the next through QWidget::setTabOrder; a list of one or none
 * sets nothing.
 */
#include "app/desktop/tab_chain.h"

namespace vantrel {

void SetTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

}  // namespace vantrel
