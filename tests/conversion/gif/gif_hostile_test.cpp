/*
 * Builds GIF files byte by byte from helpers that each return one part of the layout, joins them
 * in file order with operator+, and feeds them to ReadGifStream from memory. Malformed files must
 * return false and leave the bitmap empty. Files that are odd but readable must decode to set
 * colours and reset the colour fields in TIParams, and a cut image must keep the rows it decoded.
 * A last loop damages a valid file 3000 times with a fixed seed and passes each read to
 * KeepsTheReaderContract.
 */
#include <gtest/gtest.h>

#include <random>

#include "conversion/codecs/gif_codec.h"
#include "coding/lzw_coders.h"
#include "engine/quantize/test_pictures.h"
#include "support/reader_contract.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes the low byte first, as GIF stores sizes, so Word(258) gives {2, 1}; bits above 16 are
// dropped, so 65535 is the largest size a test can state.
Bytes Word(int value) { return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}; }

// Signature and screen descriptor; flags 0x80 + s announce a global table of 2^(s+1) entries.
Bytes Header(int width, int height, uint8_t flags = 0x80, uint8_t background = 0) {
    // The sizes are followed by the flags, the background index and a zero aspect byte; the
    // default flags 0x80 mean 2 entries, which are the 6 bytes of kRedBlueTable.
    return Bytes{'G', 'I', 'F', '8', '9', 'a'} + Word(width) + Word(height) + Bytes{flags, background, 0};
}

const Bytes kRedBlueTable = {255, 0, 0, 0, 0, 255};

Bytes Descriptor(int width, int height, uint8_t flags = 0) { return Bytes{0x2C} + Word(0) + Word(0) + Word(width) + Word(height) + Bytes{flags}; }

Bytes Control(uint8_t transparentIndex) { return {0x21, 0xF9, 4, 1, 0, 0, transparentIndex, 0}; }

Bytes ImageData(int width, int height, const Bytes& indices, int bitsPerPixel = 2) {
    TMemoryStream stream;
    GifLzwEncode(stream, height, width, false, indices.data(), bitsPerPixel);
    return stream.Data();
}

const Bytes kTrailer = {0x3B};

// A valid 2 x 2 picture in red and blue.
Bytes ValidFile() { return Header(2, 2) + kRedBlueTable + Descriptor(2, 2) + ImageData(2, 2, {0, 1, 1, 0}) + kTrailer; }

bool ReadBytes(const Bytes& file, TBitmap& bitmap, TIParams& params) {
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    return ReadGifStream(stream, bitmap, false, params);
}

struct HostileCase {
    const char* name;
    Bytes file;
};

TEST(GifHostile, BadFilesAnswerFalse) {
    const Bytes valid = ValidFile();
    // Image data whose first code after Clear is End, and one with a code beyond the table.
    const Bytes endAfterClear = {2, 1, 0x2C, 0};  // 3-bit codes: Clear (4), End (5)
    // Read from the low bits, 0xCC and 0x01 give 100 = 4, then 001 = 1, then 111 = 7, which is
    // built from the top two bits of 0xCC and the lowest bit of 0x01.
    const Bytes beyondTable = {2, 2, 0xCC, 0x01, 0};  // Clear (4), 1, then 7 with the next free code at 6
    // Flags 0x87 in a header or descriptor announce 256 entries, which is 768 bytes, so the 20 or
    // 9 bytes supplied cut the table; the two code-size cases put 1 and 12 in the byte that opens
    // the image data.
    const HostileCase cases[] = {
        {"empty", {}},
        {"signature only", {'G', 'I', 'F'}},
        {"not a GIF", Bytes{'P', 'N', 'G', '8', '9', 'a'} + Bytes(7, 0)},
        {"global table cut", Header(2, 2, 0x87) + Bytes(20, 1)},
        {"trailer before any picture", Header(2, 2) + kRedBlueTable + kTrailer},
        {"no picture at the end of the stream", Header(2, 2) + kRedBlueTable + Control(0)},
        {"extension cut inside a block", Header(2, 2) + kRedBlueTable + Bytes{0x21, 0xFE, 200, 'a'}},
        {"descriptor cut", Header(2, 2) + kRedBlueTable + Bytes{0x2C, 0, 0, 2}},
        {"local table cut", Header(2, 2) + kRedBlueTable + Descriptor(2, 2, 0x87) + Bytes(9, 0)},
        {"frame beyond the limits", Header(2, 2) + kRedBlueTable + Descriptor(65535, 65535) + ImageData(1, 1, {0})},
        {"frame without pixels", Header(2, 2) + kRedBlueTable + Descriptor(0, 2) + ImageData(1, 1, {0})},
        {"screen beyond the limits", Header(65535, 65535) + kRedBlueTable + Descriptor(2, 2) + ImageData(2, 2, {0, 1, 1, 0})},
        {"code size 1", Header(2, 2) + kRedBlueTable + Descriptor(2, 2) + Bytes{1, 1, 0, 0}},
        {"code size 12", Header(2, 2) + kRedBlueTable + Descriptor(2, 2) + Bytes{12, 1, 0, 0}},
        {"end code right after Clear", Header(2, 2) + kRedBlueTable + Descriptor(2, 2) + endAfterClear},
        {"code beyond the table", Header(2, 2) + kRedBlueTable + Descriptor(2, 2) + beyondTable},
        {"no image data at all", Header(2, 2) + kRedBlueTable + Descriptor(2, 2)},
    };
    for (const HostileCase& c : cases) {
        TBitmap bitmap;
        TIParams params;
        // Every case shares these checks, so its name labels the failure; the empty bitmap shows
        // that no half-read picture is handed back.
        EXPECT_FALSE(ReadBytes(c.file, bitmap, params)) << c.name;
        EXPECT_TRUE(bitmap.Empty()) << c.name;
    }
    TBitmap bitmap;
    TIParams params;
    EXPECT_TRUE(ReadBytes(valid, bitmap, params));
}

