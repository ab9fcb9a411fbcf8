#pragma once

class QObject;
class QWidget;

namespace vantrel {

// The window a component belongs to: the component itself when it is a widget, else the first
// widget up its parent chain; null when there is none.
QWidget* IEFindOwnerWindowHandle(QObject* component);

}  // namespace vantrel
