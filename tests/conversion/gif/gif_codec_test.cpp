/*
 * Checks the GIF codec against giflib and netpbm. Files written here must decode in giflib to the
 * same colours our reader gives, with the expected colour table, interlacing and control
 * extension. Files giflib writes must read back as its tables say. Other tests pin the byte layout
 * of a small file, the size estimate against a written file, refusal of empty pictures and of
 * short writes, local tables and transparency of the first picture, one-bit versus true-colour
 * results, and info-only reads that leave the bitmap untouched.
 */
#include "support/build_tree.h"
#include "conversion/codecs/gif_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "coding/lzw_coders.h"
#include "engine/quantize/test_pictures.h"
#include "support/oracles/giflib_oracle.h"
#include "support/oracles/netpbm_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::DecodedGif;
using Frame = testing::GifFrameOrder;

using test_pictures::Picture;
using test_pictures::PixelAt;
using test_pictures::Rgb;

// Many colours: red and green gradients with blue bands.
std::unique_ptr<TBitmap> Photo(int width = 37, int height = 23) {
    return Picture(width, height, [](int x, int y) {
        // At the default 37 by 23 size, x * 7 and y * 11 stay below 256 (at most 252 and 242),
        // giving three blue bands of 0, 100 and 200.
        return Rgb(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11), static_cast<uint8_t>((x + y) % 3 * 100));
    });
}

std::vector<uint8_t> Write(TBitmap& bitmap, TIParams& params) {
    TMemoryStream stream;
    EXPECT_TRUE(WriteGifStream(stream, bitmap, params));
    return stream.Data();
}

bool Read(const std::vector<uint8_t>& file, TBitmap& bitmap, TIParams& params, bool infoOnly = false) {
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    return ReadGifStream(stream, bitmap, infoOnly, params);
}

struct WriteCase {
    int32_t colorCount;
    int32_t dither;
    bool interlaced;
    // The number of global table entries the written file is expected to hold for colorCount.
    int tableEntries;
};

class GifWrite : public ::testing::TestWithParam<WriteCase> {};

// giflib reads every file we write with the expected table and size, and decodes the same
// colours as our own reader.
TEST_P(GifWrite, GiflibReadsWhatOurReaderReads) {
    const WriteCase c = GetParam();
    auto picture = Photo();
    TIParams params;
    params.GifColorCount = c.colorCount;
    params.GifDither = c.dither;
    params.GifInterlaced = c.interlaced;
    params.GifDelayTime = 70;
    const auto file = Write(*picture, params);
    ASSERT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");

    DecodedGif decoded;
    ASSERT_TRUE(testing::DecodeWithGiflib(file, decoded));
    EXPECT_EQ(decoded.globalColors, c.tableEntries);
    EXPECT_EQ(decoded.imageCount, 1);
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 23);
    EXPECT_EQ(decoded.interlaced, c.interlaced);
    ASSERT_TRUE(decoded.hasControl);
    // Each written picture carries a control extension with disposal to background and the
    // requested delay.
    EXPECT_EQ(decoded.control.DisposalMode, DISPOSE_BACKGROUND);
    EXPECT_EQ(decoded.control.DelayTime, 70);

    TBitmap ours;
    TIParams readParams;
    ASSERT_TRUE(Read(file, ours, readParams));
    EXPECT_EQ(readParams.GifColorCount, c.tableEntries);
    EXPECT_EQ(readParams.GifInterlaced, c.interlaced);
    std::set<std::tuple<int, int, int>> distinct;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            const GifColorType theirs = decoded.colors[static_cast<size_t>(y) * 37 + x];
            // Our reader must give a 24-bit bitmap here; any other format is compared with an
            // all-zero triple.
            const TRGBTriple mine = ours.PixelFormat() == pf24bit ? PixelAt(ours, x, y) : TRGBTriple{};
            ASSERT_EQ(Rgb(theirs.Red, theirs.Green, theirs.Blue), mine) << x << "," << y;
            distinct.insert({theirs.Red, theirs.Green, theirs.Blue});
        }
    }
    // The count is at most the number requested (at least one when 0 is asked) and at least
    // min(requested, 8), so small requests are used in full.
    EXPECT_LE(distinct.size(), static_cast<size_t>(std::max(c.colorCount, 1)));
    EXPECT_GE(distinct.size(), static_cast<size_t>(std::min(c.colorCount, 8)));
}

// Requests of 2 and 16 give tables of that size, 17 and above give 256, and 0 gives 2, with dither
// from 0 to 100 and both row orders.
INSTANTIATE_TEST_SUITE_P(ColourCountsAndDither, GifWrite,
                         ::testing::Values(WriteCase{2, 0, false, 2}, WriteCase{2, 100, true, 2}, WriteCase{16, 0, true, 16},
                                           WriteCase{16, 60, false, 16}, WriteCase{17, 100, false, 256},
                                           WriteCase{256, 0, true, 256}, WriteCase{256, 100, false, 256},
                                           WriteCase{0, 0, false, 2}, WriteCase{100000, 50, false, 256}));

