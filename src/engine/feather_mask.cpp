/*
 * Builds a grey feather mask in three steps. FeatherRings works out a centred inner rectangle and
 * a ring count from the size and percent. PaintFeatherRings fills each row of a sized 24-bit
 * bitmap with the ring greys in a single pass. BuildFeatherMask sizes the bitmap, paints it and
 * then blurs it, so the order is size, paint, blur.
 */
#include "engine/feather_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ops/neighbourhood_filters.h"
#include "platform/gdi/rounded_shape.h"
#include "platform/gdi/shapes.h"

namespace vantrel {

namespace {

// Under the default rounding mode std::nearbyint rounds ties to even, so 2.5 gives 2 and 3.5 gives
// 4.
int32_t RoundHalfEven(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

// Ring Count has inset 0 and is the inner rectangle itself, and ring 1 is the outermost, grown by
// Count - 1. Every ring uses the same Count x Count corner.
RoundedShape RingShape(const TFeatherRings& rings, int32_t k) {
    const int32_t inset = rings.Count - k;
    const TRect& r = rings.Inner;
    return RoundedShape(r.Left - inset, r.Top - inset, r.Right + inset, r.Bottom + inset,
                        rings.Count, rings.Count);
}

}  // namespace

TFeatherRings FeatherRings(int32_t width, int32_t rows, int featherPercent) {
    const double percent = std::clamp(featherPercent, 0, 100);
    const int32_t innerWidth = RoundHalfEven(width / 100.0 * percent);
    const int32_t innerRows = RoundHalfEven(rows / 100.0 * percent);
    const int32_t left = (width - innerWidth) / 2;
    const int32_t top = (rows - innerRows) / 2;
    // Worked example: width 200, rows 100, percent 50 gives an inner rectangle of 100 x 50 at (50,
    // 25), and count = max(round(50 x 0.5), round(100 x 0.5)) = 50.
    const int32_t count = std::max(RoundHalfEven((rows - innerRows) / 100.0 * percent),
                                   RoundHalfEven((width - innerWidth) / 100.0 * percent));
    // Percent 0 (empty inner rectangle) and percent 100 (full size) both give a count of 0, which
    // is raised to 1 so at least one ring exists.
    return TFeatherRings{TRect{left, top, left + innerWidth, top + innerRows},
                         count == 0 ? 1 : count};
}

void PaintFeatherRings(TQxDIB& mask, const TFeatherRings& rings) {
    std::vector<RoundedShape> shapes;
    shapes.reserve(static_cast<size_t>(rings.Count));
    for (int32_t k = 1; k <= rings.Count; ++k) shapes.push_back(RingShape(rings, k));
    std::vector<uint8_t> greys(static_cast<size_t>(rings.Count) + 1, 0);
    for (int32_t k = 1; k <= rings.Count; ++k) {
        // greys[k] = 255·k/Count, so the innermost ring is white and the outer rings darken. Index
        // 0 is never used.
        greys[k] = static_cast<uint8_t>(MulDiv(255, k, rings.Count));
    }
    const int32_t width = mask.Width();
    for (int32_t y = 0; y < mask.Rows; ++y) {
        // Device row y is memory row Rows - 1 - y of the bottom-up mask.
        TRGBTriple* line = mask.Pixels24(mask.Info.bmiHeader.biHeight > 0 ? mask.Rows - 1 - y : y);
        std::fill(line, line + width, TRGBTriple{});
        // The rings are nested: walking inward, each paints only the columns that the next
        // one leaves free, which is what painting them outward-first and overlapping gives.
        RoundedShape::Span covered{0, 0};
        // Ring spans are clipped to 0..width. covered holds the clipped span of the last ring
        // painted further in, and it stays unchanged when a ring misses this row.
        for (int32_t k = rings.Count; k >= 1; --k) {
            const RoundedShape::Span span = shapes[k - 1].RowSpan(y);
            const int32_t first = std::max(span.first, 0);
            const int32_t last = std::min(span.last, width);
            if (first >= last) continue;
            const TRGBTriple grey{greys[k], greys[k], greys[k]};
            // With nothing covered yet, covered becomes the empty span at last, so the first fill
            // paints the whole span and the second paints nothing. For example, inner 10..20
            // inside outer 8..22 paints only 8..10 and 20..22.
            if (covered.first >= covered.last) covered = {last, last};
            std::fill(line + first, line + std::max(first, covered.first), grey);
            std::fill(line + std::min(last, covered.last), line + last, grey);
            covered = {first, last};
        }
    }
}

std::unique_ptr<TQxDIB> BuildFeatherMask(int32_t width, int32_t height, int featherPercent) {
    auto mask = std::make_unique<TQxDIB>();
    mask->SetSize(width, height, 24);
    // The rings use the absolute row count from Rows, while the signed height passed to SetSize
    // sets the memory row order.
    PaintFeatherRings(*mask, FeatherRings(width, mask->Rows, featherPercent));
    GaussianBlur(*mask, 1);
    return mask;
}

}  // namespace vantrel
