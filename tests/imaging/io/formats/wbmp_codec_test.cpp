/*
 * Tests the WBMP codec through TZozozUdIO: it saves blank one-bit pictures and checks the header
 * bytes and file size, feeds it broken headers that must set Aborting, and compares its decoding
 * with external tools. The fixture shares one temporary folder and one io object across each test.
 * SaveSized allocates, clears, saves and returns the saved bytes, and Load writes given bytes to a
 * file and loads it, so each step replaces the picture left by the previous one.
 */
#include "imaging/io/formats/ie_wbmp_codec.h"

#include <gtest/gtest.h>

#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

class WbmpCodecTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }
    Bytes SaveSized(int width, int height) {
        io_.IEBitmap()->Allocate(width, height, ie1g);
        io_.IEBitmap()->Fill(0);
        io_.SaveToFile(Path("out.wbmp").string());
        EXPECT_FALSE(io_.Aborting);
        return ReadBytes(Path("out.wbmp"));
    }
    void Load(const Bytes& bytes) {
        WriteBytes(Path("in.wbmp"), bytes);
        io_.LoadFromFile(Path("in.wbmp").string());
    }

    TempFolder folder_;
    TZozozUdIO io_;
};

TEST_F(WbmpCodecTest, SizesAndRows) {
    Bytes file = SaveSized(200, 100);
    // Header is type 0, fixed header 0, then width and height as 7-bit groups with a continuation
    // bit: 200 is 0x81 0x48, that is 1*128 + 72, and 100 fits one byte.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 5), (Bytes{0, 0, 0x81, 0x48, 100}));
    // A row of 200 one-bit pixels packs into 200/8 = 25 bytes, after the 5 header bytes.
    EXPECT_EQ(file.size(), 5u + 25 * 100);
    io_.LoadFromFile(Path("out.wbmp").string());
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 200);
    EXPECT_EQ(io_.IEBitmap()->GetHeight(), 100);

    SaveSized(1000, 500);
    io_.LoadFromFile(Path("out.wbmp").string());
    // Saving 1000 by 500 and reloading is expected to give 255 by 127, so that size does not come
    // back as given.
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 255);
    EXPECT_EQ(io_.IEBitmap()->GetHeight(), 127);

    // Nine pixels round up to 2 bytes per row, and both sizes fit one byte each, so the header is
    // 4 bytes.
    EXPECT_EQ(SaveSized(9, 3).size(), 4u + 2 * 3);
}

TEST_F(WbmpCodecTest, RefusesBadHeadersAndBombs) {
    // The big width 0xFF 0xFF 0x7F decodes to 127*16384 + 127*128 + 127 = 2097151, and the last
    // case declares 128 by 128 with no pixel bytes at all.
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"type 1", {1, 0, 8, 1, 0xFF}},
        {"fixed header", {0, 1, 8, 1, 0xFF}},
        {"no width", {0, 0, 0, 1, 0xFF}},
        {"beyond the limits", {0, 0, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0x7F, 0}},
        {"no row of data", {0, 0, 0x81, 0x00, 0x81, 0x00}},
    };
    for (const auto& [name, bytes] : cases) {
        Load(bytes);
        EXPECT_TRUE(io_.Aborting) << name;
    }
    // Declares 8 by 2 but supplies only one row byte; a short last row is accepted rather than
    // refused.
    Load({0, 0, 8, 2, 0xF0});
    EXPECT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetScanLine(0)[0], 0xF0);
    EXPECT_EQ(io_.IEBitmap()->GetScanLine(1)[0], 0x00) << "the missing row stays black";
}

TEST_F(WbmpCodecTest, AgreesWithNetpbmAndImageMagick) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick() && HasTool("wbmptopbm"), "ImageMagick and netpbm");
    ASSERT_TRUE(MakeWithImageMagick("-monochrome", "wbmp:", Path("im.wbmp"), folder_.Path()));
    io_.LoadFromFile(Path("im.wbmp").string());
    ASSERT_FALSE(io_.Aborting);
    const auto magick = DecodeWithImageMagick(Path("im.wbmp"), folder_.Path());
    ASSERT_TRUE(magick);
    EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *magick), "");

    io_.IEBitmap()->Assign(*TestScene(45, 17));
    io_.SaveToFile(Path("out.wbmp").string());
    io_.LoadFromFile(Path("out.wbmp").string());
    const auto netpbm = DecodeWithNetpbm("wbmptopbm", Path("out.wbmp"), folder_.Path());
    ASSERT_TRUE(netpbm);
    EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *netpbm), "");
}

}  // namespace
}  // namespace vantrel
