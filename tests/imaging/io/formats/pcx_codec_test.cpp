/*
 * Tests the PCX codec and its DCX multi-page container. Hand-built 1-bit headers check validation
 * and run decoding, and the run-length encoder is checked byte for byte. Pages are inserted into
 * and loaded from a DCX file, and saved files are compared with ImageMagick and netpbm's pcxtoppm.
 * InsertPage rebuilds the container in memory from pages.dcx and writes it back only when the
 * insert succeeds, while PageColor reloads one page through the fixture's TZozozUdIO, so tests
 * chain both calls on the same file. Sides too wide for 16 bits must fail without leaving a file.
 */
#include "imaging/io/formats/ie_pcx_codec.h"

#include <gtest/gtest.h>

#include "coding/little_endian.h"
#include "coding/pcx_run_length.h"
#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/formats/ie_dcx_codec.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

class PcxCodecTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }
    // A one-colour page inserted into the container of pages.dcx (started when missing) at the index.
    bool InsertPage(uint32_t color, int index) {
        // A 3 x 2 picture in one colour is enough to tell pages apart by their first pixel.
        io_.IEBitmap()->Allocate(3, 2, ie24RGB);
        io_.IEBitmap()->Fill(color);
        io_.Params().BitsPerSample = 8;
        io_.Params().SamplesPerPixel = 3;
        io_.Params().DcxImageIndex = index;
        TMemoryStream container;
        // Without an existing file the container starts empty, and IEInsertDCXPage has to create
        // it.
        if (std::filesystem::exists(Path("pages.dcx"))) {
            const Bytes old = ReadBytes(Path("pages.dcx"));
            container.WriteBuffer(old.data(), static_cast<int64_t>(old.size()));
        }
        bool aborting = false;
        TIECodecProgress progress;
        // The insert reports failure through this pointer, which is read once it returns.
        progress.Aborting = &aborting;
        IEInsertDCXPage(container, *io_.IEBitmap(), io_.Params(), progress);
        // The file is rewritten only after a successful insert, so a refused insert leaves the old
        // bytes on disk.
        if (!aborting) WriteBytes(Path("pages.dcx"), Bytes(container.Data().begin(), container.Data().end()));
        return !aborting;
    }
    uint32_t PageColor(int index) {
        io_.Params().DcxImageIndex = index;
        io_.LoadFromFile(Path("pages.dcx").string());
        // Packed puts red at bit 16, which the order test below relies on.
        return io_.IEBitmap()->GetPixel24(0, 0).Packed();
    }

    TempFolder folder_;
    TZozozUdIO io_;
};

// A 1-bit PCX header of the given bounds and bytes per line, then the data.
Bytes MakePcx(int xMin, int xMax, int bytesPerLine, const Bytes& data, int dpiX = 96, int dpiY = 96) {
    // The header is always 128 bytes, and the pixel data follows it unchanged.
    Bytes out(128, 0);
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = 1;
    // Bounds, resolution and bytes per line are little-endian 16-bit fields at offsets 4, 8, 12,
    // 14 and 66; offset 10 gets 1, so every file has two rows.
    PutLE16(&out[4], static_cast<uint16_t>(xMin));
    PutLE16(&out[8], static_cast<uint16_t>(xMax));
    PutLE16(&out[10], 1);
    PutLE16(&out[12], static_cast<uint16_t>(dpiX));
    PutLE16(&out[14], static_cast<uint16_t>(dpiY));
    out[65] = 1;
    PutLE16(&out[66], static_cast<uint16_t>(bytesPerLine));
    out.resize(128 + data.size());
    std::copy(data.begin(), data.end(), out.begin() + 128);
    return out;
}

TEST(PcxRunLengthTest, RunsCodeAsTheFormatSays) {
    Bytes out;
    const Bytes hundred(100, 7);
    // 100 equal bytes need two runs: 255 is 0xC0 | 63 and 229 is 0xC0 | 37, and 63 + 37 = 100.
    EncodePcxRow(out, hundred.data(), 100, 1, 0);
    EXPECT_EQ(out, (Bytes{255, 7, 229, 7}));
    out.clear();
    const Bytes high{200, 1};
    // 200 has both top bits set, so it is written as a run of one (193) to keep it from being read
    // as a count; 1 is written as itself.
    EncodePcxRow(out, high.data(), 2, 1, 0);
    EXPECT_EQ(out, (Bytes{193, 200, 1}));
}

