/*
 * Builds a complete BMP file in memory and writes it to the stream in one go. TBmpWriter picks the
 * bit count from the parameters and the picture's alpha, chooses between the 12-byte core header
 * and the 40- or 64-byte info header and whether RLE applies, then appends the info header, the
 * palette and the rows from the bottom up. Sizes and the pixel offset, known only at the end, are
 * patched in last, and the palette written is copied back to ColorMap.
 */
#include <algorithm>
#include <cstring>

#include "coding/little_endian.h"
#include "imaging/io/formats/ie_bmp_codec.h"
#include "imaging/io/formats/ie_bmp_rle.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/proc/ie_helpers.h"
#include "platform/bitmap_info.h"

namespace vantrel {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;

// BitsPerSample 1 or 4 is kept, one sample gives 8 bits, and colour gives 32 bits when the picture
// has alpha, even if it will not be saved.
int OutputBitCount(const TIOParamsVals& params, TIEBitmap& bitmap) {
    if (params.BitsPerSample == 1 || params.BitsPerSample == 4) return params.BitsPerSample;
    if (params.SamplesPerPixel == 1) return 8;
    return bitmap.HasAlphaChannel() ? 32 : 24;
}

// The palette indices of a row, packed at 1, 4 or 8 bits into a padded file row.
void PackIndices(std::span<const uint8_t> indices, int bitCount, uint8_t* row) {
    for (size_t x = 0; x < indices.size(); ++x) {
        if (bitCount == 8) {
            row[x] = indices[x];
        } else if (bitCount == 4) {
            // The row must arrive zeroed because 4-bit indices are OR-ed in, high nibble first.
            row[x / 2] |= static_cast<uint8_t>((indices[x] & 0x0F) << ((x & 1) ? 0 : 4));
        }
    }
}

class TBmpWriter {
public:
    TBmpWriter(TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress, bool saveAlpha)
        : source_(bitmap), params_(params), progress_(progress), saveAlpha_(saveAlpha) {}

    std::vector<uint8_t> Write() {
        bitCount_ = OutputBitCount(params_, source_);
        width_ = source_.GetWidth();
        height_ = source_.GetHeight();
        // The core header stores 16-bit dimensions, so larger pictures fall back to the 40-byte
        // header; RLE is only written with an info header at 4 or 8 bits.
        core_ = params_.BmpHeaderVersion == 2 && width_ <= 0xFFFF && height_ <= 0xFFFF;
        rle_ = !core_ && params_.BmpCompression == 1 && (bitCount_ == 4 || bitCount_ == 8);
        out_.assign(kFileHeaderSize, 0);
        out_[0] = 'B';
        out_[1] = 'M';
        WriteInfoHeader();
        if (bitCount_ == 1) {
            WriteBilevel();
        } else if (bitCount_ <= 8) {
            WriteIndexed();
        } else {
            WriteTrueColor();
        }
        // RLE data ends with the end-of-bitmap code 0 1.
        if (rle_) out_.insert(out_.end(), {0, 1});
        // For a 2 x 2 24-bit picture with a 40-byte header, pixels start at 14 + 40 = 54, each
        // 6-byte row pads to 8, and the file is 70 bytes with an image size of 16 at header offset
        // 20.
        PutLE32(out_.data() + 2, static_cast<uint32_t>(out_.size()));
        PutLE32(out_.data() + 10, static_cast<uint32_t>(pixelStart_));
        if (!core_) PutLE32(out_.data() + kFileHeaderSize + 20, static_cast<uint32_t>(out_.size() - pixelStart_));
        return std::move(out_);
    }

private:
    void WriteInfoHeader() {
        if (core_) {
            AppendLE32(out_, kCoreHeaderSize);
            AppendLE16(out_, static_cast<uint16_t>(width_));
            AppendLE16(out_, static_cast<uint16_t>(height_));
            AppendLE16(out_, 1);
            AppendLE16(out_, static_cast<uint16_t>(bitCount_));
            return;
        }
        const uint32_t size = params_.BmpHeaderVersion == 3 ? kBmpOs2InfoHeaderSize : kBmpInfoHeaderSize;
        AppendLE32(out_, size);
        AppendLE32(out_, static_cast<uint32_t>(width_));
        AppendLE32(out_, static_cast<uint32_t>(height_));
        AppendLE16(out_, 1);
        AppendLE16(out_, static_cast<uint16_t>(bitCount_));
        AppendLE32(out_, rle_ ? (bitCount_ == 4 ? BI_RLE4 : BI_RLE8) : BI_RGB);
        AppendLE32(out_, 0);  // image data size, filled in at the end
        AppendLE32(out_, static_cast<uint32_t>(IEDpiToPixelsPerMetre(params_.DpiX)));
        AppendLE32(out_, static_cast<uint32_t>(IEDpiToPixelsPerMetre(params_.DpiY)));
        AppendLE32(out_, bitCount_ <= 8 ? 1u << bitCount_ : 0);
        AppendLE32(out_, 1u << (bitCount_ % 32));
        // The OS/2 header writes the 40 fields above and zero-fills the remaining 24 bytes.
        out_.resize(out_.size() + (size - kBmpInfoHeaderSize), 0);
    }

    void WritePalette(const std::vector<TBGRPixel>& colors) {
        for (const TBGRPixel& c : colors) {
            out_.insert(out_.end(), {c.b, c.g, c.r});
            // Core palettes use 3-byte entries, info-header palettes 4.
            if (!core_) out_.push_back(0);
        }
        pixelStart_ = out_.size();
        IESetColorMap(params_, colors);
    }

