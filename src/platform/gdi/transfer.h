#pragma once
#include <cstdint>
#include <span>

#include "platform/bitmap_info.h"
#include "platform/gdi/device_context.h"

namespace vantrel {

// Block transfers between contexts (source copy). Rectangles are clipped to both bitmaps;
// pixels change depth through their colours (a palette target takes the nearest entry).
// The stretching forms sample the nearest source pixel; a negative width or height mirrors.
bool BitBlt(DeviceContext& dst, int x, int y, int width, int height, const DeviceContext& src,
            int srcX, int srcY);
bool StretchBlt(DeviceContext& dst, int x, int y, int width, int height, const DeviceContext& src,
                int srcX, int srcY, int srcWidth, int srcHeight);

// As StretchBlt, leaving the target alone where the source pixel is the transparent colour.
bool TransparentBlt(DeviceContext& dst, int x, int y, int width, int height,
                    const DeviceContext& src, int srcX, int srcY, int srcWidth, int srcHeight,
                    PlatformColor transparentColor);

// As StretchBlt, leaving the target alone where the pixel of the mask (a picture of the
// source's size, sampled at the same source position) is not black.
bool MaskedStretchBlt(DeviceContext& dst, int x, int y, int width, int height, const DeviceContext& src,
                      int srcX, int srcY, int srcWidth, int srcHeight, const DeviceContext& mask);

constexpr uint8_t AC_SRC_OVER = 0;
constexpr uint8_t AC_SRC_ALPHA = 1;

struct BLENDFUNCTION {
    uint8_t BlendOp = AC_SRC_OVER;
    uint8_t BlendFlags = 0;
    uint8_t SourceConstantAlpha = 255;
    uint8_t AlphaFormat = 0;  // AC_SRC_ALPHA: the source is 32-bit with pre-multiplied alpha
};

// Blends the stretched source over the target: with constant alpha s only, target =
// (source × s + target × (255 − s)) / 255; with AC_SRC_ALPHA the source's own alpha a is
// scaled by s and target = source × s / 255 + target × (255 − a × s / 255) / 255.
bool AlphaBlend(DeviceContext& dst, int x, int y, int width, int height, const DeviceContext& src,
                int srcX, int srcY, int srcWidth, int srcHeight, BLENDFUNCTION blend);

// Transfers from DIB memory in the format of `info` (top-down source coordinates, rows in the
// order the header says). The pixel data must hold every row; otherwise nothing is drawn and
// 0 is answered. Answer: the number of rows drawn.
int SetDIBitsToDevice(DeviceContext& dst, int x, int y, int width, int height, int srcX, int srcY,
                      std::span<const uint8_t> bits, const BITMAPINFO& info);
int StretchDIBits(DeviceContext& dst, int x, int y, int width, int height, int srcX, int srcY,
                  int srcWidth, int srcHeight, std::span<const uint8_t> bits,
                  const BITMAPINFO& info);

// The raster operation that combines source and target colours by exclusive or.
constexpr uint32_t SRCINVERT = 0x00660046;

// As StretchDIBits with a raster operation: SRCINVERT combines, every other one copies.
int StretchDIBits(DeviceContext& dst, int x, int y, int width, int height, int srcX, int srcY,
                  int srcWidth, int srcHeight, std::span<const uint8_t> bits,
                  const BITMAPINFO& info, uint32_t rop);

}  // namespace vantrel