TEST_F(PcxCodecTest, HeadersAreCheckedBeforeAnyPixel) {
    struct Case {
        const char* name;
        Bytes file;
        bool aborts;
    };
    // Bounds 0 to 15 give 16 one-bit pixels, 2 bytes per line; bounds 0 to 31 need 4 bytes, so a
    // stated 2 must abort.
    const std::vector<Case> cases{
        {"good, run across two lines", MakePcx(0, 15, 2, {0xC3, 0xFF, 0x00, 0xC1, 0x0F}), false},
        {"xmax below xmin", MakePcx(5, 4, 2, {}), true},
        {"bytes per line too short", MakePcx(0, 31, 2, {}), true},
        {"not pcx", Bytes(200, 0), true},
    };
    for (const Case& c : cases) {
        WriteBytes(Path("in.pcx"), c.file);
        io_.LoadFromFile(Path("in.pcx").string());
        EXPECT_EQ(io_.Aborting, c.aborts) << c.name;
    }
    // The good file is loaded again because the loop ended on a failed load.
    WriteBytes(Path("in.pcx"), cases[0].file);
    io_.LoadFromFile(Path("in.pcx").string());
    // Row 0: FF FF; the run's third byte starts row 1, then 00 0F.
    EXPECT_EQ(io_.IEBitmap()->GetScanLine(0)[1], 0xFF);
    EXPECT_EQ(io_.IEBitmap()->GetScanLine(1)[0], 0xFF);
    EXPECT_EQ(io_.IEBitmap()->GetScanLine(1)[1], 0x00);
    EXPECT_EQ(io_.Params().DpiX, 96);

    // A zero vertical resolution is not kept: both axes take the same default.
    WriteBytes(Path("in.pcx"), MakePcx(0, 15, 2, {}, 96, 0));
    io_.LoadFromFile(Path("in.pcx").string());
    EXPECT_EQ(io_.Params().DpiX, io_.Params().DpiY) << "a zero resolution gives the defaults";
}

TEST_F(PcxCodecTest, PagesGoIntoTheContainerInOrder) {
    // Inserting at index 1 a second time pushes the page already there to index 2, so the final
    // order is 1, 2, 3, 4.
    ASSERT_TRUE(InsertPage(0x000001, 0));
    ASSERT_TRUE(InsertPage(0x000003, 1));
    ASSERT_TRUE(InsertPage(0x000002, 1));  // between the two
    ASSERT_TRUE(InsertPage(0x000004, 9));  // past the end: appended
    // Fill takes red in the low byte.
    for (int page = 0; page < 4; ++page) EXPECT_EQ(PageColor(page) >> 16, static_cast<uint32_t>(page + 1)) << page;
    // Index 7 is past the four pages: the load falls back to the last page and reports index 3 in
    // both parameters.
    io_.Params().DcxImageIndex = 7;
    io_.LoadFromFile(Path("pages.dcx").string());
    EXPECT_EQ(io_.IEBitmap()->GetPixel24(0, 0).r, 4);
    EXPECT_EQ(io_.Params().DcxImageIndex, 3);
    EXPECT_EQ(io_.Params().ImageIndex, 3);

    // Twenty bytes of 9 are no container, so the insert must fail and leave the file as it is.
    WriteBytes(Path("pages.dcx"), Bytes(20, 9));
    EXPECT_FALSE(InsertPage(0, 0)) << "only a container takes a page";
}

