/*
 * Feeds damaged copies of reader fixtures to the PNG, TGA, PCX, WBMP and PNM readers, and checks
 * through KeepsTheReaderContract that each reader either reads a picture or refuses. Damage is
 * either truncation at a growing series of lengths or 300 rounds of byte overwrites from a seeded
 * sequence.
 */
#include <gtest/gtest.h>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/pnm_reader.h"
#include "conversion/codecs/tga_codec.h"
#include "conversion/codecs/wbmp_codec.h"
#include "platform/picture_limits.h"
#include "support/reader_contract.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// Formats 0 to 3 pick PNG, TGA, PCX or WBMP, and any other value picks PNM. The PCX reader is also
// given the total byte count.
bool ReadAny(const std::vector<uint8_t>& bytes, TBitmap& bitmap, int format) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    switch (format) {
        case 0: return ReadPngStreamPlain(stream, bitmap, false);
        case 1: return ReadTgaStream(stream, bitmap, false);
        case 2: return ReadPcxStream(stream, bitmap, static_cast<int64_t>(bytes.size()), false);
        case 3: return ReadWbmpStream(stream, bitmap);
        default: return ReadPnmStream(stream, bitmap, false);
    }
}

// Every fixture cut short at many lengths and with bytes changed at many places: each reader
// refuses the file or reads a picture within the limits, without crashing or reading out of
// bounds (which the sanitizer build checks).
TEST(HostileFiles, DamagedFixturesFailCleanly) {
    // A small limit keeps damaged sizes from making large (if legal) pictures.
    const TPictureLimitsScope smallLimit(PictureLimits{.maxPixels = 1 << 16});
    const struct {
        const char* file;
        int format;
    } fixtures[] = {
        {"png/colour.png", 0},         {"png/colour_interlaced.png", 0}, {"tga/colour_rle.tga", 1},
        {"tga/colour_cmap_rle.tga", 1}, {"pcx/colour_24bit.pcx", 2},     {"pcx/sixteen_4planes.pcx", 2},
        {"pcx/colour_8bit.pcx", 2},    {"wbmp/bitmap.wbmp", 3},          {"pnm/colour_p3.ppm", 4},
        {"pnm/colour_p6_16bit.ppm", 4}, {"pnm/bitmap_p1.pbm", 4},
    };
    // Byte values at the ends and middle of the range, written over fixture bytes.
    const uint8_t hostileValues[] = {0x00, 0xFF, 0x80, 0x7F, 0xC0};
    for (const auto& f : fixtures) {
        const auto original = FixtureBytes(f.file);
        // The step is 1 + length / 8, so lengths 0 to 8 are each tried, then 10, 12, 14, 16, 19,
        // 22, 25, 29 and so on. Short prefixes, where headers end, get the closest coverage.
        for (size_t length = 0; length < original.size(); length += 1 + length / 8) {
            const std::vector<uint8_t> cut(original.begin(), original.begin() + static_cast<long>(length));
            TBitmap bitmap;
            EXPECT_TRUE(KeepsTheReaderContract([&] { return ReadAny(cut, bitmap, f.format); }, bitmap))
                << f.file << " cut at " << length;
        }
        // The same linear congruential step as NoiseBytes. The fixed seed makes every round repeat
        // from run to run.
        uint32_t seed = 12345;
        for (int round = 0; round < 300; ++round) {
            auto bytes = original;
            // Each round changes 1 to 4 bytes, cycling with the round number.
            for (int change = 0; change < 1 + round % 4; ++change) {
                seed = seed * 1103515245u + 12345u;
                // Even rounds hit only the first 40 bytes, where the headers are, and odd rounds
                // hit anywhere. The min keeps files shorter than 40 bytes in bounds.
                const size_t at = (seed >> 8) % std::min<size_t>(bytes.size(), round % 2 == 0 ? 40 : bytes.size());
                bytes[at] = hostileValues[(seed >> 4) % 5];
            }
            TBitmap bitmap;
            EXPECT_TRUE(KeepsTheReaderContract([&] { return ReadAny(bytes, bitmap, f.format); }, bitmap))
                << f.file << " round " << round;
        }
    }
}

}  // namespace
}  // namespace vantrel
