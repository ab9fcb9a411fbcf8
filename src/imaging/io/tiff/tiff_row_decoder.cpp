/*
 * Decompresses the data of one strip or tile, one row per NextRow call. The codec is chosen by the
 * block's compression: raw copy, PackBits, an LZW hook, zlib for both Deflate codes, or one of the
 * fax decoders. Progress is kept in position_ (bytes), bitPosition_ (fax bits), lzwState_ and the
 * inflated_ buffer, so rows must be asked for in order. After the first failure every later row is
 * zero-filled and returns false. Horizontal differencing is undone only for LZW and Deflate rows.
 */
#include "imaging/io/tiff/tiff_row_decoder.h"

#include <algorithm>
#include <cstring>

#include "coding/zlib_stream.h"
#include "imaging/io/tiff/ccitt_fax_decoder.h"

namespace vantrel {

namespace {

// A T4Options bit; FaxRow also decodes 2D rows in the Group 3 manner when it is set.
constexpr int32_t kT4FillBits = 4;
constexpr int32_t kHorizontalDifferencing = 2;

bool IsDeflate(uint16_t compression) { return compression == tcDeflate || compression == tcDeflateOld; }

// Each sample gets the sample stride positions to its left added back, working left to right. With
// stride 3, the stored values 1,2,3,1,1,1 become 1,2,3,2,3,4, and the sum wraps modulo the sample
// type.
template <typename Sample, typename Load, typename Store>
void AddLeftNeighbours(std::span<uint8_t> row, int64_t samples, int32_t stride, Load load, Store store) {
    for (int64_t i = stride; i < samples; ++i) {
        const auto sum = static_cast<Sample>(load(row, i) + load(row, i - stride));
        store(row, i, sum);
    }
}

}  // namespace

bool IETIFFFaxCompression(uint16_t compression) {
    return compression == tcModifiedHuffman || compression == tcGroup3 || compression == tcGroup4;
}

bool IETIFFRowCompression(uint16_t compression) {
    return compression == tcNone || IETIFFFaxCompression(compression) || compression == tcLzw || IsDeflate(compression) ||
           compression == tcPackBits;
}

TTIFFRowDecoder::TTIFFRowDecoder(const TTIFFBlockFormat& format, std::span<const uint8_t> data)
    : format_(format), data_(data) {
    // Fax 2D decoding needs a reference line before the first row. It starts as all 0xFF bytes,
    // one row of fax width.
    if (IETIFFFaxCompression(format.Compression)) referenceLine_.assign(static_cast<size_t>(FaxRowBytes(format.Width)), 0xFF);
}

TTIFFRowDecoder::~TTIFFRowDecoder() {
    // An LZW decoder that has made state is called once more with no data and length 0, which
    // passes it the state for release.
    if (lzwState_ != nullptr) format_.LzwDecoder({}, 0, lzwState_);
}

bool TTIFFRowDecoder::NextRow(std::span<uint8_t> row) {
    // failed_ is sticky: once a row fails, the decoder no longer reads and only zero-fills.
    if (failed_ || !Decompress(row)) {
        failed_ = true;
        std::fill(row.begin(), row.end(), 0);
        return false;
    }
    if (format_.Predictor == kHorizontalDifferencing && (format_.Compression == tcLzw || IsDeflate(format_.Compression))) {
        UndoHorizontalDifferencing(row);
    }
    return true;
}

bool TTIFFRowDecoder::Decompress(std::span<uint8_t> row) {
    switch (format_.Compression) {
        case tcNone:
            return CopyRaw(row, data_);
        case tcPackBits:
            return UnpackBitsRow(row);
        case tcLzw:
            return LzwRow(row);
        case tcDeflate:
        case tcDeflateOld:
            Inflate();
            return CopyRaw(row, inflated_);
        default:
            return FaxRow(row);
    }
}

bool TTIFFRowDecoder::CopyRaw(std::span<uint8_t> row, std::span<const uint8_t> source) {
    // The remaining bytes are measured with position_ clamped to the source size, so a row past
    // the end fails instead of underflowing.
    if (source.size() - std::min(position_, source.size()) < row.size()) return false;
    std::memcpy(row.data(), source.data() + position_, row.size());
    position_ += row.size();
    return true;
}

// PackBits: a run that passes the end of the row is cut there and the next row starts at the
// next code byte.
bool TTIFFRowDecoder::UnpackBitsRow(std::span<uint8_t> row) {
    size_t filled = 0;
    while (filled < row.size()) {
        if (position_ >= data_.size()) return false;
        // The PackBits code decides the run. Codes 0 to 127 copy code+1 literal bytes, codes -1 to
        // -127 repeat the next byte 1-code times (-3 gives 4 copies), and -128 is skipped.
        const auto code = static_cast<int8_t>(data_[position_++]);
        if (code >= 0) {
            const size_t count = static_cast<size_t>(code) + 1;
            const size_t available = std::min(count, data_.size() - position_);
            const size_t used = std::min(available, row.size() - filled);
            std::memcpy(row.data() + filled, data_.data() + position_, used);
            filled += used;
            // position_ passes the whole literal even when the row takes only part of it, so the
            // next row starts at the next code.
            position_ += available;
            // A literal cut short by the end of the data fails only if the row is still unfilled.
            if (available < count && filled < row.size()) return false;
        } else if (code != -128) {
            if (position_ >= data_.size()) return false;
            // A repeat run is cut at the row's end, and its byte is consumed either way.
            const size_t count = std::min<size_t>(static_cast<size_t>(1 - code), row.size() - filled);
            std::memset(row.data() + filled, data_[position_++], count);
            filled += count;
        }
    }
    return true;
}

bool TTIFFRowDecoder::LzwRow(std::span<uint8_t> row) {
    if (format_.LzwDecoder == nullptr || data_.empty()) return false;
    // The hook receives the whole block each time and keeps its place in lzwState_. A null result
    // means no more row.
    const uint8_t* decoded = format_.LzwDecoder(data_, static_cast<int32_t>(row.size()), lzwState_);
    if (decoded == nullptr) return false;
    std::memcpy(row.data(), decoded, row.size());
    return true;
}

// A row whose data end inside it is not delivered: the file holds only part of it.
bool TTIFFRowDecoder::FaxRow(std::span<uint8_t> row) {
    const TFaxBits bits{data_, format_.FillOrder};
    if (bitPosition_ >= bits.BitCount()) return false;
    TFaxDecodedRow decoded;
    if (format_.Compression == tcModifiedHuffman) {
        // Modified Huffman decoding starts from the byte holding the current bit position.
        // bitPosition_ is then added to the position it returns.
        const size_t offset = static_cast<size_t>(bitPosition_ / 8);
        decoded = IEFaxDecodeRowMH(row, TFaxBits{data_.subspan(offset), format_.FillOrder}, format_.Width);
        decoded.BitPosition += bitPosition_;
    } else if (format_.Compression == tcGroup3 && (format_.T4Options & kT4TwoDimensional) == 0) {
        decoded = IEFaxDecodeRow1D(row, bits, bitPosition_, format_.Width);
    } else {
        // The 2D decoder is told Group 3 for Group 3 data, or for other data whose T4Options has
        // the kT4FillBits bit.
        const bool group3 = format_.Compression == tcGroup3 || (format_.T4Options & kT4FillBits) != 0;
        decoded = IEFaxDecodeRow2D(row, bits, group3, bitPosition_, referenceLine_, format_.Width);
    }
    bitPosition_ = decoded.BitPosition;
    // The bit position advances even for a partial row. NextRow then zeroes that row and stops the
    // block.
    return decoded.Whole;
}

// Deflate blocks are inflated whole on the first row, up to the bytes their rows need.
void TTIFFRowDecoder::Inflate() {
    if (inflatedReady_) return;
    inflatedReady_ = true;
    // The output is bounded by what the block's rows need: 100 row bytes over 8 rows gives at most
    // 800 bytes.
    inflated_.resize(static_cast<size_t>(format_.RowBytes * format_.Rows));
    TReadOnlyMemoryStream source(data_.data(), static_cast<int64_t>(data_.size()));
    size_t got = 0;
    try {
        TZDecompressionStream inflater(source);
        got = static_cast<size_t>(inflater.Read(inflated_.data(), static_cast<int64_t>(inflated_.size())));
    } catch (const EZlibError&) {
        // A zlib error leaves no inflated bytes, so every row of the block fails.
        got = 0;
    }
    // The buffer shrinks to the bytes actually inflated, so rows beyond them fail in CopyRaw.
    inflated_.resize(got);
}

void TTIFFRowDecoder::UndoHorizontalDifferencing(std::span<uint8_t> row) const {
    const int32_t stride = format_.SamplesPerPixel;
    const int64_t samples = int64_t{format_.Width} * stride;
    const int64_t bytesPerSample = format_.BitsPerSample / 8;
    // Depths below 8 bits give 0 bytes per sample and are left as they are. So are rows too short
    // to hold every sample of the width.
    if (bytesPerSample == 0 || samples * bytesPerSample > static_cast<int64_t>(row.size())) return;
    if (format_.BitsPerSample == 8) {
        AddLeftNeighbours<uint8_t>(
            row, samples, stride, [](std::span<uint8_t> r, int64_t i) { return r[static_cast<size_t>(i)]; },
            [](std::span<uint8_t> r, int64_t i, uint8_t v) { r[static_cast<size_t>(i)] = v; });
    } else if (format_.BitsPerSample == 16) {
        const bool intel = format_.IntelOrder;
        AddLeftNeighbours<uint16_t>(
            row, samples, stride,
            [intel](std::span<uint8_t> r, int64_t i) {
                const auto at = static_cast<size_t>(2 * i);
                // 16-bit samples are read and written in the file's byte order before and after
                // the sum.
                return intel ? uint16_t(r[at] | (r[at + 1] << 8)) : uint16_t((r[at] << 8) | r[at + 1]);
            },
            [intel](std::span<uint8_t> r, int64_t i, uint16_t v) {
                const auto at = static_cast<size_t>(2 * i);
                r[at + (intel ? 0 : 1)] = static_cast<uint8_t>(v);
                r[at + (intel ? 1 : 0)] = static_cast<uint8_t>(v >> 8);
            });
    }
}

}  // namespace vantrel
