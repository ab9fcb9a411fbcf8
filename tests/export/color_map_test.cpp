/*
 * Tests TQXColorMap, a list of at most 256 colour entries with alpha values and pending colour
 * edits. It loads and saves 768-byte colour tables and checks sorting with duplicate removal and
 * what the getters do outside the list. It covers the transparency list and reducing an original
 * palette against optimal colours. It applies edits and transparency to 24-bit bitmaps.
 * ColorMapFileTest gives each file test its own temporary folder.
 */
#include "export/color_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr PlatformColor kWhite = RGB(255, 255, 255);
constexpr PlatformColor kRed = RGB(255, 0, 0);
constexpr PlatformColor kBlack = RGB(0, 0, 0);
constexpr PlatformColor kBlue = RGB(0, 0, 255);

class ColorMapFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins gtest's random seed and the test name, so each test gets its own
        // folder.
        folder_ = fs::temp_directory_path() / ("vantrel-act-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path WriteTable(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<uint8_t> ReadBytes(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    fs::path folder_;
};

// Sixteen distinct colours (red i, green 1, blue 2 + i) and then the given padding.
std::vector<uint8_t> SixteenColoursPaddedTo(size_t bytes, uint8_t padding) {
    std::vector<uint8_t> table;
    // Red runs 5, 15 up to 155, so all sixteen colours differ; entry 3 is (35, 1, 5).
    for (uint8_t i = 0; i < 16; ++i) table.insert(table.end(), {static_cast<uint8_t>(i * 10 + 5), 1, static_cast<uint8_t>(2 + i)});
    // resize either pads with the given byte or truncates, so one helper builds short, exact and
    // oversized tables.
    table.resize(bytes, padding);
    return table;
}

TEST_F(ColorMapFileTest, PaddedTableKeepsItsColoursAndOnePaddingEntry) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t entries;
    };
    // Trailing black padding collapses into one black entry after the distinct colours, giving 16
    // + 1 = 17, and an all-black table gives 1.
    const Case cases[] = {
        {"black padding", SixteenColoursPaddedTo(768, 0), 17},
        {"all black", std::vector<uint8_t>(768, 0), 1},
        // A short file: the entries it does not hold are black, not what the map held before.
        {"short file", SixteenColoursPaddedTo(48, 0), 17},
        {"bytes beyond 768 ignored", SixteenColoursPaddedTo(800, 0), 17},
        {"empty file", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQXColorMap map;
        // The map starts full of grey, so any grey left after loading would show stale entries.
        map.SetOriginalPalette(std::vector<TBgrTriple>(256, TBgrTriple{9, 9, 9}), 256);
        map.LoadFromFile(WriteTable("table.act", c.bytes));
        ASSERT_EQ(map.EntryCount(), c.entries);
        EXPECT_TRUE(map.UserPalette);
        // In every case the last entry is the black padding.
        EXPECT_EQ(map.GetColor(c.entries - 1, kWhite), kBlack);
        if (c.entries == 17) {
            EXPECT_EQ(map.GetColor(3, kWhite), RGB(35, 1, 5));
        }
    }
}

TEST_F(ColorMapFileTest, SavedTableHoldsTheEntriesAsRedGreenBlueThenZeros) {
    TQXColorMap map;
    map.AddColor(RGB(1, 2, 3));
    map.AddColor(RGB(4, 5, 6));
    map.AddColor(RGB(7, 8, 9));
    const fs::path path = folder_ / "saved.act";
    map.SaveToFile(path);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    // A saved table is always 768 bytes, with entries as red, green, blue and then zeros: 768 - 9
    // = 759 zeros here.
    ASSERT_EQ(bytes.size(), 768u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 759);

    TQXColorMap empty;
    empty.SaveToFile(folder_ / "empty.act");
    // A map with no entries writes an empty file rather than 768 zeros.
    EXPECT_EQ(fs::file_size(folder_ / "empty.act"), 0u);
}

TEST_F(ColorMapFileTest, MissingTableRaisesAndChangesNothing) {
    TQXColorMap map;
    map.AddColor(kRed);
    // A failed open leaves both the entries and UserPalette as they were.
    EXPECT_THROW(map.LoadFromFile(folder_ / "missing.act"), EFOpenError);
    EXPECT_EQ(map.EntryCount(), 1);
    EXPECT_FALSE(map.UserPalette);
}

TEST(ColorMapTest, SortUniqueKeepsEachColourOnceInRedGreenBlueOrder) {
    TQXColorMap map;
    for (PlatformColor color : {kWhite, kRed, kWhite, kBlack}) map.AddColor(color);
    // Duplicates go, and the order is by red, then green, then blue: black, red, white.
    map.SortUnique();
    ASSERT_EQ(map.EntryCount(), 3);
    EXPECT_EQ(map.GetColor(0, kBlue), kBlack);
    EXPECT_EQ(map.GetColor(1, kBlue), kRed);
    EXPECT_EQ(map.GetColor(2, kBlue), kWhite);
}

TEST(ColorMapTest, GettersReadEntryZeroOutsideAndDefaultsWhenEmpty) {
    TQXColorMap map;
    // An empty map answers with the default arguments.
    EXPECT_EQ(map.GetColor(0, kBlue), kBlue);
    EXPECT_EQ(map.GetAlpha(3, 7), 7);
    map.AddColor(kRed);
    map.AddColor(kWhite);
    // Indices outside the list, such as 5 and -1, read entry 0 instead of the default.
    EXPECT_EQ(map.GetColor(5, kBlue), kRed);
    EXPECT_EQ(map.GetColor(-1, kBlue), kRed);
    // Deleting an index beyond the list does nothing.
    map.DeleteEntry(9);
    EXPECT_EQ(map.EntryCount(), 2);
    map.DeleteEntry(0);
    EXPECT_EQ(map.GetColor(0, kBlue), kWhite);
}

