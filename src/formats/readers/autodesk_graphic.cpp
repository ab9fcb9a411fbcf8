/*
 * Recognises and loads Autodesk pictures as 8-bit indexed bitmaps. ReadImageInfo checks the
 * 32-byte header and sets the image properties. LoadFromStream first makes sure the whole palette
 * and pixel data fit in the stream, then reads the 768-byte palette, scales it, and copies each
 * row straight into the bitmap.
 */
#include "formats/readers/autodesk_graphic.h"

#include "coding/little_endian.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/indexed_colors.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kAutodeskLabel = "Autodesk";
constexpr int64_t kAutodeskHeaderSize = 32;
constexpr int64_t kPaletteSize = 3 * 256;

// The 16-bit value at byte 0 and bytes 10 and 11 must hold exactly these values.
bool IsAutodeskHeader(const uint8_t* bytes) { return GetLE16(bytes) == 0x9119 && bytes[10] == 8 && bytes[11] == 0; }

}  // namespace

bool TAutodeskGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[kAutodeskHeaderSize];
    return PeekHeader(stream, bytes, kAutodeskHeaderSize) && IsAutodeskHeader(bytes);
}

bool TAutodeskGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t bytes[kAutodeskHeaderSize];
    // Reads from the current position and leaves the stream past the header, where the palette
    // starts.
    if (stream.Read(bytes, kAutodeskHeaderSize) != kAutodeskHeaderSize || !IsAutodeskHeader(bytes)) return false;
    TImageProperties& properties = imageProperties_;
    properties.Scheme = schIndexed;
    properties.BitsPerSample = 8;
    properties.SamplesPerPixel = 1;
    properties.BitsPerPixel = 8;
    properties.Compression = ckNone;
    properties.Width = GetLE16(bytes + 2);
    properties.Height = GetLE16(bytes + 4);
    return true;
}

void TAutodeskGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    if (!ReadImageInfo(stream, 0)) RaiseInvalidGraphicFmt(kInvalidImageFormat, {kAutodeskLabel});
    const TImageProperties& properties = imageProperties_;
    if (properties.Width == 0 || properties.Height == 0) RaiseInvalidGraphicFmt(kInvalidImageFormat, {kAutodeskLabel});
    // Checks, before any buffer is filled, that the palette and Width × Height pixel bytes follow
    // the header. For example, 320 × 200 needs 768 + 64000 = 64768 bytes. The 64-bit product
    // cannot overflow even at 65535 × 65535.
    RequireInStream(stream, streamBase_, kAutodeskHeaderSize, kPaletteSize + uint64_t{properties.Width} * properties.Height,
                    kAutodeskLabel);
    LoadProgress progress(*this, kTransfering);
    TColorManager& colors = ColorManager();
    UseIndexedColors(colors);
    uint8_t palette[kPaletteSize];
    stream.ReadBuffer(palette, kPaletteSize);
    // Levels of 0 to 63 become 0 to 252.
    for (uint8_t& level : palette) level = static_cast<uint8_t>(level << 2);
    SizeForTarget(properties.Width, properties.Height);
    const uint8_t* map[] = {palette};
    SetPalette(colors.MakeColorPalette(map, pdfBytes3, 256, false));
    for (uint32_t y = 0; y < properties.Height; ++y) {
        // Width bytes per row, one per pixel, with no padding between rows.
        stream.ReadBuffer(ScanLine(static_cast<int>(y)), properties.Width);
        progress.RowDone(y, properties.Height);
    }
}

}  // namespace vantrel
