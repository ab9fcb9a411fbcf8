/*
 * Checks the TIFF writer by writing bitmaps to memory and reading the bytes back through libtiff,
 * the tiffinfo and tiffcp tools, or raw little-endian offsets. Small builders make a colour
 * gradient and a striped 1-bit picture whose pixels each test can recompute, and SettingsParams
 * turns a settings value 0..4 into writer parameters. The tests cover every compression,
 * conversions between colour and bilevel, descriptive tags, inserting pages into an existing file,
 * refusing damaged files without changing them, and output streams that fail or raise. The last
 * test checks the PackBits coder on its own.
 */
#include "conversion/codecs/tiff_writer.h"

#include <gtest/gtest.h>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/codec_test_support.h"
#include "coding/little_endian.h"
#include "coding/lzw_coders.h"
#include "support/oracles/libtiff_oracle.h"
#include "coding/tiff_packbits.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// A 24-bit picture whose pixel (x, y) is red 40 x, green 30 y, blue 255 - 20 x.
std::unique_ptr<TBitmap> ColourBitmap(int width, int height) {
    // Each channel is masked to a byte. For the 7 by 5 picture the values already fit (x = 6 gives
    // red 240 and blue 135, y = 4 gives green 120), so ColourCodingsDecodeWithLibtiff can compare
    // against the unmasked formulas.
    return TrueColourBitmap(width, height, [](int x, int y) { return TRgb{(40 * x) & 255, (30 * y) & 255, (255 - 20 * x) & 255}; });
}

// A black-and-white picture with set (white) bits where (x / 3 + y) is odd.
std::unique_ptr<TBitmap> BilevelBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf1bit);
    bitmap->SetSize(width, height);
    // Index 0 is black and index 1 white, so in this bitmap a set bit means white.
    const RGBQUAD blackAndWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    bitmap->SetColors(blackAndWhite);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bits are packed most significant first: x = 9 lands in byte 1 under mask 0x40.
            if ((x / 3 + y) % 2 == 1) bitmap->ScanLine(y)[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return bitmap;
}

// Parameters as the settings file's TIF compression values 0..4 make them.
TIParams SettingsParams(int setting) {
    TIParams p;
    p.TiffLzwEncoder = TiffLzwEncode;
    // TiffCompression holds the writer's own code, not the TIFF tag value. The tests expect 0 to
    // write TIFF compression 1 (none), 1 to write 2 (CCITT RLE), 3 and 4 to write Group 3 and
    // Group 4, 5 to write LZW and 8 to write PackBits (32773).
    switch (setting) {
        case 0: p.TiffCompression = 0, p.TiffPhotometric = 5, p.TiffBitsPerSample = 8, p.TiffSamplesPerPixel = 4; break;
        case 1: p.TiffCompression = 1, p.TiffPhotometric = 0, p.TiffBitsPerSample = 1, p.TiffSamplesPerPixel = 1; break;
        case 2: p.TiffCompression = 3, p.TiffPhotometric = 0, p.TiffBitsPerSample = 1, p.TiffSamplesPerPixel = 1; break;
        case 3: p.TiffCompression = 4, p.TiffPhotometric = 0, p.TiffBitsPerSample = 1, p.TiffSamplesPerPixel = 1; break;
        default: p.TiffCompression = 5, p.TiffPhotometric = 2, p.TiffBitsPerSample = 8, p.TiffSamplesPerPixel = 3; break;
    }
    return p;
}

std::vector<uint8_t> WriteTiff(const TBitmap& bitmap, const TIParams& params) {
    TMemoryStream out;
    // With false as the second argument a new file is written. The writer answers the page count
    // after writing, so a new file gives 1.
    EXPECT_EQ(WriteTiffStream(out, false, bitmap, params), 1);
    return out.Data();
}

template <typename T>
T Tag(TMemoryTiff& tiff, uint32_t tag) {
    // The value is initialised, so a tag libtiff does not find reads as zero. The predictor check
    // relies on this for pages that are not LZW.
    T value{};
    TIFFGetField(tiff.Handle(), tag, &value);
    return value;
}

