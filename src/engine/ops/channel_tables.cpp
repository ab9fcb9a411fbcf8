/*
 * Maps colour channels through 256-entry tables at every supported depth. At palette depths only
 * the colour table changes, at 24 and 32 bits bytes 0 to 2 change in place, and 16-bit words go
 * through a word table built with Word16Pixels. AutoContrast measures the extremes of each
 * channel, builds stretch tables from them and hands those to ApplyChannelTables.
 */
#include "engine/ops/channel_tables.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/ops/channel_pixels.h"

namespace vantrel {
namespace {

bool IsPaletteDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8; }

// Calls visit(blue, green, red) with references to every colour-table entry in use (palette
// depths) or every pixel's channel bytes (24 and 32 bits).
template <class Visit>
void ForEachChannelByte(TQxDIB& dib, Visit&& visit) {
    const int bpp = dib.BitCount();
    if (IsPaletteDepth(bpp)) {
        // Visits all 1 << bpp entries, 16 at 4 bits, however many pixels use them.
        for (int i = 0; i < (1 << bpp); ++i) {
            RGBQUAD& entry = dib.Colors()[i];
            visit(entry.rgbBlue, entry.rgbGreen, entry.rgbRed);
        }
        return;
    }
    if (bpp != 24 && bpp != 32) return;
    const size_t pixelBytes = static_cast<size_t>(bpp / 8);
    for (int32_t y = 0; y < dib.Rows; ++y) {
        uint8_t* p = dib.Scanlines[y];
        for (int32_t x = 0; x < dib.Width(); ++x, p += pixelBytes) visit(p[0], p[1], p[2]);
    }
}

// Every pixel word goes through one table of all 65,536 words: widened, mapped, narrowed.
void MapWords16(TQxDIB& dib, const ChannelTable& red, const ChannelTable& green, const ChannelTable& blue) {
    const Word16Pixels pixels(dib);
    // All 65,536 results are built once, so each pixel then costs one lookup instead of widening,
    // mapping and narrowing.
    std::vector<uint16_t> wordTable(65536);
    for (uint32_t word = 0; word < wordTable.size(); ++word) {
        const Channels c = pixels.Widen(static_cast<uint16_t>(word));
        wordTable[word] = pixels.Narrow(Channels{blue[c[0]], green[c[1]], red[c[2]]});
    }
    for (int32_t y = 0; y < dib.Rows; ++y) {
        uint16_t* row = dib.Pixels16(y);
        for (int32_t x = 0; x < dib.Width(); ++x) row[x] = wordTable[row[x]];
    }
}

}  // namespace

ChannelTable IdentityChannelTable() {
    ChannelTable table;
    std::iota(table.begin(), table.end(), 0);
    return table;
}

void ApplyChannelTables(TQxDIB& dib, const ChannelTable& red, const ChannelTable& green, const ChannelTable& blue) {
    if (dib.BitCount() == 16) {
        MapWords16(dib, red, green, blue);
        return;
    }
    ForEachChannelByte(dib, [&](uint8_t& b, uint8_t& g, uint8_t& r) {
        b = blue[b];
        g = green[g];
        r = red[r];
    });
    if (IsPaletteDepth(dib.BitCount()) && dib.DC) dib.UpdateColorTable();
}

void BuildStretchTable(ChannelTable& table, uint8_t lo, uint8_t outLo, uint8_t hi, uint8_t outHi) {
    if (hi <= lo) return;
    // The + 1 makes hi land on outHi. For lo 50 and hi 200 mapped onto 0..255, step is 16777216 /
    // 150 = 111848. At k = 200, v is 16777200, which shifts to 255, and the min stops any
    // overshoot.
    const int64_t step = ((int64_t{outHi} - outLo + 1) * 65536) / (hi - lo);
    int64_t v = int64_t{outLo} * 65536;
    for (int k = lo; k <= hi; ++k, v += step) table[k] = static_cast<uint8_t>(std::min<int64_t>(v >> 16, outHi));
}

void AutoContrast(TQxDIB& dib) {
    const int bpp = dib.BitCount();
    if (!IsPaletteDepth(bpp) && bpp != 16 && bpp != 24 && bpp != 32) return;
    Channels lowest{255, 255, 255}, highest{0, 0, 0};  // blue, green, red
    const auto measure = [&](const Channels& c) {
        for (int k = 0; k < 3; ++k) {
            lowest[k] = std::min(lowest[k], c[k]);
            highest[k] = std::max(highest[k], c[k]);
        }
    };
    if (bpp == 16) {
        Word16Pixels pixels(dib);
        for (int32_t y = 0; y < dib.Rows; ++y) {
            for (int32_t x = 0; x < dib.Width(); ++x) measure(pixels.Read(y, x));
        }
    } else {
        ForEachChannelByte(dib, [&](uint8_t& b, uint8_t& g, uint8_t& r) { measure(Channels{b, g, r}); });
    }
    // A picture that already spans 0..255 in every channel would only pass through identity
    // tables, so it is left untouched.
    if (lowest == Channels{0, 0, 0} && highest == Channels{255, 255, 255}) return;
    std::array<ChannelTable, 3> tables;  // blue, green, red
    for (int k = 0; k < 3; ++k) {
        tables[k] = IdentityChannelTable();
        // When a channel's lowest value equals its highest, BuildStretchTable writes nothing and
        // the identity table stays, so a flat channel keeps its value.
        BuildStretchTable(tables[k], static_cast<uint8_t>(lowest[k]), 0, static_cast<uint8_t>(highest[k]), 255);
    }
    // The tables are held blue, green, red, so they are passed in reverse to match the red, green,
    // blue parameters.
    ApplyChannelTables(dib, tables[2], tables[1], tables[0]);
}

}  // namespace vantrel
