#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

// Reads the pixels of a Targa picture one after another from its data bytes, raw or in
// run-length packets (a header byte h, then (h and 127) + 1 pixels copied, bit 7 clear, or one
// pixel repeated, bit 7 set). A packet that passes the end of a row goes on in the next. A
// pixel cut by the end of the data keeps the bytes it has; a repeated one is completed by 0.
class TTgaPixelReader {
public:
    // pixelBytes from 1 to 4.
    TTgaPixelReader(std::span<const uint8_t> data, int pixelBytes, bool runLength)
        : data_(data), pixelBytes_(static_cast<size_t>(pixelBytes)), runLength_(runLength) {}

    // Writes up to count pixels to dest; answers the bytes written, fewer than count pixels
    // when the data ends. The bytes past them are left alone.
    size_t Read(uint8_t* dest, size_t count);
    // As Read, but the bytes past the data are set to 0.
    void ReadOrZero(uint8_t* dest, size_t count);
    // True once every data byte is used and no repeat is pending: all further pixels read as 0.
    bool Exhausted() const { return position_ >= data_.size() && (left_ == 0 || !repeat_); }
    // True once a pixel or packet needed a byte past the data.
    bool ReadPastEnd() const { return readPastEnd_; }
    // The data bytes used so far.
    size_t Position() const { return position_; }

private:
    // Copies up to pixelBytes_ bytes of the data to dest; answers how many.
    size_t Take(uint8_t* dest);
    void StartPacket();

    std::span<const uint8_t> data_;
    size_t pixelBytes_;
    bool runLength_;
    size_t position_ = 0;
    int left_ = 0;
    bool repeat_ = false;
    std::array<uint8_t, 4> value_{};
    bool readPastEnd_ = false;
};

// Appends the Targa run-length packets of a row of count pixels of pixelBytes each: a repeat
// packet (0x80 + n - 1 and one pixel) for each run of 2 to 128 equal pixels, a raw packet
// (n - 1 and the pixels) for up to 128 pixels that differ from their successors.
void EncodeTgaRow(const uint8_t* row, int count, int pixelBytes, std::vector<uint8_t>& dest);

}  // namespace vantrel
