/*
 * Tests TGIFColorMap, reached through an image's global header map or a frame's local map. The
 * tests cover how the table is written, its 256-entry limit, colour lookup, sorting by how many
 * pixels use each index, and out-of-range access. Images come from the gif_test helpers;
 * OneFrameImage takes the size, the palette as 0xRRGGBB values and one index per pixel.
 */
#include <gtest/gtest.h>

#include "engine/gif/gif_exception.h"
#include "gif_test_support.h"

namespace vantrel {
namespace {

using gif_test::Control;
using gif_test::OneFrameImage;
using gif_test::SetColors;

// An empty map writes no bytes. Three colours are padded to four entries, the next power of two;
// the extra entry is written as zeros and each entry goes out as red, green, blue.
TEST(GIFColorMap, TablesArePaddedToAPowerOfTwo) {
    TGIFImage image;
    TGIFColorMap& map = image.Header().ColorMap();
    TMemoryStream empty;
    map.WriteTable(empty);
    EXPECT_EQ(empty.Size(), 0);
    SetColors(map, {0x102030, 0x405060, 0x708090});
    TMemoryStream written;
    map.WriteTable(written);
    EXPECT_EQ(written.Data(), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0, 0, 0}));
}

// Exactly 256 colours fit; the 257th throws and the count stays at 256.
TEST(GIFColorMap, TheTwoHundredFiftySeventhColourFails) {
    TGIFImage image;
    TGIFColorMap& map = image.Header().ColorMap();
    for (int c = 0; c < 256; ++c) map.AddColor(RGB(static_cast<uint8_t>(c), 1, 2));
    EXPECT_THROW(map.AddColor(RGB(1, 2, 3)), GIFException);
    EXPECT_EQ(map.Count(), 256);
}

TEST(GIFColorMap, FindColorPrefersRecentThenMostUsed) {
    // Entries 2 and 5 hold the same colour; entry 2 is the more used.
    auto image = OneFrameImage(4, 2, {0x000000, 0x111111, 0xABCDEF, 0x333333, 0x444444, 0xABCDEF}, {2, 2, 2, 5, 0, 1, 3, 4});
    TGIFColorMap& map = image->Header().ColorMap();
    // Before sorting, the later duplicate, 5, is found. After sorting, index 2, used three times
    // against 5's once, leads the map and the colour is found at 0.
    EXPECT_EQ(map.FindColor(RGB(0xAB, 0xCD, 0xEF)), 5);
    ASSERT_TRUE(map.SortByUsage());
    EXPECT_EQ(map.FindColor(RGB(0xAB, 0xCD, 0xEF)), 0);
}

// Pixels {2,3,3,3,2,3} use entry 3 four times and entry 2 twice. The sorted map is therefore entry
// 3, entry 2, then background entry 4, which no pixel uses but is kept. Unused entries 0 and 1 are
// dropped. Pixels become 1,0,0,0,1,0, transparency 3 becomes 0 and background 4 becomes 2.
TEST(GIFColorMap, SortingDropsUnusedColoursAndRemapsEverything) {
    // Colours 0 and 1 unused; the transparent index 3 and the background index 4 follow their colours.
    auto image = OneFrameImage(3, 2, {0x000001, 0x000002, 0x000003, 0x000004, 0x000005}, {2, 3, 3, 3, 2, 3});
    image->Header().BackgroundColorIndex = 4;
    Control(image->Image(0), 0, 1, 3);
    ASSERT_TRUE(image->Header().ColorMap().SortByUsage());
    const TGIFColorMap& map = image->Header().ColorMap();
    ASSERT_EQ(map.Count(), 3);
    EXPECT_EQ(map.Entry(0), (TGIFColor{0, 0, 4}));
    EXPECT_EQ(map.Entry(1), (TGIFColor{0, 0, 3}));
    EXPECT_EQ(map.Entry(2), (TGIFColor{0, 0, 5}));
    const auto pixels = image->Image(0).Pixels();
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.end()), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(image->Image(0).TransparentIndex(), 0);
    EXPECT_EQ(image->Header().BackgroundColorIndex, 2);
    EXPECT_TRUE(map.Sorted());
    // Already in order: the flag stays, nothing else changes.
    EXPECT_TRUE(image->Header().ColorMap().SortByUsage());
    EXPECT_EQ(image->Header().ColorMap().Count(), 3);
}

// Index 7 on a one-colour map only warns and here returns the single colour. The frame's local map
// is empty, so reading it throws, and removing index 1 from the one-entry header map throws too.
TEST(GIFColorMap, ColorAtOutsideWarnsAndEmptyFails) {
    auto image = OneFrameImage(1, 1, {0x123456}, {0});
    gif_test::WarningLog log;
    log.Attach(*image);
    EXPECT_EQ(image->Header().ColorMap().ColorAt(7), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(log.messages, std::vector<std::string>{"Invalid color index"});
    EXPECT_THROW(image->Image(0).ColorMap().ColorAt(0), GIFException);
    EXPECT_THROW(image->Header().ColorMap().RemoveColor(1), GIFException);
}

}  // namespace
}  // namespace vantrel
