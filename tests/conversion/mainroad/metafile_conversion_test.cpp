#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "../../platform/graphics/metafile_builder.h"
#include "conversion/iparams.h"
#include "conversion/savers.h"
#include "engine/text/gdi_text.h"
#include "mainroad_fixture.h"
#include "support/oracles/netpbm_oracle.h"
#include "support/oracles/command_line_tools.h"

namespace vantrel::testing {
namespace {

using test::EmfBuilder;
using test::WmfBuilder;

constexpr PlatformColor kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);
constexpr int kWidth = 100, kHeight = 80;

// Each pixel as 'r' (red), 'b' (blue) or '.' (anything else), rows top-down.
std::vector<std::string> ColourMap(const NetpbmPicture& picture) {
    std::vector<std::string> rows(static_cast<size_t>(picture.height), std::string(picture.width, '.'));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            if (p[0] > 200 && p[1] < 60 && p[2] < 60) rows[y][x] = 'r';
            if (p[0] < 60 && p[1] < 60 && p[2] > 200) rows[y][x] = 'b';
        }
    }
    return rows;
}

// Where `from` has red or blue, `to` has the same colour within one pixel; checked over the
// area both cover.
void ExpectColoursWithinAPixel(const std::vector<std::string>& from, const std::vector<std::string>& to,
                               const char* direction) {
    const int height = static_cast<int>(std::min(from.size(), to.size()));
    const int width = static_cast<int>(std::min(from.front().size(), to.front().size()));
    int misplaced = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char colour = from[y][x];
            if (colour == '.') continue;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = near || (nx >= 0 && ny >= 0 && nx < width && ny < height && to[ny][nx] == colour);
                }
            }
            if (!near && ++misplaced <= 5) ADD_FAILURE() << direction << ": " << colour << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(misplaced, 0) << direction;
}

int Count(const std::vector<std::string>& map, char colour) {
    int count = 0;
    for (const std::string& row : map) count += static_cast<int>(std::count(row.begin(), row.end(), colour));
    return count;
}

class MetafileConversion : public MainRoadTest {
protected:
    // Converts the file to PNG through the conversion core and decodes the PNG with netpbm.
    NetpbmPicture ConvertedToPng(const std::string& source) {
        TIParams params;
        params.Existing = kExistingReplace;
        const std::string target = (Folder() / "converted.png").string();
        EXPECT_NE(ConvertFileTo(TOutputFormat::Png, source, target, params), srFailed);
        return ParseNetpbm(ToolOutput("pngtopnm '" + target + "' 2>/dev/null").value_or(""));
    }
};

// A white ground, a red rectangle (10,10)-(60,40) without outline and a blue line along y = 60
// from x = 20 to 90, in logical units of a 100 x 80 window. The white ground makes the window
// the drawing's bounds, which the oracle fits to its picture.
WmfBuilder RedRectangleAndBlueLine() {
    WmfBuilder wmf;
    wmf.Record(0x0103, {8}).Record(0x020B, {0, 0}).Record(0x020C, {kHeight, kWidth});
    wmf.Pen(5, 0, 0).Select(0).Brush(0, kWhite).Select(1).Rectangle(0, 0, kWidth, kHeight);
    wmf.Brush(0, kRed).Select(2).Rectangle(10, 10, 60, 40);
    wmf.Pen(0, 1, kBlue).Select(3).Line(20, 60, 90, 60);
    return wmf;
}

// The same ground with the outline of a red ellipse (the oracle fills no ellipse), a red
// triangle and a blue line three units wide.
WmfBuilder EllipseTriangleAndWideLine() {
    WmfBuilder wmf;
    wmf.Record(0x0103, {8}).Record(0x020B, {0, 0}).Record(0x020C, {kHeight, kWidth});
    wmf.Pen(5, 0, 0).Select(0).Brush(0, kWhite).Select(1).Rectangle(0, 0, kWidth, kHeight);
    wmf.Pen(0, 1, kRed).Select(2).Brush(1, 0).Select(3).Record(0x0418, {50, 45, 5, 5});
    wmf.Select(0).Brush(0, kRed).Select(4).Record(0x0324, {3, 55, 5, 95, 5, 75, 45});
    wmf.Pen(0, 3, kBlue).Select(5).Line(10, 70, 90, 60);
    return wmf;
}

class WmfOracle : public MetafileConversion, public ::testing::WithParamInterface<WmfBuilder (*)()> {};

TEST_P(WmfOracle, DrawsWhereAnIndependentRendererDoes) {
    VANTREL_REQUIRE_ORACLE(HasTool("wmf2gd") && HasTool("pngtopnm"), "wmf2gd (libwmf-bin) or pngtopnm (netpbm)");
    const std::vector<uint8_t> bytes = GetParam()().Placeable(Rect(0, 0, kWidth, kHeight), 96);
    const std::string source = WriteBytes("drawing.wmf", std::string(bytes.begin(), bytes.end()));
    const std::string oraclePng = (Folder() / "oracle.png").string();
    const NetpbmPicture oracle = ParseNetpbm(ToolOutput("wmf2gd --maxwidth=100 --maxheight=80 --maxsize -t png -o '" +
                                                        oraclePng + "' '" + source + "' >/dev/null 2>&1 && pngtopnm '" +
                                                        oraclePng + "' 2>/dev/null")
                                                 .value_or(""));
    ASSERT_EQ(oracle.width, kWidth) << "wmf2gd did not draw the file";
    const NetpbmPicture ours = ConvertedToPng(source);
    ASSERT_EQ(ours.width, kWidth - 1);  // the last column and row fall outside the bitmap
    const auto expected = ColourMap(oracle), converted = ColourMap(ours);
    EXPECT_GT(Count(expected, 'r'), 1000);
    EXPECT_GT(Count(expected, 'b'), 60);
    ExpectColoursWithinAPixel(converted, expected, "ours in the oracle's");
    ExpectColoursWithinAPixel(expected, converted, "the oracle's in ours");
}

