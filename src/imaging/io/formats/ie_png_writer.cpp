/*
 * Encodes a TIEBitmap as PNG through a TPngWriteJob run by RunPngWrite. IEWritePNGStream limits
 * single-sample depths, picks the source picture (the original or a converted copy owned by
 * holder), and lets TPngWritePlan choose colour type, depth, palette and background and supply the
 * row callback. That callback captures the plan, so plan and holder must live until RunPngWrite
 * returns; IEWritePNGStream wraps it to report progress. A fully opaque mask is ignored.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>

#include <png.h>

#include "coding/png_write_job.h"
#include "imaging/io/formats/ie_png_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {
namespace {

constexpr int kGray = PNG_COLOR_TYPE_GRAY;

// True once any pixel is not 255; null gives false.
bool HasTransparency(const TIEMask* mask) {
    if (!mask) return false;
    for (int y = 0; y < mask->Height(); ++y)
        for (int x = 0; x < mask->Width(); ++x)
            if (mask->GetPixel(x, y) != 255) return true;
    return false;
}

// The picture the rows come from: bilevel for BitsPerSample 1; ie24RGB for formats whose rows
// do not match what the parameters ask for.
TIEBitmap& SourceFor(TIEBitmap& bitmap, const TIOParamsVals& params, std::unique_ptr<TIEBitmap>& holder) {
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    // Two-colour conversion first; if it yields nothing, a copy is switched to ie1g.
    if (params.BitsPerSample == 1) {
        if (format == ie1g) return bitmap;
        TBGRPixel dark, light;
        holder = IEConvertToTwoColorBitmap(bitmap, dark, light);
        if (holder) return *holder;
        holder = std::make_unique<TIEBitmap>();
        holder->Assign(bitmap);
        holder->SetPixelFormat(ie1g);
        return *holder;
    }
    const bool single = params.SamplesPerPixel == 1;
    // ie24RGB is always kept; ie8p or ie8g only at one sample of 8 bits, ie16g only at one sample
    // of 16; anything else becomes an ie24RGB copy.
    const bool taken = format == ie24RGB || (single && (format == ie8p || format == ie8g) && params.BitsPerSample == 8) ||
                       (single && format == ie16g && params.BitsPerSample == 16);
    if (taken) return bitmap;
    holder = std::make_unique<TIEBitmap>();
    holder->Assign(bitmap);
    holder->SetPixelFormat(ie24RGB);
    return *holder;
}

// Everything one write decides before the rows: colour type, palette and quantizer.
class TPngWritePlan {
public:
    // mask_ stays null unless the mask has transparency, so later tests of mask_ mean alpha is
    // written.
    TPngWritePlan(TIEBitmap& source, TIOParamsVals& params, const TIEMask* alphaMask)
        : source_(source), params_(params), mask_(HasTransparency(alphaMask) ? alphaMask : nullptr) {}

    TPngWriteJob Build() {
        TPngWriteJob job;
        job.Width = source_.GetWidth();
        job.Height = source_.GetHeight();
        job.Interlaced = params_.PNGInterlaced;
        job.DpiX = params_.DpiX;
        job.DpiY = params_.DpiY;
        job.Filter = params_.PNGFilter <= 2 ? params_.PNGFilter : -1;
        job.Compression = params_.PNGCompression;
        // Keys and values pair by index; extras in the longer list are dropped.
        const int texts = std::min(params_.PNGTextKeys.Count(), params_.PNGTextValues.Count());
        for (int i = 0; i < texts; ++i) job.Texts.emplace_back(params_.PNGTextKeys[i], params_.PNGTextValues[i]);
        if (source_.GetPixelFormat() == ie1g) {
            job.BitDepth = 1;
            job.ColorType = kGray;
            job.Background = TPngWriteJob::TBackground{};
        } else if (params_.SamplesPerPixel == 1) {
            PlanPalette(job);
        } else {
            job.ColorType = mask_ ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
            const TBGRPixel bg = params_.PNGBackground;
            // × 257 spreads 8 bits over 16: 255 becomes 65535.
            job.Background = TPngWriteJob::TBackground{0, 0, static_cast<uint16_t>(bg.r * 257),
                                                       static_cast<uint16_t>(bg.g * 257), static_cast<uint16_t>(bg.b * 257)};
        }
        job.Row = [this, colorType = job.ColorType, depth = job.BitDepth](int32_t y, std::vector<uint8_t>& buffer) {
            return Row(y, buffer, colorType, depth);
        };
        return job;
    }

private:
    void PlanPalette(TPngWriteJob& job) {
        job.BitDepth = params_.BitsPerSample == 16 ? 16 : 8;
        job.ColorType = PNG_COLOR_TYPE_PALETTE;
        if (mask_) {
            // Entry 0 is the transparent background, the picture's colours follow.
            job.BitDepth = 8;
            // At BitsPerSample 8 or 16 this is min(256, 255) = 255 colours in entries 1 to 255, so
            // the palette has 256 entries.
            const int colors = std::min(1 << std::min(params_.BitsPerSample, 8), 255);
            quantizer_ = std::make_unique<TIEQuantizer>(source_, std::span(colorMap_).subspan(1), colors);
            colorMap_[0] = params_.PNGBackground;
            indexOffset_ = 1;
            AddPalette(job, colors + 1);
            // Entry 0 alone is fully transparent.
            job.Alpha = {0};
            job.Background = TPngWriteJob::TBackground{};
            return;
        }
        quantizer_ = std::make_unique<TIEQuantizer>(source_, std::span(colorMap_), 256);
        // A grey ramp writes grey samples rather than a palette.
        if (quantizer_->Way() == TIEQuantizer::TWay::GreyRamp) {
            job.ColorType = kGray;
            job.Background = TPngWriteJob::TBackground{};
            return;
        }
        AddPalette(job, 256);
        const int background = quantizer_->RGBIndex(params_.PNGBackground);
        job.Background = TPngWriteJob::TBackground{static_cast<uint8_t>(std::clamp(background, 0, 255))};
    }

    void AddPalette(TPngWriteJob& job, int count) {
        for (int i = 0; i < count; ++i) job.Palette.push_back(TBgrTriple{colorMap_[i].b, colorMap_[i].g, colorMap_[i].r});
    }

    // The quantizer's index of the pixel, held to the palette.
    int IndexAt(int x, int y) {
        const int index = quantizer_->RGBIndex(source_.GetPixelRGB(x, y));
        // Keeps index plus offset within a byte: with offset 1, index 255 becomes 254, written as
        // 255.
        return std::clamp(index, 0, 255 - indexOffset_);
    }

    const uint8_t* Row(int32_t y, std::vector<uint8_t>& buffer, int colorType, int depth) {
        const int width = source_.GetWidth();
        const TIEPixelFormat format = source_.GetPixelFormat();
        // Straight from the scanline: ie24RGB rows, ie1g rows, and 8-bit ie8p or ie8g rows when no
        // mask needs remapping.
        if (colorType == PNG_COLOR_TYPE_RGB || (colorType == kGray && depth == 1) ||
            (depth == 8 && !mask_ && (format == ie8p || format == ie8g)))
            return source_.GetScanLine(y);
        if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
            buffer.resize(static_cast<size_t>(width) * 4);
            const uint8_t* pixels = source_.GetScanLine(y);
            for (int x = 0; x < width; ++x) {
                std::copy_n(pixels + x * 3, 3, &buffer[x * 4]);
                buffer[x * 4 + 3] = static_cast<uint8_t>(mask_->GetPixel(x, y));
            }
            return buffer.data();
        }
        // Depth 16 occurs only without a mask, since a mask forces depth 8.
        if (depth == 16) return GreyRow16(y, buffer);
        buffer.resize(static_cast<size_t>(width));
        for (int x = 0; x < width; ++x) {
            const bool transparent = mask_ && mask_->GetPixel(x, y) != 255;
            // Transparent pixels use entry 0; others shift past it, so index 0 becomes byte 1.
            buffer[x] = transparent ? 0 : static_cast<uint8_t>(IndexAt(x, y) + indexOffset_);
        }
        return buffer.data();
    }

    // 16-bit grey, big-endian: ie16g samples as they are, grey levels of other formats spread
    // over the full range.
    const uint8_t* GreyRow16(int32_t y, std::vector<uint8_t>& buffer) {
        const int width = source_.GetWidth();
        buffer.resize(static_cast<size_t>(width) * 2);
        for (int x = 0; x < width; ++x) {
            // Index 128 gives 32896, written 0x80 0x80, high byte first.
            const int value = source_.GetPixelFormat() == ie16g ? source_.GetPixel16(x, y) : IndexAt(x, y) * 257;
            buffer[x * 2] = static_cast<uint8_t>(value >> 8);
            buffer[x * 2 + 1] = static_cast<uint8_t>(value);
        }
        return buffer.data();
    }

    TIEBitmap& source_;
    TIOParamsVals& params_;
    const TIEMask* mask_;
    std::array<TBGRPixel, 256> colorMap_{};
    std::unique_ptr<TIEQuantizer> quantizer_;
    int indexOffset_ = 0;
};

}  // namespace

void IEWritePNGStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      const TIEMask* alphaMask) {
    // Single-sample depths other than 1, 8 or 16 become 8; 4 becomes 8.
    if (params.SamplesPerPixel == 1 && params.BitsPerSample != 1 && params.BitsPerSample != 8 &&
        params.BitsPerSample != 16)
        params.BitsPerSample = 8;
    std::unique_ptr<TIEBitmap> holder;
    TIEBitmap& source = SourceFor(bitmap, params, holder);
    TPngWritePlan plan(source, params, alphaMask);
    TPngWriteJob job = plan.Build();
    // At least 1 avoids division by zero; interlaced writes count 7 passes of rows.
    const int height = std::max(job.Height, 1);
    int64_t rows = 0;
    // Copied first so the wrapper calls the plan's callback, not itself.
    const auto rowOf = job.Row;
    job.Row = [&](int32_t y, std::vector<uint8_t>& buffer) {
        progress.Report(static_cast<int>(++rows * 100 / (height * (job.Interlaced ? 7 : 1))));
        return rowOf(y, buffer);
    };
    if (!RunPngWrite(job, &stream, nullptr)) progress.Abort();
}

void IEPNGCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras) {
    // The mask may be null; then no alpha is written.
    IEWritePNGStream(stream, bitmap, params, progress, extras.Mask.get());
}

}  // namespace vantrel
