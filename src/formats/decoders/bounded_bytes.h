#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

namespace vantrel {

// The packed bytes a decoder reads; nothing is read past their end.
class PackedBytes {
public:
    PackedBytes(const uint8_t* data, int64_t size) : at_(data), end_(data + std::max<int64_t>(size, 0)) {}

    bool Empty() const { return at_ >= end_; }
    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    const uint8_t* Position() const { return at_; }
    // The next byte; call only when not empty.
    uint8_t Next() { return *at_++; }
    // Up to count bytes, taken; fewer when the data ends first.
    std::span<const uint8_t> Take(size_t count) {
        const std::span<const uint8_t> taken(at_, std::min(count, Left()));
        at_ += taken.size();
        return taken;
    }

private:
    const uint8_t* at_;
    const uint8_t* end_;
};

// The buffer a decoder fills; runs that would pass its end are cut there.
class UnpackedBytes {
public:
    UnpackedBytes(uint8_t* data, int64_t size) : start_(data), at_(data), end_(data + std::max<int64_t>(size, 0)) {}

    bool Full() const { return at_ >= end_; }
    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    size_t Written() const { return static_cast<size_t>(at_ - start_); }

    void Copy(std::span<const uint8_t> bytes) {
        const size_t count = std::min(bytes.size(), Left());
        std::copy_n(bytes.begin(), count, at_);
        at_ += count;
    }
    void Fill(uint8_t value, size_t count) {
        count = std::min(count, Left());
        std::fill_n(at_, count, value);
        at_ += count;
    }
    // The pattern repeated count times, the last copy cut at the end.
    void Repeat(std::span<const uint8_t> pattern, size_t count) {
        for (size_t i = 0; i < count && !Full(); ++i) Copy(pattern);
    }

private:
    uint8_t* start_;
    uint8_t* at_;
    uint8_t* end_;
};

}  // namespace vantrel
