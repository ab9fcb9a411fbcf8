#include "engine/dib_rle.h"

#include <algorithm>

#include "platform/errors.h"

namespace vantrel {

namespace {

// Run-length escapes (a zero count followed by one of these).
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

// Index of pixel k of a run whose data byte is `value`: 4-bit runs alternate the high and
// the low nibble.
uint8_t RunPixel(uint8_t value, int64_t k, int bitsPerPixel) {
    if (bitsPerPixel == 8) return value;
    return (k & 1) ? value & 0x0F : value >> 4;
}

// Writes the pixels in the bitmap only: columns past the row's end are dropped.
class RowWriter {
public:
    explicit RowWriter(TQxDIB& dib) : dib_(dib), width_(dib.Width()) {}

    bool Done() const { return row_ >= dib_.Rows; }
    void Put(int64_t k, uint8_t index) {
        if (x_ + k < width_) dib_.SetPixelIndex(static_cast<int32_t>(row_), static_cast<int32_t>(x_ + k), index);
    }
    void Advance(int64_t columns) { x_ = std::min<int64_t>(x_ + columns, width_); }
    void NextLine() { x_ = 0, ++row_; }
    void Move(int64_t columns, int64_t rows) {
        Advance(columns);
        row_ += rows;
    }

private:
    TQxDIB& dib_;
    int64_t width_;
    int64_t x_ = 0;
    int64_t row_ = 0;
};

void DecodeRle(std::span<const uint8_t> data, TQxDIB& dib, int bitsPerPixel) {
    if (dib.BitCount() != bitsPerPixel || dib.Scanlines.empty()) {
        throw EInvalidGraphic("Run-length data does not match the bitmap");
    }
    RowWriter writer(dib);
    size_t i = 0;
    while (!writer.Done() && i + 2 <= data.size()) {
        const uint8_t count = data[i];
        const uint8_t value = data[i + 1];
        i += 2;
        if (count > 0) {
            for (int64_t k = 0; k < count; ++k) writer.Put(k, RunPixel(value, k, bitsPerPixel));
            writer.Advance(count);
        } else if (value == kEndOfLine) {
            writer.NextLine();
        } else if (value == kEndOfBitmap) {
            return;
        } else if (value == kDelta) {
            if (i + 2 > data.size()) return;
            writer.Move(data[i], data[i + 1]);
            i += 2;
        } else {  // literal: `value` pixels, their bytes padded to a 16-bit boundary
            const size_t bytes = bitsPerPixel == 8 ? value : (value + 1) / 2;
            const size_t available = std::min(bytes, data.size() - i);
            for (int64_t k = 0; k < value; ++k) {
                const size_t byte = static_cast<size_t>(bitsPerPixel == 8 ? k : k / 2);
                if (byte >= available) break;
                writer.Put(k, RunPixel(data[i + byte], bitsPerPixel == 8 ? 0 : k, bitsPerPixel));
            }
            writer.Advance(value);
            i += bytes + (bytes & 1);
        }
    }
}

}  // namespace

void DecodeRle8(std::span<const uint8_t> data, TQxDIB& dib) {
    DecodeRle(data, dib, 8);
}

void DecodeRle4(std::span<const uint8_t> data, TQxDIB& dib) {
    DecodeRle(data, dib, 4);
}

}  // namespace vantrel
