/*
 * Tests the ICO and CUR codec by writing icons with chosen sizes and bit counts, checking bytes of
 * the written directory and loading each image back by index. The fixture keeps one TZozozUdIO and
 * one temporary folder for a whole test, so parameters set in one step, such as IcoBackground,
 * carry into the next load. Other tests patch directory fields to make cursors, feed broken
 * directories, load BMP data under an .ico name, and compare with ImageMagick and netpbm when
 * those tools are found.
 */
#include "imaging/io/formats/ie_ico_codec.h"

#include <gtest/gtest.h>

#include "coding/little_endian.h"
#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/ie_codec_table.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

class IcoCodecTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }
    void LoadIndex(const std::filesystem::path& file, int index) {
        io_.Params().IcoImageIndex = index;
        io_.LoadFromFile(file.string());
        // A failed ASSERT in a void helper returns only from the helper; the calling test carries
        // on.
        ASSERT_FALSE(io_.Aborting) << index;
    }
    // Saves the test scene with the given sizes and bit counts.
    Bytes SaveScene(const std::vector<TIEIconSize>& sizes, const std::vector<int32_t>& bitCounts, bool alpha) {
        io_.IEBitmap()->Assign(*TestScene(70, 50));
        if (alpha) {
            io_.IEBitmap()->GetAlphaChannel()->Fill(255);
            // The left columns, made transparent below, get colour 0, so transparent pixels carry
            // a known colour.
            io_.IEBitmap()->FillRect(0, 0, 9, 69, 0);  // left columns: colour 0
            for (int y = 0; y < 50; ++y) {
                for (int x = 0; x < 10; ++x) io_.IEBitmap()->SetAlpha(x, y, 0);
            }
        }
        // Both lists are cleared first, so entries left by an earlier call cannot follow the ones
        // copied in.
        io_.Params().IcoSizes.fill({0, 0});
        io_.Params().IcoBitCounts.fill(0);
        std::copy(sizes.begin(), sizes.end(), io_.Params().IcoSizes.begin());
        std::copy(bitCounts.begin(), bitCounts.end(), io_.Params().IcoBitCounts.begin());
        io_.SaveToFile(Path("out.ico").string());
        EXPECT_FALSE(io_.Aborting);
        return ReadBytes(Path("out.ico"));
    }

    TempFolder folder_;
    TZozozUdIO io_;
};

TEST_F(IcoCodecTest, WritesEveryImageAndReadsEachBack) {
    const Bytes file = SaveScene({{64, 64}, {32, 32}, {16, 16}, {256, 256}}, {32, 8, 4, 24}, true);
    // The image count is a little-endian 16-bit value at byte 4; entry i's 16 bytes start at 6 +
    // 16 x i, so file[6] is the first entry's width.
    ASSERT_EQ(GetLE16(&file[4]), 4);
    EXPECT_EQ(file[6], 64);
    EXPECT_EQ(GetLE16(&file[6 + 6]), 32) << "bit count of the 32-bit entry";
    // 6 + 16 is the second entry, the 32 x 32 one.
    EXPECT_EQ(file[6 + 16], 32);
    EXPECT_EQ(file[6 + 16 + 2], 255) << "an 8-bit entry says 255 colours";
    // 6 + 48 is the fourth entry, whose width of 256 does not fit in a byte.
    EXPECT_EQ(file[6 + 48], 0) << "256 is written as 0";
    const std::vector<int> widths{64, 32, 16, 256};
    for (int i = 0; i < 4; ++i) {
        LoadIndex(Path("out.ico"), i);
        EXPECT_EQ(io_.IEBitmap()->GetWidth(), widths[static_cast<size_t>(i)]) << i;
        // After a load, IcoSizes reports the directory sizes, so entry i's width can be read
        // there.
        EXPECT_EQ(io_.Params().IcoSizes[static_cast<size_t>(i)][0], widths[static_cast<size_t>(i)]);
    }
    // The 8-bit entry: transparent pixels have the background and alpha 0.
    io_.Params().IcoBackground = {0, 255, 0};
    LoadIndex(Path("out.ico"), 1);
    ASSERT_TRUE(io_.IEBitmap()->HasAlphaChannel());
    // (0, 0) lies in the left columns that SaveScene made transparent.
    EXPECT_EQ(io_.IEBitmap()->GetAlpha(0, 0), 0);
    EXPECT_EQ(io_.IEBitmap()->GetPixel24(0, 0), (TBGRPixel{0, 255, 0}));
    EXPECT_EQ(io_.IEBitmap()->GetAlpha(31, 31), 255);
    // The 24-bit entry is opaque whatever its AND mask says.
    LoadIndex(Path("out.ico"), 3);
    EXPECT_FALSE(io_.IEBitmap()->HasAlphaChannel());

    // Index 9 is past the four entries; the 3 x 3 bitmap allocated next must survive the load.
    io_.Params().IcoImageIndex = 9;
    io_.IEBitmap()->Allocate(3, 3, ie24RGB);
    io_.LoadFromFile(Path("out.ico").string());
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 3) << "an index out of range changes nothing";
}

