/*
 * Puts a bitmap on a device and draws shapes into it. Each drawing step goes through the bitmap's
 * own device context, so it only has an effect when the pixels live in a DIB section. Pens and
 * brushes are kept as members and selected into that context as soon as they are set. Without a
 * context, FillRect and RoundRect do nothing, and Draw falls back to sending the raw bits.
 */
#include <span>

#include "engine/fast_dib.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/transfer.h"

namespace vantrel {

void TQxDIB::Draw(DeviceContext& dc, int32_t x, int32_t y) const {
    if (DC) {
        // The section's context is blitted directly; heap pixels are sent together with their
        // header and colour table.
        BitBlt(dc, x, y, Width(), Rows, *DC, 0, 0);
    } else if (Bits) {
        SetDIBitsToDevice(dc, x, y, Width(), Rows, 0, 0,
                          std::span<const uint8_t>(Bits, Info.bmiHeader.biSizeImage), Info);
    }
}

void TQxDIB::SetPen(int style, int width, PlatformColor color) {
    Pen = CreatePen(style, width, color);
    if (DC) DC->SelectPen(Pen);
}

void TQxDIB::SetBrush(int style, int hatch, PlatformColor color) {
    Brush = CreateBrushIndirect(LOGBRUSH{style, color, hatch});
    if (DC) DC->SelectBrush(Brush);
}

void TQxDIB::FillRect(const TRect& rect) {
    if (DC) vantrel::FillRect(*DC, rect, Brush);
}

void TQxDIB::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t cornerWidth, int32_t cornerHeight) {
    if (DC) vantrel::RoundRect(*DC, left, top, right, bottom, cornerWidth, cornerHeight);
}

void DrawFeatherRing(TQxDIB& dib, const TRect& rect, int32_t inset, int32_t corner) {
    // The ring is the rectangle grown by inset on every side.
    dib.RoundRect(rect.Left - inset, rect.Top - inset, rect.Right + inset, rect.Bottom + inset,
                  corner, corner);
}

// Sets the pixel of a one-pixel compatible bitmap to kGreen100 and reads it back: a green value
// below 100 answers 5 bits, anything else 6.
int DetectGreenBits565() {
    constexpr PlatformColor kGreen100 = 0x006400;
    const auto dc = CreateCompatibleDC();
    dc->SelectBitmap(CreateCompatibleBitmap(nullptr, 1, 1));
    SetPixel(*dc, 0, 0, kGreen100);
    return GetGValue(GetPixel(*dc, 0, 0)) < 100 ? 5 : 6;
}

}  // namespace vantrel
