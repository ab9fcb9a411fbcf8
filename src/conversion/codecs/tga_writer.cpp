#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "conversion/codecs/bit_routines.h"
#include "coding/little_endian.h"
#include "coding/tga_header.h"
#include "coding/tga_run_length.h"
#include "conversion/codecs/output_color_map.h"
#include "conversion/codecs/output_picture.h"
#include "conversion/codecs/tga_codec.h"

namespace vantrel {

namespace {

constexpr size_t kExtensionSize = 495;
constexpr size_t kTextField = 41;  // 40 characters and the terminating zero
constexpr size_t kLongestImageId = 254;

// How the picture is stored.
struct TgaOutput {
    int depth = 24;  // 24 or 8
    bool runLength = false;
    // The written map, the grey levels' source, or at 24 bits the colours of a 1-bit picture.
    std::vector<TBgrTriple> palette;
    std::vector<uint8_t> greyLevels;  // of each palette index, for grey output (no map)
    std::unique_ptr<TOutputColorMap> colorMap;
    bool Grey() const { return !greyLevels.empty(); }
    uint8_t ImageType() const {
        const uint8_t raw = depth == 24 ? 2 : Grey() ? 3 : 1;
        return static_cast<uint8_t>(runLength ? raw + 8 : raw);
    }
    bool HasMap() const { return depth == 8 && !Grey(); }
};

uint8_t GreyOf(const TBgrTriple& c) { return static_cast<uint8_t>((21 * c.Red + 71 * c.Green + 7 * c.Blue) / 100); }

bool IsGrey(const TBgrTriple& c) { return c.Red == c.Green && c.Green == c.Blue; }

std::vector<TBgrTriple> ColorsOf(const TBitmap& picture) {
    std::vector<TBgrTriple> colors;
    for (const RGBQUAD& c : picture.Colors()) colors.push_back(TBgrTriple{c.rgbBlue, c.rgbGreen, c.rgbRed});
    return colors;
}

// The map of 2^bits entries for indexed output: a 1-bit picture's own colours first, else the
// picture's colours when it has no more, else a median-cut map, with the lookup of the pixels'
// entries.
void MapColors(TgaOutput& out, const TBitmap& picture, int bits, TIParams& params) {
    const size_t entries = size_t{1} << bits;
    if (picture.PixelFormat() == pf1bit) {
        out.palette = ColorsOf(picture);
        out.palette.resize(entries);
        return;
    }
    std::vector<TRGBTriple> map(entries);
    int32_t count = static_cast<int32_t>(entries);
    out.colorMap = std::make_unique<TOutputColorMap>(PictureViewOf(picture), map, count);
    out.palette.clear();
    for (const TRGBTriple& c : map) out.palette.push_back(TBgrTriple{c.rgbtBlue, c.rgbtGreen, c.rgbtRed});
    params.PaletteCount = count;
    params.Palette = out.palette;
}

// Output of fewer than 8 bits per pixel goes out at 8 bits, since few readers take 1- or 4-bit
// files: as grey levels when its colours are greys (their own levels) or grey output is asked
// for, else mapped to its colours. Run-length coding is off, as for every such output.
void StoreAtEightBits(TgaOutput& out, TIParams& params) {
    out.depth = 8;
    params.TgaCompression = out.runLength = false;
    if (params.TgaGrayscale || std::all_of(out.palette.begin(), out.palette.end(), IsGrey)) {
        for (const TBgrTriple& c : out.palette) out.greyLevels.push_back(IsGrey(c) ? c.Red : GreyOf(c));
    }
}

TgaOutput ChooseOutput(const TBitmap& picture, TIParams& params) {
    TgaOutput out;
    out.runLength = params.TgaCompression;
    out.palette = ColorsOf(picture);  // at 24 bits, the colours of a 1-bit picture's bits
    if (params.SamplesPerPixel != 1) return out;
    switch (params.BitsPerSample) {
    case 1:
        // A picture left in colours that one bit cannot hold goes out at 24 bits.
        if (picture.PixelFormat() != pf1bit) return out;
        MapColors(out, picture, 8, params);
        StoreAtEightBits(out, params);
        return out;
    case 4:
        MapColors(out, picture, 4, params);
        StoreAtEightBits(out, params);
        return out;
    case 8:
        MapColors(out, picture, 8, params);
        out.depth = 8;
        if (params.TgaGrayscale) {
            for (const TBgrTriple& c : out.palette) out.greyLevels.push_back(GreyOf(c));
        }
        return out;
    default: return out;
    }
}

TTgaHeader Header(const TBitmap& picture, const TIParams& params, const TgaOutput& out, size_t idLength) {
    TTgaHeader h;
    h.IdLength = static_cast<uint8_t>(idLength);
    h.ColorMapType = out.HasMap() ? 1 : 0;
    h.ImageType = out.ImageType();
    if (out.HasMap()) {
        h.MapLength = static_cast<uint16_t>(out.palette.size());
        h.MapEntrySize = 24;
    }
    h.XOrigin = static_cast<uint16_t>(params.TgaXOrigin);
    h.YOrigin = static_cast<uint16_t>(params.TgaYOrigin);
    h.Width = static_cast<uint16_t>(picture.Width());
    h.Height = static_cast<uint16_t>(picture.Height());
    h.Depth = static_cast<uint8_t>(out.depth);
    h.Descriptor = 0x20;
    return h;
}

void PutText(std::vector<uint8_t>& area, size_t offset, const std::string& text) {
    std::copy_n(text.begin(), std::min(text.size(), kTextField - 1), area.begin() + static_cast<long>(offset));
}

// A ratio of value x 10000 over 10000, held to what 16 bits can store.
void PutRatio(std::vector<uint8_t>& area, size_t offset, double value) {
    const double scaled = std::isfinite(value) ? std::trunc(value * 10000) : 0;
    PutLE16(&area[offset], static_cast<uint16_t>(std::clamp(scaled, 0.0, 65535.0)));
    PutLE16(&area[offset + 2], 10000);
}

std::vector<uint8_t> ExtensionArea(const TIParams& params) {
    std::vector<uint8_t> area(kExtensionSize, 0);
    PutText(area, 2, params.TgaAuthor);
    const TLocalDateTime& t = params.TgaDateTime;
    const int stamp[6] = {t.Month, t.Day, t.Year, t.Hour, t.Minute, t.Second};
    for (int i = 0; i < 6; ++i) PutLE16(&area[367 + 2 * static_cast<size_t>(i)], static_cast<uint16_t>(stamp[i]));
    PutText(area, 379, params.TgaJobName);
    area[471] = params.TgaKeyColor.Red;
    area[472] = params.TgaKeyColor.Green;
    area[473] = params.TgaKeyColor.Blue;
    PutRatio(area, 474, params.TgaAspectRatio);
    PutRatio(area, 478, params.TgaGamma);
    return area;
}

std::vector<uint8_t> Footer(uint32_t extensionOffset) {
    std::vector<uint8_t> footer;
    AppendLE32(footer, extensionOffset);
    AppendLE32(footer, 0);
    const char signature[] = "TRUEVISION-XFILE.";
    footer.insert(footer.end(), signature, signature + sizeof signature);  // with its zero byte
    return footer;
}

}  // namespace

bool WriteTgaStream(TStream& stream, TBitmap& bitmap, TIParams& params) {
    if (bitmap.PixelFormat() != pf24bit && bitmap.PixelFormat() != pf1bit) return false;
    // The header holds sizes of 16 bits.
    if (bitmap.Width() > 65535 || bitmap.Height() > 65535) return false;
    std::unique_ptr<TBitmap> oneBit;
    if (params.SamplesPerPixel == 1 && params.BitsPerSample == 1) oneBit = OneBitPictureForSource(bitmap, params);
    const TBitmap& picture = oneBit ? *oneBit : bitmap;
    const int sourceBits = picture.PixelFormat() == pf1bit ? 1 : 24;
    TgaOutput out = ChooseOutput(picture, params);
    const std::string id = params.TgaImageId.substr(0, std::min(params.TgaImageId.size(), kLongestImageId));
    const auto header = EncodeTgaHeader(Header(picture, params, out, id.size() + 1));
    std::vector<uint8_t> bytes(id.begin(), id.end());
    bytes.push_back(0);
    if (out.HasMap()) {
        for (const TBgrTriple& c : out.palette) bytes.insert(bytes.end(), {c.Blue, c.Green, c.Red});
    }
    const int64_t fileStart = stream.Position();
    bool failed = false;
    SafeStreamWrite(stream, failed, header.data(), static_cast<int64_t>(header.size()));
    if (!failed) SafeStreamWrite(stream, failed, bytes.data(), static_cast<int64_t>(bytes.size()));
    std::vector<uint8_t> row(static_cast<size_t>(picture.Width()) * 3);
    ColorIndexLookup indexOf;
    if (out.colorMap) indexOf = [&out](uint32_t color) { return int{out.colorMap->RGBIndex(color)}; };
    for (int y = 0; y < picture.Height() && !failed; ++y) {
        const int64_t n = ConvertRowBits(picture.ScanLine(y), row.data(), sourceBits, indexOf, out.palette,
                                         picture.Width(), out.depth);
        if (out.Grey()) {
            for (int64_t x = 0; x < n; ++x) row[x] = out.greyLevels[row[x]];
        }
        bytes.clear();
        if (out.runLength) {
            EncodeTgaRow(row.data(), picture.Width(), out.depth / 8, bytes);
        } else {
            bytes.assign(row.begin(), row.begin() + n);
        }
        SafeStreamWrite(stream, failed, bytes.data(), static_cast<int64_t>(bytes.size()));
    }
    if (failed) return false;
    const std::vector<uint8_t> extension = ExtensionArea(params);
    const std::vector<uint8_t> footer = Footer(static_cast<uint32_t>(stream.Position() - fileStart));
    SafeStreamWrite(stream, failed, extension.data(), static_cast<int64_t>(extension.size()));
    SafeStreamWrite(stream, failed, footer.data(), static_cast<int64_t>(footer.size()));
    return !failed;
}

}  // namespace vantrel