using test_pictures::PixelAt;

// These triples list the bytes in the reverse of the file table's order: red is 255, 0, 0 in the
// file and {0, 0, 255} here.
const TRGBTriple kBlack{0, 0, 0}, kRed{0, 0, 255}, kBlue{255, 0, 0};

TEST(GifHostile, FileWithoutAnyTableReadsBlackAndWhite) {
    TBitmap bitmap;
    TIParams params;
    ASSERT_TRUE(ReadBytes(Header(3, 1, 0) + Descriptor(3, 1) + ImageData(3, 1, {1, 0, 1}) + kTrailer, bitmap, params));
    ASSERT_EQ(bitmap.PixelFormat(), pf1bit);
    // In the 1-bit row the first pixel takes the top bit, so indices 1, 0, 1 fill the top three
    // bits with 101, which is 0xA0 under the mask.
    EXPECT_EQ(bitmap.ScanLine(0)[0] & 0xE0, 0xA0);
    EXPECT_EQ(params.GifColorCount, 2);
}

TEST(GifHostile, IndicesPastTheTableReadBlack) {
    // Background 200 and transparent index 3 both lie past the two-entry table, as do pixel
    // indices 2 and 3, which 2-bit codes can still carry.
    const Bytes file = Header(2, 2, 0x80, 200) + kRedBlueTable + Control(3) + Descriptor(2, 2) + ImageData(2, 2, {0, 3, 2, 1}) + kTrailer;
    TBitmap bitmap;
    TIParams params;
    params.GifBackgroundColor = TBgrTriple{1, 2, 3};
    ASSERT_TRUE(ReadBytes(file, bitmap, params));
    EXPECT_EQ(PixelAt(bitmap, 0, 0), kRed);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), kBlack);
    EXPECT_EQ(PixelAt(bitmap, 0, 1), kBlack);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), kBlue);
    EXPECT_EQ(params.GifTransparentColor, TBgrTriple{});
    EXPECT_EQ(params.GifBackgroundColor, TBgrTriple{});
}

TEST(GifHostile, CutImageDataKeepsWhatArrivedAndClearsTheRest) {
    Bytes indices(64 * 8);
    // The indices cycle through 1, 2 and 3 and are never 0, so a pixel that shows entry 0 (white)
    // was cleared by the reader.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(1 + i % 3);
    const Bytes whiteRedGreenBlue = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    const Bytes whole = Header(64, 8, 0x81) + whiteRedGreenBlue + Descriptor(64, 8) + ImageData(64, 8, indices);
    // Dropping the last 20 bytes cuts into the image data and leaves no trailer.
    const Bytes cut(whole.begin(), whole.end() - 20);
    TBitmap bitmap;
    TIParams params;
    ASSERT_TRUE(ReadBytes(cut, bitmap, params));
    EXPECT_EQ(PixelAt(bitmap, 0, 0), kRed);
    EXPECT_EQ(PixelAt(bitmap, 63, 7), (TRGBTriple{255, 255, 255}));  // index 0: never decoded
}

TEST(GifHostile, MutatedFilesAreRefusedOrReadWithinTheLimits) {
    Bytes indices(40 * 30);
    // For example, i = 13 gives 91 / 13 = 7; the values climb by at most 1 and wrap at 256, so
    // every index from 0 to 255 appears.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i * 7 / 13) % 256);
    const Bytes table(768, 128);
    const Bytes valid = Header(40, 30, 0x87) + table + Control(5) + Descriptor(40, 30, 0x40) + ImageData(40, 30, indices, 8) + kTrailer;
    // The fixed seed makes a failing round repeatable from the number printed with it.
    std::mt19937 random(17);
    for (int round = 0; round < 3000; ++round) {
        Bytes file = valid;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) file[random() % file.size()] = static_cast<uint8_t>(random());
        // In one round out of four the file is also cut to a random shorter length, which may be
        // zero.
        if (random() % 4 == 0) file.resize(random() % file.size());
        TBitmap bitmap;
        TIParams params;
        EXPECT_TRUE(testing::KeepsTheReaderContract([&] { return ReadBytes(file, bitmap, params); }, bitmap)) << round;
    }
}
}  // namespace
}  // namespace vantrel
