/*
 * Tests the TGA writer by writing bitmaps under different TIParams and then decoding the bytes
 * with this code's reader and with netpbm or ImageMagick. Header bytes are checked at fixed
 * offsets: 1 for map type, 2 for image type, 5 for map length, and 16 for depth. The writer also
 * updates params, clearing TgaCompression for 4-bit output and setting PaletteCount, and the tests
 * check those fields after writing. Other tests check the extension area and footer, and bitmaps
 * or streams the writer must refuse.
 */
#include <gtest/gtest.h>

#include <functional>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/codec_test_support.h"
#include "coding/bit_rows.h"
#include "coding/little_endian.h"
#include "conversion/codecs/tga_codec.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/oracles/netpbm_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// The colour fixture's picture (7 x 5) as a 24-bit bitmap.
std::unique_ptr<TBitmap> ColourBitmap() { return TrueColourBitmap(7, 5, ColourFixturePixel); }

// A failed write is counted by the expectation, but the stream's bytes are still returned for the
// checks that follow.
std::vector<uint8_t> WriteTga(TBitmap& bitmap, TIParams& params) {
    TMemoryStream out;
    EXPECT_TRUE(WriteTgaStream(out, bitmap, params));
    return out.Data();
}

// Returns the bitmap even when the read fails, so later pixel checks report the mismatch.
std::unique_ptr<TBitmap> ReadBack(const std::vector<uint8_t>& file) {
    auto bitmap = std::make_unique<TBitmap>();
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    EXPECT_TRUE(ReadTgaStream(stream, *bitmap, false));
    return bitmap;
}

// A 7 x 5 picture of 8-bit samples (red, green, blue, and alpha for 4 channels) as a 24-bit
// bitmap; an empty bitmap when there are too few samples.
std::unique_ptr<TBitmap> BitmapOfSamples(const std::vector<uint8_t>& samples, size_t channels) {
    auto bitmap = std::make_unique<TBitmap>();
    // Samples are in row-major order, 7 x 5 x channels of them. Any shortfall fails here and gives
    // an empty bitmap.
    EXPECT_EQ(samples.size(), 7 * 5 * channels);
    if (samples.size() < 7 * 5 * channels) return bitmap;
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const uint8_t* p = samples.data() + static_cast<size_t>(y * 7 + x) * channels;
            uint8_t* q = bitmap->ScanLine(y) + 3 * x;
            // Samples are red, green, blue, while the 24-bit scanline holds blue, green, red.
            // Alpha is dropped when channels is 4.
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
    return bitmap;
}

// The file read by netpbm, as a 24-bit bitmap.
std::unique_ptr<TBitmap> ReadWithNetpbm(const std::vector<uint8_t>& file) {
    const auto ppm = RunFilter("tgatoppm", file);
    EXPECT_TRUE(ppm.has_value()) << "netpbm refuses the file";
    // If netpbm refuses the file, empty text is parsed, so the size checks and the pixel
    // comparison fail too.
    const NetpbmPicture picture = ParseNetpbm(ppm ? AsText(*ppm) : std::string());
    EXPECT_EQ(picture.width, 7);
    EXPECT_EQ(picture.height, 5);
    return BitmapOfSamples(picture.rgb, 3);
}

// The file read by ImageMagick, as a 24-bit bitmap.
std::unique_ptr<TBitmap> ReadWithImageMagick(const std::vector<uint8_t>& file) {
    const TempFolder folder;
    // ImageMagick reads from a file, so the bytes go to a temporary folder. The "tga:" prefix
    // names the format explicitly.
    WriteFileBytes(folder / "written.tga", AsText(file));
    const auto rgba = MagickRgba(folder / "written.tga", "tga:");
    EXPECT_TRUE(rgba.has_value()) << "ImageMagick refuses the file";
    return BitmapOfSamples(rgba.value_or(std::vector<uint8_t>{}), 4);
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
        // Grey is 21 % red, 71 % green and 7 % blue, truncated, within 8 of what netpbm reads.
        return Grey((21 * c.red + 71 * c.green + 7 * c.blue) / 100);
    }, 8));

    params = TIParams{};
    params.SamplesPerPixel = 1;
    params.BitsPerSample = 4;
    params.TgaCompression = true;
    file = WriteTga(*bitmap, params);
    // Asking for 4 bits clears the run-length request; the file is uncompressed colour-mapped.
    EXPECT_FALSE(params.TgaCompression);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(GetLE16(file.data() + 5), 16);
    EXPECT_EQ(file[16], 8);  // 16 colours a byte a pixel, which other readers take, unlike 4 bits
    // The size is an 18-byte header, a 1-byte image ID, 16 entries of 3 bytes, 35 one-byte pixels,
    // a 495-byte extension area and a 26-byte footer, which is 623 bytes.
    EXPECT_EQ(file.size(), 18 + 1 + 16 * 3 + 7 * 5 + 495 + 26u);
    EXPECT_EQ(params.PaletteCount, 16);
    const auto colour = [](int x, int y) { return ColourFixturePixel(x, y); };
    EXPECT_TRUE(PixelsMatch(*ReadWithNetpbm(file), 7, 5, colour, 60));
    EXPECT_TRUE(PixelsMatch(*ReadBack(file), 7, 5, colour, 60));

    TBitmap oneBit;
    oneBit.SetPixelFormat(pf1bit);
    oneBit.SetSize(10, 2);
    // Row 0 holds bits 0xA540, and row 1 stays all zero.
    oneBit.ScanLine(0)[0] = 0xA5;
    oneBit.ScanLine(0)[1] = 0x40;
    // In row 0 a set bit reads white; everything else, including all of row 1, reads black.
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
    // 24 bits a pixel, the true-colour default with three samples.
    EXPECT_EQ(file[16], 24);
    EXPECT_TRUE(PixelsMatch(*ReadBack(file), 10, 2, setBitsWhite));
}

