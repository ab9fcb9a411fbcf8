#pragma once

class QWidget;

namespace vantrel {

// Moves a window, frame included, to the middle of the free area of the screen it shows on (its
// parent's screen when it has a parent), its top-left corner held on that area.
void CentreOnScreen(QWidget& window);

}  // namespace vantrel
