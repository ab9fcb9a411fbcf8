/*
 * Implements the standard chunks the picture class interprets: header, palette, gamma, text and
 * transparency. Loaded Data is checked or turned into tables and bitmap colours in AfterLoad or on
 * request; saving refreshes Data from the owner bitmap before WriteFramed adds length, type and
 * CRC. Palette and transparency code consult the IHDR chunk and, for colours, the gAMA chunk of
 * the same list.
 */
#include "formats/png/png_chunks.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "formats/png/chunk_list.h"
#include "formats/png/png_error.h"
#include "formats/png/png_image.h"

namespace vantrel {

namespace {

constexpr int kIhdrSize = 13;

// Stores value most significant byte first, as PNG integers are.
void PutBigEndian(uint8_t* target, uint32_t value) {
    target[0] = static_cast<uint8_t>(value >> 24);
    target[1] = static_cast<uint8_t>(value >> 16);
    target[2] = static_cast<uint8_t>(value >> 8);
    target[3] = static_cast<uint8_t>(value);
}

bool DepthAllowed(uint8_t colorType, uint8_t depth) {
    switch (colorType) {
        case ctGray: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case ctPalette: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case ctRGB:
        case ctGrayAlpha:
        case ctRGBA: return depth == 8 || depth == 16;
        default: RaisePNGError("Could not read the image because it has an unknown color type.");
    }
}

// Replaces the data with the bytes as given, embedded NUL bytes included.
void SetData(TMemoryStream& data, std::string_view bytes) {
    data.Clear();
    data.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace

// ---- TChunkIHDR

TChunkIHDR::TChunkIHDR(TChunkList& list) : TChunk(list) { Data.SetSize(kIhdrSize); }

// Reads the 4-byte big-endian integer at offset: 0 is the width, 4 the height.
uint32_t TChunkIHDR::Long(int offset) const {
    const uint8_t* bytes = Data.Memory() + offset;
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void TChunkIHDR::AfterLoad() {
    // Any other length raises before the fields at bytes 8 to 12 are read.
    if (Data.Size() != kIhdrSize) {
        RaisePNGError("This PNG image is invalid, the IHDR chunk is either not present or it isn't the first chunk.");
    }
    if (!DepthAllowed(ColorType(), BitDepth())) {
        RaisePNGError("The image has a bit depth its color type does not allow.");
    }
}

void TChunkIHDR::SaveChunk(TStream& stream) {
    const TPNGImage& image = OwnerImage();
    // The size is reset before the fields are written in place.
    Data.SetSize(kIhdrSize);
    uint8_t* bytes = Data.Memory();
    PutBigEndian(bytes, static_cast<uint32_t>(image.Width()));
    PutBigEndian(bytes + 4, static_cast<uint32_t>(image.Height()));
    // Depth and colour type come from the bitmap; compression and filter method are 0, the only
    // ones PNG defines.
    const TPNGImage::TSavedLayout layout = image.SavedLayout();
    bytes[8] = layout.BitDepth;
    bytes[9] = layout.ColorType;
    bytes[10] = 0;
    bytes[11] = 0;
    bytes[12] = image.Interlacing ? 1 : 0;
    WriteFramed(stream);
}

// ---- TChunkPLTE

void TChunkPLTE::BuildPLTEPalette() {
    const int64_t size = Data.Size();
    // Three bytes per entry: 9 bytes give 3 colours; more than 256 entries are cut to 256.
    if (size % 3 != 0) RaisePNGError("The current image being loaded has an invalid palette!");
    const TChunkGAMA* gamma = GammaChunk();
    auto corrected = [gamma](uint8_t value) { return gamma ? gamma->ReadGamma(value) : value; };
    std::vector<RGBQUAD> colors(static_cast<size_t>(std::min<int64_t>(size / 3, 256)));
    const uint8_t* bytes = Data.Memory();
    for (size_t i = 0; i < colors.size(); ++i) {
        // RGBQUAD holds blue, green, red, reserved, so the file's red byte goes last of the three.
        colors[i] = RGBQUAD{corrected(bytes[3 * i + 2]), corrected(bytes[3 * i + 1]), corrected(bytes[3 * i]), 0};
    }
    OwnerImage().SetColorsForDepth(colors, HeaderChunk().BitDepth());
}

void TChunkPLTE::SaveChunk(TStream& stream) {
    const std::span<const RGBQUAD> colors = OwnerImage().Colors();
    if (colors.empty()) return;
    const TChunkGAMA* gamma = GammaChunk();
    auto corrected = [gamma](uint8_t value) { return gamma ? gamma->WriteGamma(value) : value; };
    Data.Clear();
    for (const RGBQUAD& color : colors) {
        // Each entry is gamma-encoded through the write table, in the file's red, green, blue
        // order.
        const uint8_t entry[3] = {corrected(color.rgbRed), corrected(color.rgbGreen), corrected(color.rgbBlue)};
        Data.WriteBuffer(entry, 3);
    }
    WriteFramed(stream);
}

// ---- TChunkGAMA

TChunkGAMA::TChunkGAMA(TChunkList& list) : TChunk(list) {
    Data.SetSize(4);
    // A new chunk stores 1 and keeps identity tables until AfterLoad computes them from loaded
    // data.
    PutBigEndian(Data.Memory(), 1);
    for (int i = 0; i < 256; ++i) readTable_[i] = writeTable_[i] = static_cast<uint8_t>(i);
}

void TChunkGAMA::AfterLoad() {
    // A missing or zero gamma has no curve: the tables stay as they are (identity when new).
    if (Data.Size() != 4) return;
    const uint8_t* bytes = Data.Memory();
    const uint32_t stored = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
    if (stored == 0) return;
    // The stored value is the gamma times 100000: 45455 gives 1 / (0.45455 * 2.2), about 1, so the
    // tables stay near identity.
    const double exponent = 1.0 / (stored / 100000.0 * 2.2);
    std::array<bool, 256> reached{};
    for (int i = 0; i < 256; ++i) {
        // When several samples share a display value, the write table keeps the last, largest of
        // them.
        const auto value = static_cast<uint8_t>(std::nearbyint(std::pow(i / 255.0, exponent) * 255.0));
        readTable_[i] = value;
        writeTable_[value] = static_cast<uint8_t>(i);
        reached[value] = true;
    }
    // Values no sample reads as take the nearest one below that does, so none turns black.
    for (int value = 1; value < 256; ++value) {
        if (!reached[value]) writeTable_[value] = writeTable_[value - 1];
    }
}

void TChunkGAMA::AssignChunk(const TChunk& other) {
    // Tables are copied only from another gAMA chunk; type and data are copied in every case.
    if (const auto* gamma = dynamic_cast<const TChunkGAMA*>(&other)) {
        readTable_ = gamma->readTable_;
        writeTable_ = gamma->writeTable_;
    }
    TChunk::AssignChunk(other);
}

// ---- TChunkTEXT

TChunkTEXT::TChunkTEXT(TChunkList& list) : TChunk(list) {
    ChunkType = ChunkTypeOf("tEXt");
    // The length is given because a NUL byte separates keyword and text and would end a C string.
    SetData(Data, std::string_view("Software\0Vantrel", 16));
}

// ---- TChunkTRNS

std::optional<PlatformColor> TChunkTRNS::ReadTransparentColor() const {
    const TChunkIHDR& header = HeaderChunk();
    const uint8_t* bytes = Data.Memory();
    const auto size = static_cast<int64_t>(Data.Data().size());
    // An RGB chunk under 6 bytes, or any colour type other than RGB and palette, yields no colour.
    if (header.ColorType() == ctRGB && size >= 6) {
        // Three 16-bit samples; at depth 8 the low byte is the sample, at 16 the high byte.
        const int low = header.BitDepth() == 16 ? 0 : 1;
        return RGB(bytes[low], bytes[2 + low], bytes[4 + low]);
    }
    if (header.ColorType() == ctPalette) {
        const std::span<const RGBQUAD> colors = OwnerImage().Colors();
        for (int64_t i = 0; i < size && i < static_cast<int64_t>(colors.size()); ++i) {
            // The first palette entry with alpha 0 is the transparent colour; entries past the
            // data or the palette are not examined.
            if (bytes[i] == 0) return RGB(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
        }
    }
    return std::nullopt;
}

void TChunkTRNS::SaveChunk(TStream& stream) {
    const TPNGImage& image = OwnerImage();
    const PlatformColor transparent = image.TransparentColor();
    Data.Clear();
    if (HeaderChunk().ColorType() == ctRGB) {
        // Each channel is written as a 16-bit sample with a zero high byte.
        const uint8_t samples[6] = {0, GetRValue(transparent), 0, GetGValue(transparent), 0, GetBValue(transparent)};
        Data.WriteBuffer(samples, 6);
    } else {
        // One alpha byte per entry up to the first entry of the transparent colour.
        const std::span<const RGBQUAD> colors = image.Colors();
        for (const RGBQUAD& color : colors) {
            const bool match = RGB(color.rgbRed, color.rgbGreen, color.rgbBlue) == transparent;
            const uint8_t alpha = match ? 0 : 255;
            Data.WriteBuffer(&alpha, 1);
            if (match) break;
        }
        // No entry matched, so the last alpha is 255 and nothing is written; an empty palette
        // writes nothing either.
        if (Data.Size() == 0 || Data.Memory()[Data.Size() - 1] != 0) return;
    }
    WriteFramed(stream);
}

}  // namespace vantrel
