#include "coding/tga_header.h"

#include "coding/little_endian.h"

namespace vantrel {

std::optional<TTgaHeader> ParseTgaHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < static_cast<size_t>(kTgaHeaderSize)) return std::nullopt;
    const uint8_t* b = bytes.data();
    TTgaHeader h;
    h.IdLength = b[0];
    h.ColorMapType = b[1];
    h.ImageType = b[2];
    h.FirstMapIndex = GetLE16(b + 3);
    h.MapLength = GetLE16(b + 5);
    h.MapEntrySize = b[7];
    h.XOrigin = GetLE16(b + 8);
    h.YOrigin = GetLE16(b + 10);
    h.Width = GetLE16(b + 12);
    h.Height = GetLE16(b + 14);
    h.Depth = b[16];
    h.Descriptor = b[17];
    return h;
}

TBgrTriple TgaFiveBitColour(uint16_t value) {
    return TBgrTriple{static_cast<uint8_t>((value & 0x1F) << 3), static_cast<uint8_t>(((value >> 5) & 0x1F) << 3),
                      static_cast<uint8_t>(((value >> 10) & 0x1F) << 3)};
}

}  // namespace vantrel
