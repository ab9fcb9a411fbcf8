/*
 * Decodes a complete Targa file held in memory into an ie24RGB or ie1g bitmap plus an optional
 * 8-bit alpha mask. After the header is checked, the image ID and colour map are consumed in file
 * order; one byte position, at, advances through them and ends at the pixel data. The extension
 * area is read from the end of the data. All descriptive parameters are filled before the preview
 * return, so a preview gets them without any pixel decoding. Pixels come through a
 * run-length-aware reader, and anything past the data reads as zero.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "coding/little_endian.h"
#include "coding/tga_header.h"
#include "coding/tga_run_length.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_tga_codec.h"
#include "imaging/io/formats/ie_tga_extension.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

constexpr size_t kPaletteSize = 256;

// The header when this reader takes it.
std::optional<TTgaHeader> AcceptedHeader(std::span<const uint8_t> data) {
    const std::optional<TTgaHeader> h = ParseTgaHeader(data);
    if (!h) return std::nullopt;
    const int type = h->ImageType & 7;
    const bool knownType = (type >= 1 && type <= 3) && (h->ImageType & ~0x0B) == 0;
    const int d = h->Depth;
    const bool knownDepth = d == 1 || d == 4 || d == 8 || d == 15 || d == 16 || d == 24 || d == 32;
    if (!knownType || !knownDepth || h->ColorMapType > 1 || h->Width == 0 || h->Height == 0) return std::nullopt;
    return h;
}

TBGRPixel From555(uint16_t value) {
    const TBgrTriple c = TgaFiveBitColour(value);
    return {c.Blue, c.Green, c.Red};
}

// The palette: the file's colour map (entries past 256 skipped), a grey ramp for 8-bit grey,
// black and white for 1 bit, else the 3-3-2 table.
struct TTgaPalette {
    std::array<TBGRPixel, kPaletteSize> colors{};
    std::array<uint8_t, kPaletteSize> alpha{};
    bool hasAlpha = false;
};

// Reads the colour map at the reader's position; false when it passes the end of the data or
// its entries are not 15/16, 24 or 32 bits.
bool ReadPalette(std::span<const uint8_t> data, size_t& at, const TTgaHeader& h, TTgaPalette& palette,
                 TIOParamsVals& params) {
    // Every entry starts opaque with its 3-3-2 colour, so indices the file's map does not reach
    // still have a colour.
    palette.alpha.fill(255);
    for (size_t i = 0; i < kPaletteSize; ++i) {
        // Index bits are rrrgggbb, and each level sits near the middle of its band: index 255
        // gives 252 in all three channels.
        const auto r = static_cast<uint8_t>(i >> 5), g = static_cast<uint8_t>((i >> 2) & 7), b = static_cast<uint8_t>(i & 3);
        palette.colors[i] = {static_cast<uint8_t>(64 * b + 60), static_cast<uint8_t>(32 * g + 28), static_cast<uint8_t>(32 * r + 28)};
    }
    params.TGAGrayLevel = false;
    if (h.ColorMapType == 1) {
        const auto entryBytes = static_cast<size_t>(h.MapEntryBytes());
        // The whole map is checked to fit before the loop, so entries can be read without
        // per-entry bounds checks.
        if (entryBytes < 2 || entryBytes > 4 || data.size() - at < entryBytes * h.MapLength) return false;
        for (int i = 0; i < h.MapLength; ++i, at += entryBytes) {
            // Entries are placed from FirstMapIndex on. Those past 255 are still stepped over, so
            // at ends right after the map.
            const size_t index = static_cast<size_t>(h.FirstMapIndex) + i;
            if (index >= kPaletteSize) continue;
            const uint8_t* e = &data[at];
            palette.colors[index] = entryBytes == 2 ? From555(GetLE16(e)) : TBGRPixel{e[0], e[1], e[2]};
            if (entryBytes == 4) {
                palette.alpha[index] = e[3];
                palette.hasAlpha = true;
            }
        }
        // The published map runs up to the last entry the file defines: FirstMapIndex 10 with 20
        // entries publishes 30 colours.
        const size_t count = std::min<size_t>(kPaletteSize, static_cast<size_t>(h.FirstMapIndex) + h.MapLength);
        IESetColorMap(params, {palette.colors.begin(), palette.colors.begin() + static_cast<std::ptrdiff_t>(count)});
    } else if (h.Depth == 8) {
        for (size_t i = 0; i < kPaletteSize; ++i) palette.colors[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
        params.TGAGrayLevel = true;
    } else if (h.Depth == 1) {
        palette.colors[0] = {0, 0, 0};
        palette.colors[1] = {255, 255, 255};
    }
    return true;
}

void SetSampleLayout(TIOParamsVals& params, int depth) {
    switch (depth) {
        case 1: params.BitsPerSample = 1, params.SamplesPerPixel = 1; break;
        case 4: params.BitsPerSample = 4, params.SamplesPerPixel = 1; break;
        case 8: params.BitsPerSample = 8, params.SamplesPerPixel = 1; break;
        case 15:
        // Both 15- and 16-bit depths are reported as three 5-bit samples.
        case 16: params.BitsPerSample = 5, params.SamplesPerPixel = 3; break;
        case 24: params.BitsPerSample = 8, params.SamplesPerPixel = 3; break;
        // Only depth 32 reaches here among the accepted depths.
        default: params.BitsPerSample = 8, params.SamplesPerPixel = 4; break;
    }
}

void ReadPixels(std::span<const uint8_t> pixels, const TTgaHeader& h, const TTgaPalette& palette, TIEBitmap& bitmap,
                TIEMask* mask, TIECodecProgress& progress) {
    const bool bilevel = h.Depth == 1;
    bitmap.Allocate(h.Width, h.Height, bilevel ? ie1g : ie24RGB);
    // The bitmap is cleared first, so undecoded pictures and pixels past the data stay black.
    bitmap.Fill(0);
    if (h.Depth == 4 || (bilevel && h.RunLength())) return;  // not decoded
    TTgaPixelReader source(pixels, h.PixelBytes(), h.RunLength());
    // A bilevel row takes packed bits as they stand; a width of 10 takes 2 bytes.
    const size_t bilevelBytes = static_cast<size_t>((h.Width + 7) / 8);
    IEForEachRow(h.Height, progress, [&](int done) {
        // Rows are stored bottom-up unless the header says top-down; done counts rows in file
        // order.
        const int y = h.TopDown() ? done : h.Height - 1 - done;
        uint8_t* row = bitmap.GetScanLine(y);
        if (bilevel) {
            source.ReadOrZero(row, bilevelBytes);
            return;
        }
        auto* colors = reinterpret_cast<TBGRPixel*>(row);
        uint8_t* alpha = mask ? mask->GetScanLine(y) : nullptr;
        // p holds one pixel's bytes and is sized for the widest depth, 32 bits.
        std::array<uint8_t, 4> p{};
        for (int i = 0; i < h.Width; ++i) {
            const int x = h.RightToLeft() ? h.Width - 1 - i : i;
            source.ReadOrZero(p.data(), 1);
            uint8_t a = 255;
            // 8-bit pixels index the palette, which for 8-bit grey holds the grey ramp.
            if (h.Depth == 8) {
                colors[x] = palette.colors[p[0]];
                a = palette.alpha[p[0]];
            } else if (h.Depth <= 16) {
                const TBgrTriple c = TgaSixteenBitColour(p.data(), h.Grey());
                colors[x] = {c.Blue, c.Green, c.Red};
            } else {
                colors[x] = {p[0], p[1], p[2]};
                // Only 32-bit data carries alpha per pixel; 15-, 16- and 24-bit pixels stay
                // opaque.
                if (h.Depth == 32) a = p[3];
            }
            // The mask is written at the same mirrored x as the colour, so both stay aligned.
            if (alpha) alpha[x] = a;
        }
    });
}

}  // namespace

void IEReadTGAStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview, std::unique_ptr<TIEMask>& alphaMask, bool ignoreAlpha) {
    const std::vector<uint8_t> data = IEReadStreamBytes(stream, 0);
    const std::optional<TTgaHeader> accepted = AcceptedHeader(data);
    // A size that PictureBytes refuses at the output depth (1 bit, or 24) aborts before anything
    // is allocated.
    if (!accepted || !PictureBytes(accepted->Width, accepted->Height, accepted->Depth == 1 ? 1 : 24)) {
        progress.Abort();
        return;
    }
    const TTgaHeader& h = *accepted;
    IEReadTGAExtension(data, params);
    params.TGAXPos = h.XOrigin;
    params.TGAYPos = h.YOrigin;
    size_t at = kTgaHeaderSize;
    // The ID is clipped to the bytes present and ends at its first zero byte.
    const size_t idLength = std::min<size_t>(h.IdLength, data.size() - at);
    const auto* id = reinterpret_cast<const char*>(&data[at]);
    params.TGAImageID.assign(id, strnlen(id, idLength));
    at += idLength;
    // The colour map is cleared, so only files that carry a map publish one.
    IESetColorMap(params, {});
    TTgaPalette palette;
    if (!ReadPalette(data, at, h, palette, params)) {
        progress.Abort();
        return;
    }
    params.TGACompressed = h.RunLength();
    params.Width = h.Width;
    params.Height = h.Height;
    params.SetDpiX(0);
    params.SetDpiY(0);
    SetSampleLayout(params, h.Depth);
    if (preview) return;
    // 32-bit alpha counts only when the descriptor's alpha-bit field has 0x08 set. An 8-bit
    // picture has alpha when its colour map entries were 32 bits.
    const bool withAlpha = !ignoreAlpha && ((h.Depth == 32 && (h.Descriptor & 0x08) != 0) || (h.Depth == 8 && palette.hasAlpha));
    std::unique_ptr<TIEMask> mask;
    if (withAlpha) {
        mask = std::make_unique<TIEMask>();
        mask->AllocateBits(h.Width, h.Height, 8);
        // The mask starts opaque, so pixels that are not decoded do not come out transparent.
        mask->Fill(255);
    }
    ReadPixels(std::span(data).subspan(at), h, palette, bitmap, mask.get(), progress);
    if (!mask) return;
    mask->SyncBoundingBox();
    // The mask is handed over only when IsEmpty reports false after the bounding-box sync;
    // otherwise it is dropped and alphaMask is left as it was.
    if (!mask->IsEmpty()) {
        mask->SyncFull();
        alphaMask = std::move(mask);
    }
}

void IETGACodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    // Through the codec table, alpha is never ignored.
    IEReadTGAStream(stream, bitmap, params, progress, preview, extras.Mask, false);
    extras.ImageCount = 1;
}

}  // namespace vantrel
