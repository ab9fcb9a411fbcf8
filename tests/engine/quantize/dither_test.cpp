/*
 * Tests the colour lookups that map an RGB colour to a palette index, and the dither engines that
 * pass each pixel's error onward. The fixed lookups follow formulas, while TFastColorLookup finds
 * the first nearest palette entry for each cell and remembers its answer. The engines are built
 * from one factory table so each is driven the same way: DitherPixel for each pixel of a row, then
 * StartNextRow. Rows run alternately left to right and right to left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>

#include "engine/quantize/color_lookup.h"
#include "engine/quantize/dither_engine.h"
#include "engine/quantize/error_matrix_ditherer.h"

namespace vantrel {
namespace {

// Holds a lookup's answer: the palette index and the colour written for it.
struct Mapped {
    int index;
    int red, green, blue;
};

// Narrows the ints to bytes and returns both the index and the colour that MapColor writes through
// its out parameters.
Mapped Map(TColorLookup& lookup, int red, int green, int blue) {
    uint8_t r = 0, g = 0, b = 0;
    const int index = lookup.MapColor(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue), r, g, b);
    return {index, r, g, b};
}

TLogicalPalette Palette(std::initializer_list<PALETTEENTRY> entries) { return TLogicalPalette{entries}; }

TEST(ColorLookup, FixedLookupsFollowTheirFormulas) {
    TNetscapeColorLookup netscape;
    // Six levels per channel, indexed as red x 36 + green x 6 + blue. Red 47 still falls to level
    // 0, while green 48 reaches level 1, whose value is 51.
    EXPECT_EQ(Map(netscape, 47, 48, 255).index, 0 * 36 + 1 * 6 + 5);
    EXPECT_EQ(Map(netscape, 47, 48, 255).green, 51);
    EXPECT_EQ(Map(netscape, 255, 0, 0).index, 180);
    TGrayScaleLookup grey;
    EXPECT_EQ(Map(grey, 255, 255, 255).index, 255);
    // Pure green maps to grey 149 of 255.
    EXPECT_EQ(Map(grey, 0, 255, 0).index, 149);
    TMonochromeLookup mono;
    // 127 is still black; from 128 on, the index is 1 and the colour is white.
    EXPECT_EQ(Map(mono, 127, 127, 127).index, 0);
    EXPECT_EQ(Map(mono, 128, 128, 128).index, 1);
    EXPECT_EQ(Map(mono, 128, 128, 128).blue, 255);
}

TEST(ColorLookup, FastLookupAnswersPerCell) {
    TFastColorLookup lookup(Palette({{0, 0, 0, 0}, {100, 0, 0, 0}, {101, 2, 3, 0}, {255, 255, 255, 0}}));
    EXPECT_EQ(lookup.ColorCount, 4);
    // 100 and 101 both shift to 12, and 0, 2 and 3 to 0, so entries 1 and 2 share a cell. The
    // exact match at 2 loses to the earlier entry.
    EXPECT_EQ(Map(lookup, 101, 2, 3).index, 1);  // entries 1 and 2 share a cell: the first wins
    const Mapped nearest = Map(lookup, 200, 190, 180);
    EXPECT_EQ(nearest.index, 3);
    EXPECT_EQ(nearest.red, 255);
    // 207, 191, 183 shift to the same cell as 200, 190, 180 (25, 23, 22).
    EXPECT_EQ(Map(lookup, 207, 191, 183).index, 3);  // same cell, remembered
    EXPECT_EQ(Map(lookup, 30, 30, 30).index, 0);
}

// Colours in cells without an entry get the nearest entry, the first one on ties: checked
// against a plain search over a palette full of equal entries and equal distances.
TEST(ColorLookup, FastLookupFindsTheFirstNearestEntry) {
    std::mt19937 random(11);
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < 40; ++i) {
        // Levels are multiples of 32, so many entries coincide and many queries tie on distance.
        const auto level = [&random] { return static_cast<uint8_t>(random() % 8 * 32); };
        entries.push_back({level(), level(), level(), 0});
    }
    entries.insert(entries.end(), entries.begin(), entries.begin() + 20);  // repeated entries
    // The cell index packs the top 5 bits of blue, green and red, as TFastColorLookup is expected
    // to.
    const auto cellOf = [](int r, int g, int b) { return (b >> 3) << 10 | (g >> 3) << 5 | (r >> 3); };
    std::set<int> occupied;
    for (const PALETTEENTRY& e : entries) occupied.insert(cellOf(e.peRed, e.peGreen, e.peBlue));
    TFastColorLookup lookup(TLogicalPalette{entries});
    for (int query = 0; query < 2000; ++query) {
        const int r = random() % 256, g = random() % 256, b = random() % 256;
        // A cell holding an entry answers with that cell's entry, not the result of a search, so
        // such cells are skipped.
        if (occupied.contains(cellOf(r, g, b))) continue;
        occupied.insert(cellOf(r, g, b));  // later colours of this cell get its remembered answer
        int expected = 0, best = 1 << 30;
        for (size_t i = 0; i < entries.size(); ++i) {
            const int distance = std::abs(r - entries[i].peRed) + std::abs(g - entries[i].peGreen) + std::abs(b - entries[i].peBlue);
            // Strictly less keeps the first index among entries at equal Manhattan distance.
            if (distance < best) {
                best = distance;
                expected = static_cast<int>(i);
            }
        }
        EXPECT_EQ(Map(lookup, r, g, b).index, expected) << r << "," << g << "," << b;
    }
}

// Indices of one row dithered left to right.
std::vector<int> DitherRow(TDitherEngine& engine, const std::vector<int>& greys, int strength) {
    std::vector<int> indices;
    uint8_t r, g, b;
    for (int grey : greys) {
        const auto v = static_cast<uint8_t>(grey);
        // DitherPixel returns the index and writes the chosen colour to r, g, b, which are not
        // read here.
        indices.push_back(engine.DitherPixel(v, v, v, r, g, b, strength));
    }
    return indices;
}

TEST(FloydSteinberg, StrengthScalesTheCarriedError) {
    const TLogicalPalette palette = Palette({{0, 0, 0, 0}, {40, 40, 40, 0}});
    // 19 maps to 0 with an error of 19, kept as 15 at full strength and carried as
    // (7 x 15 + 8) / 16 = 7: 17 + 7 = 24 maps to 40.
    TFastColorLookup fullLookup(palette);
    TFloydSteinbergDitherer full(2, fullLookup);
    EXPECT_EQ(DitherRow(full, {19, 17}, 100), (std::vector<int>{0, 1}));
    TFastColorLookup noneLookup(palette);
    TFloydSteinbergDitherer none(2, noneLookup);
    // At strength 0 no error is carried, so 17 stays nearest to 0.
    EXPECT_EQ(DitherRow(none, {19, 17}, 0), (std::vector<int>{0, 0}));
}

using EngineFactory = std::function<std::unique_ptr<TDitherEngine>(int32_t, TColorLookup&)>;

// Wraps construction of Engine from a width and a lookup, so the table can hold engines of
// different types behind TDitherEngine.
template <class Engine>
EngineFactory Factory() {
    return [](int32_t width, TColorLookup& lookup) { return std::make_unique<Engine>(width, lookup); };
}

struct EngineCase {
    const char* name;
    EngineFactory make;
    // False for the plain engine, which maps each pixel to its nearest entry with no carried
    // error.
    bool diffuses;
};

const EngineCase kEngines[] = {
    {"plain", Factory<TDitherEngine>(), false},         {"FloydSteinberg", Factory<TFloydSteinbergDitherer>(), true},
    {"Stucki", Factory<TStuckiDitherer>(), true},       {"Sierra", Factory<TSierraDitherer>(), true},
    {"JaJuNi", Factory<TJaJuNiDitherer>(), true},       {"SteveArche", Factory<TSteveArcheDitherer>(), true},
    {"Burkes", Factory<TBurkesDitherer>(), true},
};

// Dithers a flat grey picture to black and white; answers the share of white pixels.
double WhiteShare(const EngineCase& engineCase, int width, int height, int grey) {
    // The engine keeps a reference to this lookup, so the lookup must outlive it within this
    // function.
    TMonochromeLookup lookup;
    auto engine = engineCase.make(width, lookup);
    int white = 0;
    uint8_t r, g, b;
    const auto v = static_cast<uint8_t>(grey);
    for (int y = 0; y < height; ++y) {
        // Even rows start at column 0 going right, and odd rows at the last column going left.
        // This is checked before each row is dithered.
        EXPECT_EQ(engine->Column, y % 2 == 0 ? 0 : width - 1) << engineCase.name << " row " << y;
        EXPECT_EQ(engine->Direction, y % 2 == 0 ? 1 : -1);
        // The monochrome index is 0 or 1, so summing the indices counts white pixels.
        for (int x = 0; x < width; ++x) white += engine->DitherPixel(v, v, v, r, g, b, 100);
        engine->StartNextRow();
    }
    return static_cast<double>(white) / (width * height);
}

TEST(DitherEngines, RowsAlternateAndGreyBecomesItsShareOfWhite) {
    for (const EngineCase& engineCase : kEngines) {
        // Grey 64 over 40 x 40 pixels should become about 64 / 255, or 25 percent white.
        const double share = WhiteShare(engineCase, 40, 40, 64);
        if (!engineCase.diffuses) {
            // Without diffusion, 64 is below 128 and every pixel is black.
            EXPECT_EQ(share, 0.0);
        } else {
            // Floyd-Steinberg spreads 80 % of the error, the matrices all of it.
            EXPECT_NEAR(share, 64.0 / 255, 0.06) << engineCase.name;
        }
    }
}

TEST(DitherEngines, OnePixelWideAndEmptyPicturesStayInsideTheirRows) {
    for (const EngineCase& engineCase : kEngines) {
        // With width 1, the first and last column are the same pixel, so both row directions start
        // there.
        WhiteShare(engineCase, 1, 9, 200);
        TMonochromeLookup lookup;
        // A zero-width engine only has to get through StartNextRow.
        engineCase.make(0, lookup)->StartNextRow();
    }
}

}  // namespace
}  // namespace vantrel