TEST_F(IcoCodecTest, ColourPicturesAsOneBitEntriesAndBmpFiles) {
    // A colour scene saved as a single 1-bit entry should report BitsPerSample 1 when read back.
    SaveScene({{16, 16}}, {1}, false);
    LoadIndex(Path("out.ico"), 0);
    EXPECT_EQ(io_.Params().BitsPerSample, 1);

    io_.IEBitmap()->Assign(*TestScene(5, 4));
    io_.Params().BitsPerSample = 8;
    io_.Params().SamplesPerPixel = 3;
    io_.SaveToFile(Path("plain.bmp").string());
    // Under the new name the ICO reader meets BMP data, which it must still load exactly.
    std::filesystem::rename(Path("plain.bmp"), Path("bmp.ico"));
    LoadIndex(Path("bmp.ico"), 0);
    EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *TestScene(5, 4)), "");
}

TEST_F(IcoCodecTest, CursorsKeepTheirHotSpotAndFullPalette) {
    Bytes file = SaveScene({{16, 16}}, {8}, false);
    // Type 2 marks a cursor, as the next test's Case comment says.
    PutLE16(&file[2], 2);
    PutLE16(&file[6 + 4], 3);  // hot spot
    // In a cursor entry the 16-bit fields at bytes 4 and 6 hold the hot spot, so 3 and 5 are
    // expected back.
    PutLE16(&file[6 + 6], 5);
    WriteBytes(Path("in.cur"), file);
    io_.LoadFromFile(Path("in.cur").string());
    ASSERT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.Params().CurHotSpotX, 3);
    EXPECT_EQ(io_.Params().CurHotSpotY, 5);
    // An 8-bit cursor reports its full 256-entry palette.
    EXPECT_EQ(io_.Params().ColorMapCount, 256);
}

