#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace vantrel {

// Codes packed from the least significant bit of each byte, as GIF stores them.
class LsbCodeReader {
public:
    explicit LsbCodeReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // False when fewer than width bits remain.
    bool Read(int width, int& code) {
        while (bitCount_ < width) {
            if (next_ >= bytes_.size()) return false;
            accumulator_ |= static_cast<uint32_t>(bytes_[next_++]) << bitCount_;
            bitCount_ += 8;
        }
        code = static_cast<int>(accumulator_ & ((1u << width) - 1));
        accumulator_ >>= width;
        bitCount_ -= width;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t next_ = 0;
    uint32_t accumulator_ = 0;
    int bitCount_ = 0;
};

// What a GIF code did to the decoder.
enum class GifCodeResult { Decoded, Cleared, End, BadCode };

// The GIF flavour of LZW: takes one code at a time and writes the bytes of its string to the
// sink (Full() and Put(byte)), stopping when the sink is full. A full table takes no more
// entries and its codes keep decoding. Code sizes of 2 to 11 keep every code inside the table (with
// 1, the first code width would already be full).
template <class Sink>
class GifCodeDecoder {
public:
    static constexpr int kMaxCodes = 4096;
    static constexpr int kMaxWidth = 12;
    static constexpr bool ValidCodeSize(int codeSize) { return codeSize >= 2 && codeSize < kMaxWidth; }

    GifCodeDecoder(int codeSize, Sink& sink) : codeSize_(codeSize), clear_(1 << codeSize), end_(clear_ + 1), sink_(sink) {
        for (int code = 0; code < kMaxCodes; ++code) first_[static_cast<size_t>(code)] = static_cast<uint8_t>(code);
        Reset();
    }

    // The width of the next code.
    int Width() const { return width_; }
    // True once a code after the last Clear has been decoded.
    bool Started() const { return previous_ >= 0; }

    // The end code and a code beyond the table change nothing.
    GifCodeResult Take(int code) {
        if (code == clear_) {
            Reset();
            return GifCodeResult::Cleared;
        }
        if (code == end_) return GifCodeResult::End;
        if (previous_ < 0) {
            const int pixel = code < nextFree_ ? code : 0;
            Emit(pixel);
            previous_ = pixel;
            return GifCodeResult::Decoded;
        }
        if (code < nextFree_) {
            Emit(code);
            AddEntry(first_[static_cast<size_t>(code)]);
        } else if (code == nextFree_ && !full_) {
            AddEntry(first_[static_cast<size_t>(previous_)]);
            Emit(code);
        } else {
            return GifCodeResult::BadCode;
        }
        previous_ = code;
        return GifCodeResult::Decoded;
    }

private:
    // Starts a new table, as after a Clear code.
    void Reset() {
        width_ = codeSize_ + 1;
        nextFree_ = end_ + 1;
        limit_ = 1 << width_;
        full_ = false;
        previous_ = -1;
    }

    void AddEntry(uint8_t suffix) {
        if (full_ || nextFree_ >= kMaxCodes) return;
        const auto at = static_cast<size_t>(nextFree_);
        prefix_[at] = static_cast<uint16_t>(previous_);
        suffix_[at] = suffix;
        first_[at] = first_[static_cast<size_t>(previous_)];
        if (++nextFree_ == limit_) {
            if (width_ < kMaxWidth) {
                ++width_;
                limit_ <<= 1;
            } else {
                full_ = true;
            }
        }
    }

    void Emit(int code) {
        size_t depth = 0;
        while (code >= clear_) {
            stack_[depth++] = suffix_[static_cast<size_t>(code)];
            code = prefix_[static_cast<size_t>(code)];
        }
        stack_[depth++] = static_cast<uint8_t>(code);
        while (depth > 0 && !sink_.Full()) sink_.Put(stack_[--depth]);
    }

    const int codeSize_;
    const int clear_;
    const int end_;
    Sink& sink_;
    int width_ = 0;
    int nextFree_ = 0;
    int limit_ = 0;
    bool full_ = false;
    int previous_ = -1;
    std::array<uint16_t, kMaxCodes> prefix_{};
    std::array<uint8_t, kMaxCodes> suffix_{};
    std::array<uint8_t, kMaxCodes> first_{};
    std::array<uint8_t, kMaxCodes> stack_{};
};

}  // namespace vantrel
