#include "formats/decoders/lzw_decoders.h"

#include <gtest/gtest.h>

#include <vector>

#include "decoder_test_support.h"

namespace vantrel {
namespace {

using testing::Bytes;

// Packs codes of the given widths, most significant bit first (TIFF) or least first (GIF).
Bytes PackCodes(const std::vector<std::pair<int, int>>& codes, bool msbFirst) {
    Bytes bytes;
    int bit = 0;
    for (const auto& [code, width] : codes) {
        for (int i = 0; i < width; ++i, ++bit) {
            if (bit % 8 == 0) bytes.push_back(0);
            const int value = msbFirst ? (code >> (width - 1 - i)) & 1 : (code >> i) & 1;
            if (value != 0) bytes.back() |= static_cast<uint8_t>(msbFirst ? 0x80 >> (bit % 8) : 1 << (bit % 8));
        }
    }
    return bytes;
}

Bytes Decode(TDecoder& decoder, const Bytes& packed, size_t outSize) {
    return testing::DecodeToBuffer(decoder, packed, outSize);
}

TEST(TIFFLZWDecoder, EndsAtTheEndCode) {
    TTIFFLZWDecoder decoder;
    Bytes packed = PackCodes({{256, 9}, {65, 9}, {257, 9}}, true);
    packed.insert(packed.end(), {0xFF, 0xFF, 0xFF});
    EXPECT_EQ(Decode(decoder, packed, 3), (Bytes{65, 0xEE, 0xEE}));
    // dest moves past what was written, so that a caller sees the strip ended short.
    Bytes out(3, 0xEE);
    const uint8_t* source = packed.data();
    uint8_t* dest = out.data();
    decoder.Decode(source, dest, static_cast<int32_t>(packed.size()), 3);
    EXPECT_EQ(dest, out.data() + 1);
}

TEST(TIFFLZWDecoder, BuildsStringsAndKeepsWhatCameBeforeACorruptCode) {
    TTIFFLZWDecoder decoder;
    // 258 = "AB", 259 = "BA"; 260 is the code being defined ("ABA"); 300 is beyond the table.
    const Bytes packed = PackCodes({{256, 9}, {65, 9}, {66, 9}, {258, 9}, {260, 9}, {300, 9}, {65, 9}}, true);
    EXPECT_EQ(Decode(decoder, packed, 10), (Bytes{'A', 'B', 'A', 'B', 'A', 'B', 'A', 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(Decode(decoder, packed, 3), (Bytes{'A', 'B', 'A'})) << "output stops at its size";
}

TEST(GIFLZWDecoder, StartsWithTheInitialCodeSize) {
    TGIFLZWDecoder decoder(2);
    // Clear 4, end 5, first width 3 bits: 1, 1, then 6 ("1 1"), whose entry fills 3 bits; then an
    // end code, passed over, and 0 and 2 at 4 bits.
    const Bytes packed = PackCodes({{4, 3}, {1, 3}, {1, 3}, {6, 3}, {5, 4}, {0, 4}, {2, 4}}, false);
    EXPECT_EQ(Decode(decoder, packed, 7), (Bytes{1, 1, 1, 1, 0, 2, 0xEE}));
}

TEST(GIFLZWDecoder, AFullTableKeepsDecodingWithoutNewEntries) {
    TGIFLZWDecoder decoder(8);
    // Every code after the first defines a new entry; 5000 codes overrun the 4096-entry table.
    std::vector<std::pair<int, int>> codes = {{256, 9}};
    int width = 9;
    int next = 258;
    for (int i = 0; i < 5000; ++i) {
        codes.emplace_back(i % 200, width);
        if (i > 0 && next < 4096 && ++next == (1 << width) && width < 12) ++width;
    }
    const Bytes packed = PackCodes(codes, false);
    const Bytes out = Decode(decoder, packed, 5000);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], i % 200) << i;
}

TEST(GIFLZWDecoder, RefusesCodeSizesTheTableCannotHold) {
    const Bytes packed(16000, 0x55);
    for (uint8_t codeSize : {0, 1, 12, 255}) {
        TGIFLZWDecoder decoder(codeSize);
        EXPECT_EQ(Decode(decoder, packed, 2), (Bytes{0xEE, 0xEE})) << int(codeSize);
    }
}

}  // namespace
}  // namespace vantrel
