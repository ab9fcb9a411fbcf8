/*
 * Writes a bitmap as PCX by building the whole file in memory. TPcxWriter::Write picks the bit
 * depth with TotalBits and reserves room for the header. One of WriteBilevel, WriteIndexed or
 * WriteTrueColor then sets the layout and appends row data, and Write encodes the header over the
 * reserved bytes. IEWritePCXStream first checks that both sides fit the header's 16-bit fields,
 * then writes the bytes in one go. The indexed path also stores its palette in the parameters'
 * colour map.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "coding/pcx_header.h"
#include "coding/pcx_run_length.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_pcx_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {
namespace {

// Byte that precedes the 256-entry palette appended after 8-bit data.
constexpr uint8_t kPaletteMark = 12;

// The bits per pixel written: 1, 4, 8 or 24 as the parameters ask; any other total (the
// parameters of a loaded 16-bit, 48-bit, CMYK or RGBA file) writes the picture's own layout.
int TotalBits(const TIOParamsVals& params, TIEBitmap& picture) {
    // BitsPerSample 1 means 1 bit whatever the sample count; otherwise the product counts: 8 × 3 =
    // 24, 4 × 1 = 4 and 2 × 2 = 4, while 16 × 3 = 48 falls back.
    const int asked = params.BitsPerSample == 1 ? 1 : params.BitsPerSample * params.SamplesPerPixel;
    if (asked == 1 || asked == 4 || asked == 8 || asked == 24) return asked;
    return picture.GetPixelFormat() == ie1g ? 1 : 24;
}

// Sets the 16-colour map's entry.
void PutRGB(TPcxHeader& header, size_t entry, const TBGRPixel& color) {
    header.Palette16[3 * entry] = color.r;
    header.Palette16[3 * entry + 1] = color.g;
    header.Palette16[3 * entry + 2] = color.b;
}

class TPcxWriter {
public:
    TPcxWriter(TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress)
        : source_(bitmap), params_(params), progress_(progress), width_(bitmap.GetWidth()), height_(bitmap.GetHeight()) {}

    std::vector<uint8_t> Write() {
        const int bits = TotalBits(params_, source_);
        // Zeroed header space comes first so row data lands after it; the header can only be
        // encoded once the chosen path has set layout and palette.
        out_.assign(kPcxHeaderSize, 0);
        header_.Manufacturer = 10;
        header_.Version = static_cast<uint8_t>(params_.PcxVersion);
        header_.Encoding = params_.PcxCompression ? 1 : 0;
        header_.Width = width_;
        header_.Height = height_;
        // DPI is cut to the header's 16-bit fields.
        header_.XResolution = static_cast<uint16_t>(params_.DpiX);
        header_.YResolution = static_cast<uint16_t>(params_.DpiY);
        // Palette-type field 1; the true-colour path sets it to 0.
        header_.PaletteInfo = 1;
        switch (bits) {
            case 1: WriteBilevel(); break;
            case 4: WriteIndexed(4); break;
            case 8: WriteIndexed(8); break;
            default: WriteTrueColor(); break;
        }
        const auto header = EncodePcxHeader(header_);
        std::copy(header.begin(), header.end(), out_.begin());
        return std::move(out_);
    }

private:
    void SetLayout(int bitsPerPixel, int planes, int64_t lineBytes) {
        header_.BitsPerPlane = static_cast<uint8_t>(bitsPerPixel);
        header_.Planes = static_cast<uint8_t>(planes);
        // PCX lines are padded to an even byte count: 3 bytes become 4, while 2 stay 2.
        lineBytes_ = lineBytes + (lineBytes & 1);
        header_.BytesPerLine = static_cast<uint16_t>(lineBytes_);
    }

    // Appends count bytes of a plane line (every stride-th from start), coded or padded raw.
    void AppendLine(const uint8_t* source, int64_t count, int64_t stride, int64_t start) {
        if (params_.PcxCompression) {
            EncodePcxRow(out_, source, count, stride, start);
            return;
        }
        for (int64_t i = 0; i < count; ++i) out_.push_back(source[start + i * stride]);
        // Raw lines are zero-padded to the even line length, e.g. 3 data bytes plus 1.
        out_.resize(out_.size() + static_cast<size_t>(lineBytes_ - count), 0);
    }

    void WriteBilevel() {
        std::unique_ptr<TIEBitmap> holder;
        TIEBitmap* bilevel = &source_;
        TBGRPixel colors[2] = {{0, 0, 0}, {255, 255, 255}};
        if (source_.GetPixelFormat() != ie1g) {
            // A colour picture is reduced to two colours, which also fills colors with the pair
            // used; when that fails, a plain 1-bit copy is taken with black and white.
            holder = IEConvertToTwoColorBitmap(source_, colors[0], colors[1]);
            if (holder) {
                bilevel = holder.get();
            } else {
                colors[0] = {0, 0, 0};
                colors[1] = {255, 255, 255};
                bilevel = &IEPictureIn(source_, ie1g, holder);
            }
        }
        // Eight pixels per byte: width 17 needs 3 bytes, which SetLayout pads to 4.
        const int64_t lineBytes = (width_ + 7) / 8;
        SetLayout(1, 1, lineBytes);
        PutRGB(header_, 0, colors[0]);
        PutRGB(header_, 1, colors[1]);
        IEForEachRow(height_, progress_, [&](int y) { AppendLine(bilevel->GetScanLine(y), lineBytes, 1, 0); });
    }

    void WriteIndexed(int bits) {
        std::unique_ptr<TIEBitmap> holder;
        // holder keeps any converted 24-bit copy alive while rows are read.
        TIEBitmap& picture = IEPictureIn(source_, ie24RGB, holder);
        const int count = 1 << bits;
        std::vector<TBGRPixel> colors(static_cast<size_t>(count));
        // Fills colors with count palette entries for picture; RGBIndex later maps each pixel to
        // one of them.
        TIEQuantizer quantizer(picture, colors, count);
        const int64_t lineBytes = bits == 4 ? (width_ + 1) / 2 : width_;
        SetLayout(bits, 1, lineBytes);
        // A 16-colour palette fits in the header; the 256-colour one is appended after the data.
        if (bits == 4) {
            for (size_t i = 0; i < colors.size(); ++i) PutRGB(header_, i, colors[i]);
        }
        std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
        IEForEachRow(height_, progress_, [&](int y) {
            // Cleared for each row because 4-bit pixels are ORed into place.
            std::fill(line.begin(), line.end(), 0);
            const auto* pixels = reinterpret_cast<const TBGRPixel*>(picture.GetScanLine(y));
            for (int x = 0; x < width_; ++x) {
                const auto index = static_cast<uint8_t>(std::clamp(quantizer.RGBIndex(pixels[x]), 0, count - 1));
                // 4-bit rows pack two pixels per byte with even x in the high nibble, so indexes 5
                // and 3 give 0x53; 8-bit rows use one byte per pixel.
                if (bits == 8) line[static_cast<size_t>(x)] = index;
                else line[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(index << ((x & 1) ? 0 : 4));
            }
            AppendLine(line.data(), lineBytes, 1, 0);
        });
        // The palette is appended only to a finished 8-bit file: the marker byte, then 256 red,
        // green, blue triples.
        if (bits == 8 && !progress_.Aborted()) {
            out_.push_back(kPaletteMark);
            for (const TBGRPixel& c : colors) out_.insert(out_.end(), {c.r, c.g, c.b});
        }
        // The palette used is handed back to the caller through the colour map.
        IESetColorMap(params_, std::move(colors));
    }

    void WriteTrueColor() {
        std::unique_ptr<TIEBitmap> holder;
        TIEBitmap& picture = IEPictureIn(source_, ie24RGB, holder);
        // Three 8-bit planes, each one picture width long before padding.
        SetLayout(8, 3, width_);
        header_.PaletteInfo = 0;
        IEForEachRow(height_, progress_, [&](int y) {
            const uint8_t* row = picture.GetScanLine(y);
            // Scan lines hold blue, green, red for each pixel, so starts 2, 1, 0 with stride 3
            // write the red, green and blue planes in that order.
            for (int plane : {2, 1, 0}) AppendLine(row, width_, 3, plane);
        });
    }

    TIEBitmap& source_;
    TIOParamsVals& params_;
    TIECodecProgress& progress_;
    int width_;
    int height_;
    // Padded line length set by SetLayout; AppendLine pads raw lines to it.
    int64_t lineBytes_ = 0;
    TPcxHeader header_;  // written over the first bytes of out_ at the end
    std::vector<uint8_t> out_;
};

}  // namespace

void IEWritePCXStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    // IEFitsSixteenBits decides; when it fails, nothing is built or written.
    if (!IEFitsSixteenBits(bitmap.GetWidth(), bitmap.GetHeight(), progress)) return;
    const std::vector<uint8_t> bytes = TPcxWriter(bitmap, params, progress).Write();
    IEWriteBytes(stream, bytes, progress);
}

void IEPCXCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    IEWritePCXStream(stream, bitmap, params, progress);
}

}  // namespace vantrel
