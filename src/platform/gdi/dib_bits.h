#pragma once
#include <cstdint>
#include <span>

#include "platform/bitmap_info.h"
#include "platform/gdi/device_context.h"

namespace vantrel {

// Colour table of the bitmap selected into the context (8 bits per pixel or fewer); entries
// beyond 2^bpp are ignored. Answer: the number of entries set or read.
int SetDIBColorTable(DeviceContext& dc, unsigned start, unsigned count, const RGBQUAD* colors);
int GetDIBColorTable(const DeviceContext& dc, unsigned start, unsigned count, RGBQUAD* colors);

// Converts `lines` rows of the bitmap, starting at row `startScan` counted from the bottom of
// the picture, into `bits` in the format of `info` (bit count 1 to 32, plain or bit fields; rows
// bottom-up for a positive height). A palette target takes the bitmap's own colour table when
// the depths are equal, else the nearest entry of the table in `info`. With empty `bits` only
// `info` is filled: the bitmap's header and, at 8 bits or fewer, its colour table (the masks at
// 16 and 32 bits with bit fields). Answer: rows converted, or 0 when `bits` is too small.
int GetDIBits(const BitmapHandle& bitmap, unsigned startScan, unsigned lines,
              std::span<uint8_t> bits, BITMAPINFO& info);

}  // namespace vantrel
