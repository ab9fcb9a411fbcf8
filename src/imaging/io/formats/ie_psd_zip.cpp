/*
 * Inflates one zlib-compressed channel into exactly rowLength × height bytes. When predicted is
 * set, it then undoes horizontal differencing row by row. Decompression errors are rethrown as
 * EReadError, and so is a stream that holds fewer bytes than the buffer needs.
 */
#include "imaging/io/formats/ie_psd_zip.h"

#include <string>

#include "coding/zlib_stream.h"
#include "platform/errors.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

// Rebuilds each sample as its stored delta plus the already rebuilt sample to its left, so the
// first sample stays as stored. At depth 16 samples are big-endian pairs added modulo 65536:
// 0x00FF followed by delta 0x0102 becomes 0x0201. Any other depth sums single bytes modulo 256. At
// depth 16 an odd trailing byte is left untouched.
void SumDifferences(uint8_t* row, int64_t rowLength, uint16_t depth) {
    if (depth == 16) {
        for (int64_t i = 2; i + 1 < rowLength; i += 2) {
            const int left = row[i - 2] << 8 | row[i - 1];
            const int sum = (left + (row[i] << 8 | row[i + 1])) & 0xFFFF;
            row[i] = static_cast<uint8_t>(sum >> 8);
            row[i + 1] = static_cast<uint8_t>(sum);
        }
        return;
    }
    for (int64_t i = 1; i < rowLength; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - 1]);
}

}  // namespace

std::vector<uint8_t> PsdInflateChannel(std::span<const uint8_t> packed, int64_t rowLength, int height, uint16_t depth,
                                       bool predicted) {
    // The size is fixed before decoding, and the read must fill it exactly; shorter data raises
    // EReadError rather than returning a partial channel.
    std::vector<uint8_t> rows(static_cast<size_t>(rowLength * height));
    try {
        TReadOnlyMemoryStream source(packed.data(), static_cast<int64_t>(packed.size()));
        TZDecompressionStream inflater(source);
        if (inflater.Read(rows.data(), static_cast<int64_t>(rows.size())) != static_cast<int64_t>(rows.size()))
            throw EReadError("PSD channel data ends early");
    } catch (const EZDecompressionError& error) {
        throw EReadError(std::string("PSD channel data damaged: ") + error.what());
    }
    // Each row is summed on its own, so differences never carry from the end of one row into the
    // next.
    if (predicted)
        for (int y = 0; y < height; ++y) SumDifferences(rows.data() + static_cast<int64_t>(y) * rowLength, rowLength, depth);
    return rows;
}

}  // namespace vantrel
