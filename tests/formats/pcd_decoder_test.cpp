/*
 * Tests TPCDDecoder on delta-coded plane data that BitBuilder assembles most significant bit
 * first. PhotoCd writes a code table and row headers around a run of codes. DecodePlanes reads
 * that from a memory stream and adds each code's delta to bytes of the given plane, clamping at 0
 * and 255. The tests cover the clamped sums, rows outside the plane, an unknown plane type and a
 * stream that ends early.
 */
#include "formats/decoders/pcd_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

// Bit strings appended to bytes, most significant bit first.
class BitBuilder {
public:
    void Bits(const std::string& bits) {
        for (char c : bits) {
            // A new zero byte is opened each time the bit count reaches a byte boundary, so the
            // last byte is padded with zero bits.
            if (count_ % 8 == 0) bytes_.push_back(0);
            if (c == '1') bytes_.back() |= static_cast<uint8_t>(0x80 >> (count_ % 8));
            ++count_;
        }
    }
    void Value(uint32_t value, int width) {
        // Writes the lowest width bits of value, most significant first: Value(5, 4) appends 0101.
        for (int i = width - 1; i >= 0; --i) Bits((value >> i) & 1 ? "1" : "0");
    }
    Bytes Block() const {
        Bytes block = bytes_;
        // Zero padding to 4096 bytes gives the decoder room to read past the codes; the third test
        // shows that a 100-byte stream ends too soon.
        block.resize(4096, 0);
        return block;
    }

private:
    Bytes bytes_;
    size_t count_ = 0;
};

// One table (1 and 01 add +10 and -3), 32 skipped bits, then rows of the plane type.
Bytes PhotoCd(uint32_t stopRow, uint32_t firstRow, uint32_t type, const std::string& codes) {
    BitBuilder data;
    data.Value(1, 8);  // two entries
    for (const auto& [length, code, delta] : {std::tuple{1u, 0x8000u, 10}, std::tuple{2u, 0x4000u, -3}}) {
        // The length is stored minus one and the code left-aligned in 16 bits: 0x8000 with length
        // 1 is the code 1, and 0x4000 with length 2 is 01.
        data.Value(length - 1, 8);
        data.Value(code, 16);
        // The delta is stored as a two's complement byte, so -3 becomes 253.
        data.Value(static_cast<uint8_t>(delta), 8);
    }
    data.Value(0, 32);
    auto row = [&](uint32_t number) {
        data.Value(0xFFFFFE, 24);  // the mark, then the plane type and the row number
        // The type sits in the top two bits and the row number from bit 1 up, so type 0 and row 1
        // give 0x0002.
        data.Value(type << 14 | number << 1, 16);
    };
    row(firstRow);
    data.Bits(codes);
    // The header for stopRow after the codes ends the first row's data.
    row(stopRow);
    return data.Block();
}

TEST(PCDDecoder, AddsClampedDeltasToTheRowsOfAPlane) {
    // Row 1 of a 4 by 2 plane gets codes 1, 01 and 1, that is +10, -3 and +10.
    const Bytes file = PhotoCd(2, 1, 0, "1" "01" "1");
    Bytes luma = {0, 0, 0, 0, 250, 2, 100, 7};
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TPCDDecoder decoder(stream);
    decoder.DecodePlanes(TPCDPlanes{luma, {}, {}}, 4, 2);
    // 250+10 clamps to 255, 2-3 clamps to 0 and 100+10 is 110. The fourth byte has no code, and
    // row 0 is untouched.
    EXPECT_EQ(luma, (Bytes{0, 0, 0, 0, 255, 0, 110, 7}));
}

TEST(PCDDecoder, LeavesRowsOutsideThePlanesAlone) {
    const Bytes file = PhotoCd(9, 5, 0, "1111");
    Bytes luma(8, 1);
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TPCDDecoder decoder(stream);
    // The 8-byte plane holds rows 0 and 1 at width 4, so deltas coded for row 5 must not land
    // anywhere.
    decoder.DecodePlanes(TPCDPlanes{luma, {}, {}}, 4, 9);
    EXPECT_EQ(luma, Bytes(8, 1));
}

TEST(PCDDecoder, AbortsOnAnUnknownRowTypeAndRaisesOnAShortFile) {
    const Bytes file = PhotoCd(2, 1, 1, "1");
    Bytes luma(8, 1);
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TPCDDecoder decoder(stream);
    // Plane type 1 in the row header makes DecodePlanes raise EAbort.
    EXPECT_THROW(decoder.DecodePlanes(TPCDPlanes{luma, {}, {}}, 4, 2), EAbort);
    const Bytes cut(100, 0xFF);
    TReadOnlyMemoryStream shortStream(cut.data(), static_cast<int64_t>(cut.size()));
    TPCDDecoder shortDecoder(shortStream);
    // A 100-byte stream runs out during decoding and raises EReadError.
    EXPECT_THROW(shortDecoder.DecodePlanes(TPCDPlanes{luma, {}, {}}, 4, 2), EReadError);
}

}  // namespace
}  // namespace vantrel
