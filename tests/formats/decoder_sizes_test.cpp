/*
 * Checks every listed decoder against degenerate size arguments. Each decoder is built fresh,
 * initialised and handed the same eight packed bytes three times: with a negative packed size,
 * with no output room, and with a negative output size. In every case the four-byte output,
 * prefilled with 0xEE, must come back untouched, and for a negative packed size the source pointer
 * must not move. An EGraphicCompression thrown by the decode is caught, so refusing the input
 * counts as passing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "formats/decoders/ccitt_decoders.h"
#include "formats/decoders/lz77_decoder.h"
#include "formats/decoders/lzw_decoders.h"
#include "formats/decoders/run_length_decoders.h"
#include "formats/decoders/thunder_decoder.h"

namespace vantrel {
namespace {

// Whatever the data claims, a decoder given no room writes nothing, and one given negative sizes
// reads and writes nothing; refusing the data (deflate's corrupt stream) is allowed.
TEST(Decoder, NegativeOrZeroSizesReadAndWriteNothing) {
    // Factories rather than instances, so each size case gets a decoder with no state left from
    // the previous case; the index i in failure messages names the entry.
    const std::vector<std::function<std::unique_ptr<TDecoder>()>> makers = {
        [] { return std::make_unique<TTargaRLEDecoder>(24); },
        [] { return std::make_unique<TPackbitsRLEDecoder>(); },
        [] { return std::make_unique<TPCXRLEDecoder>(); },
        [] { return std::make_unique<TSGIRLEDecoder>(8); },
        [] { return std::make_unique<TCUTRLEDecoder>(); },
        [] { return std::make_unique<TPSPRLEDecoder>(); },
        [] { return std::make_unique<TRLADecoder>(); },
        [] { return std::make_unique<TTIFFLZWDecoder>(); },
        [] { return std::make_unique<TGIFLZWDecoder>(8); },
        [] { return std::make_unique<TCCITTFax3Decoder>(0, false, false, 16); },
        [] { return std::make_unique<TCCITTMHDecoder>(0, false, false, 16); },
        [] { return std::make_unique<TLZ77Decoder>(1, true); },
        [] { return std::make_unique<TThunderDecoder>(4); },
    };
    const std::vector<uint8_t> packed = {0xFF, 0x81, 0x7F, 0x00, 0xC5, 0x12, 0x34, 0x56};
    for (size_t i = 0; i < makers.size(); ++i) {
        // The cases are both sizes -8, the full eight packed bytes with zero room, and the full
        // eight packed bytes with room -1.
        for (const auto& [packedSize, unpackedSize] : {std::pair{-8, -8}, std::pair{8, 0}, std::pair{8, -1}}) {
            std::vector<uint8_t> out(4, 0xEE);
            const uint8_t* source = packed.data();
            uint8_t* dest = out.data();
            const std::unique_ptr<TDecoder> decoder = makers[i]();
            try {
                decoder->DecodeInit();
                decoder->Decode(source, dest, packedSize, unpackedSize);
            } catch (const EGraphicCompression&) {
            }
            EXPECT_EQ(out, std::vector<uint8_t>(4, 0xEE)) << "decoder " << i << " sizes " << packedSize << ", " << unpackedSize;
            // The source is checked only when the packed size is negative; with a positive packed
            // size the test leaves the source position free.
            if (packedSize < 0) {
                EXPECT_EQ(source, packed.data()) << "decoder " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vantrel
