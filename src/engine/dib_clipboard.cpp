#include <cstring>
#include <vector>

#include "engine/fast_dib.h"
#include "platform/clipboard.h"

namespace vantrel {

// The packed DIB: the header, then the colour table at 8 bits or fewer or the three masks of a
// bit-field bitmap, then the pixels.
void TQxDIB::CopyToClipboard() const {
    if (!Bits) return;
    size_t headerBytes = sizeof(BITMAPINFOHEADER);
    if (BitCount() <= 8) {
        headerBytes += sizeof(RGBQUAD) << BitCount();
    } else if (Info.bmiHeader.biCompression == BI_BITFIELDS) {
        headerBytes += 3 * sizeof(RGBQUAD);
    }
    const size_t pixelBytes = Info.bmiHeader.biSizeImage;
    std::vector<uint8_t> block(headerBytes + pixelBytes);
    std::memcpy(block.data(), &Info, headerBytes);
    std::memcpy(block.data() + headerBytes, Bits, pixelBytes);
    CurrentClipboard().SetData(CF_DIB, std::move(block));
}

}  // namespace vantrel