TEST(TiffWriter, BilevelCodingsDecodeWithLibtiff) {
    const auto bitmap = BilevelBitmap(37, 9);
    for (int setting : {1, 2, 3}) {
        for (uint8_t compression : {uint8_t{0}, uint8_t{8}}) {
            TIParams params = SettingsParams(setting);
            // Writer code 8 (PackBits) is combined only with setting 1; the other settings skip
            // that pass.
            if (compression == 8 && setting != 1) continue;
            if (compression == 8) params.TiffCompression = 8;
            TMemoryTiff tiff(WriteTiff(*bitmap, params));
            const auto page = tiff.Page(0);
            ASSERT_TRUE(page.has_value()) << setting;
            // Fax pages are written with photometric 0, where a set bit is black, so the expected
            // bits are the inverse of the bitmap's white bits. PackBits pages keep photometric 1
            // and the bitmap's own bits.
            const bool fax = compression == 0;
            EXPECT_EQ(page->photometric, fax ? 0 : 1);
            // Settings 1, 2 and 3 map to TIFF compression 2 (CCITT RLE), 3 (Group 3) and 4 (Group
            // 4).
            EXPECT_EQ(page->compression, fax ? (setting == 1 ? 2 : setting == 2 ? 3 : 4) : 32773);
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 37; ++x) {
                    const bool white = (x / 3 + y) % 2 == 1;
                    // Reads byte x / 8, bit 7 - x % 8 of the decoded row; for x = 10 that is byte
                    // 1 shifted right by 5.
                    const bool set = (page->rows[y][x / 8] >> (7 - x % 8)) & 1;
                    ASSERT_EQ(set, fax ? !white : white) << setting << " " << x << "," << y;
                }
            }
        }
    }
}

TEST(TiffWriter, EverySettingIsReadByTiffinfoAndTiffcp) {
    const char* schemes[] = {"None", "CCITT RLE", "CCITT Group 3", "CCITT Group 4", "LZW"};
    for (int setting = 0; setting <= 4; ++setting) {
        // Every setting gets a colour gradient, so settings 1..3 also exercise the reduction to
        // black and white.
        const auto file = WriteTiff(*ColourBitmap(33, 17), SettingsParams(setting));
        const auto info = RunFilter("tiffinfo /dev/stdin", file);
        ASSERT_TRUE(info.has_value()) << setting;
        EXPECT_NE(AsText(*info).find("Image Width: 33 Image Length: 17"), std::string::npos) << setting;
        EXPECT_NE(AsText(*info).find(std::string("Compression Scheme: ") + schemes[setting]), std::string::npos)
            << AsText(*info);
        // The shell copies the file with tiffcp into a temporary file, runs tiffinfo on the copy,
        // removes it and exits with the status of that chain. A failure in either tool therefore
        // ends the script with a nonzero status.
        EXPECT_TRUE(RunFilter("f=$(mktemp) && tiffcp /dev/stdin \"$f\" && tiffinfo \"$f\" >/dev/null; s=$?; rm -f \"$f\"; exit $s", file).has_value()) << setting;
    }
}

TEST(TiffWriter, ColourCodingsDecodeWithLibtiff) {
    const auto bitmap = ColourBitmap(7, 5);
    const struct {
        uint8_t compression;
        uint16_t expected;
    } cases[] = {{0, 1}, {5, 5}, {8, 32773}, {4, 1}};  // Group 4 cannot code colour: none
    for (const auto& c : cases) {
        TIParams params = SettingsParams(4);
        params.TiffCompression = c.compression;
        TMemoryTiff tiff(WriteTiff(*bitmap, params));
        const auto page = tiff.Page(0);
        ASSERT_TRUE(page.has_value()) << int{c.compression};
        EXPECT_EQ(page->compression, c.expected);
        EXPECT_EQ(page->photometric, 2);
        EXPECT_EQ(page->samplesPerPixel, 3);
        // Only the LZW page carries horizontal differencing (predictor 2). The other pages lack
        // the tag, which Tag reads as 0.
        EXPECT_EQ(Tag<uint16_t>(tiff, TIFFTAG_PREDICTOR), c.expected == 5 ? 2 : 0);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                const uint8_t* p = page->rows[y].data() + 3 * x;
                ASSERT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{40 * x, 30 * y, 255 - 20 * x}))
                    << int{c.compression} << " " << x << "," << y;
            }
        }
    }
}

