/*
 * Encodes a bitmap as a single-picture GIF89a stream. IndexedPicture first turns the bitmap into
 * 24 bits and one palette index per pixel. It takes the picture's own colours when TOutputColorMap
 * finds them exact, and otherwise dithers the picture to an adaptive palette. WriteGifStream then
 * writes the header with a global table, a graphic control extension, the image descriptor, the
 * LZW data and the trailer through a TCheckedStream, whose failure state gives the answer.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "conversion/codecs/checked_stream.h"
#include "conversion/codecs/encoded_file.h"
#include "conversion/codecs/gif_codec.h"
#include "conversion/codecs/output_color_map.h"
#include "coding/lzw_coders.h"
#include "conversion/output_palette.h"
#include "engine/gif/dib_reader.h"
#include "engine/gif/gif_stream_routines.h"
#include "engine/quantize/ie_quantizer.h"
#include "engine/quantize/octree_palette.h"
#include "engine/quantize/reduce_bitmap_colors.h"

namespace vantrel {
namespace {

constexpr int kMaxSide = 65535;

void WriteWord(TStream& stream, int32_t value) {
    // Clamped to 0..65535 and written low byte first: -5 writes 0, and 70000 writes 65535.
    const auto word = static_cast<uint16_t>(std::clamp(value, 0, kMaxSide));
    StreamWriteByte(stream, static_cast<uint8_t>(word));
    StreamWriteByte(stream, static_cast<uint8_t>(word >> 8));
}

PixelColor PixelColorOf(const TBgrTriple& colour) {
    // Blue goes in the low byte and red in bits 16 to 23.
    return PixelColor{colour.Blue} | PixelColor{colour.Green} << 8 | PixelColor{colour.Red} << 16;
}

// Table size bits: 1 or 2 colours give 1 bit, 3 to 16 give 4, and more give 8 (200 colours get 256
// entries).
int BitsForColorCount(int32_t count) { return count < 3 ? 1 : count <= 16 ? 4 : 8; }

TGifLzwEncoder EncoderOf(const TIParams& params) {
    // An encoder in params wins over the global hook, which wins over the built-in GifLzwEncode.
    if (params.GifLzwEncoder) return params.GifLzwEncoder;
    return GifLzwEncodeHook ? GifLzwEncodeHook : GifLzwEncode;
}

// The picture as palette indices: of its own colours when they fit, else of the median-cut
// palette after dithering the picture to it.
class IndexedPicture {
public:
    IndexedPicture(TBitmap& bitmap, int32_t wantedColors, int32_t ditherStrength) {
        // The caller's bitmap is left in 24-bit format.
        bitmap.SetPixelFormat(pf24bit);
        TDIBReader reader(bitmap, pf24bit);
        colorCount_ = std::clamp(wantedColors, 1, TLogicalPalette::kMaxEntries);
        quantizer_ = std::make_unique<TOutputColorMap>(PictureViewOf(reader, bitmap), colorMap_, colorCount_);
        std::unique_ptr<TBitmap> reduced;
        // When the colour map is not exact, its colours seed an adaptive palette, and the picture
        // is reduced to it with the given dither strength; indices are then read from the reduced
        // copy.
        if (!quantizer_->Exact()) {
            std::vector<TBgrTriple> colors;
            for (int32_t i = 0; i < colorCount_; ++i) colors.push_back(TBgrTriple{colorMap_[i].rgbtBlue, colorMap_[i].rgbtGreen, colorMap_[i].rgbtRed});
            const TLogicalPalette palette = CreateAdaptivePalette(colors, colorCount_);
            reduced = ReduceBitmapColors(bitmap, kReduceGivenPalette, ditherStrength, 8, &palette);
            reduced->SetPixelFormat(pf24bit);
        }
        const TBitmap& indexed = reduced ? *reduced : bitmap;
        const int width = bitmap.Width(), height = bitmap.Height();
        indices_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const TRGBTriple*>(indexed.ScanLine(y));
            uint8_t* target = indices_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            // Each pixel's index comes from the same quantizer that filled colorMap_, so the
            // indices and the table agree.
            for (int x = 0; x < width; ++x) target[x] = quantizer_->RGBIndex(ToPixelColor(row[x]));
        }
    }

    const std::array<TRGBTriple, 256>& ColorMap() const { return colorMap_; }
    const TOutputColorMap& Quantizer() const { return *quantizer_; }
    const std::vector<uint8_t>& Indices() const { return indices_; }

private:
    std::array<TRGBTriple, 256> colorMap_{};
    int32_t colorCount_ = 0;
    std::unique_ptr<TOutputColorMap> quantizer_;
    std::vector<uint8_t> indices_;
};

void WriteHeaderAndTable(TStream& stream, int width, int height, int bits, uint8_t background, const std::array<TRGBTriple, 256>& map) {
    // Every file carries a graphic control extension, which needs the 89a signature.
    stream.Write("GIF89a", 6);
    WriteWord(stream, width);
    WriteWord(stream, height);
    // Global table flag, colour resolution and table size all come from bits: bits 4 gives 0x80 +
    // 48 + 3 = 0xB3.
    StreamWriteByte(stream, static_cast<uint8_t>(0x80 + (bits - 1) * 16 + (bits - 1)));
    StreamWriteByte(stream, background);
    StreamWriteByte(stream, 0);
    // 2^bits entries in red, green, blue order; the map holds 256, enough for 8 bits.
    for (int i = 0; i < 1 << bits; ++i) {
        const uint8_t rgb[3] = {map[i].rgbtRed, map[i].rgbtGreen, map[i].rgbtBlue};
        stream.Write(rgb, 3);
    }
}

void WriteGraphicControl(TStream& stream, const TIParams& params, uint8_t transparentIndex) {
    const uint8_t introducer[3] = {0x21, 0xF9, 4};
    stream.Write(introducer, 3);
    // Bit 0 is the transparency flag, and 8 sets disposal method 2, restore to background.
    StreamWriteByte(stream, static_cast<uint8_t>((params.GifTransparent ? 1 : 0) + 8));
    WriteWord(stream, params.GifDelayTime);
    StreamWriteByte(stream, transparentIndex);
    StreamWriteByte(stream, 0);
}

void WriteImageDescriptor(TStream& stream, const TIParams& params, int width, int height) {
    StreamWriteByte(stream, 0x2C);
    WriteWord(stream, params.GifImageLeft);
    WriteWord(stream, params.GifImageTop);
    WriteWord(stream, width);
    WriteWord(stream, height);
    // No local table follows, so only the interlace bit can be set.
    StreamWriteByte(stream, params.GifInterlaced ? 0x40 : 0);
}

}  // namespace

bool WriteGifStream(TStream& stream, TBitmap& bitmap, TIParams& params) {
    const int width = bitmap.Width(), height = bitmap.Height();
    // Sides outside 1..65535 are refused before anything is written.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    const IndexedPicture picture(bitmap, params.GifColorCount, params.GifDither);
    // Clamped as IndexedPicture clamps it, so the table size matches the colour count used for the
    // indices.
    const int bits = BitsForColorCount(std::clamp(params.GifColorCount, 1, TLogicalPalette::kMaxEntries));
    TCheckedStream out(stream);
    const TOutputColorMap& quantizer = picture.Quantizer();
    WriteHeaderAndTable(out, width, height, bits, quantizer.RGBIndex(PixelColorOf(params.GifBackgroundColor)), picture.ColorMap());
    // Background and transparent colours become palette indices through the same quantizer as the
    // pixels.
    WriteGraphicControl(out, params, quantizer.RGBIndex(PixelColorOf(params.GifTransparentColor)));
    WriteImageDescriptor(out, params, width, height);
    EncoderOf(params)(out, height, width, params.GifInterlaced, picture.Indices().data(), bits);
    StreamWriteByte(out, 0x3B);
    // TCheckedStream reports any failed write made along the way.
    return !out.Failed();
}

bool WriteGifToFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params) {
    return WriteEncodedFile(fileName, [&](TStream& stream) { return WriteGifStream(stream, bitmap, params); });
}

int64_t GetGifEncodedSize(TBitmap& bitmap, TIParams& params) {
    TMemoryStream memory;
    // The answer is ignored: a refused size writes nothing, and the empty stream's size is
    // returned.
    WriteGifStream(memory, bitmap, params);
    return memory.Size();
}

}  // namespace vantrel
