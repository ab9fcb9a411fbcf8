/*
 * Each wrapper ignores its arguments and reports failure: a null handle, false, or 0 from realize.
 */
#include "imaging/model/ie_draw_dib.h"

namespace vantrel {

TIEDrawDibHandle IEDrawDibOpen() { return nullptr; }

bool IEDrawDibClose(TIEDrawDibHandle) { return false; }

bool IEDrawDibDraw(TIEDrawDibHandle, DeviceContext*, int, int, int, int, const BITMAPINFOHEADER*, const void*, int, int,
                   int, int, uint32_t) {
    return false;
}

uint32_t IEDrawDibRealize(TIEDrawDibHandle, DeviceContext*, bool) { return 0; }

}  // namespace vantrel
