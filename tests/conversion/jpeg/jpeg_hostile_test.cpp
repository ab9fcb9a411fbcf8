/*
 * Feeds damaged, cut-off and endlessly repeating JPEGs to both the full and the plain reader,
 * which must agree on whether each file loads. SampleJpeg encodes a 40 x 40 picture, FindMarker
 * locates segments, and PutWord patches their big-endian fields. ReadBoth runs the two readers
 * over the same stream and returns the full reader's outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "conversion/codecs/jpeg_codec.h"
#include "conversion/jpeg/jpeg_test_support.h"
#include "support/reader_contract.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;
using Bytes = std::vector<uint8_t>;

constexpr int kSide = 40;
// More scans than a decoder reads (500 repeats still load).
constexpr int kRepeats = 1200;

Bytes SampleJpeg(bool progressive) {
    const auto picture = Picture24(kSide, kSide, [](int x, int y) { return TRgb{6 * x, 6 * y, (x ^ y) * 4}; });
    TIParams params;
    params.JpegProgressive = progressive;
    return EncodedJpeg(*picture, params);
}

// Offset of the first marker with the code, or the size when there is none.
size_t FindMarker(const Bytes& jpeg, uint8_t code) {
    // Starts at 2 to skip the start-of-image marker.
    for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
    }
    return jpeg.size();
}

size_t MiddleOfScan(const Bytes& jpeg) {
    const size_t scan = FindMarker(jpeg, 0xDA);
    // Halfway between the start-of-scan marker and the end of the file, inside the compressed
    // data.
    return scan + (jpeg.size() - scan) / 2;
}

void PutWord(Bytes& jpeg, size_t at, uint16_t value) {
    jpeg[at] = static_cast<uint8_t>(value >> 8);
    jpeg[at + 1] = static_cast<uint8_t>(value);
}

struct Result {
    bool read;
    int width, height;
    int Width() const { return width; }
    int Height() const { return height; }
};

Result ReadBoth(const Bytes& jpeg) {
    TReadOnlyMemoryStream stream(jpeg.data(), static_cast<int64_t>(jpeg.size()));
    TBitmap bitmap;
    TIParams params;
    const bool read = ReadJpegStream(stream, bitmap, params, false);
    stream.SetPosition(0);
    TBitmap plain;
    // Both readers must give the same answer; on success, the reported size must equal the decoded
    // bitmap's.
    EXPECT_EQ(ReadJpegStreamPlain(stream, plain, false), read);
    if (read) {
        EXPECT_EQ(bitmap.Width(), params.Width);
        EXPECT_EQ(bitmap.Height(), params.Height);
    }
    return {read, bitmap.Width(), bitmap.Height()};
}

struct Damage {
    std::string name;
    std::function<void(Bytes&)> apply;
    bool loads;
};

TEST(JpegHostile, DamagedFilesLoadOrFailCleanly) {
    // SOF0 fields sit at fixed offsets from the marker: height at 5, width at 7 and component
    // count at 9. The 14 bytes after the scan marker form its full header for three components:
    // marker 2, length 2, count 1, 3 x 2 for the components and 3 more. In a DHT segment, offset 5
    // holds the count of 1-bit codes, and 255 such codes cannot exist. The garbage leaves the
    // final two end-of-image bytes intact.
    const std::vector<Damage> cases{
        {"start of image only", [](Bytes& j) { j.resize(3); }, false},
        {"cut inside the headers", [](Bytes& j) { j.resize(FindMarker(j, 0xDB) + 20); }, false},
        {"cut right after the scan header", [](Bytes& j) { j.resize(FindMarker(j, 0xDA) + 14); }, true},
        {"cut in the middle of the scan", [](Bytes& j) { j.resize(MiddleOfScan(j)); }, true},
        {"garbage in the scan", [](Bytes& j) { std::fill(j.end() - 200, j.end() - 2, uint8_t{0x5A}); }, true},
        {"huge declared size", [](Bytes& j) {
             const size_t sof = FindMarker(j, 0xC0);
             PutWord(j, sof + 5, 65000);
             PutWord(j, sof + 7, 65000);
         }, false},
        {"zero height", [](Bytes& j) { PutWord(j, FindMarker(j, 0xC0) + 5, 0); }, false},
        {"five components", [](Bytes& j) { j[FindMarker(j, 0xC0) + 9] = 5; }, false},
        {"segment length below two", [](Bytes& j) { PutWord(j, FindMarker(j, 0xDB) + 2, 1); }, false},
        {"Huffman table with too many codes", [](Bytes& j) { j[FindMarker(j, 0xC4) + 5] = 0xFF; }, false},
        {"segment length past the end", [](Bytes& j) { PutWord(j, FindMarker(j, 0xE1) + 2, 0xFFFF); }, false},
    };
    for (const Damage& damage : cases) {
        Bytes jpeg = SampleJpeg(false);
        damage.apply(jpeg);
        const Result result = ReadBoth(jpeg);
        EXPECT_EQ(result.read, damage.loads) << damage.name;
        if (damage.loads) {
            EXPECT_EQ(result.width, kSide) << damage.name;
            EXPECT_EQ(result.height, kSide) << damage.name;
        }
    }
}

TEST(JpegHostile, EveryPrefixOfAProgressiveFileIsSafe) {
    const Bytes jpeg = SampleJpeg(true);
    // Lengths go in steps of 3 up to and including the full file.
    for (size_t length = 0; length <= jpeg.size(); length += 3) {
        const Bytes prefix(jpeg.begin(), jpeg.begin() + static_cast<long>(length));
        Result result{};
        EXPECT_TRUE(KeepsTheReaderContract([&] { return (result = ReadBoth(prefix)).read; }, result)) << length;
    }
}

// A progressive file whose last scan repeats without end must stop, not decode them all.
TEST(JpegHostile, EndlessScansAreRefused) {
    Bytes jpeg = SampleJpeg(true);
    size_t lastScan = jpeg.size() - 2;
    while (lastScan > 2 && !(jpeg[lastScan] == 0xFF && jpeg[lastScan + 1] == 0xDA)) --lastScan;
    const Bytes scan(jpeg.begin() + static_cast<long>(lastScan), jpeg.end() - 2);
    Bytes endless(jpeg.begin(), jpeg.end() - 2);
    // Appends 1200 copies of the last scan, far more than the decoder reads, and only then the
    // end-of-image marker.
    for (int i = 0; i < kRepeats; ++i) endless.insert(endless.end(), scan.begin(), scan.end());
    endless.insert(endless.end(), {0xFF, 0xD9});
    EXPECT_FALSE(ReadBoth(endless).read);
}

// Rows the decoder never reached are filled, never left as they were in the bitmap.
TEST(JpegHostile, UndecodedRowsHoldNoStalePixels) {
    Bytes jpeg = SampleJpeg(false);
    jpeg.resize(MiddleOfScan(jpeg));
    TReadOnlyMemoryStream stream(jpeg.data(), static_cast<int64_t>(jpeg.size()));
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(kSide, kSide);
    // Every byte starts at 0x01, so any byte left untouched by the read is visible.
    for (int y = 0; y < kSide; ++y) std::fill_n(bitmap.ScanLine(y), 3 * kSide, uint8_t{0x01});
    TIParams params;
    ASSERT_TRUE(ReadJpegStream(stream, bitmap, params, false));
    const uint8_t* lastRow = bitmap.ScanLine(kSide - 1);
    // The last row lies past the cut in the scan; it must have been overwritten, not left at 0x01.
    EXPECT_FALSE(std::all_of(lastRow, lastRow + 3 * kSide, [](uint8_t b) { return b == 0x01; }));
}

}  // namespace
}  // namespace vantrel
