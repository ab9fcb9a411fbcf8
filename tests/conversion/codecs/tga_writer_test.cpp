#include <gtest/gtest.h>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/codec_test_support.h"
#include "coding/little_endian.h"
#include "conversion/codecs/tga_codec.h"
#include "support/oracles/netpbm_oracle.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// The colour fixture's picture (7 x 5) as a 24-bit bitmap.
std::unique_ptr<TBitmap> ColourBitmap() { return TrueColourBitmap(7, 5, ColourFixturePixel); }

std::vector<uint8_t> WriteTga(TBitmap& bitmap, TIParams& params) {
    TMemoryStream out;
    EXPECT_TRUE(WriteTgaStream(out, bitmap, params));
    return out.Data();
}

std::unique_ptr<TBitmap> ReadBack(const std::vector<uint8_t>& file) {
    auto bitmap = std::make_unique<TBitmap>();
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    EXPECT_TRUE(ReadTgaStream(stream, *bitmap, false));
    return bitmap;
}

// The file read by netpbm, as a 24-bit bitmap.
std::unique_ptr<TBitmap> ReadWithNetpbm(const std::vector<uint8_t>& file) {
    const auto ppm = RunFilter("tgatoppm", file);
    EXPECT_TRUE(ppm.has_value());
    auto bitmap = std::make_unique<TBitmap>();
    if (!ppm) return bitmap;
    const NetpbmPicture picture = ParseNetpbm(AsText(*ppm));
    EXPECT_EQ(picture.width, 7);
    EXPECT_EQ(picture.height, 5);
    if (picture.width != 7 || picture.height != 5) return bitmap;
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const uint8_t* p = picture.rgb.data() + (y * 7 + x) * 3;
            uint8_t* q = bitmap->ScanLine(y) + 3 * x;
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
    return bitmap;
}

TEST(TgaWriter, TrueColourAndColourMappedFilesReadInNetpbm) {
    const auto colour = [](int x, int y) { return ColourFixturePixel(x, y); };
    const struct {
        int samples, bits;
        bool runLength;
        int imageType, tolerance;
    } cases[] = {{3, 8, false, 2, 0}, {3, 8, true, 10, 0}, {1, 8, false, 1, 7}, {1, 8, true, 9, 7}};
    for (const auto& c : cases) {
        auto bitmap = ColourBitmap();
        TIParams params;
        params.SamplesPerPixel = c.samples;
        params.BitsPerSample = c.bits;
        params.TgaCompression = c.runLength;
        const auto file = WriteTga(*bitmap, params);
        EXPECT_EQ(file[2], c.imageType);
        EXPECT_TRUE(PixelsMatch(*ReadWithNetpbm(file), 7, 5, colour, c.tolerance)) << c.imageType;
        EXPECT_TRUE(PixelsMatch(*ReadBack(file), 7, 5, colour, c.tolerance)) << c.imageType;
    }
}

TEST(TgaWriter, GreyFourBitAndOneBitOutput) {
    auto bitmap = ColourBitmap();
    TIParams params;
    params.SamplesPerPixel = 1;
    params.BitsPerSample = 8;
    params.TgaGrayscale = true;
    auto file = WriteTga(*bitmap, params);
    EXPECT_EQ(file[1], 0);  // no map
    EXPECT_EQ(file[2], 3);
    EXPECT_TRUE(PixelsMatch(*ReadWithNetpbm(file), 7, 5, [](int x, int y) {
        const TRgb c = ColourFixturePixel(x, y);
        return Grey((21 * c.red + 71 * c.green + 7 * c.blue) / 100);
    }, 8));

    params = TIParams{};
    params.SamplesPerPixel = 1;
    params.BitsPerSample = 4;
    params.TgaCompression = true;
    file = WriteTga(*bitmap, params);
    EXPECT_FALSE(params.TgaCompression);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(GetLE16(file.data() + 5), 16);
    EXPECT_EQ(file[16], 4);
    EXPECT_EQ(file.size(), 18 + 1 + 16 * 3 + 4 * 5 + 495 + 26u);  // two pixels a byte
    EXPECT_EQ(params.PaletteCount, 16);
    EXPECT_TRUE(PixelsMatch(*ReadBack(file), 7, 5, [](int x, int y) { return ColourFixturePixel(x, y); }, 60));

    TBitmap oneBit;
    oneBit.SetPixelFormat(pf1bit);
    oneBit.SetSize(10, 2);
    oneBit.ScanLine(0)[0] = 0xA5;
    oneBit.ScanLine(0)[1] = 0x40;
    const auto setBitsWhite = [](int x, int y) { return BlackOrWhite(!(y == 0 && ((0xA540 >> (15 - x)) & 1))); };
    params = TIParams{};
    params.SamplesPerPixel = 1;
    params.BitsPerSample = 1;
    file = WriteTga(oneBit, params);  // 8-bit grey levels, which more readers take than 1-bit files
    EXPECT_EQ(file[2], 3);
    EXPECT_EQ(file[16], 8);
    EXPECT_TRUE(PixelsMatch(*ReadBack(file), 10, 2, setBitsWhite));
    params = TIParams{};  // three samples: a 24-bit black-and-white file
    file = WriteTga(oneBit, params);
    EXPECT_EQ(file[16], 24);
    EXPECT_TRUE(PixelsMatch(*ReadBack(file), 10, 2, setBitsWhite));
}

