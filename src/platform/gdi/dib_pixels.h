#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/bitmap_info.h"
#include "platform/dib_section.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// A channel value of 1 to 8 bits widened to 8 bits by repeating its bit pattern (a 5-bit 31
// becomes 255, 0 stays 0). Widths above 8 keep their top 8 bits; 0 or less gives 0.
int ReplicateBits(uint32_t value, int bits);

// Pixel access to uncompressed DIB memory in the format of a header, by top-down coordinates,
// in platform colours. A palette format reads the colour-table entry and writes the nearest
// one. Callers keep coordinates inside the picture.
class DibPixels {
public:
    // Nothing when the format is compressed or unsupported, or the memory is smaller than
    // the header's rows need.
    static std::optional<DibPixels> Of(const BITMAPINFO& info, std::span<uint8_t> bits);
    static std::optional<DibPixels> Of(DibSection& section);

    int Width() const { return width_; }
    int Rows() const { return rows_; }
    int BitCount() const { return bitCount_; }
    // 16 or 32 bits read and written through channel masks.
    bool Packed() const { return packed_; }
    const RGBQUAD* ColorTable() const { return info_->bmiColors; }
    uint8_t* Row(int y) const;

    PlatformColor Get(int x, int y) const;
    // Byte 3 of a 32-bit pixel; 255 at other depths.
    uint8_t Alpha(int x, int y) const;
    // The stored form of a colour (an index, a packed word or the three bytes).
    uint32_t Encode(PlatformColor color) const;
    void Put(int x, int y, uint32_t encoded) const;
    void Set(int x, int y, PlatformColor color) const { Put(x, y, Encode(color)); }

private:
    struct Channel {
        uint32_t mask = 0;
        int shift = 0;
        int width = 0;
    };
    static Channel ChannelOf(uint32_t mask);
    uint32_t Raw(int x, int y) const;

    const BITMAPINFO* info_ = nullptr;
    uint8_t* bits_ = nullptr;
    int width_ = 0;
    int rows_ = 0;
    int bitCount_ = 0;
    int64_t stride_ = 0;
    bool bottomUp_ = true;
    bool packed_ = false;  // 16 or 32 bits through channel masks
    Channel red_, green_, blue_;
};

}  // namespace vantrel
