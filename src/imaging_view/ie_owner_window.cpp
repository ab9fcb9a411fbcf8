/*
 * Walks the QObject parent chain, starting at the component itself, and returns the first object
 * that is a QWidget.
 */
#include "imaging_view/ie_owner_window.h"

#include <QWidget>

namespace vantrel {

QWidget* IEFindOwnerWindowHandle(QObject* component) {
    for (QObject* object = component; object != nullptr; object = object->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(object)) return widget;
    }
    return nullptr;
}

}  // namespace vantrel
