#pragma once
// Puts a form's widgets in the order Tab visits them, where the order they were made in differs
// from the order they are read in.
#include <QWidget>
#include <initializer_list>

namespace vantrel {

// Tab goes from each widget of the list to the next one; the first widget keeps its place. The
// last widget of a window's chain cannot lead back to its first one: that order is already so.
void SetTabChain(std::initializer_list<QWidget*> widgets);

}  // namespace vantrel
