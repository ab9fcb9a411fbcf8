/*
 * Builds palettes for indexed output and dithers pictures into them. BuildOptimalPalette quantizes
 * a 24-bit view of a bitmap into a colour list. CreatePaletteByType turns such a list into one of
 * five palette kinds: four give one entry per colour through PaletteOfColors, and the system kind
 * is a fixed VGA table. The web and Mac kinds snap channels to fixed levels through SnapToWebLevel
 * and SnapToMacLevel. ErrorDiffuseToPalette writes a 24-bit picture pixel by pixel into a
 * palettized bitmap and spreads each pixel's error to its neighbours.
 */
#include "conversion/output_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gif/dib_reader.h"
#include "engine/quantize/ie_quantizer.h"
#include "engine/quantize/octree_palette.h"
#include "platform/gdi/platform_color.h"
#include "platform/graphics/canvas.h"

namespace vantrel {
namespace {

size_t UsableCount(int32_t count, std::span<const TBgrTriple> colors) {
    // count is held to 0..min(list size, kMaxEntries): asking for 300 of 200 colours gives 200,
    // and a negative count gives an empty palette.
    return static_cast<size_t>(ClampInt(count, 0, static_cast<int32_t>(std::min<size_t>(colors.size(), TLogicalPalette::kMaxEntries))));
}

// One entry per colour of the list, made by the function.
template <class MakeEntry>
TLogicalPalette PaletteOfColors(std::span<const TBgrTriple> colors, int32_t count, MakeEntry makeEntry) {
    TLogicalPalette palette;
    const size_t used = UsableCount(count, colors);
    for (size_t i = 0; i < used; ++i) palette.Entries.push_back(makeEntry(colors[i]));
    return palette;
}

uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value); }

// The VGA default palette's 6-bit levels: 16 EGA colours, 16 greys, then 9 blocks of 24 hues.
constexpr std::array<std::array<uint8_t, 3>, 16> kEgaColors = {{{0, 0, 0},
                                                                 {0, 0, 42},
                                                                 {0, 42, 0},
                                                                 {0, 42, 42},
                                                                 {42, 0, 0},
                                                                 {42, 0, 42},
                                                                 {42, 21, 0},
                                                                 {42, 42, 42},
                                                                 {21, 21, 21},
                                                                 {21, 21, 63},
                                                                 {21, 63, 21},
                                                                 {21, 63, 63},
                                                                 {63, 21, 21},
                                                                 {63, 21, 63},
                                                                 {63, 63, 21},
                                                                 {63, 63, 63}}};
constexpr std::array<uint8_t, 16> kGrayLevels = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
// Per block the five levels of a hue ramp, from the lowest to the highest.
constexpr std::array<std::array<uint8_t, 5>, 9> kRampLevels = {{{0, 16, 31, 47, 63},
                                                                {31, 39, 47, 55, 63},
                                                                {45, 49, 54, 58, 63},
                                                                {0, 7, 14, 21, 28},
                                                                {14, 17, 21, 24, 28},
                                                                {20, 22, 24, 26, 28},
                                                                {0, 4, 8, 12, 16},
                                                                {8, 10, 12, 14, 16},
                                                                {11, 12, 13, 15, 16}}};

PALETTEENTRY VgaEntry(int red, int green, int blue) {
    // A 6-bit level l becomes l * 255 / 63, truncated: 63 gives 255, 42 gives 170 and 21 gives 85.
    return PALETTEENTRY{Byte(red * 255 / 63), Byte(green * 255 / 63), Byte(blue * 255 / 63), 0};
}

// The 24 hues of one block: blue to magenta to red to yellow to green to cyan and back.
void AppendHueRamp(std::vector<PALETTEENTRY>& entries, const std::array<uint8_t, 5>& level) {
    // Each of the six legs moves one channel over four of the five levels while the other two
    // channels sit at the lowest and highest, so a block has 6 x 4 = 24 entries.
    const int low = level[0], high = level[4];
    for (int step = 0; step < 4; ++step) entries.push_back(VgaEntry(level[step], low, high));
    for (int step = 4; step > 0; --step) entries.push_back(VgaEntry(high, low, level[step]));
    for (int step = 0; step < 4; ++step) entries.push_back(VgaEntry(high, level[step], low));
    for (int step = 4; step > 0; --step) entries.push_back(VgaEntry(level[step], high, low));
    for (int step = 0; step < 4; ++step) entries.push_back(VgaEntry(low, high, level[step]));
    for (int step = 4; step > 0; --step) entries.push_back(VgaEntry(low, level[step], high));
}

int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

