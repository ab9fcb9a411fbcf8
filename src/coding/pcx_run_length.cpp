/*
 * Decodes PCX plane rows from a byte span and codes rows back into runs. TPcxRowDecoder keeps its
 * read position and any unfinished run across calls, so rows must be decoded in file order.
 * DecodeAvailable does the byte-level work, and DecodePcxPlaneRow and DecodePlaneRows build on it,
 * zero-filling whatever the data cannot reach.
 */
#include "coding/pcx_run_length.h"

#include <algorithm>

namespace vantrel {

namespace {

// Any byte with both top bits set heads a run, so a literal of 192 or more must be coded as a run
// of one.
constexpr uint8_t kRunFlag = 0xC0;
constexpr int kLongestRun = 63;

}  // namespace

void TPcxRowDecoder::DecodePcxPlaneRow(uint8_t* dest, int64_t count) {
    const int64_t written = DecodeAvailable(dest, count);
    // written never exceeds count, so the std::max only keeps the range well formed, and this
    // zeroes just the unreached tail.
    std::fill(dest + written, dest + std::max(count, written), 0);
}

void TPcxRowDecoder::DecodePlaneRows(std::span<uint8_t> planes, int64_t line) {
    if (Exhausted()) {
        if (!planesCleared_) std::fill(planes.begin(), planes.end(), 0);
        planesCleared_ = true;
        return;
    }
    // A tail of planes shorter than line is left untouched.
    for (size_t start = 0; start + static_cast<size_t>(line) <= planes.size(); start += static_cast<size_t>(line))
        DecodePcxPlaneRow(planes.data() + start, line);
}

int64_t TPcxRowDecoder::DecodeAvailable(uint8_t* dest, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        if (Exhausted()) return i;
        if (!runLength_) {
            dest[i] = NextDataByte();
            continue;
        }
        if (runLeft_ == 0) {
            const uint8_t head = NextDataByte();
            if (head >= kRunFlag) {
                runLeft_ = head & 0x3F;
                runValue_ = NextDataByte();
            } else {
                runLeft_ = 1;
                runValue_ = head;
            }
            if (runLeft_ == 0) {  // an empty run codes nothing; each one uses up two data bytes
                // Stays on the same output index, so the next head byte is read for it.
                --i;
                continue;
            }
        }
        dest[i] = runValue_;
        --runLeft_;
    }
    return count;
}

int64_t EncodePcxRow(std::vector<uint8_t>& dest, const uint8_t* source, int64_t count, int64_t stride,
                     int64_t start) {
    const size_t before = dest.size();
    auto at = [&](int64_t i) { return source[start + i * stride]; };
    int64_t i = 0;
    while (i < count) {
        const uint8_t value = at(i);
        int run = 1;
        while (i + run < count && run < kLongestRun && at(i + run) == value) ++run;
        if (run > 1 || value >= kRunFlag) dest.push_back(static_cast<uint8_t>(kRunFlag | run));
        dest.push_back(value);
        i += run;
    }
    // An odd count such as 5 gets one extra literal 0 after the coded bytes, and it counts in the
    // answered length.
    if (count % 2 != 0) dest.push_back(0);
    return static_cast<int64_t>(dest.size() - before);
}

}  // namespace vantrel
