/*
 * Makes shared, immutable pen and brush objects from their logical descriptions.
 */
#include "platform/gdi/gdi_objects.h"

namespace vantrel {

PenHandle CreatePen(int style, int width, PlatformColor color) {
    // A width below 1, such as 0 or -3, is raised to 1.
    return std::make_shared<const GdiPen>(GdiPen{LOGPEN{style, width < 1 ? 1 : width, color}});
}

BrushHandle CreateBrushIndirect(const LOGBRUSH& logBrush) {
    return std::make_shared<const GdiBrush>(GdiBrush{logBrush});
}

BrushHandle CreateSolidBrush(PlatformColor color) {
    // A solid brush carries hatch 0.
    return CreateBrushIndirect(LOGBRUSH{BS_SOLID, color, 0});
}

}  // namespace vantrel