void BuildOptimalPalette(TBitmap& bitmap, int32_t& count, std::vector<TBgrTriple>& colors) {
    TDIBReader reader(bitmap, pf24bit);
    std::array<TRGBTriple, TLogicalPalette::kMaxEntries> map{};
    // The quantizer fills map with up to count colours and leaves count at the number it found.
    // Only that many entries are copied out, turned from RGB to BGR order.
    engine::TIEQuantizer quantizer(PictureViewOf(reader, bitmap), map, count);
    colors.clear();
    for (int32_t i = 0; i < count; ++i) colors.push_back(TBgrTriple{map[i].rgbtBlue, map[i].rgbtGreen, map[i].rgbtRed});
}

std::optional<TLogicalPalette> CreatePaletteByType(int32_t type, int32_t count, std::span<const TBgrTriple> colors) {
    // Type 4 and any unlisted value fall to default and give no palette; the system kind ignores
    // both the colour list and count.
    switch (type) {
        case kPaletteAdaptive: return CreateAdaptivePalette(colors, count);
        case kPaletteWeb216: return CreateWebPalette(colors, count);
        case kPaletteSystem: return CreateSystemPalette(colors, count);
        case kPaletteMacOS: return CreateMacPalette(colors, count);
        case kPaletteGrayScale: return CreateGrayscalePalette(colors, count);
        default: return std::nullopt;
    }
}

TLogicalPalette CreateAdaptivePalette(std::span<const TBgrTriple> colors, int32_t count) {
    return PaletteOfColors(colors, count, [](const TBgrTriple& c) { return PALETTEENTRY{c.Red, c.Green, c.Blue, 0}; });
}

TLogicalPalette CreateWebPalette(std::span<const TBgrTriple> colors, int32_t count) {
    return PaletteOfColors(colors, count, [](const TBgrTriple& c) {
        return PALETTEENTRY{Byte(SnapToWebLevel(c.Red)), Byte(SnapToWebLevel(c.Green)), Byte(SnapToWebLevel(c.Blue)), 0};
    });
}

TLogicalPalette CreateSystemPalette(std::span<const TBgrTriple>, int32_t) {
    TLogicalPalette palette;
    FillSystemLogPalette(palette);
    return palette;
}

TLogicalPalette CreateMacPalette(std::span<const TBgrTriple> colors, int32_t count) {
    return PaletteOfColors(colors, count, [](const TBgrTriple& c) {
        return PALETTEENTRY{Byte(SnapToMacLevel(0, c.Red, c.Green, c.Blue)), Byte(SnapToMacLevel(1, c.Red, c.Green, c.Blue)),
                            Byte(SnapToMacLevel(2, c.Red, c.Green, c.Blue)), 0};
    });
}

TLogicalPalette CreateGrayscalePalette(std::span<const TBgrTriple> colors, int32_t count) {
    return PaletteOfColors(colors, count, [](const TBgrTriple& c) {
        // The weights 0.30, 0.59 and 0.11 sum to 1, so the grey stays in 0..255: pure red 255
        // gives 76.5, which rounds to 76.
        const uint8_t grey = Byte(RoundHalfEven(0.30 * c.Red + 0.59 * c.Green + 0.11 * c.Blue));
        return PALETTEENTRY{grey, grey, grey, 0};
    });
}

void FillSystemLogPalette(TLogicalPalette& palette) {
    std::vector<PALETTEENTRY>& entries = palette.Entries;
    entries.clear();
    // The 16 EGA entries, 16 greys and nine 24-entry ramps make 248 entries; the resize pads the
    // rest up to kMaxEntries with zeroed entries.
    for (const auto& ega : kEgaColors) entries.push_back(VgaEntry(ega[0], ega[1], ega[2]));
    for (uint8_t level : kGrayLevels) entries.push_back(VgaEntry(level, level, level));
    for (const auto& ramp : kRampLevels) AppendHueRamp(entries, ramp);
    entries.resize(TLogicalPalette::kMaxEntries, PALETTEENTRY{});
}

bool IsWebSafeColor(PlatformColor color) {
    // Tests the three low bytes of the colour; each must be 0, 51, 102, 153, 204 or 255.
    return (color & 0xFF) % 51 == 0 && ((color >> 8) & 0xFF) % 51 == 0 && ((color >> 16) & 0xFF) % 51 == 0;
}

// Worked example: 128 gives (128 + 25) / 51 = 3, so 153. Out-of-range input is clamped first, so
// 300 gives 255.
int32_t SnapToWebLevel(int32_t value) {
    // 0..25 give 0, 26..76 give 51, ... 230..255 give 255: the nearest level, halves down.
    return ClampInt((ClampInt(value, 0, 255) + 25) / 51, 0, 5) * 51;
}

