/*
 * Builds a whole icon file in memory and writes it with a single call at the end. IEWriteICOStream
 * reserves the 6-byte header and one 16-byte entry per image. For each image it resamples the
 * picture, picks the depth with KindOf and appends the image with AppendImage. Only then does
 * PutEntry fill that image's entry, because size and offset are known once the bytes are in place.
 * IEICOCodecWrite takes sizes and depths from the parameters and brings the picture to ie24RGB or
 * ie1g first.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "coding/little_endian.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_ico_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/proc/ie_resample.h"
#include "platform/bitmap_info.h"

namespace vantrel {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;

// 1, 4, 8 and 32 stay, 0 follows the parameters, and every other value, 24 included, gives 24. For
// 0, one 8-bit sample gives 8 and one 1-bit sample gives 1.
int KindOf(int32_t bitCount, const TIOParamsVals& params) {
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 32: return bitCount;
        case 0:
            if (params.SamplesPerPixel == 3 && params.BitsPerSample == 8) return 24;
            if (params.SamplesPerPixel == 4 && params.BitsPerSample == 8) return 32;
            if (params.SamplesPerPixel == 1 && (params.BitsPerSample == 1 || params.BitsPerSample == 4)) {
                return params.BitsPerSample;
            }
            // Any other layout falls back to an 8-bit palette.
            return 8;
        default: return 24;
    }
}

// The picture resampled to the entry's size: nearest neighbour for bilevel pictures.
std::unique_ptr<TIEBitmap> Resampled(TIEBitmap& source, const TIEIconSize& size) {
    auto dest = std::make_unique<TIEBitmap>(size[0], size[1], source.GetPixelFormat());
    // rfNone keeps a bilevel picture two-coloured instead of blending edges.
    IEResampleBitmap(source, *dest, source.GetPixelFormat() == ie1g ? rfNone : rfFastLinear);
    return dest;
}

bool Transparent(TIEBitmap& picture, int x, int y) { return picture.HasAlphaChannel() && picture.GetAlpha(x, y) < 255; }

// Appends one image (info header, palette, colour rows bottom-up, AND mask).
void AppendImage(TIEBitmap& resampled, int kind, const TIOParamsVals& params, std::vector<uint8_t>& out) {
    std::unique_ptr<TIEBitmap> holder;
    // Depth 1 is written from an ie1g form of the picture, every other depth from ie24RGB. holder
    // owns any converted bitmap for the rest of the call.
    TIEBitmap& picture = IEPictureIn(resampled, kind == 1 ? ie1g : ie24RGB, holder);
    const int width = picture.GetWidth(), height = picture.GetHeight();
    const int64_t colorRow = DibStride(width, kind);
    AppendLE32(out, kInfoHeaderSize);
    AppendLE32(out, static_cast<uint32_t>(width));
    // The stored height covers colour rows and AND mask together, so it is twice the picture
    // height.
    AppendLE32(out, static_cast<uint32_t>(height * 2));
    AppendLE16(out, 1);
    AppendLE16(out, static_cast<uint16_t>(kind));
    AppendLE32(out, 0);
    // Image size is left 0 for 24 and 32 bits. For indexed depths it adds the colour rows to
    // width*height/8 mask bytes, e.g. 128 mask bytes at 32×32.
    AppendLE32(out, kind >= 24 ? 0 : static_cast<uint32_t>(height * colorRow + int64_t{width} * height / 8));
    AppendLE32(out, static_cast<uint32_t>(IEDpiToPixelsPerMetre(params.DpiX)));
    AppendLE32(out, static_cast<uint32_t>(IEDpiToPixelsPerMetre(params.DpiY)));
    AppendLE32(out, 0);
    AppendLE32(out, 0);
    // Indexed kinds keep palette entry 0 for transparent pixels.
    std::vector<TBGRPixel> colors;
    std::unique_ptr<TIEQuantizer> quantizer;
    if (kind == 1) {
        colors = {{0, 0, 0}, {255, 255, 255}};
    } else if (kind <= 8) {
        colors.assign(size_t{1} << kind, {});
        // 2^kind entries are reserved with entry 0 left black; the quantizer fills the rest, e.g.
        // 15 of 16 colours at 4 bits.
        quantizer = std::make_unique<TIEQuantizer>(picture, std::span(colors).subspan(1), static_cast<int>(colors.size()) - 1);
    }
    // 24 and 32 bits write no palette, since colors stays empty for them.
    for (const TBGRPixel& c : colors) out.insert(out.end(), {c.b, c.g, c.r, 0});
    std::vector<uint8_t> row(static_cast<size_t>(colorRow));
    for (int y = height - 1; y >= 0; --y) {
        // Clearing matters for 4 bits, which ORs nibbles in, and keeps the padding bytes zero.
        std::fill(row.begin(), row.end(), 0);
        const uint8_t* source = picture.GetScanLine(y);
        const auto* pixels = reinterpret_cast<const TBGRPixel*>(source);
        for (int x = 0; x < width && kind != 1; ++x) {
            const auto index = [&] {
                if (Transparent(picture, x, y)) return 0;
                // Opaque pixels get 1 plus the quantizer's index, clamped into the palette, e.g. 1
                // to 15 at 4 bits.
                return 1 + std::clamp(quantizer->RGBIndex(pixels[x]), 0, static_cast<int>(colors.size()) - 2);
            };
            switch (kind) {
                // The even pixel of a pair takes the high nibble.
                case 4: row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(index() << ((x & 1) ? 0 : 4)); break;
                case 8: row[static_cast<size_t>(x)] = static_cast<uint8_t>(index()); break;
                case 24: std::memcpy(&row[static_cast<size_t>(3 * x)], &pixels[x], 3); break;
                default: {
                    uint8_t* p = &row[static_cast<size_t>(4 * x)];
                    std::memcpy(p, &pixels[x], 3);
                    p[3] = picture.HasAlphaChannel() ? picture.GetAlpha(x, y) : 255;
                    break;
                }
            }
        }
        // Depth 1 copies the packed ie1g row bytes as they are, read against the black-then-white
        // palette.
        if (kind == 1) std::memcpy(row.data(), source, static_cast<size_t>((width + 7) / 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    const int64_t maskRow = DibStride(width, 1);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> bits(static_cast<size_t>(maskRow), 0);
        // 24-bit images get an all-zero, fully opaque mask; other depths mark pixels whose alpha
        // is below 255.
        for (int x = 0; x < width && kind != 24; ++x) {
            if (Transparent(picture, x, y)) bits[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
        out.insert(out.end(), bits.begin(), bits.end());
    }
}

void PutEntry(uint8_t* at, const TIEIconSize& size, int kind, size_t bytes, size_t offset) {
    // A size of 256 wraps to 0 in the byte, which the reader maps back to 256.
    at[0] = static_cast<uint8_t>(size[0]);
    at[1] = static_cast<uint8_t>(size[1]);
    // The colour count is 2^kind capped at 255, so 8 bits store 255. Planes and bit count are set
    // only for 24 and 32 bits.
    at[2] = kind >= 24 ? 0 : static_cast<uint8_t>(std::min(1 << kind, 255));
    PutLE16(at + 4, kind >= 24 ? 1 : 0);
    PutLE16(at + 6, static_cast<uint16_t>(kind >= 24 ? kind : 0));
    PutLE32(at + 8, static_cast<uint32_t>(bytes));
    PutLE32(at + 12, static_cast<uint32_t>(offset));
}

}  // namespace

void IEWriteICOStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, std::span<const int32_t> bitCounts,
                      std::span<const TIEIconSize> sizes, TIECodecProgress& progress) {
    const size_t count = std::min(bitCounts.size(), sizes.size());
    std::vector<uint8_t> out(kIcoDirectoryHeaderSize + kIcoEntrySize * count, 0);
    PutLE16(&out[2], 1);
    PutLE16(&out[4], static_cast<uint16_t>(count));
    IESetColorMap(params, {});
    // For a picture that isn't ie24RGB, the parameters become one 1-bit sample, so a requested
    // depth of 0 turns into 1.
    if (bitmap.GetPixelFormat() != ie24RGB) {
        params.BitsPerSample = 1;
        params.SamplesPerPixel = 1;
    }
    for (size_t i = 0; i < count; ++i) {
        progress.Report(static_cast<int>(i * 100 / count));
        // An abort returns before anything reaches the stream, since the file exists only in
        // memory so far.
        if (progress.Aborted()) return;
        // Sizes are clamped to 1..256, the range a directory byte can describe.
        const TIEIconSize size{std::clamp(sizes[i][0], 1, 256), std::clamp(sizes[i][1], 1, 256)};
        const std::unique_ptr<TIEBitmap> resampled = Resampled(bitmap, size);
        const int kind = KindOf(bitCounts[i], params);
        const size_t start = out.size();
        AppendImage(*resampled, kind, params, out);
        // The entry's byte count is how much out grew during AppendImage, and its offset is where
        // that growth began.
        PutEntry(&out[kIcoDirectoryHeaderSize + kIcoEntrySize * i], size, kind, out.size() - start, start);
    }
    IEWriteBytes(stream, out, progress);
}

void IEICOCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    size_t count = 0;
    while (count < params.IcoSizes.size() && params.IcoSizes[count][0] > 0) ++count;
    std::unique_ptr<TIEBitmap> holder;
    const bool keeps = bitmap.GetPixelFormat() == ie24RGB || bitmap.GetPixelFormat() == ie1g;
    // Other formats are converted to ie24RGB, and holder keeps the converted bitmap alive through
    // the write.
    TIEBitmap& picture = keeps ? bitmap : IEPictureIn(bitmap, ie24RGB, holder);
    IEWriteICOStream(stream, picture, params, std::span(params.IcoBitCounts).first(count),
                     std::span(params.IcoSizes).first(count), progress);
}

}  // namespace vantrel
