/*
 * Turns decompressed TIFF rows into scanlines of the picture and writes any alpha sample into the
 * mask. Convert chooses one of four paths for each row: a bit copy for bilevel rows, a direct byte
 * swap for 8-bit RGB into ie24RGB, the colour hook for CMYK and CIELab into ie24RGB, or per-pixel
 * StorePixel dispatching on the target format. Sample access layers RawSample (bits in file order)
 * under Sample8/Sample16 (scaling) under the grey variants (inversion). invertedRow_ and hookRow_
 * are scratch buffers reused from row to row, which is why Convert is not const.
 */
#include "imaging/io/tiff/tiff_row_converter.h"

#include <algorithm>

#include "coding/bit_rows.h"
#include "imaging/io/ie_color_conversion.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"

namespace vantrel {

namespace {

// A scanner whose 16-bit grey files keep 12 significant bits.
constexpr std::string_view kTwelveBitSoftware = "Look@Molli v1.1";

}  // namespace

// maxSample_ is the largest raw value: 15 for 4 bits, 255 for 8, 65535 for 16.
TTIFFRowConverter::TTIFFRowConverter(const TTIFFVars& vars, const TTIFFPixelLayout& layout,
                                     std::vector<TBGRPixel> colorMap, TIEMask* mask, TIOParamsVals* params)
    : layout_(layout),
      bits_(vars.BitsPerSample),
      samples_(vars.SamplesPerPixel),
      maxSample_((1u << vars.BitsPerSample) - 1),
      intel_(vars.IntelOrder),
      colorMap_(std::move(colorMap)),
      mask_(layout.AlphaSample >= 0 ? mask : nullptr),
      params_(params) {
    // For grey data from the software named by kTwelveBitSoftware, 16-bit samples are shifted by 4
    // instead of 8. A raw 4095 then gives 255 rather than 15.
    if (layout.Kind == TTIFFSampleKind::Grey && vars.Software.starts_with(kTwelveBitSoftware)) shift16_ = 4;
    // An empty map gets one default entry, so the clamp colorMap_.size() - 1 gives index 0 instead
    // of wrapping.
    if (colorMap_.empty()) colorMap_.push_back(TBGRPixel{});
}

uint32_t TTIFFRowConverter::RawSample(const uint8_t* row, int64_t index) const {
    if (bits_ == 8) return row[index];
    if (bits_ == 16) {
        // Two bytes per sample, in the file's byte order: bytes 34 12 read as 0x1234 in an Intel
        // file.
        const uint8_t* at = row + 2 * index;
        return intel_ ? uint32_t(at[0] | (at[1] << 8)) : uint32_t((at[0] << 8) | at[1]);
    }
    const int64_t bit = index * bits_;
    uint32_t value = 0;
    // Other depths are read bit by bit from the sample's first bit, most significant first. Sample
    // 3 at 4 bits spans bits 12 to 15.
    for (int32_t i = 0; i < bits_; ++i) value = (value << 1) | (GetBitInRow(row, bit + i) ? 1u : 0u);
    return value;
}

uint8_t TTIFFRowConverter::Sample8(const uint8_t* row, int64_t index) const {
    const uint32_t raw = RawSample(row, index);
    if (bits_ == 8) return static_cast<uint8_t>(raw);
    if (bits_ == 16) return static_cast<uint8_t>(raw >> shift16_);
    // Depths below 8 are stretched to 0..255: at 4 bits, 15 becomes 255 and 7 becomes 119.
    return static_cast<uint8_t>(raw * 255 / maxSample_);
}

uint16_t TTIFFRowConverter::Sample16(const uint8_t* row, int64_t index) const {
    const uint32_t raw = RawSample(row, index);
    // Depths other than 16 are stretched to 0..65535, so an 8-bit 255 gives 65535.
    return static_cast<uint16_t>(bits_ == 16 ? raw : raw * 65535 / maxSample_);
}

uint8_t TTIFFRowConverter::GreySample8(const uint8_t* row, int64_t index) const {
    if (!layout_.Inverted) return Sample8(row, index);
    // Inversion happens on the raw value before scaling. At 4 bits, a raw 0 becomes 15 and then
    // 255.
    const uint32_t raw = maxSample_ - RawSample(row, index);
    if (bits_ == 16) return static_cast<uint8_t>(raw >> shift16_);
    return static_cast<uint8_t>(raw * 255 / maxSample_);
}

uint16_t TTIFFRowConverter::GreySample16(const uint8_t* row, int64_t index) const {
    const uint16_t value = Sample16(row, index);
    return layout_.Inverted ? static_cast<uint16_t>(65535 - value) : value;
}

TBGRPixel TTIFFRowConverter::Colour(const uint8_t* row, int64_t pixel) const {
    const int64_t first = pixel * samples_;
    switch (layout_.Kind) {
        case TTIFFSampleKind::Grey: {
            const uint8_t grey = GreySample8(row, first);
            return TBGRPixel{grey, grey, grey};
        }
        case TTIFFSampleKind::Rgb555: {
            const uint32_t word = RawSample(row, first);
            // Five bits per channel, blue lowest, each times 8. A field of 31 gives 248.
            return TBGRPixel{static_cast<uint8_t>((word & 31) * 8), static_cast<uint8_t>(((word >> 5) & 31) * 8),
                             static_cast<uint8_t>(((word >> 10) & 31) * 8)};
        }
        case TTIFFSampleKind::Palette: {
            // Indices past the map take its last entry rather than reading beyond it.
            const size_t index = std::min<size_t>(RawSample(row, first), colorMap_.size() - 1);
            return colorMap_[index];
        }
        default:
            // The RGB kinds take the first three samples as red, green and blue and reverse them
            // into BGR order.
            return TBGRPixel{Sample8(row, first + 2), Sample8(row, first + 1), Sample8(row, first)};
    }
}

void TTIFFRowConverter::StorePixel(const uint8_t* row, int64_t pixel, uint8_t* dest, int x) const {
    const int64_t first = pixel * samples_;
    switch (layout_.Format) {
        case ie8g:
            dest[x] = GreySample8(row, first);
            break;
        case ie8p:
            dest[x] = static_cast<uint8_t>(std::min<size_t>(RawSample(row, first), colorMap_.size() - 1));
            break;
        case ie16g: {
            const uint16_t value = GreySample16(row, first);
            dest[2 * x] = static_cast<uint8_t>(value);
            dest[2 * x + 1] = static_cast<uint8_t>(value >> 8);
            break;
        }
        case ieCMYK:
            // ieCMYK holds each channel complemented, so 255 means no ink.
            for (int c = 0; c < 4; ++c) dest[4 * x + c] = static_cast<uint8_t>(255 - Sample8(row, first + c));
            break;
        case ieRGB48:
            for (int c = 0; c < 3; ++c) {
                const uint16_t value = Sample16(row, first + c);
                // Each 16-bit channel is stored low byte first.
                dest[6 * x + 2 * c] = static_cast<uint8_t>(value);
                dest[6 * x + 2 * c + 1] = static_cast<uint8_t>(value >> 8);
            }
            break;
        default: {
            const TBGRPixel colour = Colour(row, pixel);
            std::copy_n(&colour.b, 3, dest + 3 * x);
        }
    }
}

// The common case: 8-bit RGB into ie24RGB.
void TTIFFRowConverter::ConvertRgb8(const uint8_t* row, uint8_t* dest, int count) const {
    // The source advances by samples_ per pixel, which skips alpha and other extra samples.
    for (int i = 0; i < count; ++i, row += samples_, dest += 3) {
        dest[0] = row[2];
        dest[1] = row[1];
        dest[2] = row[0];
    }
}

void TTIFFRowConverter::ConvertThroughHook(const uint8_t* row, uint8_t* dest, int count) {
    const bool cmyk = layout_.Kind == TTIFFSampleKind::Cmyk;
    const int channels = cmyk ? 4 : 3;
    // The scratch row holds count pixels of 3 or 4 channels and only grows across calls.
    hookRow_.resize(size_t(count) * size_t(channels));
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c) {
            const uint8_t sample = Sample8(row, int64_t{i} * samples_ + c);
            // The hook takes CMYK complemented (255 = no ink), as ieCMYK holds it.
            hookRow_[size_t(i * channels + c)] = cmyk ? static_cast<uint8_t>(255 - sample) : sample;
        }
    }
    // The hook writes count BGR pixels to dest. params_ supplies its input profile.
    IEConvertColorFunction(hookRow_.data(), cmyk ? iecCMYK : iecCIELab, dest, iecBGR, count, params_);
}

