/*
 * Codes one row of palette indices as BMP RLE8 or RLE4: EncodeRow finds runs of two or more equal
 * indices, writes them as count and value, and hands the indices between runs to a literal flusher
 * for the bit depth. For 1, 2, 3, 3, 3, 4 as RLE8 the output is 1 1, 1 2, 3 3, 1 4, 0 0, ten
 * bytes.
 */
#include "imaging/io/formats/ie_bmp_rle.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr size_t kLongestRun = 255;

// Emits literal indices in chunks of at most 255; short chunks become runs of one or two.
void FlushLiteral8(std::span<const uint8_t> literal, std::vector<uint8_t>& out) {
    while (!literal.empty()) {
        const size_t a = std::min(literal.size(), kLongestRun);
        // Absolute mode needs a count of at least 3, since 0 1 and 0 2 are escape codes, so one or
        // two indices go out as runs of one.
        if (a < 3) {
            for (size_t i = 0; i < a; ++i) out.insert(out.end(), {1, literal[i]});
        } else {
            out.insert(out.end(), {0, static_cast<uint8_t>(a)});
            out.insert(out.end(), literal.begin(), literal.begin() + static_cast<std::ptrdiff_t>(a));
            // Absolute data is padded to an even byte count: 5 indices take 0 5, five bytes and a
            // 0.
            if (a % 2 == 1) out.push_back(0);
        }
        literal = literal.subspan(a);
    }
}

void FlushLiteral4(std::span<const uint8_t> literal, std::vector<uint8_t>& out) {
    while (!literal.empty()) {
        const size_t a = std::min(literal.size(), kLongestRun);
        const auto nibble = [&](size_t i) { return static_cast<uint8_t>(i < a ? literal[i] & 0x0F : 0); };
        if (a < 3) {
            // One or two nibbles fit a single run, whose value byte alternates high and low nibble
            // over the count.
            out.insert(out.end(), {static_cast<uint8_t>(a), static_cast<uint8_t>(nibble(0) << 4 | nibble(1))});
        } else {
            out.insert(out.end(), {0, static_cast<uint8_t>(a)});
            const size_t bytes = (a + 1) / 2;
            for (size_t i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(nibble(2 * i) << 4 | nibble(2 * i + 1)));
            if (bytes % 2 == 1) out.push_back(0);
        }
        literal = literal.subspan(a);
    }
}

template <typename FlushLiteral, typename RunValue>
int64_t EncodeRow(std::span<const uint8_t> indices, std::vector<uint8_t>& out, FlushLiteral flush, RunValue value) {
    const size_t before = out.size();
    const size_t count = indices.size();
    size_t literalStart = 0;
    size_t pos = 0;
    while (pos < count) {
        if (pos + 1 < count && indices[pos] == indices[pos + 1]) {
            flush(indices.subspan(literalStart, pos - literalStart), out);
            size_t run = 2;
            while (pos + run < count && indices[pos + run] == indices[pos] && run < kLongestRun) ++run;
            out.insert(out.end(), {static_cast<uint8_t>(run), value(indices[pos])});
            pos += run;
            literalStart = pos;
        } else {
            ++pos;
        }
    }
    flush(indices.subspan(literalStart, count - literalStart), out);
    out.insert(out.end(), {0, 0});
    return static_cast<int64_t>(out.size() - before);
}

}  // namespace

int64_t IEEncodeRLE8Row(std::span<const uint8_t> indices, std::vector<uint8_t>& output) {
    return EncodeRow(indices, output, FlushLiteral8, [](uint8_t v) { return v; });
}

int64_t IEEncodeRLE4Row(std::span<const uint8_t> indices, std::vector<uint8_t>& output) {
    // A run's value byte repeats the nibble in both halves, so 5 becomes 0x55 and the run does not
    // alternate.
    return EncodeRow(indices, output, FlushLiteral4, [](uint8_t v) { return static_cast<uint8_t>((v & 0x0F) * 17); });
}

}  // namespace vantrel
