/*
 * Places a picture inside a box by fitting and centring it in the box's own coordinates, and
 * paints it there with smooth scaling when a widget repaints.
 */
#include "app/dialogs/fitted_place.h"

#include <QPainter>
#include <QWidget>

#include "conversion/common_helpers.h"
#include "platform/gdi/fit_rect.h"

namespace vantrel {

QRect FittedPlace(QSize box, QSize picture) {
    const TRect fitted = FitRect(box.width(), box.height(), picture.width(), picture.height());
    const TRect place = CenterRect({0, 0, box.width(), box.height()}, fitted);
    // TRect keeps edges, while QRect here takes left, top, width and height, so the centred place
    // is converted field by field.
    return {place.Left, place.Top, place.Width(), place.Height()};
}

void PaintFitted(QWidget& widget, const QImage& picture) {
    if (picture.isNull()) return;
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FittedPlace(widget.size(), picture.size()), picture);
}

}  // namespace vantrel
