#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "coding/lzw_hooks.h"

namespace vantrel {

// TIFF compression codes.
enum TTIFFCompressionCode : uint16_t {
    tcNone = 1,
    tcModifiedHuffman = 2,
    tcGroup3 = 3,
    tcGroup4 = 4,
    tcLzw = 5,
    tcOldJpeg = 6,
    tcJpeg = 7,
    tcDeflate = 8,
    tcPackBits = 32773,
    tcDeflateOld = 32946,
};

// The bit of T4Options that marks Group 3 data coded in two dimensions.
inline constexpr int32_t kT4TwoDimensional = 1;

// How the rows of one strip or tile are stored.
struct TTIFFBlockFormat {
    uint16_t Compression = tcNone;
    int64_t RowBytes = 0;       // bytes of one decompressed row
    int32_t Width = 0;          // pixels of one row
    int32_t Rows = 0;           // rows of the block
    int32_t SamplesPerPixel = 1;  // samples of one pixel in the row (1 for a plane)
    int32_t BitsPerSample = 1;
    int32_t Predictor = 1;
    int32_t FillOrder = 1;
    int32_t T4Options = 0;
    bool IntelOrder = true;
    TTiffLzwDecoder LzwDecoder = nullptr;
};

// True for the compressions whose rows TTIFFRowDecoder delivers.
bool IETIFFRowCompression(uint16_t compression);

// True for the CCITT fax compressions, whose decoders read the bits in either fill order.
bool IETIFFFaxCompression(uint16_t compression);

// Delivers the decompressed rows of one strip or tile, one at a time, with the horizontal
// differencing undone. Reads stay inside the block's bytes; a block whose data ends before
// its rows or inside one of them, or is corrupt, delivers the rest as rows of zeros and answers
// false.
class TTIFFRowDecoder {
public:
    TTIFFRowDecoder(const TTIFFBlockFormat& format, std::span<const uint8_t> data);
    ~TTIFFRowDecoder();
    TTIFFRowDecoder(const TTIFFRowDecoder&) = delete;
    TTIFFRowDecoder& operator=(const TTIFFRowDecoder&) = delete;

    // Fills row (RowBytes bytes) with the next row; false when the data did not hold it.
    bool NextRow(std::span<uint8_t> row);

private:
    bool Decompress(std::span<uint8_t> row);
    bool CopyRaw(std::span<uint8_t> row, std::span<const uint8_t> source);
    bool UnpackBitsRow(std::span<uint8_t> row);
    bool LzwRow(std::span<uint8_t> row);
    bool FaxRow(std::span<uint8_t> row);
    void Inflate();
    void UndoHorizontalDifferencing(std::span<uint8_t> row) const;

    TTIFFBlockFormat format_;
    std::span<const uint8_t> data_;
    size_t position_ = 0;
    int64_t bitPosition_ = 0;
    bool failed_ = false;
    void* lzwState_ = nullptr;
    std::vector<uint8_t> referenceLine_;
    std::vector<uint8_t> inflated_;
    bool inflatedReady_ = false;
};

}  // namespace vantrel
