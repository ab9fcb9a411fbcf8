/*
 * Decodes the merged IDAT data into the owner's bitmap after loading, and encodes the bitmap back
 * into that data on saving. On load, PrepareBitmap sizes the bitmap and sets its palette or gray
 * ramp. DecodePass then reads each row of one whole-image pass, or of the seven Adam7 passes,
 * unfilters it against the row before and hands it to TRowCopier to place its pixels. On save,
 * EncodeImage turns each scan line into a file row, lets TRowFilter pick its filter and compresses
 * the result into Data.
 */
#include "formats/png/chunk_idat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "coding/zlib_stream.h"
#include "formats/color_manager.h"
#include "formats/png/png_chunks.h"
#include "formats/png/png_error.h"
#include "formats/png/png_filters.h"
#include "formats/png/png_image.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// Where the pixels of one interlace pass lie; mask names its columns in each group of eight.
struct TPass {
    int RowStart;
    int ColumnStart;
    int RowStep;
    int ColumnStep;
    uint8_t Mask;
};

// The seven Adam7 passes of the PNG standard, in the order the file stores them; a pass's rows
// start at RowStart and repeat every RowStep rows.
constexpr std::array<TPass, 7> kAdam7Passes = {{
    {0, 0, 8, 8, 128}, {0, 4, 8, 8, 8}, {4, 0, 8, 4, 136}, {0, 2, 4, 4, 34},
    {2, 0, 4, 2, 170}, {0, 1, 2, 2, 85}, {1, 0, 2, 1, 255},
}};
// A non-interlaced image is read as one pass covering every row and column.
constexpr TPass kWholeImage{0, 0, 1, 1, 255};

int SamplesOf(uint8_t colorType) {
    switch (colorType) {
        case ctGray:
        case ctPalette: return 1;
        case ctGrayAlpha: return 2;
        case ctRGB: return 3;
        case ctRGBA: return 4;
        default: RaisePNGError("Could not read the image because it has an unknown color type.");
    }
}

// RGB and RGBA become 24-bit; gray alpha and 16-bit gray become 8-bit; gray and palette images are
// 1-bit at depth 1, 4-bit at depths 2 and 4, and 8-bit at 8.
TPixelFormat BitmapFormatFor(uint8_t colorType, uint8_t bitDepth) {
    if (colorType == ctRGB || colorType == ctRGBA) return pf24bit;
    if (bitDepth == 1) return pf1bit;
    return bitDepth <= 4 ? pf4bit : pf8bit;
}

int BitsOf(TPixelFormat format) {
    switch (format) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        default: return 24;
    }
}

// Turns unfiltered rows of the file into scan lines of the bitmap.
class TRowCopier {
public:
    // indexed_ holds for gray and palette images of up to 8 bits; their rows go through the colour
    // manager, from the file depth to the bitmap's bits, for example 2 to 4.
    TRowCopier(TPNGImage& image, const TChunkIHDR& header, const TChunkGAMA* gamma)
        : image_(image),
          gamma_(gamma),
          samples_(SamplesOf(header.ColorType())),
          sampleBytes_(header.BitDepth() == 16 ? 2 : 1),
          rgb_(BitmapFormatFor(header.ColorType(), header.BitDepth()) == pf24bit),
          indexed_((header.ColorType() == ctGray || header.ColorType() == ctPalette) && header.BitDepth() <= 8) {
        if (indexed_) {
            manager_.SetSourceScheme(schIndexed);
            manager_.SetTargetScheme(schIndexed);
            manager_.SetSourceBits(header.BitDepth());
            manager_.SetTargetBits(static_cast<uint8_t>(BitsOf(BitmapFormatFor(header.ColorType(), header.BitDepth()))));
        }
    }

