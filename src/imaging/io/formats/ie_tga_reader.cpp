#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "coding/little_endian.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_tga_codec.h"
#include "imaging/io/formats/ie_tga_extension.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

constexpr size_t kHeaderSize = 18;
constexpr size_t kPaletteSize = 256;

struct TTgaHeader {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapEntryBits = 0;
    int xOrigin = 0;
    int yOrigin = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    uint8_t descriptor = 0;

    bool RunLength() const { return imageType >= 9; }
    bool TopDown() const { return (descriptor & 0x20) != 0; }
    bool RightToLeft() const { return (descriptor & 0x10) != 0; }
    int PixelBytes() const { return (depth + 7) / 8; }
};

bool ParseHeader(std::span<const uint8_t> data, TTgaHeader& h) {
    if (data.size() < kHeaderSize) return false;
    h.idLength = data[0];
    h.colorMapType = data[1];
    h.imageType = data[2];
    h.mapFirst = GetLE16(&data[3]);
    h.mapLength = GetLE16(&data[5]);
    h.mapEntryBits = data[7];
    h.xOrigin = GetLE16(&data[8]);
    h.yOrigin = GetLE16(&data[10]);
    h.width = GetLE16(&data[12]);
    h.height = GetLE16(&data[14]);
    h.depth = data[16];
    h.descriptor = data[17];
    const int type = h.imageType & 7;
    const bool knownType = (type >= 1 && type <= 3) && (h.imageType & ~0x0B) == 0;
    const int d = h.depth;
    const bool knownDepth = d == 1 || d == 4 || d == 8 || d == 15 || d == 16 || d == 24 || d == 32;
    return knownType && knownDepth && h.colorMapType <= 1 && h.width > 0 && h.height > 0;
}

TBGRPixel From555(uint16_t value) {
    return {static_cast<uint8_t>((value & 0x1F) << 3), static_cast<uint8_t>(((value >> 5) & 0x1F) << 3),
            static_cast<uint8_t>(((value >> 10) & 0x1F) << 3)};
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
    palette.alpha.fill(255);
    for (size_t i = 0; i < kPaletteSize; ++i) {
        const auto r = static_cast<uint8_t>(i >> 5), g = static_cast<uint8_t>((i >> 2) & 7), b = static_cast<uint8_t>(i & 3);
        palette.colors[i] = {static_cast<uint8_t>(64 * b + 60), static_cast<uint8_t>(32 * g + 28), static_cast<uint8_t>(32 * r + 28)};
    }
    params.TGAGrayLevel = false;
    if (h.colorMapType == 1) {
        const size_t entryBytes = static_cast<size_t>((h.mapEntryBits + 7) / 8);
        if (entryBytes < 2 || entryBytes > 4 || data.size() - at < entryBytes * h.mapLength) return false;
        for (int i = 0; i < h.mapLength; ++i, at += entryBytes) {
            const size_t index = static_cast<size_t>(h.mapFirst) + i;
            if (index >= kPaletteSize) continue;
            const uint8_t* e = &data[at];
            palette.colors[index] = entryBytes == 2 ? From555(GetLE16(e)) : TBGRPixel{e[0], e[1], e[2]};
            if (entryBytes == 4) {
                palette.alpha[index] = e[3];
                palette.hasAlpha = true;
            }
        }
        const size_t count = std::min<size_t>(kPaletteSize, static_cast<size_t>(h.mapFirst) + h.mapLength);
        IESetColorMap(params, {palette.colors.begin(), palette.colors.begin() + static_cast<std::ptrdiff_t>(count)});
    } else if (h.depth == 8) {
        for (size_t i = 0; i < kPaletteSize; ++i) palette.colors[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
        params.TGAGrayLevel = true;
    } else if (h.depth == 1) {
        palette.colors[0] = {0, 0, 0};
        palette.colors[1] = {255, 255, 255};
    }
    return true;
}

// Delivers pixel values from raw or run-length data; a packet that passes the end of a row goes
// on in the next. Data past the end reads as zeros.
class TTgaPixelSource {
public:
    TTgaPixelSource(std::span<const uint8_t> data, int pixelBytes, bool runLength)
        : data_(data), pixelBytes_(static_cast<size_t>(pixelBytes)), runLength_(runLength) {}

    const uint8_t* Next() {
        if (!runLength_) return Take();
        if (left_ == 0) {
            const uint8_t packet = at_ < data_.size() ? data_[at_++] : 0;
            left_ = (packet & 0x7F) + 1;
            repeat_ = (packet & 0x80) != 0;
            if (repeat_) std::memcpy(value_.data(), Take(), pixelBytes_);
        }
        --left_;
        return repeat_ ? value_.data() : Take();
    }

private:
    const uint8_t* Take() {
        if (data_.size() - std::min(at_, data_.size()) >= pixelBytes_) {
            at_ += pixelBytes_;
            return &data_[at_ - pixelBytes_];
        }
        at_ = data_.size();
        return zeros_.data();
    }

    std::span<const uint8_t> data_;
    size_t pixelBytes_;
    bool runLength_;
    size_t at_ = 0;
    int left_ = 0;
    bool repeat_ = false;
    std::array<uint8_t, 4> value_{};
    std::array<uint8_t, 4> zeros_{};
};

void SetSampleLayout(TIOParamsVals& params, int depth) {
    switch (depth) {
        case 1: params.BitsPerSample = 1, params.SamplesPerPixel = 1; break;
        case 4: params.BitsPerSample = 4, params.SamplesPerPixel = 1; break;
        case 8: params.BitsPerSample = 8, params.SamplesPerPixel = 1; break;
        case 15:
        case 16: params.BitsPerSample = 5, params.SamplesPerPixel = 3; break;
        case 24: params.BitsPerSample = 8, params.SamplesPerPixel = 3; break;
        default: params.BitsPerSample = 8, params.SamplesPerPixel = 4; break;
    }
}

void ReadPixels(std::span<const uint8_t> pixels, const TTgaHeader& h, const TTgaPalette& palette, TIEBitmap& bitmap,
                TIEMask* mask, TIECodecProgress& progress) {
    const bool bilevel = h.depth == 1;
    bitmap.Allocate(h.width, h.height, bilevel ? ie1g : ie24RGB);
    bitmap.Fill(0);
    if (h.depth == 4 || (bilevel && h.RunLength())) return;  // not decoded
    TTgaPixelSource source(pixels, h.PixelBytes(), h.RunLength());
    const size_t bilevelBytes = static_cast<size_t>((h.width + 7) / 8);
    IEForEachRow(h.height, progress, [&](int done) {
        const int y = h.TopDown() ? done : h.height - 1 - done;
        uint8_t* row = bitmap.GetScanLine(y);
        if (bilevel) {
            for (size_t i = 0; i < bilevelBytes; ++i) row[i] = *source.Next();
            return;
        }
        auto* colors = reinterpret_cast<TBGRPixel*>(row);
        uint8_t* alpha = mask ? mask->GetScanLine(y) : nullptr;
        for (int i = 0; i < h.width; ++i) {
            const int x = h.RightToLeft() ? h.width - 1 - i : i;
            const uint8_t* p = source.Next();
            uint8_t a = 255;
            if (h.depth == 8) {
                colors[x] = palette.colors[p[0]];
                a = palette.alpha[p[0]];
            } else if (h.depth <= 16) {
                colors[x] = From555(GetLE16(p));
            } else {
                colors[x] = {p[0], p[1], p[2]};
                if (h.depth == 32) a = p[3];
            }
            if (alpha) alpha[x] = a;
        }
    });
}

}  // namespace

void IEReadTGAStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview, std::unique_ptr<TIEMask>& alphaMask, bool ignoreAlpha) {
    const std::vector<uint8_t> data = IEReadStreamBytes(stream, 0);
    TTgaHeader h;
    if (!ParseHeader(data, h) || !PictureBytes(h.width, h.height, h.depth == 1 ? 1 : 24)) {
        progress.Abort();
        return;
    }
    IEReadTGAExtension(data, params);
    params.TGAXPos = h.xOrigin;
    params.TGAYPos = h.yOrigin;
    size_t at = kHeaderSize;
    const size_t idLength = std::min<size_t>(h.idLength, data.size() - at);
    const auto* id = reinterpret_cast<const char*>(&data[at]);
    params.TGAImageID.assign(id, strnlen(id, idLength));
    at += idLength;
    IESetColorMap(params, {});
    TTgaPalette palette;
    if (!ReadPalette(data, at, h, palette, params)) {
        progress.Abort();
        return;
    }
    params.TGACompressed = h.RunLength();
    params.Width = h.width;
    params.Height = h.height;
    params.SetDpiX(0);
    params.SetDpiY(0);
    SetSampleLayout(params, h.depth);
    if (preview) return;
    const bool withAlpha = !ignoreAlpha && ((h.depth == 32 && (h.descriptor & 0x08) != 0) || (h.depth == 8 && palette.hasAlpha));
    std::unique_ptr<TIEMask> mask;
    if (withAlpha) {
        mask = std::make_unique<TIEMask>();
        mask->AllocateBits(h.width, h.height, 8);
        mask->Fill(255);
    }
    ReadPixels(std::span(data).subspan(at), h, palette, bitmap, mask.get(), progress);
    if (!mask) return;
    mask->SyncBoundingBox();
    if (!mask->IsEmpty()) {
        mask->SyncFull();
        alphaMask = std::move(mask);
    }
}

void IETGACodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    IEReadTGAStream(stream, bitmap, params, progress, preview, extras.Mask, false);
    extras.ImageCount = 1;
}

}  // namespace vantrel
