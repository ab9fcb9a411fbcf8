/*
 * Builds painters that write one pixel value, already encoded for the bitmap's format, into runs
 * of a row, clipped to the visible part of the picture. Brush painters may add an 8 x 8 hatch that
 * repeats from the bitmap's origin, with an optional background value for the unmarked pixels.
 */
#include "platform/gdi/span_painter.h"

#include <algorithm>

namespace vantrel {

std::optional<SpanPainter> SpanPainter::Of(const DeviceContext& dc, PlatformColor color) {
    if (!dc.Bitmap()) return std::nullopt;
    const auto pixels = DibPixels::Of(*dc.Bitmap());
    if (!pixels) return std::nullopt;
    const TRect bounds = dc.VisibleRect(pixels->Width(), pixels->Rows());
    // The colour is encoded once here, so each Fill only stores the value.
    return SpanPainter(*pixels, pixels->Encode(color), bounds);
}

namespace {

// The rows of an 8 x 8 hatch, bit x set where the line passes.
std::optional<std::array<uint8_t, 8>> HatchRows(int hatch) {
    std::array<uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y) {
        // HS_HORIZONTAL marks all of row 0 and HS_VERTICAL column 0 of every row; each diagonal
        // marks one bit per row, moving one column each row.
        const uint8_t horizontal = y == 0 ? 0xFF : 0, vertical = 0x01;
        const auto forward = static_cast<uint8_t>(1u << y), backward = static_cast<uint8_t>(0x80u >> y);
        switch (hatch) {
            case HS_HORIZONTAL: rows[y] = horizontal; break;
            case HS_VERTICAL: rows[y] = vertical; break;
            case HS_FDIAGONAL: rows[y] = forward; break;
            case HS_BDIAGONAL: rows[y] = backward; break;
            case HS_CROSS: rows[y] = horizontal | vertical; break;
            case HS_DIAGCROSS: rows[y] = forward | backward; break;
            default: return std::nullopt;
        }
    }
    return rows;
}

}  // namespace

std::optional<SpanPainter> SpanPainter::OfBrush(const DeviceContext& dc, const BrushHandle& brush) {
    if (!brush || (brush->logBrush.Style != BS_SOLID && brush->logBrush.Style != BS_HATCHED)) return std::nullopt;
    auto painter = Of(dc, brush->logBrush.Color);
    if (!painter || brush->logBrush.Style == BS_SOLID) return painter;
    painter->hatch_ = HatchRows(brush->logBrush.Hatch);
    if (!painter->hatch_) return std::nullopt;
    // Without a background colour in the context, the unmarked hatch pixels keep what they had.
    if (dc.Background()) painter->background_ = painter->pixels_.Encode(*dc.Background());
    return painter;
}

void SpanPainter::Fill(int y, int first, int last) const {
    if (y < bounds_.Top || y >= bounds_.Bottom) return;
    first = std::max(first, bounds_.Left);
    last = std::min(last, bounds_.Right);
    if (!hatch_) {
        for (int x = first; x < last; ++x) pixels_.Put(x, y, value_);
        return;
    }
    // The pattern is indexed by bitmap coordinates, so adjoining fills line up.
    const uint8_t row = (*hatch_)[y & 7];
    for (int x = first; x < last; ++x) {
        if (((row >> (x & 7)) & 1) != 0) {
            pixels_.Put(x, y, value_);
        } else if (background_) {
            pixels_.Put(x, y, *background_);
        }
    }
}

}  // namespace vantrel
