#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib_pixels.h"

namespace vantrel {

// Paints runs of pixels in one colour into the bitmap selected into a context, clipped to it
// and to the context's clip rectangle.
class SpanPainter {
public:
    // Nothing when the context has no bitmap in a drawable format.
    static std::optional<SpanPainter> Of(const DeviceContext& dc, PlatformColor color);
    // The painter of a solid or hatched brush; nothing for other brushes.
    static std::optional<SpanPainter> OfBrush(const DeviceContext& dc, const BrushHandle& brush);

    int Width() const { return pixels_.Width(); }
    int Rows() const { return pixels_.Rows(); }
    // Columns [first, last) of row y; what lies outside the picture or the clip is left out.
    void Fill(int y, int first, int last) const;
    void Dot(int x, int y) const { Fill(y, x, x + 1); }

private:
    SpanPainter(const DibPixels& pixels, uint32_t value, const TRect& bounds)
        : pixels_(pixels), value_(value), bounds_(bounds) {}

    DibPixels pixels_;
    uint32_t value_;
    TRect bounds_;  // the picture within the clip
    // A hatch: bit x of row y & 7 marks the pixels of the colour; the others take the
    // background, or stay without one.
    std::optional<std::array<uint8_t, 8>> hatch_;
    std::optional<uint32_t> background_;
};

}  // namespace vantrel
