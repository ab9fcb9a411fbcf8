/*
 * Decodes Targa pixel data, raw or run-length, and encodes rows into run-length packets. The
 * reader keeps its packet state between calls, so successive Read or ReadOrZero calls on one
 * reader walk a picture row by row, and a packet carries on across rows.
 */
#include "coding/tga_run_length.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {

// A packet header holds n - 1 in 7 bits, so one packet covers at most 128 pixels.
constexpr int kLongestTgaPacket = 128;

}  // namespace

size_t TTgaPixelReader::Take(uint8_t* dest) {
    const size_t available = std::min(pixelBytes_, data_.size() - std::min(position_, data_.size()));
    std::memcpy(dest, data_.data() + position_, available);
    position_ += available;
    if (available < pixelBytes_) readPastEnd_ = true;
    return available;
}

void TTgaPixelReader::StartPacket() {
    // Only reached while data bytes remain, since Read stops once the reader is exhausted.
    const uint8_t head = data_[position_++];
    left_ = (head & 0x7F) + 1;
    repeat_ = (head & 0x80) != 0;
    if (!repeat_) return;
    // Zeroing first means a repeated pixel cut off by the end of the data is completed with 0
    // bytes.
    value_.fill(0);
    Take(value_.data());
}

size_t TTgaPixelReader::Read(uint8_t* dest, size_t count) {
    size_t written = 0;
    for (size_t i = 0; i < count && !Exhausted(); ++i) {
        if (!runLength_) {
            written += Take(dest + written);
            continue;
        }
        if (left_ == 0) StartPacket();
        --left_;
        if (repeat_) {
            std::memcpy(dest + written, value_.data(), pixelBytes_);
            written += pixelBytes_;
        } else {
            written += Take(dest + written);
        }
    }
    return written;
}

void TTgaPixelReader::ReadOrZero(uint8_t* dest, size_t count) {
    const size_t written = Read(dest, count);
    std::fill(dest + written, dest + count * pixelBytes_, 0);
    if (written < count * pixelBytes_) readPastEnd_ = true;
}

void EncodeTgaRow(const uint8_t* row, int count, int pixelBytes, std::vector<uint8_t>& dest) {
    auto same = [&](int a, int b) { return std::equal(row + a * pixelBytes, row + (a + 1) * pixelBytes, row + b * pixelBytes); };
    int x = 0;
    while (x < count) {
        int run = 1;
        while (x + run < count && run < kLongestTgaPacket && same(x, x + run)) ++run;
        if (run >= 2) {
            dest.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            dest.insert(dest.end(), row + x * pixelBytes, row + (x + 1) * pixelBytes);
            x += run;
            continue;
        }
        // A raw packet stops before a pixel that equals its successor, leaving that pair to a
        // repeat packet: pixels A B C C give raw 0x01 A B, then 0x81 C.
        int end = x + 1;
        while (end < count && end - x < kLongestTgaPacket && !(end + 1 < count && same(end, end + 1))) ++end;
        dest.push_back(static_cast<uint8_t>(end - x - 1));
        dest.insert(dest.end(), row + x * pixelBytes, row + end * pixelBytes);
        x = end;
    }
}

}  // namespace vantrel