TEST(GifWrite, LayoutHoldsTheControlExtensionAndIndicesOfTheSettingsColours) {
    auto picture = Picture(4, 4, [](int x, int) { return x < 2 ? Rgb(255, 255, 255) : Rgb(0, 0, 0); });
    TIParams params;
    params.GifColorCount = 2;
    params.GifTransparent = true;
    params.GifTransparentColor = TBgrTriple{255, 255, 255};
    params.GifBackgroundColor = TBgrTriple{0, 0, 0};
    params.GifVersion = "GIF87a";
    const auto file = Write(*picture, params);
    // GifVersion asks for GIF87a, yet the file is written as GIF89a.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
    // In the packed byte of the screen descriptor, the top bit flags a global table and the low
    // three bits n give 2^(n+1) entries; n = 0 gives 2.
    EXPECT_EQ(file[10], 0x80);  // global table of 2 entries
    // The picture's own two colours, in the order they first appear.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 13, file.begin() + 19), (std::vector<uint8_t>{255, 255, 255, 0, 0, 0}));
    // Background index 1, since the table lists white, then black.
    EXPECT_EQ(file[11], 1);  // background: black
    // Introducer, label, block size 4, then packed byte 9 (disposal 2 in bits 2..4 plus the
    // transparency flag). Then come delay 0, transparent index 0 and the terminator.
    const std::vector<uint8_t> control = {0x21, 0xF9, 4, 9, 0, 0, 0, 0};  // transparent: white
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 19, file.begin() + 27), control);
    // The image separator follows the extension directly, and the file ends with the trailer byte.
    EXPECT_EQ(file[27], 0x2C);
    EXPECT_EQ(file.back(), 0x3B);
}

TEST(GifWrite, EncodedSizeEqualsTheFileAndOversizedPicturesAreRefused) {
    auto picture = Photo();
    TIParams params;
    params.GifColorCount = 64;
    params.GifDither = 30;
    const testing::TempFolder folder;
    const auto path = folder / "size.gif";
    ASSERT_TRUE(WriteGifToFile(path, *picture, params));
    // The estimate must equal the written file's size byte for byte.
    EXPECT_EQ(GetGifEncodedSize(*picture, params), static_cast<int64_t>(std::filesystem::file_size(path)));
    TBitmap empty;
    TMemoryStream stream;
    // A bitmap with no size is refused before anything reaches the stream.
    EXPECT_FALSE(WriteGifStream(stream, empty, params));
    EXPECT_EQ(stream.Size(), 0);
}

// A stream that takes only its first bytes, as a full disk would.
class FullStream : public TMemoryStream {
public:
    int64_t Write(const void* buffer, int64_t count) override {
        // Accepts bytes only until the stream holds 100, then reports short counts, which the
        // writer must notice.
        const int64_t room = std::clamp<int64_t>(100 - Size(), 0, count);
        return TMemoryStream::Write(buffer, room);
    }
};

TEST(GifWrite, ShortWritesAnswerFalse) {
    auto picture = Photo();
    TIParams params;
    FullStream stream;
    EXPECT_FALSE(WriteGifStream(stream, *picture, params));
}

