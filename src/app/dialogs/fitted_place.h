#pragma once
#include <QImage>
#include <QRect>
#include <QSize>

class QWidget;

namespace vantrel {

// Where a picture of the size goes in the box: shrunk to fit without enlarging, centred.
QRect FittedPlace(QSize box, QSize picture);
// Paints the picture fitted into the widget (from its paint event); nothing for an empty one.
void PaintFitted(QWidget& widget, const QImage& picture);

}  // namespace vantrel