// A 7 x 5 1-bit bitmap of the two colours in the order of its colour table.
std::unique_ptr<TBitmap> OneBitBitmap(const TRgb& first, const TRgb& second) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf1bit);
    bitmap->SetSize(7, 5);
    // RGBQUAD holds blue, green, red and a reserved byte, so each colour is reordered into it.
    const RGBQUAD table[2] = {RGBQUAD{static_cast<uint8_t>(first.blue), static_cast<uint8_t>(first.green),
                                      static_cast<uint8_t>(first.red), 0},
                              RGBQUAD{static_cast<uint8_t>(second.blue), static_cast<uint8_t>(second.green),
                                      static_cast<uint8_t>(second.red), 0}};
    bitmap->SetColors(table);
    for (int y = 0; y < 5; ++y) {
        // A set bit, where the fixture is black, selects the second table entry.
        for (int x = 0; x < 7; ++x) SetBitInRow(bitmap->ScanLine(y), x, BitmapFixtureBlack(x, y));
    }
    return bitmap;
}

// Cycles through the 16 fixture colours in row-major order, so all 16 appear among the 35 pixels.
TRgb SixteenColours(int x, int y) { return SixteenFixturePixel((x + 7 * y) % 16, 0); }
// Greys 0, 17, ..., 255, one for each 4-bit level.
TRgb SixteenGreys(int x, int y) { return Grey(17 * ((x + 7 * y) % 16)); }

// The grey level of grey output: 21 % red, 71 % green and 7 % blue.
TRgb GreyOutputOf(const TRgb& c) { return Grey((21 * c.red + 71 * c.green + 7 * c.blue) / 100); }

