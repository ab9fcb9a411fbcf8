/*
 * Decodes run-length data of 4- or 8-bit palette bitmaps into a DIB section. DecodeRle reads
 * two-byte commands. A nonzero count repeats a byte's pixels. A zero count followed by 0, 1 or 2
 * ends the line, ends the bitmap or moves by a delta. Any larger value starts a literal of that
 * many pixels. IndexWriter drops pixels past the right edge or the last row.
 */
#include "platform/graphics/rle_decoder.h"

#include <algorithm>

#include "platform/graphics/byte_reader.h"

namespace vantrel {

namespace {

// Writes palette indices into one section at 4 or 8 bits per pixel, ignoring positions outside
// it.
class IndexWriter {
public:
    explicit IndexWriter(DibSection& target)
        : target_(target), width_(target.Width()), rows_(target.Rows()), stride_(target.Stride()),
          fourBits_(target.BitCount() == 4) {}

    void Put(int64_t x, int64_t y, uint8_t index) {
        // Only upper bounds are checked; within this file x and y only grow from zero.
        if (x >= width_ || y >= rows_) return;
        uint8_t* row = target_.bits.data() + y * stride_;
        // At 4 bits an even x takes the high nibble and an odd x the low one: x = 5 lands in the
        // low nibble of byte 2.
        if (!fourBits_) {
            row[x] = index;
        } else if (x % 2 == 0) {
            row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0x0F) | (index << 4));
        } else {
            row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0xF0) | (index & 0x0F));
        }
    }
    bool FourBits() const { return fourBits_; }
    int64_t Width() const { return width_; }
    int64_t Rows() const { return rows_; }

private:
    DibSection& target_;
    int64_t width_;
    int64_t rows_;
    int64_t stride_;
    bool fourBits_;
};

// The pixel at position i of a run or literal whose source byte is value: at 4 bits the two
// nibbles alternate, high first.
uint8_t RunPixel(bool fourBits, uint8_t value, int i) {
    if (!fourBits) return value;
    return i % 2 == 0 ? static_cast<uint8_t>(value >> 4) : static_cast<uint8_t>(value & 0x0F);
}

void DecodeLiteral(ByteReader& reader, IndexWriter& writer, int count, int64_t& x, int64_t y) {
    // At 4 bits two pixels share a byte: a literal of 5 pixels takes 3 bytes.
    const size_t bytes = writer.FourBits() ? static_cast<size_t>(count + 1) / 2 : static_cast<size_t>(count);
    const std::span<const uint8_t> data = reader.Bytes(bytes, "run-length literal");
    for (int i = 0; i < count && x + i < writer.Width(); ++i) {
        const size_t at = static_cast<size_t>(writer.FourBits() ? i / 2 : i);
        writer.Put(x + i, y, RunPixel(writer.FourBits(), data[at], i));
    }
    x += count;
    // Literal data is padded to an even byte count, so 3 data bytes are followed by one skipped
    // byte.
    if (bytes % 2 == 1 && !reader.AtEnd()) reader.Skip(1, "run-length padding");
}

}  // namespace

void DecodeRle(std::span<const uint8_t> data, DibSection& target) {
    ByteReader reader(data);
    IndexWriter writer(target);
    int64_t x = 0;
    int64_t y = 0;
    while (y < writer.Rows() && !reader.AtEnd()) {
        const uint8_t count = reader.U8("run-length data");
        const uint8_t value = reader.U8("run-length data");
        if (count > 0) {
            // Example: width 10, x 8 and count 5 paint 2 pixels, yet x still advances to 13.
            const int64_t visible = std::clamp<int64_t>(writer.Width() - x, 0, count);
            for (int i = 0; i < visible; ++i) writer.Put(x + i, y, RunPixel(writer.FourBits(), value, i));
            x += count;
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            // Delta bytes are unsigned, so the position moves only right or down; a y past the
            // last row ends the loop.
            x += reader.U8("run-length delta");
            y += reader.U8("run-length delta");
        } else {
            DecodeLiteral(reader, writer, value, x, y);
        }
    }
}

}  // namespace vantrel
