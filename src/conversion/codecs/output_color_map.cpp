/*
 * Builds the palette for indexed output from a 24-bit picture and maps colours to its entries.
 * When the picture holds at least one and at most the allowed number of distinct colours, those
 * colours become the palette exactly. Lookups then binary-search a sorted copy that remembers each
 * colour's entry. Otherwise a TIEQuantizer built over the same map and count answers every lookup.
 * All of this state is set in the constructor, which RGBIndex then only reads.
 */
#include "conversion/codecs/output_color_map.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_set>

#include "engine/quantize/logical_palette.h"

namespace vantrel {

namespace {

// The picture's colours in the order they first appear, or none when it has more than limit.
std::optional<std::vector<PixelColor>> DistinctColors(const TBgrPictureView& picture, size_t limit) {
    std::vector<PixelColor> colors;
    std::unordered_set<PixelColor> seen;
    for (int32_t y = 0; y < picture.Height; ++y) {
        const TRGBTriple* row = picture.Row(y);
        for (int32_t x = 0; x < picture.Width; ++x) {
            const PixelColor color = ToPixelColor(row[x]);
            if (!seen.insert(color).second) continue;
            // Checked only for a new colour, so a picture of exactly limit colours still succeeds;
            // the first colour past the limit stops the scan.
            if (colors.size() == limit) return std::nullopt;
            colors.push_back(color);
        }
    }
    return colors;
}

int32_t SquaredDistance(PixelColor a, PixelColor b) {
    int32_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Compares the low three bytes one at a time, so any bits above 24 play no part.
        const int32_t d = static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

}  // namespace

TOutputColorMap::TOutputColorMap(const TBgrPictureView& picture, std::span<TRGBTriple> colorMap, int32_t& nColors) {
    const int32_t wanted = std::clamp(nColors, 1, TLogicalPalette::kMaxEntries);
    const size_t room = std::min(static_cast<size_t>(wanted), colorMap.size());
    std::optional<std::vector<PixelColor>> exact = DistinctColors(picture, room);
    // An empty picture yields an empty list and goes to the quantizer as well.
    if (!exact || exact->empty()) {
        quantizer_ = std::make_unique<engine::TIEQuantizer>(picture, colorMap, nColors);
        return;
    }
    colors_ = std::move(*exact);
    for (size_t i = 0; i < colors_.size(); ++i) colorMap[i] = ToTriple(colors_[i]);
    nColors = static_cast<int32_t>(colors_.size());
    std::vector<size_t> order(colors_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return colors_[a] < colors_[b]; });
    for (size_t entry : order) {
        sortedColors_.push_back(colors_[entry]);
        sortedEntries_.push_back(static_cast<uint8_t>(entry));
    }
}

uint8_t TOutputColorMap::RGBIndex(PixelColor color) const {
    if (quantizer_) return quantizer_->RGBIndex(color);
    // Drops any bits above the 24 colour bits so the value can equal a stored colour.
    color &= 0xFFFFFF;
    const auto found = std::lower_bound(sortedColors_.begin(), sortedColors_.end(), color);
    if (found != sortedColors_.end() && *found == color) return sortedEntries_[static_cast<size_t>(found - sortedColors_.begin())];
    // A linear scan in entry order; only a strictly smaller distance moves nearest, so ties keep
    // the lower entry.
    size_t nearest = 0;
    for (size_t i = 1; i < colors_.size(); ++i) {
        if (SquaredDistance(colors_[i], color) < SquaredDistance(colors_[nearest], color)) nearest = i;
    }
    return static_cast<uint8_t>(nearest);
}

}  // namespace vantrel
