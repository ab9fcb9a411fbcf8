/*
 * Builds an 8-bit or 24-bit image in a bottom-up buffer with its own bitmap header. The
 * constructor only validates its arguments, and memory is allocated the first time a row is asked
 * for. FlushToBitmap wraps the header and pixels in a 14-byte BMP file header and loads the result
 * into the target bitmap through a memory stream.
 */
#include "engine/gif/dib_writer.h"

#include <algorithm>

#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"
#include "platform/picture_limits.h"

namespace vantrel {

TDIBWriter::TDIBWriter(TBitmap& bitmap, TPixelFormat pixelFormat, int32_t width, int32_t height, const TLogicalPalette* palette)
    : TDIB(bitmap, pixelFormat), palette_(palette), height_(height), width_(width) {
    if (pixelFormat != pf8bit && pixelFormat != pf24bit) RaiseGIFError("Unsupported PixelFormat");
    if (width <= 0 || height <= 0) RaiseGIFError("Invalid image dimensions");
}

// Rows are padded to 32 bits. For example, width 3 at 24 bits is 72 bits, rounded to 96 bits,
// which is 12 bytes.
int64_t TDIBWriter::RowBytes() const { return AlignedRowBytes(width_, BitCount(), 32); }

uint8_t* TDIBWriter::RowAddress(int32_t row) {
    EnsureDIB();
    if (row < 0 || row >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
    // The header height is positive, so the buffer is bottom-up. With height 10, top row 0 is at
    // offset 9 x RowBytes.
    return pixelBits_.data() + (height_ - 1 - row) * RowBytes();
}

void TDIBWriter::EnsureDIB() {
    if (pixelBits_.empty()) AllocateDIB();
}

void TDIBWriter::AllocateDIB() {
    ReleaseDIB();
    // RequirePictureBytes raises EPictureTooLarge beyond the picture limits and otherwise gives
    // the buffer size.
    const int64_t bytes = RequirePictureBytes(width_, height_, BitCount());
    BITMAPINFOHEADER& header = infoBlock_.bmiHeader;
    header = BITMAPINFOHEADER{};
    header.biWidth = width_;
    header.biHeight = height_;
    header.biBitCount = static_cast<uint16_t>(BitCount());
    infoSize_ = sizeof(BITMAPINFOHEADER);
    if (PixelFormat == pf8bit) {
        // At 8 bits the whole colour-table block is written. biClrUsed 256 makes readers take all
        // entries, and entries past the palette stay zero because ReleaseDIB cleared the block.
        // With a null palette the count is 0.
        infoSize_ = sizeof(BITMAPINFO);
        const int count = palette_ ? static_cast<int>(std::min<size_t>(palette_->Entries.size(), 256)) : 0;
        for (int i = 0; i < count; ++i) {
            const PALETTEENTRY& entry = palette_->Entries[i];
            infoBlock_.bmiColors[i] = RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
        }
        header.biClrUsed = 256;
        header.biClrImportant = static_cast<uint32_t>(count);
    }
    // New pixels start zero-filled.
    pixelBits_.assign(static_cast<size_t>(bytes), 0);
}

void TDIBWriter::ReleaseDIB() {
    pixelBits_.clear();
    pixelBits_.shrink_to_fit();
    infoBlock_ = BITMAPINFO{};
    infoSize_ = 0;
}

void TDIBWriter::FlushToBitmap() {
    if (pixelBits_.empty()) return;
    // The pixels follow the file header and info block directly. infoSize_ is small, so the offset
    // fits in the two bytes written.
    const int64_t bitsOffset = 14 + infoSize_;
    const int64_t fileSize = bitsOffset + PixelBitsSize();
    TMemoryStream file;
    // The file header is little-endian: bytes 2–5 hold the file size, 6–9 are reserved zero, and
    // 10–13 hold the pixel offset.
    const uint8_t fileHeader[14] = {'B',
                                    'M',
                                    static_cast<uint8_t>(fileSize),
                                    static_cast<uint8_t>(fileSize >> 8),
                                    static_cast<uint8_t>(fileSize >> 16),
                                    static_cast<uint8_t>(fileSize >> 24),
                                    0,
                                    0,
                                    0,
                                    0,
                                    static_cast<uint8_t>(bitsOffset),
                                    static_cast<uint8_t>(bitsOffset >> 8),
                                    0,
                                    0};
    file.WriteBuffer(fileHeader, sizeof fileHeader);
    file.WriteBuffer(&infoBlock_, infoSize_);
    file.WriteBuffer(pixelBits_.data(), PixelBitsSize());
    // The stream is rewound so LoadFromStream reads from the 'BM' signature.
    file.SetPosition(0);
    Bitmap.LoadFromStream(file);
}

}  // namespace vantrel
