/*
 * Paints the header's checkerboard one fillRect per cell, walking rows and columns from the area's
 * top-left corner.
 */
#include "app/web/web_checker.h"

#include <QColor>
#include <QPainter>

namespace vantrel {

void DrawChecker(QPainter& painter, const QRect& area, int cell) {
    // A cell below 1 would never advance the loops; an empty area paints nothing.
    if (cell < 1 || area.isEmpty()) return;
    const QColor colors[2] = {Qt::white, QColor(0xC0, 0xC0, 0xC0)};
    int row = 0;
    for (int y = area.top(); y <= area.bottom(); y += cell, ++row) {
        int column = 0;
        for (int x = area.left(); x <= area.right(); x += cell, ++column) {
            painter.fillRect(QRect(x, y, cell, cell).intersected(area), colors[(row + column) % 2]);
        }
    }
}

}  // namespace vantrel
