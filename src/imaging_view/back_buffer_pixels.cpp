/*
 * Visits every point of the inclusive box; points on any side get the frame colour and inner ones
 * the fill.
 */
#include "imaging_view/back_buffer_pixels.h"

namespace vantrel {

void IEFramedRect(TIEBitmap& bitmap, int x1, int y1, int x2, int y2, TBGRPixel frame, TBGRPixel fill) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const bool edge = x == x1 || x == x2 || y == y1 || y == y2;
            IEPutPixel(bitmap, x, y, edge ? frame : fill);
        }
    }
}

}  // namespace vantrel
