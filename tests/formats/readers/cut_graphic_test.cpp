#include "formats/readers/cut_graphic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// 4 x 2 pixels: row 0 copies 1, 2, 3, 4; row 1 repeats 5 four times.
std::string CutFile() {
    std::string file("\x04\x00\x02\x00\x00\x00", 6);
    file += std::string("\x07\x00\x04\x01\x02\x03\x04\x00", 8);
    file += std::string("\x03\x00\x84\x05\x00", 5);
    return file;
}

// A palette file of the count entries, entry i = (10 i, 20 i, 30 i), with its 512-byte blocks.
std::string PalFile(uint16_t highestIndex) {
    std::string file(40, '\0');
    file[12] = char(highestIndex & 0xFF);
    file[13] = char(highestIndex >> 8);
    for (int i = 0; i <= std::min<int>(highestIndex, 300); ++i) {
        if (file.size() % 512 > 506) file.resize(file.size() + 512 - file.size() % 512, '\0');
        for (int level : {10 * i, 20 * i, 30 * i}) file += std::string{char(level & 0xFF), char(0x7F)};
    }
    return file;
}

TEST(CUTGraphic, ReadsRowsWithThePaletteBesideThem) {
    const testing::TempFolder folder;
    WriteBytes(folder / "picture.cut", CutFile());
    WriteBytes(folder / "picture.pal", PalFile(99));
    TCUTGraphic graphic;
    graphic.LoadFromFile(folder / "picture.cut");
    ASSERT_EQ(graphic.Width(), 4);
    const auto pixels = testing::PixelsOf(graphic);
    EXPECT_EQ(pixels[2], (testing::TRgba{30, 60, 90, 255}));
    EXPECT_EQ(pixels[7], (testing::TRgba{50, 100, 150, 255}));
    // Entry 85 starts in the second block.
    EXPECT_EQ(graphic.Colors()[85].rgbRed, uint8_t(850 & 0xFF));

    // A palette claiming more than 256 entries is cut there; without one the picture is grey.
    WriteBytes(folder / "picture.pal", PalFile(1000));
    graphic.LoadFromFile(folder / "picture.cut");
    EXPECT_EQ(graphic.Colors().size(), 256u);
    WriteBytes(folder / "grey.cut", CutFile());
    graphic.LoadFromFile(folder / "grey.cut");
    EXPECT_EQ(testing::PixelsOf(graphic)[3], (testing::TRgba{4, 4, 4, 255}));
}

}  // namespace
}  // namespace vantrel