// Saving a page writes a container of that page alone, whatever the file held before.
TEST_F(PcxCodecTest, SavingADcxReplacesTheFile) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick(), "ImageMagick");
    // Pages 0, 1 and 2 get red 0x10, 0x20 and 0x30.
    for (int page = 0; page < 3; ++page) ASSERT_TRUE(InsertPage(0x000010 * (page + 1), page));
    io_.Params().DcxImageIndex = 1;
    io_.LoadFromFile(Path("pages.dcx").string());
    // Saving twice shows that a second save does not append: the page count stays 1.
    for (int save = 0; save < 2; ++save) {
        io_.SaveToFile(Path("pages.dcx").string());
        ASSERT_FALSE(io_.Aborting);
    }
    TFileStream saved(Path("pages.dcx").string(), FileMode::OpenRead);
    EXPECT_EQ(IEReadDCXPages(saved).size(), 1u);
    const auto page = DecodeWithImageMagick(Path("pages.dcx"), folder_.Path());
    ASSERT_TRUE(page);
    // The single page left is page 1's, with red 0x20.
    EXPECT_EQ(page->GetPixel24(0, 0).r, 0x20);

    // A file under a .dcx name that is no container is overwritten by the save.
    WriteBytes(Path("junk.dcx"), Bytes(20, 9));
    io_.SaveToFile(Path("junk.dcx").string());
    ASSERT_FALSE(io_.Aborting);
    const auto overwritten = DecodeWithImageMagick(Path("junk.dcx"), folder_.Path());
    ASSERT_TRUE(overwritten);
    EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *overwritten), "");
}

// PCX and Targa keep sizes in 16-bit fields.
TEST_F(PcxCodecTest, SidesBeyondSixteenBitsAreNotWritten) {
    // 70000 exceeds 65535, the largest side a 16-bit field can hold.
    io_.IEBitmap()->Allocate(70000, 1, ie1g);
    for (const std::string name : {"wide.pcx", "wide.tga"}) {
        io_.SaveToFile(Path(name).string());
        EXPECT_TRUE(io_.Aborting) << name;
        // A failed save must not leave a partial file behind.
        EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
    }
}

TEST_F(PcxCodecTest, AgreesWithImageMagickAndNetpbm) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick() && HasTool("pcxtoppm"), "ImageMagick and netpbm");
    // Each option set gives a different depth or palette, and ImageMagick writes a fresh file for
    // every pass.
    for (const std::string options : {"-type TrueColor", "-colors 200 -type Palette", "-monochrome", "-colors 9"}) {
        ASSERT_TRUE(MakeWithImageMagick(options, "pcx:", Path("im.pcx"), folder_.Path())) << options;
        io_.LoadFromFile(Path("im.pcx").string());
        ASSERT_FALSE(io_.Aborting) << options;
        const auto expected = DecodeWithImageMagick(Path("im.pcx"), folder_.Path());
        ASSERT_TRUE(expected) << options;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *expected), "") << options;
    }
    struct Case {
        int bitsPerSample, samplesPerPixel;
        bool compression;
    };
    // The cases cover 24-bit and 8-bit data with and without compression, plus 4-bit and 1-bit
    // data with compression.
    for (const Case c : {Case{8, 3, true}, Case{8, 3, false}, Case{8, 1, true}, Case{8, 1, false}, Case{4, 1, true},
                         Case{1, 1, true}}) {
        io_.IEBitmap()->Assign(*TestScene(45, 17));
        io_.Params().BitsPerSample = c.bitsPerSample;
        io_.Params().SamplesPerPixel = c.samplesPerPixel;
        io_.Params().PcxCompression = c.compression;
        io_.SaveToFile(Path("out.pcx").string());
        ASSERT_FALSE(io_.Aborting) << "saving";
        io_.LoadFromFile(Path("out.pcx").string());
        const std::string name = std::to_string(c.bitsPerSample * c.samplesPerPixel) + (c.compression ? " rle" : "");
        ASSERT_FALSE(io_.Aborting) << name;
        if (c.compression) {  // pcxtoppm knows only run-length data
            const auto netpbm = DecodeWithNetpbm("pcxtoppm", Path("out.pcx"), folder_.Path());
            ASSERT_TRUE(netpbm) << name;
            EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *netpbm), "") << name;
        }
        if (c.bitsPerSample > 1) {  // ImageMagick takes a set bit for black whatever the palette says
            const auto magick = DecodeWithImageMagick(Path("out.pcx"), folder_.Path());
            ASSERT_TRUE(magick) << name;
            EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *magick), "") << name;
        }
        // Only 24-bit saves keep every colour of the scene; lower depths are compared only with
        // the other readers.
        if (c.samplesPerPixel == 3) {
            EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *TestScene(45, 17)), "") << name;
        }
    }
    // Saving over a DCX replaces its page: ImageMagick reads the one saved last.
    io_.IEBitmap()->Assign(*TestScene(30, 20));
    io_.Params().BitsPerSample = 8;
    io_.Params().SamplesPerPixel = 3;
    // Two saves under index 0 must leave only the second picture, the 45 x 17 scene.
    io_.Params().DcxImageIndex = 0;
    io_.SaveToFile(Path("out.dcx").string());
    io_.IEBitmap()->Assign(*TestScene(45, 17));
    io_.SaveToFile(Path("out.dcx").string());
    const auto first = DecodeWithImageMagick(Path("out.dcx"), folder_.Path());
    ASSERT_TRUE(first);
    EXPECT_EQ(FirstDifference(*TestScene(45, 17), *first), "");
}

