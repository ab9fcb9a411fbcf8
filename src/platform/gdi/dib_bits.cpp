/*
 * Reads and writes the colour table of the bitmap selected into a device context, and copies rows
 * of a bitmap into caller memory in another DIB format. Both sides are wrapped in DibPixels.
 * GetDIBits uses a byte-level row converter when DirectRowConverter offers one for the pair, and
 * otherwise goes pixel by pixel through platform colours.
 */
#include "platform/gdi/dib_bits.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/dib_pixels.h"
#include "platform/gdi/dib_row_converter.h"

namespace vantrel {

namespace {

// The colour entries a palette bitmap uses: 2^bpp at 8 bits or fewer, else none.
unsigned PaletteSize(const DibSection& section) {
    // A 4-bit section gives 16 entries, while 16, 24 and 32 bits give 0, so the table functions
    // below do nothing at those depths.
    const int bits = section.BitCount();
    return bits <= 8 ? 1u << bits : 0;
}

}  // namespace

int SetDIBColorTable(DeviceContext& dc, unsigned start, unsigned count, const RGBQUAD* colors) {
    if (!dc.Bitmap()) return 0;
    const unsigned size = PaletteSize(*dc.Bitmap());
    if (start >= size) return 0;
    // Clamped to the end of the table: start 14 with count 8 on a 16-entry table copies 2 entries.
    const unsigned copied = std::min(count, size - start);
    std::copy_n(colors, copied, dc.Bitmap()->info.bmiColors + start);
    return static_cast<int>(copied);
}

int GetDIBColorTable(const DeviceContext& dc, unsigned start, unsigned count, RGBQUAD* colors) {
    if (!dc.Bitmap()) return 0;
    const unsigned size = PaletteSize(*dc.Bitmap());
    if (start >= size) return 0;
    const unsigned copied = std::min(count, size - start);
    std::copy_n(dc.Bitmap()->info.bmiColors + start, copied, colors);
    return static_cast<int>(copied);
}

int GetDIBits(const BitmapHandle& bitmap, unsigned startScan, unsigned lines,
              std::span<uint8_t> bits, BITMAPINFO& info) {
    if (!bitmap) return 0;
    const BITMAPINFO& sourceInfo = bitmap->info;
    if (bits.empty()) {
        info = sourceInfo;
        return 0;
    }
    const auto source = DibPixels::Of(*bitmap);
    if (!source) return 0;
    const int sourceBits = sourceInfo.bmiHeader.biBitCount;
    // Copied before the target is wrapped, so that Set's nearest-entry search finds each source
    // colour exactly in the target table.
    if (sourceBits <= 8 && info.bmiHeader.biBitCount == sourceBits) {
        std::copy_n(sourceInfo.bmiColors, 1u << sourceBits, info.bmiColors);
    }
    const auto target = DibPixels::Of(info, bits);
    if (!target || target->Width() != source->Width()) return 0;
    // Scan lines count from the bottom of the picture; device rows from the top.
    const int64_t first = startScan;
    // Bounded by the rows of both pictures; when startScan lies past them the loop is skipped and
    // 0 is answered.
    const int64_t last = std::min<int64_t>({first + lines, source->Rows(), target->Rows()});
    const DibRowConverter direct = DirectRowConverter(*source, *target);
    for (int64_t scan = first; scan < last; ++scan) {
        const int sourceRow = source->Rows() - 1 - static_cast<int>(scan);
        const int targetRow = target->Rows() - 1 - static_cast<int>(scan);
        if (direct != nullptr) {
            direct(*source, sourceRow, *target, targetRow);
            continue;
        }
        for (int x = 0; x < source->Width(); ++x) {
            target->Set(x, targetRow, source->Get(x, sourceRow));
        }
    }
    return static_cast<int>(std::max<int64_t>(last - first, 0));
}

}  // namespace vantrel
