/*
 * Loads Dr. Halo CUT pictures. LoadFromFile records the path of the matching ".pal" file, and
 * ReadImageInfo takes the width and height from a 6-byte header. LoadFromStream sizes an 8-bit
 * indexed bitmap, installs the palette from that file or a grey ramp, and then run-length decodes
 * the rest of the stream one row at a time. The palette path is member state, so it must be set
 * before the stream load.
 */
#include "formats/readers/cut_graphic.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "coding/little_endian.h"
#include "formats/decoders/run_length_decoders.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/indexed_colors.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kCutLabel = "CUT";
constexpr int64_t kCutHeaderSize = 6;
constexpr size_t kPaletteBlock = 512;
constexpr size_t kFirstEntry = 40;
constexpr size_t kEntrySize = 6;
// Example: the 79th entry would start at 40 + 6 × 78 = 508, which is past 506, so it moves to 512.
constexpr size_t kLastEntryStart = 506;  // entries starting later in a block begin the next one
constexpr uint32_t kMaxPaletteEntries = 256;

}  // namespace

void TCUTGraphic::LoadFromFile(const std::filesystem::path& path) {
    // The path stays set afterwards, so a later load from a stream alone reuses it.
    paletteFile_ = path;
    paletteFile_.replace_extension(".pal");
    TGraphicQxGraphic::LoadFromFile(path);
}

bool TCUTGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t bytes[kCutHeaderSize];
    // Any six bytes pass; bytes 4 and 5 are never read.
    if (stream.Read(bytes, kCutHeaderSize) != kCutHeaderSize) return false;
    TImageProperties& properties = imageProperties_;
    properties.Width = GetLE16(bytes);
    properties.Height = GetLE16(bytes + 2);
    properties.Scheme = schIndexed;
    properties.BitsPerSample = 8;
    properties.SamplesPerPixel = 1;
    properties.BitsPerPixel = 8;
    properties.Compression = ckRLE;
    return true;
}

// The palette file's entries (highest index + 1 of them, at most 256), or a grey ramp.
void TCUTGraphic::ReadPaletteFile() {
    std::error_code error;
    TLogicalPalette palette;
    if (!paletteFile_.empty() && std::filesystem::is_regular_file(paletteFile_, error)) {
        TFileStream file(paletteFile_, FileMode::OpenRead);
        const std::vector<uint8_t> data = ReadToEnd(file);
        // Files shorter than 14 bytes give no entries, and the empty palette is still set. For
        // example, 15 at byte 12 asks for 16 entries.
        const uint32_t count = data.size() >= 14 ? std::min<uint32_t>(GetLE16(&data[12]) + 1u, kMaxPaletteEntries) : 0;
        size_t at = kFirstEntry;
        for (uint32_t i = 0; i < count; ++i, at += kEntrySize) {
            if (at % kPaletteBlock > kLastEntryStart) at += kPaletteBlock - at % kPaletteBlock;
            // An entry cut off by the end of the file ends the palette there.
            if (at + kEntrySize > data.size()) break;
            // Red, green and blue come from bytes 0, 2 and 4 of each six-byte entry.
            palette.Entries.push_back(PALETTEENTRY{data[at], data[at + 2], data[at + 4], 0});
        }
    } else {
        for (uint32_t i = 0; i < kMaxPaletteEntries; ++i) {
            const auto level = static_cast<uint8_t>(i);
            palette.Entries.push_back(PALETTEENTRY{level, level, level, 0});
        }
    }
    SetPalette(palette);
}

void TCUTGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    if (!ReadImageInfo(stream, 0)) RaiseInvalidGraphicFmt(kInvalidImageFormat, {kCutLabel});
    const TImageProperties& properties = imageProperties_;
    if (properties.Width == 0 || properties.Height == 0) RaiseInvalidGraphicFmt(kInvalidImageFormat, {kCutLabel});
    LoadProgress progress(*this, kTransfering);
    TColorManager& colors = ColorManager();
    UseIndexedColors(colors);
    SizeForTarget(properties.Width, properties.Height);
    ReadPaletteFile();
    const std::vector<uint8_t> packed = ReadToEnd(stream);
    TCUTRLEDecoder decoder;
    const uint8_t* source = packed.data();
    const uint8_t* const end = packed.data() + packed.size();
    for (uint32_t y = 0; y < properties.Height; ++y) {
        uint8_t* row = ScanLine(static_cast<int>(y));
        // The remaining byte count is clamped to INT32_MAX to fit the decoder's 32-bit length;
        // each row asks for Width pixels.
        decoder.Decode(source, row, static_cast<int32_t>(std::min<ptrdiff_t>(end - source, INT32_MAX)),
                       static_cast<int32_t>(properties.Width));
        progress.RowDone(y, properties.Height);
    }
}

}  // namespace vantrel