// Each reader takes both directory types, so the file's name does not decide what loads.
TEST_F(IcoCodecTest, IconsAndCursorsLoadUnderEitherExtension) {
    struct Case {
        uint16_t type;  // 1 icon, 2 cursor
        const char* name;
        int hotSpotX, hotSpotY;  // -1: not a cursor read, the fields stay as they were
    };
    // The .cur reader reports 3, 5 only for a cursor directory and 0, 0 for an icon one; the .ico
    // reader leaves the hot spot as it was.
    const Case cases[] = {{1, "icon.ico", -1, -1}, {1, "icon.cur", 0, 0}, {2, "cursor.ico", -1, -1}, {2, "cursor.cur", 3, 5}};
    Bytes file = SaveScene({{16, 16}}, {8}, false);
    PutLE16(&file[6 + 4], 3);  // a cursor's hot spot, an icon's planes
    PutLE16(&file[6 + 6], 5);  // a cursor's hot spot, an icon's bit count
    for (const Case& c : cases) {
        PutLE16(&file[2], c.type);
        WriteBytes(Path(c.name), file);
        // Both fields are reset and the bitmap shrunk to 1 x 1, so no check can pass on a value
        // from an earlier iteration.
        io_.Params().CurHotSpotX = io_.Params().CurHotSpotY = -1;
        io_.IEBitmap()->Allocate(1, 1, ie24RGB);
        io_.LoadFromFile(Path(c.name).string());
        ASSERT_FALSE(io_.Aborting) << c.name;
        EXPECT_EQ(io_.IEBitmap()->GetWidth(), 16) << c.name;
        EXPECT_EQ(io_.Params().CurHotSpotX, c.hotSpotX) << c.name;
        EXPECT_EQ(io_.Params().CurHotSpotY, c.hotSpotY) << c.name;
        if (c.hotSpotX < 0) {
            // Under .ico an icon directory's byte 6 is read as the bit count, 5, while a cursor
            // directory's comes out as 8, the depth saved.
            EXPECT_EQ(io_.Params().IcoBitCounts[0], c.type == 1 ? 5 : 8) << c.name;
        }
    }
}

TEST_F(IcoCodecTest, BrokenDirectoriesAbort) {
    // Each directory is malformed in its own way, and every one must abort the load.
    const std::vector<Bytes> cases{
        {0, 0, 1, 0, 0, 0},
        {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0, 0},
        {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 40, 0, 0, 0, 22, 0, 0, 0, 40, 0},
    };
    for (const Bytes& bytes : cases) {
        WriteBytes(Path("bad.ico"), bytes);
        io_.LoadFromFile(Path("bad.ico").string());
        EXPECT_TRUE(io_.Aborting);
    }
}

TEST_F(IcoCodecTest, LoadsWhatImageMagickWritesIncludingPngEntries) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick(), "ImageMagick");
    struct Case {
        std::string options;
        int size;
        bool png;
    };
    for (const Case& c : {Case{"-type TrueColor", 48, false}, Case{"-colors 16", 32, false},
                          Case{"-colors 200", 20, false}, Case{"-type TrueColor", 256, true}}) {
        // Without a registered PNG reader the 256 x 256 PNG-entry case is skipped rather than
        // failed.
        if (c.png && !IECodecEntry(ioftPNG).Read) continue;  // the PNG codec is not in this build
        // The size is given as both width and height, so every icon is square.
        ASSERT_TRUE(MakeWithImageMagick(c.options, "ico:", Path("im.ico"), folder_.Path(), c.size, c.size)) << c.options;
        LoadIndex(Path("im.ico"), 0);
        const auto expected = DecodeWithImageMagick(Path("im.ico"), folder_.Path());
        ASSERT_TRUE(expected) << c.options;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *expected), "") << c.options << " " << c.size;
    }
}

TEST_F(IcoCodecTest, SavedIconsReadInNetpbm) {
    VANTREL_REQUIRE_ORACLE(HasTool("winicontopam"), "netpbm");
    SaveScene({{48, 48}, {32, 32}, {16, 16}}, {24, 8, 4}, false);
    for (int image = 0; image < 3; ++image) {
        LoadIndex(Path("out.ico"), image);
        // winicontopam extracts one image, and pamchannel keeps channels 0 to 2, dropping any
        // alpha plane before the comparison.
        const auto netpbm = DecodeWith("winicontopam --image=" + std::to_string(image) +
                                           " \"$IN\" | pamchannel -tupletype=RGB 0 1 2 | pamtopnm > \"$OUT\"",
                                       Path("out.ico"), folder_.Path());
        ASSERT_TRUE(netpbm) << image;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *netpbm), "") << image;
    }
}

}  // namespace
}  // namespace vantrel