TEST(TiffWriter, ColourPicturesBecomeBilevelAndBilevelOnesColour) {
    // Red and blue: the darker blue becomes black under Group 4.
    auto twoColours = ColourBitmap(6, 2);
    // Overwrites the gradient with two flat colours. Bytes are stored blue, green, red, so p[0] =
    // 255 makes the first two pixels blue and the rest red.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint8_t* p = twoColours->ScanLine(y) + 3 * x;
            const bool blue = x < 2;
            p[0] = blue ? 255 : 0;
            p[1] = 0;
            p[2] = blue ? 0 : 255;
        }
    }
    TMemoryTiff fax(WriteTiff(*twoColours, SettingsParams(3)));
    auto page = fax.Page(0);
    ASSERT_TRUE(page.has_value());
    // The mask keeps the row's six pixels: the two blue ones are set (black) and the four red ones
    // are clear.
    EXPECT_EQ(page->rows[0][0] & 0xFC, 0xC0);  // 1 is black under photometric 0
    // A gradient is dithered; it still makes a readable Group 4 strip.
    TMemoryTiff dithered(WriteTiff(*ColourBitmap(40, 9), SettingsParams(3)));
    // Only readability is checked; the dithered pattern itself is not pinned.
    EXPECT_TRUE(dithered.Page(0).has_value());
    // A 1-bit picture asked for in colour is expanded through its colour table.
    TMemoryTiff colour(WriteTiff(*BilevelBitmap(6, 1), SettingsParams(4)));
    page = colour.Page(0);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->samplesPerPixel, 3);
    // In the 6 by 1 striped picture, x / 3 is odd only from x = 3. That gives black at x 0..2 and
    // white at 3..5, so the row holds three black RGB triples, then three white ones.
    EXPECT_EQ(page->rows[0], (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
}

TEST(TiffWriter, CmykOutputOfTheDefaultSetting) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(4, 1);
    // Stored blue, green, red: red, white, black and mid grey.
    const uint8_t bgr[4][3] = {{0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {128, 128, 128}};
    for (int x = 0; x < 4; ++x) std::copy_n(bgr[x], 3, bitmap.ScanLine(0) + 3 * x);
    TMemoryTiff tiff(WriteTiff(bitmap, SettingsParams(0)));
    const auto page = tiff.Page(0);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->compression, 1);
    EXPECT_EQ(page->photometric, 5);
    EXPECT_EQ(page->samplesPerPixel, 4);
    EXPECT_EQ(page->bitsPerSample, 8);
    // Red becomes C 0, M 255, Y 255, K 0. White is all zero, and grey 128 sets only K = 255 - 128
    // = 127. Black is expected as 255, 255, 255, 254.
    EXPECT_EQ(page->rows[0], (std::vector<uint8_t>{0, 255, 255, 0, 0, 0, 0, 0, 255, 255, 255, 254, 0, 0, 0, 127}));
}

TEST(TiffWriter, DescriptiveTags) {
    TIParams params = SettingsParams(2);
    params.TiffDocumentName = "Document";
    params.TiffImageDescription = "Described";
    params.TiffPageName = "Page";
    params.TiffPageNumber = 2;
    params.TiffPageCount = 5;
    params.TiffXPosition = 3;
    params.DpiX = 300;
    params.DpiY = 0;
    TMemoryTiff tiff(WriteTiff(*BilevelBitmap(8, 2), params));
    ASSERT_TRUE(tiff.IsOpen());
    EXPECT_STREQ(Tag<const char*>(tiff, TIFFTAG_DOCUMENTNAME), "Document");
    EXPECT_STREQ(Tag<const char*>(tiff, TIFFTAG_IMAGEDESCRIPTION), "Described");
    EXPECT_STREQ(Tag<const char*>(tiff, TIFFTAG_PAGENAME), "Page");
    uint16_t page = 0, pages = 0;
    TIFFGetField(tiff.Handle(), TIFFTAG_PAGENUMBER, &page, &pages);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(pages, 5);
    EXPECT_FLOAT_EQ(Tag<float>(tiff, TIFFTAG_XRESOLUTION), 300);
    EXPECT_FLOAT_EQ(Tag<float>(tiff, TIFFTAG_YRESOLUTION), 72);  // 0 is written as 72
    // In TIFF, resolution unit 2 means inches.
    EXPECT_EQ(Tag<uint16_t>(tiff, TIFFTAG_RESOLUTIONUNIT), 2);
    EXPECT_FLOAT_EQ(Tag<float>(tiff, TIFFTAG_XPOSITION), 3);
    // Group 3 pages carry T4Options, and the test expects bit 0 to be set. In TIFF that bit marks
    // two-dimensional coding.
    EXPECT_EQ(Tag<uint32_t>(tiff, TIFFTAG_GROUP3OPTIONS), 1u);
}

// Pages are told apart by their widths.
std::vector<uint32_t> PageWidths(const std::vector<uint8_t>& file) {
    TMemoryTiff tiff(file);
    std::vector<uint32_t> widths;
    for (int i = 0; i < tiff.PageCount(); ++i) {
        const auto page = tiff.Page(i);
        // A page libtiff cannot read makes the whole answer empty, so a broken insertion fails the
        // comparison instead of hiding a page.
        if (!page) return {};
        widths.push_back(page->width);
    }
    return widths;
}

TEST(TiffWriter, InsertsPagesIntoAnExistingFile) {
    TIParams params = SettingsParams(3);
    TMemoryStream file;
    // Pages have widths 10, 20, 30 and 40, so the final order can be read off the widths.
    ASSERT_EQ(WriteTiffStream(file, false, *BilevelBitmap(10, 3), params), 1);
    file.SetPosition(0);
    // With true as the second argument, the writer inserts into the file already in the stream,
    // which is rewound first. The answer is the page count after insertion.
    ASSERT_EQ(WriteTiffStream(file, true, *BilevelBitmap(20, 3), params), 2);  // index 0: in front
    params.TiffImageIndex = 5;
    file.SetPosition(0);
    ASSERT_EQ(WriteTiffStream(file, true, *BilevelBitmap(30, 3), params), 3);  // beyond the end: last
    params.TiffImageIndex = 1;
    file.SetPosition(0);
    ASSERT_EQ(WriteTiffStream(file, true, *BilevelBitmap(40, 3), params), 4);
    // Trace: [10]; 20 in front gives [20, 10]; index 5 past the end appends 30; index 1 puts 40
    // second.
    EXPECT_EQ(PageWidths(file.Data()), (std::vector<uint32_t>{20, 40, 10, 30}));
}

