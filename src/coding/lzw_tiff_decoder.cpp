#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "coding/lzw_coders.h"

namespace vantrel {
namespace {

constexpr int kClear = 256;
constexpr int kEnd = 257;
constexpr int kFirstFree = 258;
constexpr int kMaxCodes = 4096;

// Decodes one TIFF strip (codes packed from the most significant bit, the code width growing
// one code early) a fixed number of bytes at a time.
class TiffLzwStripDecoder {
public:
    TiffLzwStripDecoder(std::span<const uint8_t> strip, int32_t size) : strip_(strip), size_(static_cast<size_t>(size)) {
        for (int code = 0; code < kClear; ++code) entries_[code] = Entry{0, static_cast<uint8_t>(code), static_cast<uint8_t>(code), 1};
        Reset();
    }

    // The next size bytes, or null when the strip is corrupt or ends before they are whole: a
    // row the strip's codes end inside is a row the file does not hold.
    const uint8_t* Next() {
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(std::min(delivered_, held_.size())));
        delivered_ = size_;
        DecodeAtLeast(size_);
        if (corrupt_ || held_.size() < size_) return nullptr;
        return held_.data();
    }

    // Decodes until count bytes are held or decoding stops; a corrupt code keeps what came
    // before it.
    const std::vector<uint8_t>& DecodeAtLeast(size_t count) {
        while (held_.size() < count && !corrupt_) {
            int code = 0;
            if (!ReadCode(code) || !Take(code)) break;
        }
        return held_;
    }

private:
    struct Entry {
        uint16_t prefix;
        uint8_t last;
        uint8_t first;
        uint16_t length;  // 0 for Clear, End and codes not yet defined
    };

    void Reset() {
        nextFree_ = kFirstFree;
        width_ = 9;
        previous_ = -1;
    }

    bool ReadCode(int& code) {
        if (ended_ || bitPosition_ + static_cast<size_t>(width_) > strip_.size() * 8) {
            ended_ = true;
            return false;
        }
        // A code of at most 12 bits starting anywhere in a byte lies within three bytes.
        const size_t first = bitPosition_ >> 3;
        uint32_t window = uint32_t{strip_[first]} << 16;
        if (first + 1 < strip_.size()) window |= uint32_t{strip_[first + 1]} << 8;
        if (first + 2 < strip_.size()) window |= strip_[first + 2];
        const int shift = 24 - static_cast<int>(bitPosition_ & 7) - width_;
        code = static_cast<int>((window >> shift) & ((1u << width_) - 1));
        bitPosition_ += static_cast<size_t>(width_);
        return true;
    }

    // False when decoding stops here (end code, or a corrupt code that set the flag).
    bool Take(int code) {
        if (code == kClear) {
            Reset();
            return true;
        }
        if (code == kEnd) {
            ended_ = true;
            return false;
        }
        if (previous_ < 0) {
            Emit(code);
        } else if (code < nextFree_) {
            Emit(code);
            AddEntry(entries_[code].first);
        } else if (code == nextFree_) {
            AddEntry(entries_[previous_].first);
            Emit(code);
        } else {
            corrupt_ = true;
        }
        previous_ = code;
        return !corrupt_;
    }

    bool Defined(int code) const { return code < nextFree_ && entries_[code].length > 0; }

    void Emit(int code) {
        if (corrupt_ || !Defined(code)) {
            corrupt_ = true;
            return;
        }
        const size_t length = entries_[code].length;
        held_.resize(held_.size() + length);
        auto out = held_.end();
        for (int at = code;; at = entries_[at].prefix) {
            *--out = entries_[at].last;
            if (at < kClear) break;
        }
    }

    void AddEntry(uint8_t last) {
        if (!Defined(previous_) || nextFree_ >= kMaxCodes) {
            corrupt_ = true;
            return;
        }
        const Entry& prefix = entries_[previous_];
        entries_[nextFree_] = Entry{static_cast<uint16_t>(previous_), last, prefix.first, static_cast<uint16_t>(prefix.length + 1)};
        ++nextFree_;
        if (nextFree_ == 511 || nextFree_ == 1023 || nextFree_ == 2047) ++width_;
    }

    std::span<const uint8_t> strip_;
    size_t size_;
    size_t bitPosition_ = 0;
    int width_ = 9;
    int nextFree_ = kFirstFree;
    int previous_ = -1;
    bool corrupt_ = false;
    bool ended_ = false;
    size_t delivered_ = 0;
    std::vector<uint8_t> held_;
    std::array<Entry, kMaxCodes> entries_{};
};

}  // namespace

size_t TiffLzwDecodeStrip(std::span<const uint8_t> strip, std::span<uint8_t> out) {
    if (out.empty()) return 0;
    auto decoder = std::make_unique<TiffLzwStripDecoder>(strip, static_cast<int32_t>(std::min<size_t>(out.size(), INT32_MAX)));
    const std::vector<uint8_t>& held = decoder->DecodeAtLeast(out.size());
    const size_t written = std::min(held.size(), out.size());
    std::copy_n(held.begin(), written, out.begin());
    return written;
}

const uint8_t* TiffLzwDecode(std::span<const uint8_t> data, int32_t size, void*& state) {
    if (data.empty()) {
        std::unique_ptr<TiffLzwStripDecoder> finished(static_cast<TiffLzwStripDecoder*>(state));
        state = nullptr;
        return nullptr;
    }
    if (state == nullptr) {
        if (size <= 0) return nullptr;
        state = std::make_unique<TiffLzwStripDecoder>(data, size).release();
    }
    return static_cast<TiffLzwStripDecoder*>(state)->Next();
}

}  // namespace vantrel
