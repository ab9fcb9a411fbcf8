/*
 * Writes a frame's image data as LZW or in the RLE form. Both feed a code packer that gathers
 * variable-width codes into bytes, least significant bit first, and hands them to a sub-block
 * writer. Pixels are visited in stored row order, interlaced when asked, and each one is checked
 * against the colour count. A frame without pixels gets a lone end-of-information code. The writer
 * is flushed inside its own scope before the zero terminator byte goes to the stream.
 */
#include "formats/gif/gif_encoder.h"

#include <algorithm>

#include "coding/lzw_gif_row_order.h"
#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"
#include "formats/gif/gif_rle_encoder.h"

namespace vantrel {

void TGIFCodePacker::PutCode(int code, int width) {
    // Each code is or-ed in above the bits still pending. With 3 bits pending and a 9-bit code, 12
    // bits are held; one byte goes out and 4 bits remain.
    bucket_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
        PutByte(static_cast<uint8_t>(bucket_));
        bucket_ >>= 8;
        bits_ -= 8;
    }
}

void TGIFCodePacker::Flush() {
    // A partial last byte goes out with its unused high bits zero, because each earlier shift
    // cleared them.
    if (bits_ > 0) PutByte(static_cast<uint8_t>(bucket_));
    bucket_ = 0;
    bits_ = 0;
    FlushRun();
}

void TGIFCodePacker::WriteRun(const uint8_t* bytes, int length) {
    std::for_each(bytes, bytes + length, [&](uint8_t byte) { writer_.WriteByte(byte); });
}

namespace {

// Calls visit(pixel) for every pixel in the order the rows are stored.
template <class Visit>
void ForEachStoredPixel(const TGIFImageData& data, Visit visit) {
    for (GifRowOrder rows(data.Height, data.Interlaced); !rows.Done(); rows.Advance()) {
        const uint8_t* row = data.Pixels.data() + static_cast<size_t>(rows.Row()) * static_cast<size_t>(data.Width);
        for (int x = 0; x < data.Width; ++x) {
            if (row[x] >= data.Colors) RaiseGIFError("Color not in color table");
            visit(row[x]);
        }
    }
}

void EncodeLZW(const TGIFImageData& data, int codeSize, TGIFCodePacker& packer) {
    HashedLzwEncoder encoder(GifLzwRules(codeSize), packer);
    ForEachStoredPixel(data, [&](uint8_t pixel) { encoder.Add(pixel); });
    encoder.Finish();
}

void EncodeRLE(const TGIFImageData& data, int codeSize, TGIFCodePacker& packer) {
    TRLEEncoder encoder(codeSize, packer);
    ForEachStoredPixel(data, [&](uint8_t pixel) { encoder.Add(pixel); });
    encoder.Finish();
}

bool HasPixels(const TGIFImageData& data) {
    return data.Width > 0 && data.Height > 0 &&
           data.Pixels.size() >= static_cast<size_t>(data.Width) * static_cast<size_t>(data.Height);
}

}  // namespace

void EncodeGIFImageData(TStream& stream, const TGIFImageData& data, TGIFCompression compression) {
    // The code size is never below 2, so even a 1-bit colour table starts with 3-bit codes.
    const int codeSize = std::max(data.BitsPerPixel, 2);
    StreamWriteByte(stream, static_cast<uint8_t>(codeSize));
    {
        TGIFWriter writer(stream);
        TGIFCodePacker packer(writer);
        if (!HasPixels(data)) {
            // For code size 2, this writes code 5, 3 bits wide.
            packer.PutCode((1 << codeSize) + 1, codeSize + 1);
            packer.Flush();
        } else if (compression == gcRLE) {
            EncodeRLE(data, codeSize, packer);
        } else {
            EncodeLZW(data, codeSize, packer);
        }
        writer.Flush();
    }
    StreamWriteByte(stream, 0);
}

}  // namespace vantrel
