/*
 * Holds the GIF colour entries in a vector and tells derived classes through TableChanged when
 * entries are added, removed, loaded, assigned or reordered. ClearTable, ReadTable and loading an
 * empty palette do not call it. Colours come in and go out as platform colours and are stored as
 * red, green and blue bytes. SortByUsage is the only caller of CountUsage and RemapPixels, so the
 * order of the table and the pixel indices change together.
 */
#include "formats/gif/gif_color_map.h"

#include <algorithm>
#include <numeric>

#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"

namespace vantrel {

void TGIFColorMap::ClearTable() {
    entries_.clear();
    entries_.shrink_to_fit();
    sorted_ = false;
}

int TGIFColorMap::TableBits() const { return BitsPerPixelForColors(Count()); }

int TGIFColorMap::FindColor(PlatformColor color) const {
    const TGIFColor wanted = GIFColorOf(color);
    if (sorted_) {
        // Front to back, so among duplicate colours the most used one is found.
        const auto found = std::find(entries_.begin(), entries_.end(), wanted);
        return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
    }
    // Back to front, so the most recently added duplicate is found.
    for (int index = Count() - 1; index >= 0; --index) {
        if (entries_[static_cast<size_t>(index)] == wanted) return index;
    }
    return -1;
}

int TGIFColorMap::AddColor(PlatformColor color) {
    // Checked before the push, so Count never exceeds 256 and the returned index fits in a pixel
    // byte.
    if (Count() >= kMaxColors) RaiseGIFError("Color table overflow");
    entries_.push_back(GIFColorOf(color));
    sorted_ = false;
    TableChanged();
    return Count() - 1;
}

int TGIFColorMap::AddColorUnique(PlatformColor color) {
    const int found = FindColor(color);
    // Duplicates can still come from AddColor, the loaders or ReadTable; this only avoids adding
    // another one.
    return found >= 0 ? found : AddColor(color);
}

void TGIFColorMap::RemoveColor(int index) {
    if (index < 0 || index >= Count()) RaiseGIFError("Invalid color index");
    // Entries above index shift down by one, while the pixels keep their old values.
    entries_.erase(entries_.begin() + index);
    sorted_ = false;
    TableChanged();
}

PlatformColor TGIFColorMap::ColorAt(int index) const {
    if (entries_.empty()) RaiseGIFError("Color table is empty");
    if (index < 0 || index >= Count()) {
        Warning("Invalid color index");
        // Falls back rather than raising, so an out-of-range pixel still gets a colour.
        index = 0;
    }
    return PlatformColorOf(entries_[static_cast<size_t>(index)]);
}

void TGIFColorMap::LoadPalette(const TLogicalPalette& palette) {
    ClearTable();
    // Entries past 256 are ignored.
    const size_t count = std::min<size_t>(palette.Entries.size(), kMaxColors);
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        const PALETTEENTRY& entry = palette.Entries[i];
        entries_.push_back(TGIFColor{entry.peRed, entry.peGreen, entry.peBlue});
    }
    TableChanged();
}

void TGIFColorMap::LoadRGBQuads(std::span<const RGBQUAD> quads) {
    ClearTable();
    const size_t count = std::min<size_t>(quads.size(), kMaxColors);
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) entries_.push_back(TGIFColor{quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue});
    TableChanged();
}

TLogicalPalette TGIFColorMap::MakePalette() const {
    TLogicalPalette palette;
    for (const TGIFColor& color : entries_) palette.Entries.push_back(PALETTEENTRY{color.Red, color.Green, color.Blue, PC_NOCOLLAPSE});
    return palette;
}

void TGIFColorMap::WriteTable(TStream& stream) const {
    if (entries_.empty()) return;
    std::vector<TGIFColor> table = entries_;
    // Pads with default black entries up to a power of two: 5 colours give 3 bits, so 8 entries
    // are written.
    table.resize(size_t{1} << TableBits());
    stream.WriteBuffer(table.data(), static_cast<int64_t>(table.size() * sizeof(TGIFColor)));
}

void TGIFColorMap::ReadTable(TStream& stream, int count) {
    ClearTable();
    // A negative count reads nothing, and a count above 256 reads 256. entries_ is replaced only
    // after the full read, so a short stream leaves the table empty.
    std::vector<TGIFColor> table(static_cast<size_t>(std::clamp(count, 0, kMaxColors)));
    StreamReadExact(stream, table.data(), static_cast<int64_t>(table.size() * sizeof(TGIFColor)));
    entries_ = std::move(table);
}

void TGIFColorMap::Assign(const TGIFColorMap& source) {
    if (&source == this) return;
    entries_ = source.entries_;
    // The flag is copied because the entries keep the source's order.
    sorted_ = source.sorted_;
    TableChanged();
}

bool TGIFColorMap::SortByUsage() {
    // A table of zero or one colour has no order to change.
    if (Count() <= 1) return false;
    // Set even when the order already fits, so that FindColor then searches from the front.
    sorted_ = true;
    TGIFUsageHistogram histogram{};
    CountUsage(histogram);
    std::array<int, kMaxColors> order{};
    std::iota(order.begin(), order.end(), 0);
    const auto used = order.begin() + Count();
    // The stable sort keeps tied colours in their old order, and unused colours sink to the end.
    std::stable_sort(order.begin(), used, [&](int a, int b) { return histogram[a] > histogram[b]; });
    // Nothing moves and no unused entry is dropped in this case.
    if (std::is_sorted(order.begin(), used)) return true;
    TGIFColorRemap map{};
    std::iota(map.begin(), map.end(), 0);
    // order lists old indices by rank; map gives each old index its rank. Counts {5, 0, 9} give
    // order {2, 0, 1} and map {1, 2, 0}.
    for (int position = 0; position < Count(); ++position) map[order[position]] = static_cast<uint8_t>(position);
    // Indices at or above Count keep their own value in map.
    RemapPixels(map);
    std::vector<TGIFColor> reordered(entries_.size());
    for (int old = 0; old < Count(); ++old) reordered[map[old]] = entries_[static_cast<size_t>(old)];
    // Unused colours sort last, so the first zero count marks the end of the kept entries. In the
    // example above, old entry 1 is at position 2, so 2 entries remain.
    const auto firstUnused = std::find_if(order.begin(), used, [&](int index) { return histogram[index] == 0; });
    reordered.resize(static_cast<size_t>(firstUnused - order.begin()));
    entries_ = std::move(reordered);
    TableChanged();
    return true;
}

void RemapPixelBytes(std::span<uint8_t> pixels, const TGIFColorRemap& map, int count) {
    for (uint8_t& pixel : pixels) {
        // Values at or above count are not table entries: with 4 colours, a pixel of 7 stays 7.
        if (pixel < count) pixel = map[pixel];
    }
}

void CountPixelBytes(std::span<const uint8_t> pixels, TGIFUsageHistogram& histogram, int count) {
    for (const uint8_t pixel : pixels) {
        if (pixel < count) ++histogram[pixel];
    }
}

}  // namespace vantrel
