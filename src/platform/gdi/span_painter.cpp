#include "platform/gdi/span_painter.h"

#include <algorithm>

namespace vantrel {

std::optional<SpanPainter> SpanPainter::Of(const DeviceContext& dc, PlatformColor color) {
    if (!dc.Bitmap()) return std::nullopt;
    const auto pixels = DibPixels::Of(*dc.Bitmap());
    if (!pixels) return std::nullopt;
    return SpanPainter(*pixels, pixels->Encode(color));
}

void SpanPainter::Fill(int y, int first, int last) const {
    if (y < 0 || y >= pixels_.Rows()) return;
    first = std::max(first, 0);
    last = std::min(last, pixels_.Width());
    for (int x = first; x < last; ++x) pixels_.Put(x, y, value_);
}

}  // namespace vantrel