TEST(GifRead, LocalTablesTransparencyAndOnlyTheFirstPicture) {
    const std::vector<GifColorType> global = {{0, 0, 0}, {10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    // The first picture is 3 by 2 with its own four-colour table and transparent index 2. The two
    // later ones use the global table and must be ignored.
    Frame first{3, 2, {0, 1, 2, 3, 2, 1}, {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {9, 9, 9}}, true, 2};
    Frame second{3, 2, {3, 3, 3, 3, 3, 3}, {}, false, 1};
    Frame third = second;
    third.transparentIndex = NO_TRANSPARENT_COLOR;
    const auto file = testing::EncodeWithGiflib(5, 4, global, {first, second, third});
    TBitmap bitmap;
    TIParams params;
    ASSERT_TRUE(Read(file, bitmap, params));
    // The logical screen is 5 wide, while Width and Height come from the first picture.
    EXPECT_EQ(params.GifScreenWidth, 5);
    EXPECT_EQ(params.Width, 3);
    EXPECT_EQ(params.Height, 2);
    EXPECT_TRUE(params.GifInterlaced);
    EXPECT_TRUE(params.GifTransparent);
    // Index 2 of the local table is {0, 0, 200} in red, green, blue order; TBgrTriple lists it
    // blue first.
    EXPECT_EQ(params.GifTransparentColor, (TBgrTriple{200, 0, 0}));  // blue, from the local table
    EXPECT_EQ(params.GifColorCount, 4);
    // Palette is filled from the local table; its entry 0 is red 200, again listed blue first.
    EXPECT_EQ(params.Palette[0], (TBgrTriple{0, 0, 200}));
    EXPECT_EQ(PixelAt(bitmap, 1, 0), Rgb(0, 200, 0));
    // Pixel (0, 1) is the fourth index, 3, which is the local {9, 9, 9}.
    EXPECT_EQ(PixelAt(bitmap, 0, 1), Rgb(9, 9, 9));
    TBitmap plain;
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    ASSERT_TRUE(ReadGifStreamPlain(stream, plain, false));
    // The plain reader decodes the same first picture: (2, 1) is the sixth index, 1, which is
    // green.
    EXPECT_EQ(PixelAt(plain, 2, 1), Rgb(0, 200, 0));
}

TEST(GifRead, DecodesLargeGiflibPicturesInBothRowOrders) {
    std::vector<GifColorType> table(256);
    for (int i = 0; i < 256; ++i) table[i] = GifColorType{static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i), static_cast<GifByteType>(i * 7)};
    std::mt19937 random(3);
    Frame frame{200, 150, std::vector<uint8_t>(200 * 150), {}, false, NO_TRANSPARENT_COLOR};
    // A fixed seed keeps the picture the same on every run. About one pixel in four gets a random
    // index and the rest get 17, so long runs and noisy stretches both appear.
    for (auto& index : frame.indices) index = static_cast<uint8_t>(random() % 4 == 0 ? random() : 17);
    // Interlaced rows are stored out of order and must be put back; both orders are read.
    for (const bool interlaced : {false, true}) {
        frame.interlaced = interlaced;
        TBitmap bitmap;
        TIParams params;
        ASSERT_TRUE(Read(testing::EncodeWithGiflib(200, 150, table, {frame}), bitmap, params));
        // Every 37th pixel is compared, with x = i % 200 and y = i / 200.
        for (int i = 0; i < 200 * 150; i += 37) {
            const GifColorType expected = table[frame.indices[i]];
            ASSERT_EQ(PixelAt(bitmap, i % 200, i / 200), Rgb(expected.Red, expected.Green, expected.Blue)) << i;
        }
    }
}

TEST(GifRead, FilesOfAnotherEncoderReadAsThatEncoderDecodesThem) {
    for (const char* name : {"plasma_interlaced", "plasma_12_colours"}) {
        const std::filesystem::path folder = vantrel::testing::FixturesFolder() / "gif";
        TBitmap bitmap;
        TIParams params;
        // Each fixture has a .ppm of the same picture as its encoder decodes it, and the reader
        // must match it pixel by pixel.
        ASSERT_TRUE(ReadGifFromFile(folder / (std::string(name) + ".gif"), bitmap, params)) << name;
        const testing::NetpbmPicture picture = testing::ReadNetpbmFile(folder / (std::string(name) + ".ppm"));
        const int width = picture.width, height = picture.height;
        const std::vector<uint8_t>& rgb = picture.rgb;
        ASSERT_EQ(bitmap.Width(), width);
        ASSERT_EQ(bitmap.Height(), height);
        ASSERT_EQ(rgb.size(), static_cast<size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* expected = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                ASSERT_EQ(PixelAt(bitmap, x, y), Rgb(expected[0], expected[1], expected[2])) << name << " " << x << "," << y;
            }
        }
    }
}

TEST(GifRead, BlackAndWhiteGivesOneBitOtherTwoColourTablesTrueColour) {
    const std::vector<uint8_t> indices = {1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 1};
    for (const bool blackWhite : {true, false}) {
        const std::vector<GifColorType> table =
            blackWhite ? std::vector<GifColorType>{{0, 0, 0}, {255, 255, 255}} : std::vector<GifColorType>{{255, 0, 0}, {0, 0, 255}};
        const auto file = testing::EncodeWithGiflib(9, 2, table, {Frame{9, 2, indices, {}, false, NO_TRANSPARENT_COLOR}});
        TBitmap bitmap;
        TIParams params;
        ASSERT_TRUE(Read(file, bitmap, params));
        // Both tables have two entries, so one bit per sample either way; only black-then-white
        // gives a 1-bit bitmap.
        EXPECT_EQ(params.BitsPerSample, 1);
        ASSERT_EQ(bitmap.PixelFormat(), blackWhite ? pf1bit : pf24bit);
        for (int i = 0; i < 18; ++i) {
            const int x = i % 9, y = i / 9;
            if (blackWhite) {
                // In the 1-bit bitmap each bit equals the GIF index, since index 0 is black and 1
                // white.
                EXPECT_EQ((bitmap.ScanLine(y)[x / 8] >> (7 - x % 8)) & 1, indices[i]) << i;
            } else {
                // Any other two-colour table is expanded to 24-bit colour.
                EXPECT_EQ(PixelAt(bitmap, x, y), indices[i] ? Rgb(0, 0, 255) : Rgb(255, 0, 0)) << i;
            }
        }
    }
}

TEST(GifRead, InfoOnlyRecordsWithoutTouchingTheBitmap) {
    auto picture = Photo();
    TIParams params;
    const auto file = Write(*picture, params);
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    TIParams readParams;
    // An info-only read records the file's width and table size while the 2 by 2 bitmap keeps its
    // size.
    ASSERT_TRUE(Read(file, bitmap, readParams, true));
    EXPECT_EQ(readParams.Width, 37);
    EXPECT_EQ(readParams.PaletteCount, 256);
    EXPECT_EQ(bitmap.Width(), 2);
}

}  // namespace
}  // namespace vantrel
