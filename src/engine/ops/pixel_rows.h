#pragma once
#include <cstdint>
#include <vector>

#include "engine/fast_dib.h"

namespace vantrel {

// The rows of a 24-bit picture in the order a resampling pass samples them, so one pass
// serves bitmaps of either row order.
struct PixelRows24 {
    int32_t width = 0;
    std::vector<uint8_t*> rows;
    int32_t Rows() const { return static_cast<int32_t>(rows.size()); }
};

// Memory rows, row 0 first (the bottom of a bottom-up picture).
inline PixelRows24 MemoryRowsOf(const TQxDIB& dib) { return PixelRows24{dib.Width(), dib.Scanlines}; }

// Two-pass filtered resampling and the fast linear stretch between row sets.
void ResampleRows(const PixelRows24& src, const PixelRows24& dst, int32_t filter);
void StretchLinearRows(const PixelRows24& src, const PixelRows24& dst);

}  // namespace vantrel
