#pragma once
#include <QImage>
#include <QPainter>

#include "platform/gdi/geometry.h"

namespace vantrel {

// Draws the source rectangle of image scaled into the dest rectangle of the painter (smoothly
// when the painter's SmoothPixmapTransform hint is on). A rectangle with right < left mirrors
// the picture horizontally, one with bottom < top vertically, as do the two flags; an empty
// rectangle draws nothing. What falls outside the painter's device is clipped away.
void StretchRect(QPainter& painter, const TRect& dest, const QImage& image, const TRect& source,
                 bool mirrorHorizontally = false, bool mirrorVertically = false);

}  // namespace vantrel