    // Appends the rows from the bottom; rowFn(imageRow, fileRow) fills a zeroed padded row.
    template <typename RowFn>
    void WriteRows(RowFn rowFn) {
        // Rows are filled from the last picture row up, each zeroed so that padding bytes are 0.
        const size_t rowLen = static_cast<size_t>(DibStride(width_, bitCount_));
        std::vector<uint8_t> row(rowLen);
        IEForEachRow(height_, progress_, [&](int done) {
            std::fill(row.begin(), row.end(), 0);
            rowFn(height_ - 1 - done, row.data());
            out_.insert(out_.end(), row.begin(), row.end());
        });
    }

    void WriteBilevel() {
        std::unique_ptr<TIEBitmap> holder;
        TIEBitmap* bilevel = &source_;
        std::vector<TBGRPixel> colors{{0, 0, 0}, {255, 255, 255}};
        if (source_.GetPixelFormat() != ie1g) {
            holder = IEConvertToTwoColorBitmap(source_, colors[0], colors[1]);
            if (!holder) {
                // If the two-colour conversion gives nothing, the picture is taken as ie1g with a
                // black and white palette.
                colors = {{0, 0, 0}, {255, 255, 255}};
                bilevel = &IEPictureIn(source_, ie1g, holder);
            } else {
                bilevel = holder.get();
            }
        }
        WritePalette(colors);
        const size_t bytes = static_cast<size_t>((width_ + 7) / 8);
        WriteRows([&](int y, uint8_t* row) { std::memcpy(row, bilevel->GetScanLine(y), bytes); });
    }

    void WriteIndexed() {
        // ie8p keeps its indices at 8 bits only; 4-bit output of it is reduced from colour.
        std::unique_ptr<TIEBitmap> holder;
        // Only an ie8p source written at 8 bits keeps its indices; anything else is taken as
        // ie24RGB and reduced to count colours.
        const bool keepIndices = source_.GetPixelFormat() == ie8p && bitCount_ == 8;
        TIEBitmap& picture = keepIndices ? source_ : IEPictureIn(source_, ie24RGB, holder);
        const int count = 1 << bitCount_;
        std::vector<TBGRPixel> colors(static_cast<size_t>(count));
        TIEQuantizer quantizer(picture, colors, count);
        WritePalette(colors);
        std::vector<uint8_t> indices(static_cast<size_t>(width_));
        const auto rowIndices = [&](int y) {
            if (keepIndices) {
                std::memcpy(indices.data(), picture.GetScanLine(y), indices.size());
                return;
            }
            const auto* pixels = reinterpret_cast<const TBGRPixel*>(picture.GetScanLine(y));
            for (int x = 0; x < width_; ++x) {
                indices[static_cast<size_t>(x)] = static_cast<uint8_t>(std::clamp(quantizer.RGBIndex(pixels[x]), 0, count - 1));
            }
        };
        if (!rle_) {
            WriteRows([&](int y, uint8_t* row) {
                rowIndices(y);
                PackIndices(indices, bitCount_, row);
            });
            return;
        }
        // RLE rows are appended bottom-up straight into out_, each ended by its own end-of-line
        // code, with no row padding.
        IEForEachRow(height_, progress_, [&](int done) {
            rowIndices(height_ - 1 - done);
            if (bitCount_ == 4) {
                IEEncodeRLE4Row(indices, out_);
            } else {
                IEEncodeRLE8Row(indices, out_);
            }
        });
    }

    void WriteTrueColor() {
        // With no palette, the pixels follow the info header.
        pixelStart_ = out_.size();
        std::unique_ptr<TIEBitmap> holder;
        TIEBitmap& picture = IEPictureIn(source_, ie24RGB, holder);
        const bool alpha = bitCount_ == 32 && saveAlpha_ && source_.HasAlphaChannel();
        WriteRows([&](int y, uint8_t* row) {
            const auto* pixels = reinterpret_cast<const TBGRPixel*>(picture.GetScanLine(y));
            if (bitCount_ == 24) {
                std::memcpy(row, pixels, static_cast<size_t>(width_) * 3);
                return;
            }
            for (int x = 0; x < width_; ++x) {
                uint8_t* p = row + 4 * x;
                p[0] = pixels[x].b;
                p[1] = pixels[x].g;
                p[2] = pixels[x].r;
                // Without saved alpha the fourth byte is 255, fully opaque.
                p[3] = alpha ? source_.GetAlpha(x, y) : 255;
            }
        });
    }

    TIEBitmap& source_;
    TIOParamsVals& params_;
    TIECodecProgress& progress_;
    bool saveAlpha_;
    int bitCount_ = 24;
    int width_ = 0;
    int height_ = 0;
    bool core_ = false;
    bool rle_ = false;
    size_t pixelStart_ = 0;
    std::vector<uint8_t> out_;
};

}  // namespace

void IEWriteBMPStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      bool saveAlpha) {
    const std::vector<uint8_t> bytes = TBmpWriter(bitmap, params, progress, saveAlpha).Write();
    // Nothing is written when the progress was aborted during building.
    if (!progress.Aborted()) IEWriteBytes(stream, bytes, progress);
}

void IEBMPCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    IEWriteBMPStream(stream, bitmap, params, progress, params.BmpAlphaChannel);
}

}  // namespace vantrel
