/*
 * A drawing context holds one selected bitmap, pen and brush, each swapped in by Select calls that
 * return the previous one. Its pixel depth and compatible bitmaps follow the selected bitmap, or
 * the screen depth when none is selected.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <utility>

namespace vantrel {

// A new context starts with a one-pixel solid pen of colour 0 and a solid brush of 0xFFFFFF, and
// with no bitmap.
DeviceContext::DeviceContext()
    : pen_(CreatePen(PS_SOLID, 1, 0)), brush_(CreateSolidBrush(0xFFFFFF)) {}

BitmapHandle DeviceContext::SelectBitmap(BitmapHandle bitmap) {
    return std::exchange(bitmap_, std::move(bitmap));
}

PenHandle DeviceContext::SelectPen(PenHandle pen) {
    return std::exchange(pen_, std::move(pen));
}

BrushHandle DeviceContext::SelectBrush(BrushHandle brush) {
    return std::exchange(brush_, std::move(brush));
}

int DeviceContext::BitsPerPixel() const {
    return bitmap_ ? bitmap_->BitCount() : kScreenBitsPerPixel;
}

TRect DeviceContext::VisibleRect(int width, int rows) const {
    // With a clip, the rectangle is the clip cut to the picture. For width 100, rows 50 and clip
    // (-10,5,200,40), the result is (0,5,100,40).
    if (!clip_) return Rect(0, 0, width, rows);
    return Rect(std::max(0, clip_->Left), std::max(0, clip_->Top), std::min(width, clip_->Right),
                std::min(rows, clip_->Bottom));
}

// The reference is not consulted, so every context starts the same, without a bitmap.
std::unique_ptr<DeviceContext> CreateCompatibleDC(const DeviceContext*) {
    return std::make_unique<DeviceContext>();
}

BitmapHandle CreateCompatibleBitmap(const DeviceContext* reference, int width, int height) {
    BITMAPINFO info{};
    // Copying the reference bitmap's header keeps its colour table and format. Size and depth are
    // then overridden, and CreateDIBSection's errors pass to the caller.
    if (reference && reference->Bitmap()) info = reference->Bitmap()->info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = static_cast<uint16_t>(reference ? reference->BitsPerPixel()
                                                                : kScreenBitsPerPixel);
    return CreateDIBSection(info);
}

}  // namespace vantrel