    // Places pass pixel k of the row at column ColumnStart + k * ColumnStep of scan line y.
    void CopyPassRowToBitmap(const uint8_t* row, int y, const TPass& pass, int64_t passWidth) {
        uint8_t* scan = image_.ScanLine(y);
        if (indexed_) {
            const uint8_t* rows[1] = {row};
            manager_.ConvertRow(rows, scan, static_cast<uint32_t>(image_.Width()), pass.Mask);
            return;
        }
        // Other rows go a pixel at a time: only the first byte of each sample is used, the high
        // byte at depth 16, and alpha samples are skipped.
        const int64_t pixelBytes = int64_t{samples_} * sampleBytes_;
        for (int64_t k = 0; k < passWidth; ++k) {
            const uint8_t* pixel = row + k * pixelBytes;
            const int64_t x = pass.ColumnStart + k * pass.ColumnStep;
            // The bitmap stores blue, green, red, so the file's red sample lands in the third
            // byte.
            if (rgb_) {
                scan[3 * x] = Corrected(pixel[2 * sampleBytes_]);
                scan[3 * x + 1] = Corrected(pixel[sampleBytes_]);
                scan[3 * x + 2] = Corrected(pixel[0]);
            } else {
                scan[x] = pixel[0];
            }
        }
    }

private:
    uint8_t Corrected(uint8_t value) const { return gamma_ ? gamma_->ReadGamma(value) : value; }

    TPNGImage& image_;
    const TChunkGAMA* gamma_;
    int samples_;
    int sampleBytes_;
    bool rgb_;
    bool indexed_;
    TColorManager manager_;
};

// One gray entry per level the depth holds, spread evenly over 0 to 255: depth 2 gives 4 entries,
// 0, 85, 170 and 255; depth 16 is capped at 256.
std::vector<RGBQUAD> GrayRamp(uint8_t bitDepth, const TChunkGAMA* gamma) {
    const int count = bitDepth >= 8 ? 256 : 1 << bitDepth;
    std::vector<RGBQUAD> ramp(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto level = static_cast<uint8_t>(std::lround(i * 255.0 / (count - 1)));
        if (gamma) level = gamma->ReadGamma(level);
        ramp[i] = RGBQUAD{level, level, level, 0};
    }
    return ramp;
}

void PrepareBitmap(TPNGImage& image, const TChunkIHDR& header, const TChunkGAMA* gamma) {
    const TPixelFormat format = BitmapFormatFor(header.ColorType(), header.BitDepth());
    RequirePictureBytes(header.Width(), header.Height(), BitsOf(format));
    // The widest file row must be allocatable too (two of them are held).
    RequirePictureBytes(header.Width(), 1, SamplesOf(header.ColorType()) * header.BitDepth());
    image.SetSize(0, 0);
    image.SetPixelFormat(format);
    // Palette images need a PLTE chunk somewhere in the list; other non-24-bit formats get the
    // gray ramp with gamma already applied.
    if (header.ColorType() == ctPalette) {
        auto* palette = header.List().FirstOf<TChunkPLTE>();
        if (!palette) RaisePNGError("The current image requeries a palette but it is not avaliable.");
        palette->BuildPLTEPalette();
    } else if (format != pf24bit) {
        image.SetColorsForDepth(GrayRamp(header.BitDepth(), gamma), header.BitDepth());
    }
    image.SetSize(static_cast<int>(header.Width()), static_cast<int>(header.Height()));
}

// Reads, unfilters and copies the rows of one pass; false when the data ended first.
bool DecodePass(TZDecompressionStream& stream, TRowCopier& copier, const TChunkIHDR& header, const TPass& pass,
                TPNGImage& image, bool reportRows) {
    const int64_t width = header.Width();
    const int64_t height = header.Height();
    // Columns of the pass within the width: width 10 in the pass starting at column 4 with step 8
    // gives (10 + 8 - 4 - 1) / 8 = 1; width 3 gives 0, and the pass counts as done.
    const int64_t passWidth = (width + pass.ColumnStep - pass.ColumnStart - 1) / pass.ColumnStep;
    if (passWidth <= 0 || pass.RowStart >= height) return true;
    const TRowGeometry geometry = RowGeometryOf(header.ColorType(), header.BitDepth(), passWidth);
    const int64_t rowSize = geometry.RowBytes + 1;
    // Both rows start zeroed, so a pass's first row is unfiltered against a row of zeros, as PNG
    // requires.
    std::vector<uint8_t> previous(static_cast<size_t>(rowSize));
    std::vector<uint8_t> current(static_cast<size_t>(rowSize));
    for (int64_t y = pass.RowStart; y < height; y += pass.RowStep) {
        // A short read means the compressed data ended; rows already copied stay in the bitmap.
        if (stream.Read(current.data(), rowSize) != rowSize) return false;
        Unfilter(current[0], current.data() + 1, geometry.RowBytes, geometry.FilterOffset, previous.data() + 1);
        copier.CopyPassRowToBitmap(current.data() + 1, static_cast<int>(y), pass, passWidth);
        // The swap keeps the just-unfiltered row as previous; the other buffer is overwritten by
        // the next read.
        std::swap(previous, current);
        // Progress is the row's share of the height: row 50 of 200 reports 25.
        if (reportRows) image.ReportDrawing(static_cast<uint8_t>(std::lround(y * 100.0 / height)));
    }
    return true;
}

}  // namespace