TEST(ColorMapTest, FullMapAddsNothing) {
    TQXColorMap map;
    for (int i = 0; i < 256; ++i) map.AddColor(RGB(static_cast<uint8_t>(i), 0, 0));
    // With all 256 entries used, AddColor returns 0 and adds nothing.
    EXPECT_EQ(map.AddColor(kBlue), 0);
    EXPECT_EQ(map.EntryCount(), 256);
    EXPECT_EQ(map.IndexOf(kBlue), -1);
    // Red i was added at index i, so red 7 is found at 7.
    EXPECT_EQ(map.IndexOf(RGB(7, 0, 0)), 7);
}

TEST(ColorMapTest, TransparentColoursAreListedOnceAndLeaveWhenOpaque) {
    TQXColorMap map;
    map.AddColor(kRed);
    map.AddColor(kWhite);
    // With no transparent entries, GetTransparentColor answers white, 0xFFFFFF.
    EXPECT_EQ(map.GetTransparentColor(), 0xFFFFFFu);
    map.SetAlpha(0, 0);
    // Setting alpha 0 again does not list the entry twice.
    map.SetAlpha(0, 0);
    EXPECT_EQ(map.TransparentCount(), 1);
    EXPECT_EQ(map.GetTransparentColor(), kRed);
    map.SetAlpha(0, 255);
    EXPECT_EQ(map.TransparentCount(), 0);
    // A colour that is not in the map makes entry 1, the white entry, transparent here.
    map.MarkTransparent(RGB(250, 250, 240));
    EXPECT_EQ(map.GetAlpha(1, 255), 0);
    map.ClearTransparent();
    EXPECT_EQ(map.TransparentCount(), 0);
    EXPECT_EQ(map.GetAlpha(1, 0), 255);
}

TEST(ColorMapTest, ReducedPaletteTakesEachOriginalColourOnce) {
    TQXColorMap map;
    const std::vector<TBgrTriple> original = {{0, 0, 0}, {0, 0, 250}, {0, 0, 200}};
    map.SetOriginalPalette(original, 3);
    // Both optimal colours are nearest to red 250: the second gets the next nearest, red 200.
    const std::vector<TBgrTriple> optimal = {{0, 0, 255}, {0, 0, 251}, {0, 0, 0}, {9, 9, 9}};
    const std::optional<TLogicalPalette> two = map.CreateReducedPalette(optimal, 2);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->Entries.size(), 2u);
    EXPECT_EQ(two->Entries[0].peRed, 250);
    EXPECT_EQ(two->Entries[1].peRed, 200);
    // Each entry is flagged PC_NOCOLLAPSE; asking for 9 yields only the 3 original colours, and
    // asking for 0 yields no palette.
    EXPECT_EQ(two->Entries[0].peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(map.CreateReducedPalette(optimal, 9)->Entries.size(), 3u);
    EXPECT_FALSE(map.CreateReducedPalette(optimal, 0));
}

TEST(ColorMapTest, EditsReplaceEntriesAndPixelsInTheOrderMade) {
    TQXColorMap map;
    map.AddColor(kRed);
    map.AddColor(kWhite);
    // Edit 0 turns red into white and edit 1 turns white into blue, both active.
    map.SetEdit(0, TColorEdit{kRed, kWhite, 1});
    map.SetEdit(1, TColorEdit{kWhite, kBlue, 1});
    EXPECT_EQ(map.EditCount(), 2);

    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(2, 1);
    uint8_t* row = bitmap.ScanLine(0);
    const uint8_t red[3] = {0, 0, 255};
    std::copy(red, red + 3, row);
    std::copy(red, red + 3, row + 3);
    // The pixel edits chain in the order they were made, so red becomes white and then blue.
    map.ApplyToBitmap(bitmap, false, TBgrTriple{});
    // Red became white, which the later edit turned blue.
    EXPECT_EQ(bitmap.ScanLine(0)[0], 255);
    EXPECT_EQ(bitmap.ScanLine(0)[2], 0);
    EXPECT_FALSE(bitmap.Transparent());

    map.ApplyEdits();
    // Applied to the entries, each edit acts once: entry 0 ends white, not blue as the pixels did.
    EXPECT_EQ(map.GetColor(0, 0), kWhite);
    EXPECT_EQ(map.GetColor(1, 0), kBlue);
    // Setting Active to 0 removes the edit, so the count drops from 2 to 1.
    map.SetEdit(1, TColorEdit{kWhite, kBlue, 0});
    EXPECT_EQ(map.EditCount(), 1);
    map.ClearEdits();
    EXPECT_EQ(map.EditCount(), 0);
    EXPECT_EQ(map.GetEdit(0).Active, 0);
}

TEST(ColorMapTest, SecondTransparentColourIsPaintedAsTheFirst) {
    TQXColorMap map;
    for (PlatformColor color : {kRed, kWhite, kBlack}) map.AddColor(color);
    map.SetAlpha(0, 0);
    map.SetAlpha(1, 0);
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(1, 1);
    std::fill(bitmap.ScanLine(0), bitmap.ScanLine(0) + 3, 255);
    // The white pixel matches transparent entry 1 and is painted as red, the first transparent
    // entry, which also becomes the bitmap's transparent colour.
    map.ApplyToBitmap(bitmap, false, TBgrTriple{});
    EXPECT_EQ(bitmap.ScanLine(0)[0], 0);
    EXPECT_EQ(bitmap.ScanLine(0)[2], 255);
    EXPECT_TRUE(bitmap.Transparent());
    EXPECT_EQ(bitmap.TransparentColor(), kRed);
}

}  // namespace
}  // namespace vantrel