TEST(TgaWriter, ExtensionAreaAndFooter) {
    auto bitmap = ColourBitmap();
    TIParams params;
    params.TgaImageId = std::string(300, 'i');
    params.TgaAuthor = std::string(60, 'a');
    params.TgaJobName = "job";
    params.TgaDateTime = TLocalDateTime{2024, 3, 14, 15, 9, 26};
    params.TgaKeyColor = TBgrTriple{3, 2, 1};
    params.TgaAspectRatio = 1.0;
    params.TgaGamma = 2.2;
    auto file = WriteTga(*bitmap, params);
    EXPECT_EQ(file[0], 255);  // 254 characters and the zero
    EXPECT_EQ(file[18 + 254], 0);
    const std::string tail(file.end() - 18, file.end());
    EXPECT_EQ(tail, std::string("TRUEVISION-XFILE.\0", 18));
    const uint32_t extension = GetLE32(&file[file.size() - 26]);
    EXPECT_EQ(GetLE32(&file[file.size() - 22]), 0u);
    ASSERT_EQ(extension + 495 + 26, file.size());
    const uint8_t* e = file.data() + extension;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 2)), std::string(40, 'a'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 379)), "job");
    EXPECT_EQ(GetLE16(e + 367), 3);
    EXPECT_EQ(GetLE16(e + 371), 2024);
    EXPECT_EQ(GetLE16(e + 377), 26);
    EXPECT_EQ((std::vector<uint8_t>(e + 470, e + 474)), (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(GetLE16(e + 474), 10000);
    EXPECT_EQ(GetLE16(e + 476), 10000);
    EXPECT_EQ(GetLE16(e + 478), 22000);

    params.TgaImageId.clear();
    params.TgaAspectRatio = 7.5;
    params.TgaGamma = -1;
    file = WriteTga(*bitmap, params);
    EXPECT_EQ(file[0], 1);
    EXPECT_EQ(file[18], 0);
    const uint8_t* e2 = file.data() + GetLE32(&file[file.size() - 26]);
    EXPECT_EQ(GetLE16(e2 + 474), 65535);
    EXPECT_EQ(GetLE16(e2 + 478), 0);
}

TEST(TgaWriter, RefusedBitmapsAndShortWrites) {
    TBitmap eightBit;
    eightBit.SetPixelFormat(pf8bit);
    eightBit.SetSize(4, 4);
    TIParams params;
    TMemoryStream out;
    EXPECT_FALSE(WriteTgaStream(out, eightBit, params));
    TBitmap tooWide;
    tooWide.SetPixelFormat(pf1bit);
    tooWide.SetSize(70000, 1);
    EXPECT_FALSE(WriteTgaStream(out, tooWide, params));
    EXPECT_EQ(out.Size(), 0);
    auto bitmap = ColourBitmap();
    TLimitedStream full(100);
    EXPECT_FALSE(WriteTgaStream(full, *bitmap, params));
}

}  // namespace
}  // namespace vantrel
