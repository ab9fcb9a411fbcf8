#pragma once
// What the drawing of vector objects shares between its parts: the coordinates drawn in, and the
// area the object being drawn covers.
#include <QPainter>
#include <QRect>

#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

struct TZozozUdVect::DrawContext {
    bool Screen = true;  // screen coordinates, else bitmap pixels
    double ZX = 1, ZY = 1;
    QRect Visible;       // output area objects must touch to be drawn (screen only)
    // Device pixels of the painter that the object being drawn covers so far; every part drawn
    // beyond the object's box adds its own area.
    mutable QRect Drawn;
    mutable bool Layered = false;  // drawing on the work layer
    // Finding the area an object reaches before drawing it: no handler is called, nothing counted.
    mutable bool Measuring = false;

    QPoint Map(const TZozozUdVect& view, int x, int y) const {
        return Screen ? QPoint(view.BitmapToScreenX(x), view.BitmapToScreenY(y)) : QPoint(x, y);
    }
    void Grow(const QPainter& painter, const QRectF& area) const {
        Drawn |= painter.transform().mapRect(area.normalized()).toAlignedRect();
    }
};

}  // namespace vantrel