void TTIFFRowConverter::ConvertBilevel(const uint8_t* row, uint8_t* dest, int x, int count) {
    if (layout_.Inverted) {
        // Only the bytes holding count bits are inverted, so a count of 10 inverts 2 bytes from
        // the row's start.
        invertedRow_.resize(static_cast<size_t>((count + 7) / 8));
        for (size_t i = 0; i < invertedRow_.size(); ++i) invertedRow_[i] = static_cast<uint8_t>(~row[i]);
        row = invertedRow_.data();
    }
    // The bits are copied from source bit 0 to destination bit x, so a tile lands at its column.
    CopyBits(dest, row, x, 0, count);
}

void TTIFFRowConverter::Convert(std::span<const uint8_t> row, TIEBitmap& bitmap, int y, int x, int count) {
    uint8_t* dest = bitmap.GetScanLine(y);
    if (layout_.Kind == TTIFFSampleKind::Bilevel) {
        ConvertBilevel(row.data(), dest, x, count);
    } else if (layout_.Kind == TTIFFSampleKind::Rgb && layout_.Format == ie24RGB && bits_ == 8) {
        ConvertRgb8(row.data(), dest + 3 * int64_t{x}, count);
    } else if ((layout_.Kind == TTIFFSampleKind::Cmyk || layout_.Kind == TTIFFSampleKind::CieLab) &&
               layout_.Format == ie24RGB) {
        ConvertThroughHook(row.data(), dest + 3 * int64_t{x}, count);
    } else {
        // Pixel i of the decoded row goes to picture column x + i.
        for (int i = 0; i < count; ++i) StorePixel(row.data(), i, dest, x + i);
    }
    if (mask_ == nullptr) return;
    // The alpha sample of each pixel is scaled to 8 bits before the mask is set at column x + i,
    // row y.
    for (int i = 0; i < count; ++i) mask_->SetPixel(x + i, y, Sample8(row.data(), int64_t{i} * samples_ + layout_.AlphaSample));
}

}  // namespace vantrel
