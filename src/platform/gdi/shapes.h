#pragma once
#include "platform/gdi/device_context.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// Answered by GetPixel and SetPixel for a point outside the bitmap.
constexpr PlatformColor CLR_INVALID = 0xFFFFFFFF;

// Fills the rectangle (right and bottom exclusive) with the brush; no outline.
void FillRect(DeviceContext& dc, const TRect& rect, const BrushHandle& brush);

// Figures within left..right-1, top..bottom-1: outlined with the selected pen, filled with
// the selected brush. RoundRect's corners are quarter ellipses of cornerWidth x cornerHeight.
bool Rectangle(DeviceContext& dc, int left, int top, int right, int bottom);
bool Ellipse(DeviceContext& dc, int left, int top, int right, int bottom);
bool RoundRect(DeviceContext& dc, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight);

// Single pixels; a palette bitmap stores the nearest colour-table entry.
PlatformColor SetPixel(DeviceContext& dc, int x, int y, PlatformColor color);
PlatformColor GetPixel(const DeviceContext& dc, int x, int y);

// a × b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 or the
// result does not fit 32 bits.
int MulDiv(int a, int b, int c);

}  // namespace vantrel