PlatformColor SnapToWebColor(PlatformColor color) {
    const auto snap = [](PlatformColor channel) { return static_cast<PlatformColor>(SnapToWebLevel(static_cast<int32_t>(channel & 0xFF))); };
    // Bytes above the third are dropped; each channel is snapped on its own and shifted back into
    // its place.
    return snap(color) | snap(color >> 8) << 8 | snap(color >> 16) << 16;
}

int32_t SnapToMacLevel(int32_t channel, int32_t red, int32_t green, int32_t blue) {
    // An out-of-range channel index is held to 0..2, so -1 reads red and 5 reads blue.
    channel = ClampInt(channel, 0, 2);
    const int32_t values[3] = {red, green, blue};
    const int32_t value = values[channel];
    // The Mac ramp applies only to a colour whose other two channels both snap to 0, that is, a
    // near-pure single channel. A value already on a web level, or any other colour, takes the web
    // level.
    const bool othersOffRamp = SnapToWebLevel(values[(channel + 1) % 3]) != 0 || SnapToWebLevel(values[(channel + 2) % 3]) != 0;
    if (value % 51 == 0 || othersOffRamp) return SnapToWebLevel(value);
    // Upper bounds of the Mac ramp's bands; 216, which no band names, joins the band of 221.
    static constexpr std::array<std::pair<int32_t, int32_t>, 11> kBands = {
        {{8, 0}, {26, 17}, {50, 34}, {76, 68}, {101, 85}, {127, 119}, {152, 136}, {178, 170}, {215, 187}, {229, 221}, {255, 238}}};
    // Red 100 with green and blue 0: 100 is not a multiple of 51 and the others snap to 0, so the
    // first band with an upper bound of at least 100 is 101, giving 85.
    for (const auto& [upper, level] : kBands) {
        if (value <= upper) return level;
    }
    return 238;
}

void ErrorDiffuseToPalette(TBitmap& source, TBitmap& dest, int32_t strength) {
    // The factor is strength x 0.008: 100 gives 0.8 and 50 gives 0.4. A strength of 0 passes
    // colours on unchanged but still writes every pixel.
    const double k = ClampInt(strength, 0, 100) * 0.8 / 100;
    // Only the overlap of the two bitmaps is processed; an empty overlap returns before source is
    // converted.
    const int width = std::min(source.Width(), dest.Width()), height = std::min(source.Height(), dest.Height());
    if (width <= 0 || height <= 0) return;
    source.SetPixelFormat(pf24bit);
    TCanvas& canvas = dest.Canvas();
    // current holds the row being written, and carried holds the error shares gathered for the
    // next row; each keeps one value per column and channel.
    std::array<std::vector<int32_t>, 3> current, carried;
    for (int c = 0; c < 3; ++c) {
        current[c].assign(static_cast<size_t>(width), 0);
        carried[c].assign(static_cast<size_t>(width), 0);
    }
    // Each share is added with the sum held to 0..255.
    const auto add = [](int32_t& target, int32_t share) { target = ClampInt(target + share, 0, 255); };
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const TRGBTriple*>(source.ScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int32_t pixel[3] = {row[x].rgbtRed, row[x].rgbtGreen, row[x].rgbtBlue};
            for (int c = 0; c < 3; ++c) {
                // The row's pixels take in the shares carried from the row above, and those slots
                // are cleared so they can collect shares for the row below.
                current[c][x] = ClampInt(pixel[c] + carried[c][x], 0, 255);
                carried[c][x] = 0;
            }
        }
        for (int x = 0; x < width; ++x) {
            // current[x] is written before x + 1 is visited, so the 7/16 share given to x + 1 is
            // already in current when its turn comes.
            canvas.SetPixel(x, y, RGB(Byte(current[0][x]), Byte(current[1][x]), Byte(current[2][x])));
            // The first and last columns are written but spread no error, which keeps x - 1 and x
            // + 1 inside the row.
            if (x == 0 || x == width - 1) continue;
            // Reading the pixel back gives the colour dest actually kept for it; its difference
            // from the wanted value is the error.
            const PlatformColor stored = canvas.Pixel(x, y);
            const int32_t storedChannels[3] = {GetRValue(stored), GetGValue(stored), GetBValue(stored)};
            for (int c = 0; c < 3; ++c) {
                // Worked example with k 0.8, wanted 200 and kept 170: the error is 24, giving
                // shares of 7*24/16 = 10 to the right, 3*24/16 = 4 below left, 5*24/16 = 7 below
                // and 24/16 = 1 below right. Integer division drops the remaining 2.
                const int32_t error = RoundHalfEven((current[c][x] - storedChannels[c]) * k);
                add(current[c][x + 1], 7 * error / 16);
                add(carried[c][x - 1], 3 * error / 16);
                add(carried[c][x], 5 * error / 16);
                add(carried[c][x + 1], error / 16);
            }
        }
    }
}

}  // namespace vantrel
