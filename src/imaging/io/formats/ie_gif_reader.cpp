/*
 * Parses a GIF stream block by block. TGifReader reads the header and the global colour table,
 * then loops over extension and image blocks until the trailer, the end of the stream or Aborting.
 * Image blocks are counted; only the one numbered GIFImageIndex is decoded, using the graphic
 * control extension that came before it. Other frames' data is skipped sub-block by sub-block,
 * while comments from anywhere in the file are collected. The chosen frame's indices come from the
 * LZW decoder hook into one byte per pixel, and are then written as ie1g, ie8p or ie24RGB rows,
 * plus an 8-bit alpha mask built from the transparent index. IEReadGIFStream runs the reader under
 * IERunCodecGuarded, so project errors and refused allocations become Aborting.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "coding/lzw_hooks.h"
#include "imaging/io/formats/ie_codec_guard.h"
#include "imaging/io/formats/ie_gif_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

// Block introducers; the next two constants are extension labels.
constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControl = 0xF9;
constexpr uint8_t kComment = 0xFE;
// A huge frame in a file that cannot hold its data.
constexpr int kHugeSide = 65001;
// Together with kHugeSide: a frame that large with fewer bytes than this left is refused before
// allocation.
constexpr int64_t kFewBytesLeft = 2000;

// A colour table, always 256 entries: indices beyond the file's table read black.
struct TGifColorTable {
    std::array<TBGRPixel, 256> Entries{};
    int Bits = 0;  // entries = 2^Bits; 0 when the file has none
};

struct TGifGraphicControl {
    // Packed byte: bit 0 marks transparency and bits 2 to 4 hold the disposal method.
    uint8_t Flags = 0;
    uint16_t Delay = 0;
    uint8_t TransparentIndex = 0;
};

struct TGifDescriptor {
    uint16_t Left = 0, Top = 0, Width = 0, Height = 0;
    uint8_t Flags = 0;
};

// Little-endian 16-bit value.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

class TGifReader {
public:
    TGifReader(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress, bool preview,
               std::unique_ptr<TIEMask>& alphaMask, bool skipAlpha)
        : stream_(stream), bitmap_(bitmap), params_(params), progress_(progress), preview_(preview),
          alphaMask_(alphaMask), skipAlpha_(skipAlpha) {}

    int32_t Read() {
        progress_.Report(0);
        if (!ReadHeader()) {
            progress_.Abort();
            return 0;
        }
        // A file that ends right after the header sets Aborting, so no block is read and the count
        // is 0.
        if (stream_.Position() >= stream_.Size()) progress_.Abort();
        int32_t frame = 0;
        while (!progress_.Aborted()) {
            uint8_t block = kTrailer;
            // Running out of data counts as the trailer, so a truncated file ends the loop
            // quietly.
            if (!ReadBytes(&block, 1)) block = kTrailer;
            if (block == kTrailer) break;
            if (block == kExtension) ReadExtension(frame);
            // The frame number advances for every image block, decoded or skipped. Bytes that are
            // neither an extension nor an image are passed over one at a time.
            if (block == kImage) ReadImage(frame++);
        }
        // The count is stored even when reading stopped early.
        params_.SetImageCount(frame);
        if (!progress_.Aborted()) progress_.Report(100);
        return frame;
    }

private:
    bool ReadBytes(void* buffer, int64_t count) { return stream_.Read(buffer, count) == count; }

    bool ReadTable(TGifColorTable& table, int bits) {
        std::array<uint8_t, 768> rgb{};
        // bits is 1..8, so at most 256 entries and 768 bytes, which the buffer holds. Entries past
        // the file's table keep their previous values.
        const int entries = 1 << bits;
        if (!ReadBytes(rgb.data(), entries * 3)) return false;
        table.Bits = bits;
        for (int i = 0; i < entries; ++i) table.Entries[i] = TBGRPixel{rgb[i * 3 + 2], rgb[i * 3 + 1], rgb[i * 3]};
        return true;
    }

    bool ReadHeader() {
        uint8_t header[13];
        if (!ReadBytes(header, 13) || std::memcmp(header, "GIF", 3) != 0) return false;
        params_.GIFVersion.assign(reinterpret_cast<const char*>(header), 6);
        params_.GIFWinWidth = Word(header + 6);
        params_.GIFWinHeight = Word(header + 8);
        params_.GIFRatio = header[12];
        params_.SetDpiX(IEDefaultResolution().X);
        params_.SetDpiY(IEDefaultResolution().Y);
        params_.SamplesPerPixel = 1;
        background_ = header[11];
        // Bit 7 flags a global table and the low 3 bits give its size: 0x87 means 2^8 = 256
        // entries.
        if (header[10] & 0x80) {
            if (!ReadTable(global_, (header[10] & 7) + 1)) return false;
            // An index past the file's table reads an untouched entry, which is black.
            params_.GIFBackground = global_.Entries[header[11]];
        }
        return true;
    }

    // Sub-blocks up to the zero length or the end of the stream; each handed to onBlock.
    template <typename OnBlock>
    void ReadSubBlocks(OnBlock&& onBlock) {
        uint8_t length = 0;
        std::array<uint8_t, 255> data{};
        // A zero length ends the chain; so does the end of the stream, without Aborting.
        while (ReadBytes(&length, 1) && length != 0) {
            if (!ReadBytes(data.data(), length)) return;
            onBlock(data.data(), length);
        }
    }
    void SkipSubBlocks() {
        ReadSubBlocks([](const uint8_t*, uint8_t) {});
    }

    void ReadExtension(int32_t frame) {
        uint8_t label = 0;
        if (!ReadBytes(&label, 1)) return;
        // Only the control block read before the wanted frame's image is kept; others are skipped.
        if (label == kGraphicControl && frame == params_.GIFImageIndex) {
            bool first = true;
            ReadSubBlocks([&](const uint8_t* data, uint8_t length) {
                // The first sub-block of at least 4 bytes gives flags, delay and transparent
                // index.
                if (first && length >= 4) control_ = {data[0], Word(data + 1), data[3]};
                first = false;
            });
        } else if (label == kComment) {
            ReadSubBlocks([&](const uint8_t* data, uint8_t length) {
                // Each sub-block becomes one comment, cut at its first zero byte.
                params_.GIFComments.Add(std::string(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), length)));
            });
        } else {
            SkipSubBlocks();
        }
    }

    void ReadImage(int32_t frame) {
        uint8_t raw[9];
        if (!ReadBytes(raw, 9)) return progress_.Abort();
        const TGifDescriptor descriptor{Word(raw), Word(raw + 2), Word(raw + 4), Word(raw + 6), raw[8]};
        TGifColorTable local;
        // A local table is read even for a skipped frame, so the stream moves past it.
        if ((descriptor.Flags & 0x80) && !ReadTable(local, (descriptor.Flags & 7) + 1)) return progress_.Abort();
        if (frame != params_.GIFImageIndex) {
            uint8_t codeSize = 0;
            // The LZW minimum code size byte comes before the data sub-blocks.
            ReadBytes(&codeSize, 1);
            return SkipSubBlocks();
        }
        ReadFrame(descriptor, local.Bits > 0 ? local : global_);
    }

    void RecordFrame(const TGifDescriptor& descriptor, const TGifColorTable& table) {
        // With no control block the transparent index is 0.
        params_.GIFTranspColor = table.Entries[control_.TransparentIndex];
        params_.GIFXPos = descriptor.Left;
        params_.GIFYPos = descriptor.Top;
        params_.Width = descriptor.Width;
        params_.Height = descriptor.Height;
        params_.GIFDelayTime = control_.Delay;
        params_.GIFTransparent = (control_.Flags & 1) != 0;
        params_.GIFInterlaced = (descriptor.Flags & 0x40) != 0;
        params_.GIFDisposalMethod = static_cast<uint8_t>((control_.Flags & 0x1C) >> 2);
    }

    void RecordColorMap(const TGifColorTable& table) {
        // A frame without any table still records 1 bit and a 2-entry map.
        params_.BitsPerSample = std::max(table.Bits, 1);
        params_.ColorMapCount = 1 << params_.BitsPerSample;
        params_.ColorMap.assign(table.Entries.begin(), table.Entries.begin() + params_.ColorMapCount);
    }

    // The frame's indices; empty when nothing could be decoded (Aborting is then set).
    std::vector<uint8_t> DecodeIndices(const TGifDescriptor& descriptor) {
        std::vector<uint8_t> indices;
        // When PictureBytes refuses the size, nothing is allocated.
        if (!PictureBytes(descriptor.Width, descriptor.Height, 8)) {
            progress_.Abort();
            return indices;
        }
        // A frame whose data holds no pixels shows the background.
        indices.assign(static_cast<size_t>(descriptor.Width) * descriptor.Height, background_);
        // The parameters' decoder wins over the global hook. With neither, nothing is consumed,
        // and the position check below aborts.
        const TGifLzwDecoder decoder = params_.GIFLZWDecompress ? params_.GIFLZWDecompress : GifLzwDecodeHook;
        const int64_t before = stream_.Position();
        if (decoder) decoder(stream_, descriptor.Height, descriptor.Width, (descriptor.Flags & 0x40) != 0, indices.data());
        // A decoder that consumed no bytes counts as a failure.
        if (stream_.Position() == before) {
            progress_.Abort();
            indices.clear();
        }
        return indices;
    }

    void ReadFrame(const TGifDescriptor& descriptor, const TGifColorTable& table) {
        progress_.Report(30);
        if (progress_.Aborted()) return;
        RecordFrame(descriptor, table);
        // A preview skips the data but still records the frame fields and the colour map.
        if (preview_) {
            uint8_t codeSize = 0;
            ReadBytes(&codeSize, 1);
            SkipSubBlocks();
            RecordColorMap(table);
            return;
        }
        const std::vector<uint8_t> indices = DecodeIndices(descriptor);
        if (indices.empty()) return;
        progress_.Report(70);
        if (progress_.Aborted()) return;
        RecordColorMap(table);
        FillPicture(descriptor, table, indices);
    }

    bool IsBilevel() const {
        // Bilevel means a 2-entry map of black, then white.
        return params_.BitsPerSample == 1 && params_.ColorMap[0] == TBGRPixel{0, 0, 0} &&
               params_.ColorMap[1] == TBGRPixel{255, 255, 255};
    }

    void FillPicture(const TGifDescriptor& descriptor, const TGifColorTable& table, const std::vector<uint8_t>& indices) {
        const int width = descriptor.Width, height = descriptor.Height;
        const bool bilevel = IsBilevel();
        // Bilevel frames are exempt. Otherwise a side of 65001 or more with under 2000 bytes left
        // aborts before the large allocation.
        if (!bilevel && (width >= kHugeSide || height >= kHugeSide) && stream_.Size() - stream_.Position() < kFewBytesLeft)
            return progress_.Abort();
        bitmap_.Allocate(width, height, bilevel ? ie1g : params_.NativePixelFormat ? ie8p : ie24RGB);
        if (!skipAlpha_) {
            if (!alphaMask_) alphaMask_ = std::make_unique<TIEMask>();
            alphaMask_->AllocateBits(width, height, 8);
            // The mask starts fully opaque (255); transparent pixels are set to 0 below.
            alphaMask_->Fill(255);
        }
        if (bitmap_.GetPixelFormat() == ie8p) {
            // All 256 entries are copied; QuantizeColors tells how many are real.
            for (int i = 0; i < 256; ++i) bitmap_.SetPaletteEntry(i, table.Entries[i].Packed());
            bitmap_.QuantizeColors = params_.ColorMapCount;
        }
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = indices.data() + static_cast<size_t>(y) * width;
            FillRow(row, y, width, bilevel, table);
            // Transparent pixels are marked only when the control block's transparency bit is set.
            if (!skipAlpha_ && params_.GIFTransparent)
                for (int x = 0; x < width; ++x)
                    if (row[x] == control_.TransparentIndex) alphaMask_->SetPixel(x, y, 0);
        }
        if (skipAlpha_) return;
        alphaMask_->SyncFull();
        // A mask left fully opaque is dropped, so opaque frames end with no mask.
        if (alphaMask_->Full) alphaMask_.reset();
    }

    void FillRow(const uint8_t* indices, int y, int width, bool bilevel, const TGifColorTable& table) {
        uint8_t* target = bitmap_.GetScanLine(y);
        if (bilevel) {
            // The row is cleared first, then bits are set most significant first where the index
            // is odd; with the black-then-white map, a set bit is white.
            std::fill_n(target, (width + 7) / 8, 0);
            for (int x = 0; x < width; ++x)
                if (indices[x] & 1) target[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
        } else if (bitmap_.GetPixelFormat() == ie8p) {
            std::copy_n(indices, width, target);
        } else {
            auto* pixels = reinterpret_cast<TBGRPixel*>(target);
            // 24-bit rows take each pixel's colour from the table.
            for (int x = 0; x < width; ++x) pixels[x] = table.Entries[indices[x]];
        }
    }

    TStream& stream_;
    TIEBitmap& bitmap_;
    TIOParamsVals& params_;
    TIECodecProgress& progress_;
    bool preview_;
    std::unique_ptr<TIEMask>& alphaMask_;
    bool skipAlpha_;
    TGifColorTable global_;
    // Set only from the wanted frame's control block; defaults otherwise.
    TGifGraphicControl control_;
    uint8_t background_ = 0;
};

}  // namespace

void IEReadGIFStream(TStream& stream, TIEBitmap& bitmap, int32_t& imageCount, TIOParamsVals& params,
                     TIECodecProgress& progress, bool preview, std::unique_ptr<TIEMask>& alphaMask, bool skipAlpha) {
    // Zeroed first, so an exception leaves a count of 0.
    imageCount = 0;
    IERunCodecGuarded(progress, [&] {
        TGifReader reader(stream, bitmap, params, progress, preview, alphaMask, skipAlpha);
        imageCount = reader.Read();
    });
}

void IEGIFCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    // Preview also serves as skipAlpha, so a preview never builds a mask.
    IEReadGIFStream(stream, bitmap, extras.ImageCount, params, progress, preview, extras.Mask, preview);
}

}  // namespace vantrel