TEST(TiffWriter, DamagedFilesAreLeftAlone) {
    TIParams params = SettingsParams(3);
    TMemoryStream good;
    WriteTiffStream(good, false, *BilevelBitmap(10, 3), params);
    const std::vector<uint8_t> original = good.Data();
    // Header bytes 4..7 hold the offset of the first directory.
    const uint32_t firstDirectory = GetLE32(original.data() + 4);
    auto withNext = [&](uint32_t next) {
        auto bytes = original;
        // A directory is a 2-byte entry count, then 12 bytes per entry, then the 4-byte offset of
        // the next directory. The lambda overwrites that offset in a copy.
        PutLE32(bytes.data() + firstDirectory + 2 + 12 * GetLE16(bytes.data() + firstDirectory), next);
        return bytes;
    };
    auto bigEndian = original;
    // "MM" marks a big-endian TIFF, which the writer is expected to refuse.
    bigEndian[0] = bigEndian[1] = 'M';
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"big-endian", bigEndian},
        {"too short", {'I', 'I', 42}},
        {"directory pointing to itself", withNext(firstDirectory)},
        {"directory beyond the end", withNext(0x7FFFFFF0)},
        {"header pointing beyond the end", [&] {
             auto b = original;
             PutLE32(b.data() + 4, 0xFFFFFFF0);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        TMemoryStream stream;
        stream.WriteBuffer(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        stream.SetPosition(0);
        // Index 9 lies past the single page, so reaching the insertion point means following the
        // directory chain into the damaged offsets.
        params.TiffImageIndex = 9;
        EXPECT_EQ(WriteTiffStream(stream, true, *BilevelBitmap(8, 8), params), 0) << c.name;
        // A refused file must come back byte for byte unchanged.
        EXPECT_EQ(stream.Data(), c.bytes) << c.name;
    }
}

TEST(TiffWriter, ShortWriteAnswersZero) {
    for (int setting : {0, 3, 4}) {
        // The stream takes only 200 bytes, far less than a 64 by 64 picture needs in any of the
        // three codings. The writer is expected to answer 0 instead of a page count.
        TLimitedStream out(200);
        EXPECT_EQ(WriteTiffStream(out, false, *ColourBitmap(64, 64), SettingsParams(setting)), 0) << setting;
    }
}

// A stream that raises once it holds its first bytes, as a failing device would.
class RaisingStream : public TMemoryStream {
public:
    int64_t Write(const void* buffer, int64_t count) override {
        // Raises on the first write that would take the stream past 300 bytes.
        if (Position() + count > 300) throw EWriteError("device failed");
        return TMemoryStream::Write(buffer, count);
    }
};

// The sanitizer build's leak check shows an LZW state the error left behind.
TEST(TiffWriter, AWriteErrorInAnLzwStripRaisesAndFreesTheEncoder) {
    RaisingStream out;
    // The exception must leave the writer rather than be turned into a 0 answer.
    EXPECT_THROW(WriteTiffStream(out, false, *ColourBitmap(64, 64), SettingsParams(4)), EWriteError);
}

TEST(TiffWriter, PackBitsRunsAndLiterals) {
    const std::vector<uint8_t> row = {'a', 'a', 'a', 'a', 'a', 'b', 'c', 'c', 'd'};
    std::vector<uint8_t> packed;
    PackBitsEncode(row.data(), static_cast<int64_t>(row.size()), packed);
    // 0xFC is -4 as a signed count, meaning the next byte is repeated 5 times. The count 3 means
    // the next 4 bytes are copied as literals, so the pair 'c', 'c' stays inside the literal run.
    EXPECT_EQ(packed, (std::vector<uint8_t>{0xFC, 'a', 3, 'b', 'c', 'c', 'd'}));
    std::vector<uint8_t> same(300, 7);
    packed.clear();
    PackBitsEncode(same.data(), 300, packed);
    // A run of 300 is split as 128 + 128 + 44: 0x81 is -127 (128 copies) and 0xD5 is -43 (44
    // copies).
    EXPECT_EQ(packed, (std::vector<uint8_t>{0x81, 7, 0x81, 7, 0xD5, 7}));
}

}  // namespace
}  // namespace vantrel