TRowGeometry RowGeometryOf(uint8_t colorType, uint8_t bitDepth, int64_t width) {
    const int pixelBits = SamplesOf(colorType) * bitDepth;
    return {(width * pixelBits + 7) / 8, std::max(1, pixelBits / 8)};
}

void TChunkIDAT::AfterLoad() {
    TPNGImage& image = OwnerImage();
    const TChunkIHDR& header = HeaderChunk();
    // The gamma tables are filled by the gAMA chunk's own AfterLoad, which has run only when that
    // chunk comes before this one in the list.
    const TChunkGAMA* gamma = GammaChunk();
    const uint8_t interlace = header.InterlaceMethod();
    if (interlace > 1) RaisePNGError("The image has an unknown interlace method.");
    // Data holds every IDAT of the file concatenated by the chunk list, so it is decompressed as
    // one stream from the start.
    Data.SetPosition(0);
    TZDecompressionStream stream(Data);
    PrepareBitmap(image, header, gamma);
    TRowCopier copier(image, header, gamma);
    if (interlace == 0) {
        DecodePass(stream, copier, header, kWholeImage, image, image.OnProgress != nullptr);
        return;
    }
    // Decoding stops at the first pass whose data runs out; progress is reported after each pass,
    // 0 after the first and 100 after the seventh.
    for (size_t pass = 0; pass < kAdam7Passes.size(); ++pass) {
        if (!DecodePass(stream, copier, header, kAdam7Passes[pass], image, false)) return;
        image.ReportDrawing(static_cast<uint8_t>(std::lround(100.0 * pass / 6)));
    }
}

void TChunkIDAT::SaveChunk(TStream& stream) {
    EncodeImage();
    WriteFramed(stream);
}

void TChunkIDAT::EncodeImage() {
    const TPNGImage& image = OwnerImage();
    const TChunkIHDR& header = HeaderChunk();
    const TChunkGAMA* gamma = GammaChunk();
    // Row size and filter offset follow the header's colour type and depth at the bitmap's width.
    const TRowGeometry geometry = RowGeometryOf(header.ColorType(), header.BitDepth(), image.Width());
    // Formats without a PNG layout of their own are written from a 24-bit copy.
    const TBitmap* source = &image;
    TBitmap converted;
    const TPixelFormat format = image.PixelFormat();
    const bool indexed = format == pf1bit || format == pf4bit || format == pf8bit;
    // Other formats are converted on a copy, so the picture keeps its own format.
    if (!indexed && format != pf24bit) {
        converted.Assign(image);
        converted.SetPixelFormat(pf24bit);
        source = &converted;
    }
    Data.Clear();
    TCompressionStream compressor(TCompressionLevel::clDefault, Data);
    TRowFilter filter(image.Filters(), geometry.RowBytes, geometry.FilterOffset);
    std::vector<uint8_t> raw(static_cast<size_t>(geometry.RowBytes));
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* scan = source->ScanLine(y);
        if (indexed) {
            std::copy_n(scan, raw.size(), raw.begin());
        } else {
            // 24-bit scan lines are blue, green, red; the file wants red, green, blue,
            // gamma-encoded through the write table.
            for (size_t i = 0; i < raw.size(); i += 3) {
                raw[i] = scan[i + 2];
                raw[i + 1] = scan[i + 1];
                raw[i + 2] = scan[i];
            }
            if (gamma) std::ranges::transform(raw, raw.begin(), [gamma](uint8_t v) { return gamma->WriteGamma(v); });
        }
        // ChooseFilter keeps the previous row itself, so it must see each row once, top to bottom;
        // the filter type byte goes before the filtered bytes.
        const uint8_t filterType = filter.ChooseFilter(raw.data());
        compressor.WriteBuffer(&filterType, 1);
        compressor.WriteBuffer(filter.Filtered(filterType), geometry.RowBytes);
    }
    compressor.Finish();
}

}  // namespace vantrel
