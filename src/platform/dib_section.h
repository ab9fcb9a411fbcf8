#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap_info.h"

namespace vantrel {

// A bitmap object of the platform layer: a header with colour table and zero-filled pixel
// memory of biSizeImage bytes. Shared by handle: whoever holds a BitmapHandle keeps the pixels
// alive, so handing a handle to another owner is copying (or moving) the pointer.
struct DibSection {
    BITMAPINFO info{};
    std::vector<uint8_t> bits;

    int Width() const { return info.bmiHeader.biWidth; }
    int Rows() const { return info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight; }
    int BitCount() const { return info.bmiHeader.biBitCount; }
    int64_t Stride() const { return DibStride(Width(), BitCount()); }
};

using BitmapHandle = std::shared_ptr<DibSection>;

// Makes a section in the format of the header (plain or bit fields), copying the colour
// table; biSizeImage is recomputed. Raises EPictureTooLarge beyond the picture size limit and
// EInvalidGraphic for a depth other than 1, 4, 8, 16, 24 or 32 or a non-positive size.
BitmapHandle CreateDIBSection(const BITMAPINFO& info);

}  // namespace vantrel