// Whatever file the picture came from, a PCX or DCX save writes its pixels: the parameters of a
// 16-bit, 48-bit, CMYK or RGBA file name no layout of their own.
TEST_F(PcxCodecTest, PicturesOfEveryLoadedLayoutAreWritten) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick() && HasTool("pcxtoppm"), "ImageMagick and netpbm");
    struct Case {
        const char* name;
        const char* options;
        const char* prefix;
        int loadedBits;  // BitsPerSample x SamplesPerPixel after the load
    };
    const Case cases[] = {
        {"rgba.png", "-alpha set -channel A -fx 0.5 +channel", "png32:", 32},
        {"cmyk.tif", "-colorspace CMYK", "tiff:", 32},
        {"rgb16.tif", "-depth 16", "tiff:", 48},
        {"rgb16.ppm", "-depth 16", "ppm:", 48},
        {"rgb565.bmp", "-type TrueColor -define bmp:subtype=RGB565", "bmp:", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeWithImageMagick(c.options, c.prefix, Path(c.name), folder_.Path()));
        io_.LoadFromFile(Path(c.name).string());
        ASSERT_FALSE(io_.Aborting);
        // The product checks the layout the load produced: 32 for RGBA and CMYK, 48 for 16-bit
        // RGB, 15 for RGB565.
        ASSERT_EQ(io_.Params().BitsPerSample * io_.Params().SamplesPerPixel, c.loadedBits);
        // The RGB view taken right after loading is the reference for every file saved from it.
        const auto loaded = AsRGB(*io_.IEBitmap());

        io_.SaveToFile(Path("out.pcx").string());
        ASSERT_FALSE(io_.Aborting);
        const auto netpbm = DecodeWithNetpbm("pcxtoppm", Path("out.pcx"), folder_.Path());
        ASSERT_TRUE(netpbm);
        EXPECT_EQ(FirstDifference(*loaded, *netpbm), "");
        const auto magick = DecodeWithImageMagick(Path("out.pcx"), folder_.Path());
        ASSERT_TRUE(magick);
        EXPECT_EQ(FirstDifference(*loaded, *magick), "");

        io_.SaveToFile(Path("out.dcx").string());
        ASSERT_FALSE(io_.Aborting);
        const auto page = DecodeWithImageMagick(Path("out.dcx"), folder_.Path());
        ASSERT_TRUE(page);
        EXPECT_EQ(FirstDifference(*loaded, *page), "");
        const Bytes container = ReadBytes(Path("out.dcx"));
        ASSERT_GT(container.size(), 8u);
        // The 32-bit value at byte 4 is taken as the first page's offset, and the bytes from there
        // on are written as a plain PCX for pcxtoppm.
        WriteBytes(Path("page.pcx"), Bytes(container.begin() + GetLE32(&container[4]), container.end()));
        const auto pageNetpbm = DecodeWithNetpbm("pcxtoppm", Path("page.pcx"), folder_.Path());
        ASSERT_TRUE(pageNetpbm);
        EXPECT_EQ(FirstDifference(*loaded, *pageNetpbm), "");
    }
}

}  // namespace
}  // namespace vantrel
