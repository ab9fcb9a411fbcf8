#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/png/chunk.h"
#include "platform/bitmap_info.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// PNG colour types.
enum TPNGColorType : uint8_t { ctGray = 0, ctRGB = 2, ctPalette = 3, ctGrayAlpha = 4, ctRGBA = 6 };

// The image header: size, bit depth, colour type, compression, filter and interlace method.
class TChunkIHDR : public TChunk {
public:
    explicit TChunkIHDR(TChunkList& list);

    // Raises unless the data is 13 bytes with a colour type and bit depth PNG allows, and a
    // size the picture limits accept.
    void AfterLoad() override;
    // Refreshes the header from the bitmap (colour type 3 at 1, 4 and 8 bits, else 2 at 8).
    void SaveChunk(TStream& stream) override;

    uint32_t Width() const { return Long(0); }
    uint32_t Height() const { return Long(4); }
    // 0 bit depth, 1 colour type, 2 compression, 3 filter method, 4 interlace method.
    uint8_t HeaderValue(int index) const { return Data.Memory()[8 + index]; }
    uint8_t BitDepth() const { return HeaderValue(0); }
    uint8_t ColorType() const { return HeaderValue(1); }
    uint8_t InterlaceMethod() const { return HeaderValue(4); }

private:
    uint32_t Long(int offset) const;
};

// The palette as red, green and blue bytes per entry.
class TChunkPLTE : public TChunk {
public:
    using TChunk::TChunk;
    // Gives the bitmap the palette of the data, through the gamma read table when there is one.
    void BuildPLTEPalette();
    // Writes the bitmap's palette; nothing at all when the bitmap has none.
    void SaveChunk(TStream& stream) override;
};

class TChunkIEND : public TChunk {
public:
    using TChunk::TChunk;
};

// The file gamma, with the tables that take samples to the display and back.
class TChunkGAMA : public TChunk {
public:
    explicit TChunkGAMA(TChunkList& list);
    void AfterLoad() override;
    void AssignChunk(const TChunk& other) override;

    uint8_t ReadGamma(uint8_t value) const { return readTable_[value]; }
    uint8_t WriteGamma(uint8_t value) const { return writeTable_[value]; }

private:
    std::array<uint8_t, 256> readTable_{};
    std::array<uint8_t, 256> writeTable_{};
};

// A text chunk; a new one names the program that wrote the file.
class TChunkTEXT : public TChunk {
public:
    explicit TChunkTEXT(TChunkList& list);
};

// The transparent colour: alpha bytes per palette entry, or a 16-bit sample per channel.
class TChunkTRNS : public TChunk {
public:
    using TChunk::TChunk;
    // The transparent colour of a palette or RGB image, or none.
    std::optional<PlatformColor> ReadTransparentColor() const;
    // Writes the bitmap's transparent colour in the layout of the header's colour type; nothing
    // at all when there is no such layout or no palette entry has the colour.
    void SaveChunk(TStream& stream) override;
};

}  // namespace vantrel
