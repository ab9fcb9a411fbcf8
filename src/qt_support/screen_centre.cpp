/*
 * Centres a window on the available area of its parent's screen, or its own when parentless.
 */
#include "qt_support/screen_centre.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vantrel {

void CentreOnScreen(QWidget& window) {
    const QWidget* parent = window.parentWidget();
    const QScreen* screen = parent != nullptr ? parent->screen() : window.screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    // max pins a frame larger than the area to its top-left: 1200 wide on 1000 at 0 gives 0, not
    // -100.
    window.move(std::max(area.left(), area.left() + (area.width() - frame.width()) / 2),
                std::max(area.top(), area.top() + (area.height() - frame.height()) / 2));
}

}  // namespace vantrel
