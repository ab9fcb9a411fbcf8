#pragma once
#include <QRect>

class QPainter;

namespace vantrel {

// Squares of the cell size filling the area behind transparent pixels: white and silver
// (0xC0C0C0) alternating along each row, the first row starting with white and every row
// starting with the other colour than the row above. Squares are clipped to the area.
void DrawChecker(QPainter& painter, const QRect& area, int cell);

}  // namespace vantrel
