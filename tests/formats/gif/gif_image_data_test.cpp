/*
 * Tests the GIF image data coder. EncodeGIFImageData writes a code-size byte and sub-blocks for a
 * pixel buffer, using LZW or the gcRLE scheme, and DecodeGIFImageData reads that back, reporting
 * problems through a warning callback. Encoded and Decoded wrap both around memory streams.
 * Decoded prefills its output with 0xEE, so pixels the data never reaches stay visible. Where
 * whole files matter, images are saved and read back with giflib as an independent decoder.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/gif/gif_exception.h"
#include "formats/gif/gif_decoder.h"
#include "formats/gif/gif_encoder.h"
#include "support/oracles/giflib_oracle.h"
#include "gif_test_support.h"

namespace vantrel {
namespace {

using gif_test::OneFrameImage;
using testing::ReadWithGiflib;
using gif_test::Saved;

std::vector<uint8_t> Encoded(const std::vector<uint8_t>& pixels, int width, int height, bool interlaced, int bits,
                             TGIFCompression compression) {
    TMemoryStream stream;
    // The table size passed is 1 << bits; with bits 3, indices 0 to 7 are allowed.
    EncodeGIFImageData(stream, TGIFImageData{pixels, width, height, interlaced, bits, 1 << bits}, compression);
    return stream.Data();
}

std::vector<uint8_t> Decoded(const std::vector<uint8_t>& data, int width, int height, bool interlaced,
                             std::vector<std::string>* warnings = nullptr) {
    TReadOnlyMemoryStream stream(data.data(), static_cast<int64_t>(data.size()));
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0xEE);
    DecodeGIFImageData(stream, pixels, width, height, interlaced, [&](const std::string& message) {
        if (warnings) warnings->push_back(message);
    });
    return pixels;
}

TEST(GIFImageData, OnePixelFrameIsCodeSizeTwoClearPixelEnd) {
    // Codes of 3 bits: clear 4, pixel 1, end 5, packed from the lowest bit.
    const std::vector<uint8_t> expected = {2, 2, 0x4C, 0x01, 0};
    EXPECT_EQ(Encoded({1}, 1, 1, false, 1, gcLZW), expected);
    EXPECT_EQ(Decoded(expected, 1, 1, false), std::vector<uint8_t>{1});
}

// Interlaced frames of few rows: giflib reads every row back in place, and the data holds
// the rows in the order 0, 2, then the odd rows.
TEST(GIFImageData, InterlacedFramesOfFewRowsKeepEveryRow) {
    for (const int height : {2, 3, 4}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(height) * 2);
        std::iota(pixels.begin(), pixels.end(), 0);
        std::vector<uint8_t> stored;
        for (const int row : height == 2 ? std::vector{0, 1} : height == 3 ? std::vector{0, 2, 1} : std::vector{0, 2, 1, 3}) {
            stored.insert(stored.end(), pixels.begin() + row * 2, pixels.begin() + row * 2 + 2);
        }
        auto image = OneFrameImage(2, height, {0, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777}, pixels);
        image->Image(0).SetInterlaced(true);
        for (const uint8_t kind : {gcLZW, gcRLE}) {
            image->CompressionKind = kind;
            const auto oracle = ReadWithGiflib(Saved(*image));
            ASSERT_TRUE(oracle.frames[0].interlaced);
            EXPECT_EQ(oracle.frames[0].pixels, pixels) << "height " << height;
            const auto data = Encoded(pixels, 2, height, true, 3, static_cast<TGIFCompression>(kind));
            // Read as not interlaced, the data gives the rows in stored order; read as interlaced,
            // they return to place.
            EXPECT_EQ(Decoded(data, 2, height, false), stored) << "height " << height;
            EXPECT_EQ(Decoded(data, 2, height, true), pixels) << "height " << height;
        }
    }
}

// Noise fills the 4096-entry table several times over; both encoders must come back intact.
TEST(GIFImageData, FullTablesAndLongRunsDecodeToTheSamePixels) {
    std::vector<uint8_t> noise(300 * 200);
    uint32_t state = 7;
    for (auto& pixel : noise) {
        // A linear congruential step seeded with 7; bits 16 to 23 of each state become the pixel.
        state = state * 1103515245 + 12345;
        pixel = static_cast<uint8_t>(state >> 16);
    }
    std::vector<uint8_t> runs(300 * 200);
    // Every 37-pixel block whose number is a multiple of 5 holds 200. Other pixels take i*7/1000,
    // which changes about every 143 pixels, giving long runs.
    for (size_t i = 0; i < runs.size(); ++i) runs[i] = static_cast<uint8_t>((i / 37) % 5 == 0 ? 200 : (i * 7 / 1000) % 256);
    for (const auto* pixels : {&noise, &runs}) {
        for (const TGIFCompression kind : {gcLZW, gcRLE}) {
            const auto data = Encoded(*pixels, 300, 200, false, 8, kind);
            EXPECT_EQ(Decoded(data, 300, 200, false), *pixels);
            // giflib agrees.
            auto image = std::make_unique<TGIFImage>();
            image->Header().Width = 300;
            image->Header().Height = 200;
            // A 256-entry map so every 8-bit index is a valid colour.
            for (int c = 0; c < 256; ++c) image->Header().ColorMap().AddColor(RGB(static_cast<uint8_t>(c), 0, 0));
            gif_test::AddPixels(*image, 0, 0, 300, 200, *pixels);
            image->CompressionKind = kind;
            EXPECT_EQ(ReadWithGiflib(Saved(*image)).frames[0].pixels, *pixels);
        }
    }
}

// Runs of every length up to a few thousand at every code size: the run-length encoder's table
// model must stay in step with a real decoder's.
TEST(GIFImageData, RunsAtEveryCodeSizeDecodeWithGiflib) {
    uint32_t state = 11;
    auto next = [&] { return (state = state * 1103515245 + 12345) >> 8; };
    for (const int bits : {1, 2, 3, 4, 5, 8}) {
        std::vector<uint8_t> pixels;
        while (pixels.size() < 250000) {
            // Run lengths are mostly 1 to 40, and up to 6000 when the inner draw is a multiple of
            // 4.
            const size_t length = next() % (next() % 4 == 0 ? 6000 : 40) + 1;
            pixels.insert(pixels.end(), length, static_cast<uint8_t>(next() % (1u << bits)));
        }
        // The loop overshoots 250000, so the vector is trimmed to exactly 500 x 500.
        pixels.resize(500 * 500);
        auto image = std::make_unique<TGIFImage>();
        image->Header().Width = 500;
        image->Header().Height = 500;
        for (int c = 0; c < (1 << bits); ++c) image->Header().ColorMap().AddColor(RGB(static_cast<uint8_t>(c), 0, 0));
        gif_test::AddPixels(*image, 0, 0, 500, 500, pixels);
        image->CompressionKind = gcRLE;
        EXPECT_EQ(ReadWithGiflib(Saved(*image)).frames[0].pixels, pixels) << bits << " bits";
    }
}

TEST(GIFImageData, LzwTableThatFillsIsCleared) {
    std::vector<uint8_t> noise(128 * 128);
    // A multiplicative hash of the index spreads the values so the LZW table fills quickly.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    const auto data = Encoded(noise, 128, 128, false, 8, gcLZW);
    // Unpack the codes and look for a clear code after the first.
    std::vector<uint8_t> bytes;
    // Joins the sub-block payloads: data[0] is the code size, each block starts with its length,
    // and a zero length ends them.
    for (size_t at = 1; data[at] != 0; at += data[at] + 1) bytes.insert(bytes.end(), data.begin() + at + 1, data.begin() + at + 1 + data[at]);
    // Mirrors a decoder's table: codes start 9 bits wide, 256 clears, 257 ends, and 258 is the
    // first free entry.
    int width = 9, nextFree = 258, clears = 0;
    uint64_t bits = 0;
    int held = 0;
    size_t next = 0;
    bool first = true;
    for (;;) {
        while (held < width && next < bytes.size()) bits |= uint64_t{bytes[next++]} << held, held += 8;
        if (held < width) break;
        const int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        held -= width;
        if (code == 257) break;
        if (code == 256) {
            clears += 1;
            // A clear is accepted only at the start or once the table has reached 4095 entries, so
            // the encoder must not reset early.
            EXPECT_TRUE(first || nextFree >= 4095) << "clear at " << nextFree;
            width = 9, nextFree = 258, first = true;
            continue;
        }
        // The first code after a clear adds no entry; each later code adds one until the table
        // holds 4096.
        if (!first && nextFree < 4096) ++nextFree;
        first = false;
        // Width grows when the next free entry reaches 2^width, up to 12 bits; at 512 it becomes
        // 10.
        if (nextFree == (1 << width) && width < 12) ++width;
    }
    // The opening clear plus at least one more from a full table.
    EXPECT_GE(clears, 2);
    EXPECT_EQ(Decoded(data, 128, 128, false), noise);
}

TEST(GIFImageData, ColourBeyondTheTableFails) {
    TMemoryStream stream;
    const std::vector<uint8_t> pixels = {0, 1, 2, 3, 4};
    EXPECT_THROW(
        {
            try {
                // Pixel 4 lies outside a 4-entry table, so encoding must fail with this message.
                EncodeGIFImageData(stream, TGIFImageData{pixels, 5, 1, false, 2, 4}, gcLZW);
            } catch (const GIFException& error) {
                EXPECT_STREQ(error.what(), "Color not in color table");
                throw;
            }
        },
        GIFException);
}

TEST(GIFImageData, ShortAndCutDataKeepTheFillAndWarn) {
    const std::vector<uint8_t> pixels = {1, 2, 3, 1, 2, 3, 1, 2};
    auto data = Encoded(pixels, 4, 2, false, 2, gcLZW);
    // An end code written after four pixels: the rest keep the fill, the stream stands after it.
    const std::vector<uint8_t> early = Encoded({1, 2, 3, 1}, 4, 1, false, 2, gcLZW);
    std::vector<uint8_t> withTrailer = early;
    withTrailer.push_back(0x3B);
    TReadOnlyMemoryStream stream(withTrailer.data(), static_cast<int64_t>(withTrailer.size()));
    // A fill of 9 shows the four pixels the early end code leaves unwritten.
    std::vector<uint8_t> decoded(8, 9);
    DecodeGIFImageData(stream, decoded, 4, 2, false, [](const std::string&) {});
    EXPECT_EQ(decoded, (std::vector<uint8_t>{1, 2, 3, 1, 9, 9, 9, 9}));
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(early.size()));

    // A sub-block that claims more bytes than the stream holds.
    data.resize(data.size() - 2);
    std::vector<std::string> warnings;
    Decoded(data, 4, 2, false, &warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"Premature end of data"});

    // A code size of 12 in the first byte is refused with an exception rather than a warning.
    const std::vector<uint8_t> hugeCodeSize = {12, 1, 0, 0};
    TReadOnlyMemoryStream bad(hugeCodeSize.data(), 4);
    std::vector<uint8_t> target(1);
    EXPECT_THROW(DecodeGIFImageData(bad, target, 1, 1, false, [](const std::string&) {}), GIFException);
}

}  // namespace
}  // namespace vantrel
