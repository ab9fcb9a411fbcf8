#include "engine/ops/reallocate_dib.h"

namespace vantrel {

void ReallocateDib(TQxDIB& dib, const BITMAPINFO& format, int32_t width, int32_t rows) {
    BITMAPINFO sized = format;
    sized.bmiHeader.biWidth = width;
    sized.bmiHeader.biHeight = format.bmiHeader.biHeight < 0 ? -rows : rows;
    // Allocated apart and taken over, so the new size never meets the old pixel memory.
    TQxDIB fresh;
    fresh.SetSizeFromInfo(sized);
    dib.TakeOver(fresh);
}

void ReallocateMovingOut(TQxDIB& dib, TQxDIB& old, int32_t width, int32_t rows) {
    old.TakeOver(dib);
    try {
        ReallocateDib(dib, old.Info, width, rows);
    } catch (...) {
        dib.TakeOver(old);
        throw;
    }
}

}  // namespace vantrel