// Every depth a source may ask for, with grey output and run-length coding each on and off: the
// file is stored at 8 or 24 bits, which netpbm and ImageMagick read with the picture's colours,
// or with its grey levels for grey output (within 3, as a grey keeps its own level at 1 and 4
// bits). A 1-bit picture asks for 1 bit only when it is one.
TEST(TgaWriter, EveryDepthGreyOutputAndRunLengthReadInNetpbmAndImageMagick) {
    // Skipped unless tgatoppm and ImageMagick are both present.
    VANTREL_REQUIRE_ORACLE(HasTool("tgatoppm") && HasImageMagick(), "netpbm or ImageMagick");
    const TRgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kGreen{0, 128, 0}, kYellow{255, 255, 0};
    const struct {
        const char* name;
        std::function<std::unique_ptr<TBitmap>()> bitmap;
    } pictures[] = {
        {"1-bit, white first", [&] { return OneBitBitmap(kWhite, kBlack); }},
        {"1-bit, green and yellow", [&] { return OneBitBitmap(kGreen, kYellow); }},
        {"16 colours", [] { return TrueColourBitmap(7, 5, SixteenColours); }},
        {"16 greys", [] { return TrueColourBitmap(7, 5, SixteenGreys); }},
    };
    const struct {
        int samples, bits;
    } depths[] = {{3, 8}, {1, 8}, {1, 4}, {1, 1}};
    for (const auto& picture : pictures) {
        const auto source = picture.bitmap();
        for (const auto& depth : depths) {
            // A 1-bit depth is requested only for a 1-bit source.
            if (depth.bits == 1 && source->PixelFormat() != pf1bit) continue;
            for (const bool grey : {false, true}) {
                for (const bool runLength : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << picture.name << ", " << depth.samples << " x " << depth.bits
                                                      << " bits, grey " << grey << ", run-length " << runLength);
                    // Each write gets a fresh bitmap, and the expectation reads from source, which
                    // no write has touched.
                    auto bitmap = picture.bitmap();
                    TIParams params;
                    params.SamplesPerPixel = depth.samples;
                    params.BitsPerSample = depth.bits;
                    params.TgaGrayscale = grey;
                    params.TgaCompression = runLength;
                    const auto file = WriteTga(*bitmap, params);
                    ASSERT_GT(file.size(), 18u);
                    // Every depth is stored at 24 bits for three samples and at 8 bits for one.
                    EXPECT_EQ(file[16], depth.samples == 3 ? 24 : 8);
                    // Grey output applies only to one-sample files; with three samples the request
                    // has no effect.
                    const bool greyOutput = grey && depth.samples == 1;
                    const auto expected = [&](int x, int y) {
                        const TRgb c = PixelOf(*source, x, y);
                        return greyOutput ? GreyOutputOf(c) : c;
                    };
                    const int tolerance = greyOutput ? 3 : 0;
                    EXPECT_TRUE(PixelsMatch(*ReadWithNetpbm(file), 7, 5, expected, tolerance)) << "netpbm";
                    EXPECT_TRUE(PixelsMatch(*ReadWithImageMagick(file), 7, 5, expected, tolerance)) << "ImageMagick";
                }
            }
        }
    }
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
    // The 300-character ID is cut to 254 characters plus a terminating zero, giving length 255.
    EXPECT_EQ(file[0], 255);  // 254 characters and the zero
    EXPECT_EQ(file[18 + 254], 0);
    const std::string tail(file.end() - 18, file.end());
    EXPECT_EQ(tail, std::string("TRUEVISION-XFILE.\0", 18));
    // The footer is a 4-byte extension offset, a 4-byte developer offset of 0, and the 18-byte
    // signature.
    const uint32_t extension = GetLE32(&file[file.size() - 26]);
    EXPECT_EQ(GetLE32(&file[file.size() - 22]), 0u);
    // The 495-byte extension area sits directly before the footer.
    ASSERT_EQ(extension + 495 + 26, file.size());
    const uint8_t* e = file.data() + extension;
    // The 60-character author is cut to 40, stored from offset 2.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 2)), std::string(40, 'a'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 379)), "job");
    // Date and time start at offset 367 as 16-bit month, day, year, hour, minute and second. That
    // puts the month at 367, the year at 371 and the second at 377.
    EXPECT_EQ(GetLE16(e + 367), 3);
    EXPECT_EQ(GetLE16(e + 371), 2024);
    EXPECT_EQ(GetLE16(e + 377), 26);
    EXPECT_EQ((std::vector<uint8_t>(e + 470, e + 474)), (std::vector<uint8_t>{0, 1, 2, 3}));
    // An aspect ratio of 1.0 is stored as 10000 / 10000, and gamma 2.2 as 22000 at offset 478.
    EXPECT_EQ(GetLE16(e + 474), 10000);
    EXPECT_EQ(GetLE16(e + 476), 10000);
    EXPECT_EQ(GetLE16(e + 478), 22000);

    params.TgaImageId.clear();
    // 7.5 x 10000 = 75000 does not fit 16 bits, so the numerator is expected to hold at 65535. A
    // negative gamma is expected to store 0.
    params.TgaAspectRatio = 7.5;
    params.TgaGamma = -1;
    file = WriteTga(*bitmap, params);
    // An empty ID is still written as one zero byte.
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
    // An 8-bit palette bitmap is refused.
    EXPECT_FALSE(WriteTgaStream(out, eightBit, params));
    TBitmap tooWide;
    tooWide.SetPixelFormat(pf1bit);
    // Width 70000 exceeds the 16-bit header field, 65535.
    tooWide.SetSize(70000, 1);
    EXPECT_FALSE(WriteTgaStream(out, tooWide, params));
    // Neither refused bitmap may leave any bytes in the stream.
    EXPECT_EQ(out.Size(), 0);
    auto bitmap = ColourBitmap();
    TLimitedStream full(100);
    // The raw 7 x 5 file needs 18 + 105 bytes, more than the 100 the stream accepts, so the write
    // must report failure.
    EXPECT_FALSE(WriteTgaStream(full, *bitmap, params));
}

}  // namespace
}  // namespace vantrel
