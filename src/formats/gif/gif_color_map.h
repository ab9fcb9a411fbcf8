#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/quantize/logical_palette.h"
#include "platform/bitmap_info.h"
#include "platform/gdi/platform_color.h"
#include "platform/stream.h"

namespace vantrel {

// One colour-table entry as stored in a GIF file.
struct TGIFColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    bool operator==(const TGIFColor&) const = default;
};

// Pixel counts per colour index, filled by the owners of a table.
using TGIFUsageHistogram = std::array<int64_t, 256>;
// New index per old colour index.
using TGIFColorRemap = std::array<uint8_t, 256>;

// A GIF colour table of at most 256 entries. Derived tables know which pixels use them, so that
// the table can be reordered by use and the pixels follow.
class TGIFColorMap {
public:
    static constexpr int kMaxColors = 256;

    virtual ~TGIFColorMap() = default;
    TGIFColorMap() = default;
    TGIFColorMap(const TGIFColorMap&) = delete;
    TGIFColorMap& operator=(const TGIFColorMap&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }
    // True after the table was reordered by use; every addition or removal clears it.
    bool Sorted() const { return sorted_; }
    const TGIFColor& Entry(int index) const { return entries_[static_cast<size_t>(index)]; }

    void ClearTable();
    // 0 for an empty table, 1 for one or two colours, else the fewest bits that index them all.
    int TableBits() const;
    // The index of the colour, or -1. A sorted table is searched from its first (most used)
    // entry, an unsorted one from its last (most recently added) entry.
    int FindColor(PlatformColor color) const;
    // Appends the colour; a full table raises GIFException "Color table overflow".
    int AddColor(PlatformColor color);
    int AddColorUnique(PlatformColor color);
    // Pixels are not rewritten; an index outside the table raises "Invalid color index".
    void RemoveColor(int index);
    // An index outside a non-empty table warns "Invalid color index" and answers entry 0; an
    // empty table raises "Color table is empty".
    PlatformColor ColorAt(int index) const;

    void LoadPalette(const TLogicalPalette& palette);
    void LoadRGBQuads(std::span<const RGBQUAD> quads);
    // Empty for an empty table.
    TLogicalPalette MakePalette() const;

    // The entries, then black ones up to 2^TableBits; nothing for an empty table.
    void WriteTable(TStream& stream) const;
    // Replaces the table by count entries; a short stream raises "Premature end of data".
    void ReadTable(TStream& stream, int count);
    void Assign(const TGIFColorMap& source);

    // Reorders the table by how often its colours are used, most used first, remaps the pixels
    // that use it and drops unused colours from the end. False when nothing was done.
    virtual bool SortByUsage();

protected:
    virtual void Warning(const std::string& message) const = 0;
    virtual void CountUsage(TGIFUsageHistogram& histogram) const = 0;
    virtual void RemapPixels(const TGIFColorRemap& map) = 0;
    // Drops whatever was derived from the table (cached palettes).
    virtual void TableChanged() = 0;

private:
    std::vector<TGIFColor> entries_;
    bool sorted_ = false;
};

inline PlatformColor PlatformColorOf(const TGIFColor& color) { return RGB(color.Red, color.Green, color.Blue); }
inline TGIFColor GIFColorOf(PlatformColor color) {
    return TGIFColor{GetRValue(color), GetGValue(color), GetBValue(color)};
}

// Remaps each pixel below count through the map; the others keep their value.
void RemapPixelBytes(std::span<uint8_t> pixels, const TGIFColorRemap& map, int count);
// Adds each pixel below count to the histogram.
void CountPixelBytes(std::span<const uint8_t> pixels, TGIFUsageHistogram& histogram, int count);

}  // namespace vantrel
