/*
 * Checks the PSD reader against ImageMagick, then against small files built by PsdFile. The tool
 * cases cover run-length and raw data, grey, 16-bit, indexed, bitmap, CMYK and a .pdd file. They
 * compare exactly or within one step, and the indexed case uses the source picture as its
 * reference. Lab files are built directly and compared by PSNR. The RGB channel order is checked,
 * and several files are refused: unsupported modes, wrong channel counts, short planes and an
 * overlong section.
 */
#include "formats/readers/psd_graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/tool_oracles.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::PixelsOf;

TEST(PSDGraphic, DecodesAsImageMagickDoes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 23, 7, true);
    testing::WritePatternPnm(folder / "grey.pgm", 23, 7, false);
    struct TCase {
        const char* name;
        std::string command;
        int tolerance;
        // When set, the expected pixels come from this source picture rather than from reading the
        // written file back.
        std::string reference = {};  // what the file holds, where ImageMagick cannot read it back
    };
    const TCase cases[] = {
        {"run-length", "convert colour.ppm -compress RLE out.psd", 0},
        {"raw", "convert colour.ppm -compress None out.psd", 0},
        {"grey", "convert grey.pgm -compress RLE out.psd", 0},
        {"16-bit", "convert colour.ppm -depth 16 -compress RLE out.psd", 1},
        {"16-bit raw", "convert colour.ppm -depth 16 -compress None out.psd", 1},
        {"grey 16-bit", "convert grey.pgm -depth 16 -compress RLE out.psd", 1},
        // 161 colours: the palette holds the picture exactly.
        {"indexed", "convert colour.ppm -type Palette out.psd", 0, "colour.ppm"},
        {"bitmap", "convert colour.ppm -monochrome out.psd", 0},
        {"cmyk", "convert colour.ppm -colorspace CMYK out.psd", 1},
        {"as pdd", "convert colour.ppm -compress RLE psd:out.pdd", 0},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() + " && " + c.command)) << c.name;
        // Only the "as pdd" case writes a .pdd file; every other case reads out.psd.
        const std::string file = std::string(c.name) == "as pdd" ? "out.pdd" : "out.psd";
        const auto expected = testing::Opaque(c.reference.empty() ? testing::ImageMagickPixels(folder / file, "psd:")
                                                                  : testing::ImageMagickPixels(folder / c.reference));
        ASSERT_FALSE(expected.empty()) << c.name;
        TPSDGraphic graphic;
        graphic.LoadFromFile(folder / file);
        const int at = testing::FirstDifference(PixelsOf(graphic), expected, c.tolerance);
        EXPECT_EQ(at, -1) << c.name << " differs at pixel " << at;
    }
}

// A one-row PSD (two pixels unless said) of the mode and channels, plain planes given.
std::string PsdFile(uint16_t mode, uint16_t channels, const std::string& planes, uint8_t bits = 8, uint16_t width = 2) {
    std::string file = "8BPS";
    file += std::string("\x00\x01", 2) + std::string(6, '\0');
    file += char(0) + std::string(1, char(channels));
    // The width fills only the low 16 bits of its 32-bit field, so it cannot exceed 65535.
    file += std::string("\x00\x00\x00\x01", 4) + std::string(2, '\0') + char(width >> 8) + char(width & 0xFF);
    file += char(0) + std::string(1, char(bits));
    file += char(0) + std::string(1, char(mode));
    file += std::string(12, '\0');  // three empty sections
    file += std::string(2, '\0');   // plain
    return file + planes;
}

TEST(PSDGraphic, CIELabShowsTheColoursImageMagickShows) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    // Every L step with a and b spread over their range, as 8-bit planes and as the same values widened.
    constexpr uint16_t kWidth = 256;
    for (const uint8_t bits : {uint8_t{8}, uint8_t{16}}) {
        std::string planes;
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < kWidth; ++i) {
                // L runs through every value 0 to 255. The multipliers 37 and 101 are odd, so a
                // and b also take each value once, starting at 64 and 128.
                const auto value = static_cast<char>(k == 0 ? i : (i * (k == 1 ? 37 : 101) + 64 * k) % 256);
                // For 16 bits each byte is doubled, so 0x80 becomes 0x8080 and keeps the same
                // fraction of the range.
                planes.append(bits / 8, value);
            }
        }
        const auto path = folder / "lab.psd";
        // Mode 9 is Lab in the PSD format, with three channels of one 256-pixel row.
        testing::WriteFileBytes(path, PsdFile(9, 3, planes, bits, kWidth));
        const auto expected = testing::Opaque(testing::ImageMagickPixels(path, "psd:"));
        ASSERT_FALSE(expected.empty()) << int{bits};
        TPSDGraphic graphic;
        graphic.LoadFromFile(path);
        // Lab-to-RGB constants and rounding differ, so the check uses a PSNR threshold instead of
        // exact pixels.
        EXPECT_GE(testing::ColourPsnr(PixelsOf(graphic), expected), 35.0) << int{bits} << "-bit";
    }
}

TEST(PSDGraphic, RefusesModesAndChannelsItCannotShow) {
    const auto load = [](const std::string& file) {
        TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
        TPSDGraphic graphic;
        graphic.LoadFromStream(stream);
        return PixelsOf(graphic);
    };
    // Planes are stored channel after channel, so pixel 0 takes bytes 0, 2 and 4, and pixel 1
    // takes bytes 1, 3 and 5.
    EXPECT_EQ(load(PsdFile(3, 3, "\x10\x20\x30\x40\x50\x60")),
              (std::vector<testing::TRgba>{{0x10, 0x30, 0x50, 255}, {0x20, 0x40, 0x60, 255}}));
    EXPECT_THROW(load(PsdFile(3, 2, "\x10\x20\x30\x40")), EInvalidGraphic) << "RGB with two channels";
    EXPECT_THROW(load(PsdFile(4, 3, "\x10\x20\x30\x40\x50\x60")), EInvalidGraphic) << "CMYK with three";
    EXPECT_THROW(load(PsdFile(5, 1, "\x10\x20")), EInvalidGraphic) << "mode 5";
    EXPECT_THROW(load(PsdFile(6, 1, "\x10\x20")), EInvalidGraphic) << "mode 6";
    // Three channels of two pixels need six bytes, but only three are given.
    EXPECT_THROW(load(PsdFile(3, 3, "\x10\x20\x30")), EInvalidGraphic) << "planes past the end";
    std::string longSection = PsdFile(1, 1, "\x10\x20");
    // Byte 29 is the low byte of the colour-mode section length, which now claims 100 bytes the
    // file does not have.
    longSection[29] = 100;
    EXPECT_THROW(load(longSection), EInvalidGraphic) << "a section longer than the file";
}

}  // namespace
}  // namespace vantrel
