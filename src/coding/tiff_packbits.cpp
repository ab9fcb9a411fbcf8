/*
 * Encodes and decodes PackBits byte data. The encoder uses repeat packets only for runs of four or
 * more and gathers everything else into literal packets.
 */
#include "coding/tiff_packbits.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr int64_t kLongestPackBitsPacket = 128;
constexpr int64_t kShortestRun = 4;

// The number of bytes equal to source[start] from start on: at least 1, and capped at 128 and at
// the end of the data.
int64_t RunLengthAt(const uint8_t* source, int64_t start, int64_t count) {
    const int64_t limit = std::min(count, start + kLongestPackBitsPacket);
    int64_t end = start + 1;
    while (end < limit && source[end] == source[start]) ++end;
    return end - start;
}

}  // namespace

void PackBitsEncode(const uint8_t* source, int64_t count, std::vector<uint8_t>& dest) {
    int64_t i = 0;
    while (i < count) {
        const int64_t run = RunLengthAt(source, i, count);
        if (run >= kShortestRun) {
            // The count byte is 1 - n as a signed byte: a run of 4 gives 0xFD.
            dest.push_back(static_cast<uint8_t>(1 - run));
            dest.push_back(source[i]);
            i += run;
            continue;
        }
        int64_t end = i + run;
        // Short runs are taken whole, so end can pass 128 bytes beyond i; the cut below leaves the
        // excess to the next packet.
        while (end < count && end - i < kLongestPackBitsPacket && RunLengthAt(source, end, count) < kShortestRun) {
            end += RunLengthAt(source, end, count);
        }
        end = std::min(end, i + kLongestPackBitsPacket);
        dest.push_back(static_cast<uint8_t>(end - i - 1));
        dest.insert(dest.end(), source + i, source + end);
        i = end;
    }
}

size_t PackBitsDecode(std::span<const uint8_t> packed, std::span<uint8_t> out) {
    size_t in = 0;
    size_t written = 0;
    while (in < packed.size() && written < out.size()) {
        const auto header = static_cast<int8_t>(packed[in++]);
        if (header == -128) continue;
        if (header >= 0) {
            const size_t count = std::min({static_cast<size_t>(header) + 1, packed.size() - in, out.size() - written});
            std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(in), count, out.begin() + static_cast<std::ptrdiff_t>(written));
            in += static_cast<size_t>(header) + 1;
            written += count;
        } else if (in < packed.size()) {
            const size_t count = std::min(static_cast<size_t>(1 - header), out.size() - written);
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(written), count, packed[in++]);
            written += count;
        }
    }
    return written;
}

}  // namespace vantrel
