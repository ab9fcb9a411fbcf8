/*
 * Writes a one-frame GIF. TGifWriter picks a source picture for the clamped depth, turns it into
 * one palette index per pixel, then writes the header with the global table, a graphic control
 * block, the image descriptor, the LZW data through the encoder hook, the comments and the
 * trailer. A bilevel source gives its bits directly with a black and white table; any other goes
 * through TIEQuantizer over table_. With an alpha channel, the last index of the table is held
 * back for transparent pixels. All bytes go through IESafeStreamWrite, so a short write sets
 * Aborting.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "coding/lzw_hooks.h"
#include "imaging/io/formats/ie_gif_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/model/ie_stream_text.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {
namespace {

// The largest value of the 16-bit size fields.
constexpr int kLargestSide = 65535;
// The longest data sub-block.
constexpr size_t kSubBlockSize = 255;

// The picture the indices come from: bilevel at depth 1; at other depths a palette or 24-bit
// picture, the only ones the quantizer takes colours from (others would come out grey).
TIEBitmap& SourceFor(TIEBitmap& bitmap, int depth, std::unique_ptr<TIEBitmap>& holder) {
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    if (depth == 1) {
        // Depth 1 takes an ie1g picture as is, else a two-colour conversion. When that yields
        // nothing, it falls through to a plain copy converted to ie1g.
        if (format == ie1g) return bitmap;
        TBGRPixel dark, light;
        holder = IEConvertToTwoColorBitmap(bitmap, dark, light);
        if (holder) return *holder;
    } else if (format == ie24RGB || format == ie8p) {
        return bitmap;
    }
    holder = std::make_unique<TIEBitmap>();
    holder->Assign(bitmap);
    holder->SetPixelFormat(depth == 1 ? ie1g : ie24RGB);
    return *holder;
}

// The table entry nearest to the colour: smallest sum of channel differences, first wins.
int ClosestIndex(std::span<const TBGRPixel> table, TBGRPixel color) {
    // Larger than any possible distance (at most 765), so the first entry always sets a best.
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const int distance = std::abs(table[i].r - color.r) + std::abs(table[i].g - color.g) + std::abs(table[i].b - color.b);
        // A strict comparison keeps the first of equal distances.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

class TGifWriter {
public:
    TGifWriter(TStream& stream, TIOParamsVals& params, TIECodecProgress& progress)
        : stream_(stream), params_(params), progress_(progress) {}

    void Write(TIEBitmap& bitmap) {
        // Depths outside 1..8 clamp: 0 writes 1 bit, 12 writes 8.
        const int depth = std::clamp(params_.BitsPerSample, 1, 8);
        std::unique_ptr<TIEBitmap> holder;
        TIEBitmap& source = SourceFor(bitmap, depth, holder);
        const bool alpha = bitmap.HasAlphaChannel();
        int colors = 1 << depth;
        if (alpha) {
            // One index is held back: at depth 4 the quantizer gets 15 colours, and index 15 means
            // transparent.
            --colors;
            params_.GIFTransparent = true;
        }
        const std::vector<uint8_t> indices = Indices(source, bitmap, colors, alpha);
        progress_.Report(30);
        if (progress_.Aborted()) return;
        const int entries = 1 << depth;
        WriteHeader(source, depth, entries);
        // With alpha the held-back index; else the entry nearest GIFTranspColor.
        const int transparent = alpha ? colors : Closest(source, params_.GIFTranspColor, entries);
        WriteControlAndDescriptor(source, transparent);
        progress_.Report(70);
        if (progress_.Aborted()) return;
        const TGifLzwEncoder encoder = params_.GIFLZWCompress ? params_.GIFLZWCompress : GifLzwEncodeHook;
        // By this point the header, table, control block and descriptor are already in the stream.
        if (!encoder) return progress_.Abort();
        encoder(stream_, source.GetHeight(), source.GetWidth(), params_.GIFInterlaced, indices.data(), depth);
        WriteComments();
        // The trailer byte.
        Put({0x3B});
        progress_.Report(100);
    }

private:
    void Put(std::initializer_list<uint8_t> bytes) { PutBytes(std::data(bytes), bytes.size()); }
    void PutBytes(const void* data, size_t count) {
        IESafeStreamWrite(stream_, *progress_.Aborting, data, static_cast<int64_t>(count));
    }
    // Low byte first, as GIF stores its words.
    void PutWord(int value) { Put({static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}); }

    std::vector<uint8_t> Indices(TIEBitmap& source, TIEBitmap& bitmap, int colors, bool alpha) {
        const int width = source.GetWidth(), height = source.GetHeight();
        std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
        if (source.GetPixelFormat() == ie1g) {
            table_[0] = TBGRPixel{0, 0, 0};
            table_[1] = TBGRPixel{255, 255, 255};
            for (int y = 0; y < height; ++y) {
                const uint8_t* bits = source.GetScanLine(y);
                // Bits are read most significant first: x = 9 is bit 6 of byte 1.
                for (int x = 0; x < width; ++x) indices[static_cast<size_t>(y) * width + x] = (bits[x >> 3] >> (7 - (x & 7))) & 1;
            }
            return indices;
        }
        // The quantizer gets table_ and the colour count; table_ is what the header writes out as
        // the palette.
        quantizer_ = std::make_unique<TIEQuantizer>(source, std::span(table_), colors);
        const bool palette = source.GetPixelFormat() == ie8p;
        for (int y = 0; y < height; ++y) {
            uint8_t* row = indices.data() + static_cast<size_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                const int index = palette ? source.GetScanLine(y)[x] : quantizer_->RGBIndex(source.GetPixelRGB(x, y));
                // Palette sources use their stored index; the clamp keeps every index below
                // colors, so the held-back index stays reserved.
                row[x] = static_cast<uint8_t>(std::clamp(index, 0, colors - 1));
            }
            if (alpha) {
                const uint8_t* alphaRow = bitmap.GetAlphaChannel()->GetScanLine(y);
                for (int x = 0; x < width; ++x)
                    if (alphaRow[x] != 255) row[x] = static_cast<uint8_t>(colors);
            }
        }
        return indices;
    }

    int Closest(TIEBitmap& source, TBGRPixel color, int entries) const {
        // For 24-bit sources the quantizer maps the colour. Otherwise, as with bilevel sources
        // that have no quantizer, the nearest of the first entries of table_ is used.
        if (quantizer_ && source.GetPixelFormat() == ie24RGB)
            return std::clamp(quantizer_->RGBIndex(color), 0, entries - 1);
        return ClosestIndex(std::span(table_.data(), static_cast<size_t>(entries)), color);
    }

    void WriteHeader(TIEBitmap& source, int depth, int entries) {
        const std::string& version = params_.GIFVersion;
        // GIFVersion is used only when it has at least 6 bytes and starts with GIF; otherwise
        // GIF89a.
        PutBytes(version.size() >= 6 && version.starts_with("GIF") ? version.data() : "GIF89a", 6);
        PutWord(source.GetWidth());
        PutWord(source.GetHeight());
        // Global-table flag, then colour resolution and table size both as depth - 1: depth 8
        // gives 0xF7. Then the background index and a zero aspect byte.
        Put({static_cast<uint8_t>(0x80 | (depth - 1) << 4 | (depth - 1)),
             static_cast<uint8_t>(Closest(source, params_.GIFBackground, entries)), 0});
        std::vector<uint8_t> rgb;
        // The table goes out in red, green, blue order, all 2^depth entries, including any the
        // palette left untouched.
        for (int i = 0; i < entries; ++i) rgb.insert(rgb.end(), {table_[i].r, table_[i].g, table_[i].b});
        PutBytes(rgb.data(), rgb.size());
    }

    void WriteControlAndDescriptor(TIEBitmap& source, int transparent) {
        // Extension introducer, graphic control label, block size 4, then the flags with the
        // transparency bit and disposal method.
        Put({0x21, 0xF9, 0x04,
             static_cast<uint8_t>((params_.GIFTransparent ? 1 : 0) | (params_.GIFDisposalMethod & 7) << 2)});
        PutWord(params_.GIFDelayTime);
        // The transparent index, the block terminator, then the image separator.
        Put({static_cast<uint8_t>(transparent), 0x00, 0x2C});
        PutWord(params_.GIFXPos);
        PutWord(params_.GIFYPos);
        PutWord(source.GetWidth());
        PutWord(source.GetHeight());
        // No local table; only the interlace bit is set.
        Put({static_cast<uint8_t>(params_.GIFInterlaced ? 0x40 : 0)});
    }

    // Each comment line in sub-blocks of at most 255 bytes. Without text the extension is left
    // out: giflib fails on a comment extension that holds no sub-block.
    void WriteComments() {
        bool any = false;
        for (int i = 0; i < params_.GIFComments.Count(); ++i) any = any || !params_.GIFComments[i].empty();
        // Lines that are all empty write no extension at all.
        if (!any) return;
        Put({0x21, 0xFE});
        for (int i = 0; i < params_.GIFComments.Count(); ++i) {
            const std::string& line = params_.GIFComments[i];
            // Empty lines write nothing; a 600-byte line goes out as sub-blocks of 255, 255 and
            // 90.
            for (size_t at = 0; at < line.size(); at += kSubBlockSize) {
                const size_t length = std::min(kSubBlockSize, line.size() - at);
                Put({static_cast<uint8_t>(length)});
                PutBytes(line.data() + at, length);
            }
        }
        // The zero length that ends the comment's sub-blocks.
        Put({0x00});
    }

    TStream& stream_;
    TIOParamsVals& params_;
    TIECodecProgress& progress_;
    std::array<TBGRPixel, 256> table_{};
    std::unique_ptr<TIEQuantizer> quantizer_;
};

}  // namespace

void IEWriteGIFStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    progress.Report(0);
    if (progress.Aborted()) return;
    // Oversized pictures abort before a byte is written.
    if (bitmap.GetWidth() > kLargestSide || bitmap.GetHeight() > kLargestSide) return progress.Abort();
    TGifWriter(stream, params, progress).Write(bitmap);
}

void IEGIFCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    IEWriteGIFStream(stream, bitmap, params, progress);
}

}  // namespace vantrel
