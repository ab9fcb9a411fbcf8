#include "platform/gdi/span_painter.h"

#include <algorithm>

namespace vantrel {

std::optional<SpanPainter> SpanPainter::Of(const DeviceContext& dc, PlatformColor color) {
    if (!dc.Bitmap()) return std::nullopt;
    const auto pixels = DibPixels::Of(*dc.Bitmap());
    if (!pixels) return std::nullopt;
    const TRect bounds = dc.VisibleRect(pixels->Width(), pixels->Rows());
    return SpanPainter(*pixels, pixels->Encode(color), bounds);
}

void SpanPainter::Fill(int y, int first, int last) const {
    if (y < bounds_.Top || y >= bounds_.Bottom) return;
    first = std::max(first, bounds_.Left);
    last = std::min(last, bounds_.Right);
    for (int x = first; x < last; ++x) pixels_.Put(x, y, value_);
}

}  // namespace vantrel
