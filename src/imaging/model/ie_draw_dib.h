#pragma once
#include <cstdint>

#include "platform/bitmap_info.h"

namespace vantrel {

class DeviceContext;

// The video drawing service of the platform does not exist here: the wrappers answer failure
// (a null handle, false) and draw nothing, so callers take their ordinary drawing path.
using TIEDrawDibHandle = void*;

TIEDrawDibHandle IEDrawDibOpen();
bool IEDrawDibClose(TIEDrawDibHandle handle);
bool IEDrawDibDraw(TIEDrawDibHandle handle, DeviceContext* dc, int xDst, int yDst, int dstWidth, int dstHeight,
                   const BITMAPINFOHEADER* header, const void* bits, int xSrc, int ySrc, int srcWidth, int srcHeight,
                   uint32_t flags);
uint32_t IEDrawDibRealize(TIEDrawDibHandle handle, DeviceContext* dc, bool background);

}  // namespace vantrel
