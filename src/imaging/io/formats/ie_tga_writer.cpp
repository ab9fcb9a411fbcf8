/*
 * Encodes a bitmap as a complete Targa file in memory, then writes it in one call. TTgaWriter
 * picks the output depth and converts or quantizes the picture to suit it. It then appends the
 * header, image ID, any colour map and the rows top-down, and finally the extension area and
 * footer. The extension offset is the byte count written so far, so the rows must be finished
 * before that tail is built. Writing also changes TGACompressed and the colour map in the
 * parameters.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "coding/tga_header.h"
#include "coding/tga_run_length.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_tga_codec.h"
#include "imaging/io/formats/ie_tga_extension.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_bilevel.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {
namespace {

constexpr uint8_t kTopDown = 0x20;
constexpr uint8_t kEightAlphaBits = 0x08;

// Single-sample pictures of 1, 4 or 8 bits keep that depth. Everything else becomes 24 bits, or 32
// when a mask exists and is not marked Full.
int OutputDepth(const TIOParamsVals& params, const TIEMask* alphaMask) {
    if (params.SamplesPerPixel == 1 && (params.BitsPerSample == 1 || params.BitsPerSample == 4 || params.BitsPerSample == 8)) {
        return params.BitsPerSample;
    }
    return alphaMask && !alphaMask->Full ? 32 : 24;
}

class TTgaWriter {
public:
    TTgaWriter(TIEBitmap& bitmap, TIOParamsVals& params, TIEMask* alphaMask, TIECodecProgress& progress)
        : source_(bitmap), params_(params), alphaMask_(alphaMask), progress_(progress) {}

    std::vector<uint8_t> Write() {
        depth_ = OutputDepth(params_, alphaMask_);
        // This runs while a bilevel depth is still 1, so run-length coding is switched off for
        // bilevel output as well as for 4 and 32 bits, and params records that.
        if (depth_ != 8 && depth_ != 24) params_.TGACompressed = false;
        // Few readers take 1-bit Targa files: bilevel pictures go out as 8-bit grey of 0 and 255.
        bilevel_ = depth_ == 1;
        if (bilevel_) depth_ = 8;
        PreparePicture();
        WriteHeader();
        IEForEachRow(picture_->GetHeight(), progress_, [&](int y) { WriteRow(y); });
        // The footer stores this offset, measured from the start of the buffer, which is the start
        // of the Targa data.
        const auto extensionOffset = static_cast<uint32_t>(out_.size());
        const std::vector<uint8_t> tail = IETGAExtensionAndFooter(params_, extensionOffset);
        out_.insert(out_.end(), tail.begin(), tail.end());
        return std::move(out_);
    }

private:
    // Grey output uses image type 3 and writes grey values instead of palette indices.
    bool Grey() const { return bilevel_ || (depth_ == 8 && params_.TGAGrayLevel); }

    // The picture in the form the rows need, and the palette of indexed output.
    void PreparePicture() {
        // A picture that is not yet ie1g is reduced to two colours. When IEConvertToTwoColorBitmap
        // returns nothing, IEPictureIn supplies the ie1g form through holder_.
        if (bilevel_) {
            picture_ = &source_;
            if (source_.GetPixelFormat() != ie1g) {
                TBGRPixel dark, light;
                holder_ = IEConvertToTwoColorBitmap(source_, dark, light);
                picture_ = holder_ ? holder_.get() : &IEPictureIn(source_, ie1g, holder_);
            }
            return;
        }
        // picture_ may point into holder_, so holder_ has to live as long as rows are written.
        picture_ = &IEPictureIn(source_, ie24RGB, holder_);
        if (depth_ == 4 || depth_ == 8) {
            // The palette holds 16 or 256 entries. It is given to the quantizer and published as
            // the parameters' colour map.
            colors_.assign(size_t{1} << depth_, {});
            quantizer_ = std::make_unique<TIEQuantizer>(*picture_, colors_, static_cast<int>(colors_.size()));
            IESetColorMap(params_, colors_);
        }
    }

    void WriteHeader() {
        const bool mapped = (depth_ == 4 || depth_ == 8) && !Grey();
        // Type 1 is colour-mapped, 3 grey and 2 true colour, plus 8 when run-length coded;
        // compressed 24-bit output is therefore 10.
        const uint8_t type = static_cast<uint8_t>((mapped ? 1 : depth_ <= 8 ? 3 : 2) + (params_.TGACompressed ? 8 : 0));
        TTgaHeader header;
        // The ID is written with a zero terminator counted inside IdLength, so at most 254
        // characters are kept.
        header.IdLength = static_cast<uint8_t>(std::min<size_t>(params_.TGAImageID.size() + 1, 255));
        header.ColorMapType = mapped ? 1 : 0;
        header.ImageType = type;
        if (mapped) {
            header.MapLength = static_cast<uint16_t>(colors_.size());
            // Map entries go out as 3 bytes each, blue first.
            header.MapEntrySize = 24;
        }
        header.XOrigin = static_cast<uint16_t>(params_.TGAXPos);
        header.YOrigin = static_cast<uint16_t>(params_.TGAYPos);
        header.Width = static_cast<uint16_t>(picture_->GetWidth());
        header.Height = static_cast<uint16_t>(picture_->GetHeight());
        header.Depth = static_cast<uint8_t>(depth_);
        // Rows are always marked top-down, so rows can be written in order from y = 0; 32-bit
        // output also declares 8 alpha bits.
        header.Descriptor = kTopDown | (depth_ == 32 ? kEightAlphaBits : 0);
        const auto bytes = EncodeTgaHeader(header);
        out_.assign(bytes.begin(), bytes.end());
        out_.insert(out_.end(), params_.TGAImageID.begin(), params_.TGAImageID.begin() + (header.IdLength - 1));
        out_.push_back(0);
        if (mapped) {
            for (const TBGRPixel& c : colors_) out_.insert(out_.end(), {c.b, c.g, c.r});
        }
    }

    void WriteRow(int y) {
        const int width = picture_->GetWidth();
        const uint8_t* row = picture_->GetScanLine(y);
        if (bilevel_) {
            line_.resize(static_cast<size_t>(width));
            // Each bit becomes one byte per pixel, 0 or 255.
            for (int x = 0; x < width; ++x) line_[static_cast<size_t>(x)] = IEGetBit(row, x) ? 255 : 0;
        } else if (depth_ == 32) {
            const auto* pixels = reinterpret_cast<const TBGRPixel*>(row);
            line_.clear();
            for (int x = 0; x < width; ++x) {
                // Pixels are written blue, green, red, then alpha taken from the mask at the same
                // position. alphaMask_ is set here because OutputDepth picks 32 only when a mask
                // exists.
                line_.insert(line_.end(), {pixels[x].b, pixels[x].g, pixels[x].r,
                                           static_cast<uint8_t>(alphaMask_->GetPixel(x, y))});
            }
        } else {
            line_.assign(size_t{3} * static_cast<size_t>(width), 0);
            // The buffer is sized for the 24-bit worst case, then cut to the length
            // IEConvertPixelRow returns.
            line_.resize(static_cast<size_t>(IEConvertPixelRow(row, line_.data(), 24, depth_, width, colors_, quantizer_.get())));
            // Grey output writes the grey of each index's colour.
            if (Grey()) {
                for (uint8_t& value : line_) value = static_cast<uint8_t>(IEBGRToGray(colors_[value].Packed()));
            }
        }
        if (params_.TGACompressed) {
            // Encodes width pixels of depth_/8 bytes each: 1 byte at 8 bits, 3 at 24.
            EncodeTgaRow(line_.data(), width, depth_ / 8, out_);
        } else {
            out_.insert(out_.end(), line_.begin(), line_.end());
        }
    }

    TIEBitmap& source_;
    TIOParamsVals& params_;
    TIEMask* alphaMask_;
    TIECodecProgress& progress_;
    int depth_ = 24;
    bool bilevel_ = false;
    TIEBitmap* picture_ = nullptr;
    std::unique_ptr<TIEBitmap> holder_;
    std::vector<TBGRPixel> colors_;
    std::unique_ptr<TIEQuantizer> quantizer_;
    std::vector<uint8_t> line_;
    std::vector<uint8_t> out_;
};

}  // namespace

void IEWriteTGAStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIEMask* alphaMask,
                      TIECodecProgress& progress) {
    // Sides above 65535 do not fit the 16-bit header fields, so this check comes first and nothing
    // is written when it fails.
    if (!IEFitsSixteenBits(bitmap.GetWidth(), bitmap.GetHeight(), progress)) return;
    const std::vector<uint8_t> bytes = TTgaWriter(bitmap, params, alphaMask, progress).Write();
    IEWriteBytes(stream, bytes, progress);
}

void IETGACodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras) {
    // The codec table's mask, if present, decides between 24- and 32-bit output.
    IEWriteTGAStream(stream, bitmap, params, extras.Mask.get(), progress);
}

}  // namespace vantrel