INSTANTIATE_TEST_SUITE_P(Drawings, WmfOracle, ::testing::Values(RedRectangleAndBlueLine, EllipseTriangleAndWideLine));

// The same drawing in an enhanced metafile of 100 x 80 reference pixels, logical units as
// pixels: red exactly at columns 10..59 and rows 10..39, blue on row 60 at columns 20..89.
TEST_F(MetafileConversion, EmfDrawsAtItsCoordinates) {
    EmfBuilder emf;
    emf.Record(37, {0x80000008}).Record(39, {1, 0, kRed, 0}).Record(37, {1}).Record(43, {10, 10, 60, 40});
    emf.Record(38, {2, 0, 1, 0, kBlue}).Record(37, {2}).Record(27, {20, 60}).Record(54, {90, 60});
    const std::vector<uint8_t> bytes = emf.File(kWidth, kHeight);
    const std::vector<std::string> converted =
        ColourMap(ConvertedToPng(WriteBytes("drawing.emf", std::string(bytes.begin(), bytes.end()))));
    ASSERT_EQ(converted.size(), static_cast<size_t>(kHeight - 1));
    std::vector<std::string> expected(kHeight - 1, std::string(kWidth - 1, '.'));
    for (int y = 10; y < 40; ++y) expected[y].replace(10, 50, 50, 'r');
    expected[60].replace(20, 70, 70, 'b');
    EXPECT_EQ(converted, expected);
}

// What the drawing leaves unpainted comes out as white paper, not as black.
TEST_F(MetafileConversion, UnpaintedAreasAreWhite) {
    EmfBuilder emf;
    emf.Record(37, {0x80000008}).Record(39, {1, 0, kRed, 0}).Record(37, {1}).Record(43, {10, 10, 60, 40});
    const std::vector<uint8_t> bytes = emf.File(kWidth, kHeight);
    const NetpbmPicture picture = ConvertedToPng(WriteBytes("paper.emf", std::string(bytes.begin(), bytes.end())));
    ASSERT_EQ(picture.width, kWidth - 1);
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(0, 0), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(kWidth - 2, kHeight - 2), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(20, 20), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(MetafileConversion, AMetafileOfUnknownRecordsFailsAndWritesNothing) {
    WmfBuilder wmf;
    wmf.Record(0x0777, {1, 2, 3}).Record(0x0419, {0, 0, 0, 5, 5});
    const std::vector<uint8_t> bytes = wmf.Placeable(Rect(0, 0, kWidth, kHeight), 96);
    const std::string source = WriteBytes("unknown.wmf", std::string(bytes.begin(), bytes.end()));
    TIParams params;
    const std::string target = (Folder() / "unknown.png").string();
    EXPECT_EQ(ConvertFileTo(TOutputFormat::Png, source, target, params), srFailed);
    EXPECT_FALSE(std::filesystem::exists(target));
    std::vector<std::string> shown;
    for (const auto& box : Boxes().Boxes()) shown.push_back(box.text);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "The metafile holds no record that can be drawn; records skipped: 2"),
              shown.end())
        << ::testing::PrintToString(shown);
}

// Text of an ExtTextOutW record lands in its place, in its colour, through the engine's fonts.
TEST_F(MetafileConversion, TextIsDrawnWithTheEnginesFonts) {
    InstallGdiTextRasterizer();
    std::vector<uint8_t> font = WmfBuilder::Words({3, 0, 0xFFE2, 0xFFFF});  // index 3, height -30
    font.resize(4 + 92);
    WmfBuilder::Put32(font, 0);
    std::vector<uint8_t> text;
    for (const int64_t value : {0, 0, 0, 0, 1, 0, 0, 10, 10, 5, 76, 0, 0, 0, 0, 0, 0}) {
        WmfBuilder::Put32(text, static_cast<uint32_t>(value));
    }
    for (const char c : std::string("Hello")) WmfBuilder::Put16(text, static_cast<uint16_t>(c));
    EmfBuilder emf;
    emf.Raw(82, {font.begin(), font.begin() + 4 + 92}).Record(37, {3}).Record(18, {1}).Record(24, {kBlue});
    emf.Raw(84, text);
    const std::vector<uint8_t> bytes = emf.File(kWidth, kHeight);
    const std::vector<std::string> converted =
        ColourMap(ConvertedToPng(WriteBytes("text.emf", std::string(bytes.begin(), bytes.end()))));
    int inside = 0, outside = 0;
    for (size_t y = 0; y < converted.size(); ++y) {
        for (size_t x = 0; x < converted[y].size(); ++x) {
            if (converted[y][x] != 'b') continue;
            (x >= 10 && y >= 10 && y < 45 ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace vantrel::testing
