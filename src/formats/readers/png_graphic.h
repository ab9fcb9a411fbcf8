#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/graphic_qx_graphic.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// Reads PNG files of every colour type and depth, plain or Adam7-interlaced, checking every
// chunk's CRC. Found by content; loading by extension goes to the PNG picture class.
class TPNGGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    struct Chunk {
        uint32_t Length = 0;
        std::array<uint8_t, 4> Type{};
        bool Is(const char* name) const;
    };

    Chunk ReadChunkHeader(TStream& stream) const;
    // The chunk's data, its CRC checked.
    std::vector<uint8_t> ReadChunkData(TStream& stream, const Chunk& chunk) const;
    // Returns the bytes per pixel the row filters step by.
    uint32_t SetUpColors();
    void ReadPalette(const std::vector<uint8_t>& data);
    void ReadBackground(const std::vector<uint8_t>& data);
    void ReadTransparency(const std::vector<uint8_t>& data);
    // Decodes the image from the IDAT chunk at hand and those after it; returns the first chunk
    // after them, none at the end of the stream.
    std::optional<Chunk> DecodeImage(TStream& stream, Chunk chunk);
    void DecodeRows(const std::vector<uint8_t>& compressed);

    uint8_t depth_ = 0;
    uint8_t colorType_ = 0;
    PlatformColor background_ = 0xFFFFFF;
    bool hasTransparentColor_ = false;
    PlatformColor transparentColor_ = 0;
    std::vector<uint8_t> palette_;
};

}  // namespace vantrel
