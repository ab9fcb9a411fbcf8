/*
 * Blends and copies rectangles between bitmaps, all clipped against both bitmaps before any pixel
 * is touched. ClipBlendRect computes the overlap in 64-bit arithmetic, and ForEachOverlap walks it
 * row by row for the three blend methods, which only work on a 24-bit destination. BlendImage
 * mixes by a fixed opacity with an optional colour key, DrawFeathered by a feather mask, and
 * DrawAlphaImage by the source's own alpha byte, optionally capped by a mask. CopyRectFrom clips
 * in picture coordinates and copies raw rows when the depths match.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/fast_dib.h"
#include "engine/feather_mask.h"

namespace vantrel {

namespace {

// Clipped 64-bit values are clamped into the 32-bit range of the clip fields.
int32_t Narrow(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Calls mix(dstPixel, srcRow, srcColumn) for every pixel of the clipped overlap of a source
// of srcWidth x srcRows placed at (x, y) on a 24-bit destination.
template <class Mix>
void ForEachOverlap(TQxDIB& dst, int32_t srcWidth, int32_t srcRows, int32_t x, int32_t y,
                    Mix mix) {
    TBlendClip clip;
    // Nothing is visited when the clip is empty; row and column offsets then index source and
    // destination directly.
    if (!ClipBlendRect(x, y, dst.Width(), dst.Rows, TRect{0, 0, srcWidth, srcRows}, clip)) return;
    for (int32_t r = 0; r < clip.Height; ++r) {
        TRGBTriple* out = dst.Pixels24(clip.DstY + r) + clip.DstX;
        for (int32_t c = 0; c < clip.Width; ++c) mix(out[c], clip.SrcTop + r, clip.SrcLeft + c);
    }
}

// (a × source + destination × (255 − a)) div 255 for each channel.
void MixByAlpha(TRGBTriple& dst, const uint8_t* src, int alpha) {
    // Alpha 255 gives the source and 0 the destination; for alpha 128, source 200 and destination
    // 100: (25600 + 12700) / 255 = 150.
    auto mix = [alpha](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>((alpha * from + to * (255 - alpha)) / 255);
    };
    // The source bytes are read in blue, green, red order.
    dst = TRGBTriple{mix(src[0], dst.rgbtBlue), mix(src[1], dst.rgbtGreen), mix(src[2], dst.rgbtRed)};
}

}  // namespace

bool ClipBlendRect(int32_t x, int32_t y, int32_t dstWidth, int32_t dstRows, const TRect& srcRect,
                   TBlendClip& clip) {
    // For a source 10 wide placed at x = −3: srcLeft becomes 3, width 7, dstX 0; on a destination
    // 5 wide the width is then min(7, 10 − 3, 5) = 5.
    int64_t dstX = x, dstY = y, srcLeft = srcRect.Left, srcTop = srcRect.Top;
    int64_t width = int64_t{srcRect.Right} - srcRect.Left;
    int64_t height = int64_t{srcRect.Bottom} - srcRect.Top;
    if (dstX < 0) srcLeft -= dstX, width += dstX, dstX = 0;
    if (dstY < 0) srcTop -= dstY, height += dstY, dstY = 0;
    if (srcLeft < 0) dstX -= srcLeft, width += srcLeft, srcLeft = 0;
    if (srcTop < 0) dstY -= srcTop, height += srcTop, srcTop = 0;
    // Rejects a placement whose clipping pushed the source start past its right or bottom edge.
    if (srcLeft >= srcRect.Right || srcTop >= srcRect.Bottom) return false;
    width = std::min({width, srcRect.Right - srcLeft, dstWidth - dstX});
    height = std::min({height, srcRect.Bottom - srcTop, dstRows - dstY});
    clip = TBlendClip{Narrow(height), Narrow(width), Narrow(srcTop),
                      Narrow(srcLeft), Narrow(dstY), Narrow(dstX)};
    // The clip is written even when false is returned.
    return width >= 1 && height >= 1;
}

void TQxDIB::CopyRectFrom(const TQxDIB& src, int32_t dstX, int32_t dstY, int32_t width,
                          int32_t height, int32_t srcX, int32_t srcY) {
    // Nothing happens unless both bitmaps have rows.
    if (Scanlines.empty() || src.Scanlines.empty()) return;
    int64_t dx = dstX, dy = dstY, sx = srcX, sy = srcY, w = width, h = height;
    // Coordinates are top-down; for a bitmap with positive height, memory row 0 is the bottom, so
    // the row is flipped: with 100 rows, h = 10 and dstY = 5, memory row 85 starts the copy.
    if (Info.bmiHeader.biHeight > 0) dy = int64_t{Rows} - h - dy;
    if (src.Info.bmiHeader.biHeight > 0) sy = int64_t{src.Rows} - h - sy;
    if (dx < 0) sx -= dx, w += dx, dx = 0;
    if (dy < 0) sy -= dy, h += dy, dy = 0;
    if (sx < 0) dx -= sx, w += sx, sx = 0;
    if (sy < 0) dy -= sy, h += sy, sy = 0;
    if (sx >= src.Width() || sy >= src.Rows || dx >= Width() || dy >= Rows) return;
    w = std::min({w, src.Width() - sx, Width() - dx});
    h = std::min({h, int64_t{src.Rows} - sy, int64_t{Rows} - dy});
    if (w <= 0 || h <= 0) return;
    const int bpp = BitCount();
    for (int64_t r = 0; r < h; ++r) {
        const auto srcRow = static_cast<int32_t>(sy + r);
        const auto dstRow = static_cast<int32_t>(dy + r);
        // Equal depths of 8 bits or more copy whole row spans; other pairs go through each pixel's
        // colour, so a palette target gets the nearest colour-table entry.
        if (bpp == src.BitCount() && bpp >= 8) {
            const int64_t bytes = bpp / 8;
            std::memmove(Scanlines[dstRow] + dx * bytes, src.Scanlines[srcRow] + sx * bytes,
                         static_cast<size_t>(w * bytes));
            continue;
        }
        for (int64_t c = 0; c < w; ++c) {
            TRGBTriple color;
            src.GetPixelColor(srcRow, static_cast<int32_t>(sx + c), color);
            SetPixelColor(dstRow, static_cast<int32_t>(dx + c), ToPixelColor(color));
        }
    }
}

void TQxDIB::BlendImage(const TQxDIB& src, int32_t x, int32_t y, int opacityPercent,
                        bool transparent, PlatformColor transparentColor) {
    if (BitCount() != 24 || src.BitCount() != 24) return;
    // At 50% the weight is 127.5, which under the default rounding mode becomes 128.
    const int weight =
        static_cast<int>(std::nearbyint(std::clamp(opacityPercent, 0, 100) * 255 / 100.0));
    std::array<int, 511> scaled;  // (weight × k) >> 8 for k = −255..255, rounding down
    // Indexed by from − to + 255, so each channel costs one lookup; with weight 128, from 200 and
    // to 100, the offset is (128 × 100) >> 8 = 50 and the result 150.
    for (int k = -255; k <= 255; ++k) scaled[k + 255] = (weight * k) >> 8;
    TRGBTriple key;
    ColorToBGR(transparentColor, key);
    auto blend = [&scaled](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(to + scaled[from - to + 255]);
    };
    ForEachOverlap(*this, src.Width(), src.Rows, x, y,
                   [&](TRGBTriple& dst, int32_t srcRow, int32_t srcColumn) {
                       const TRGBTriple from = src.Pixels24(srcRow)[srcColumn];
                       // The key must match exactly; such source pixels leave the destination
                       // untouched.
                       if (transparent && from == key) return;
                       dst = TRGBTriple{blend(from.rgbtBlue, dst.rgbtBlue),
                                        blend(from.rgbtGreen, dst.rgbtGreen),
                                        blend(from.rgbtRed, dst.rgbtRed)};
                   });
}

void TQxDIB::DrawFeathered(const TQxDIB& src, int32_t x, int32_t y, int featherPercent) {
    if (BitCount() != 24 || src.BitCount() != 24) return;
    TBlendClip clip;
    // Clipping first keeps the mask from being built when nothing overlaps.
    if (!ClipBlendRect(x, y, Width(), Rows, TRect{0, 0, src.Width(), src.Rows}, clip)) return;
    const auto mask = BuildFeatherMask(src.Width(), src.Info.bmiHeader.biHeight, featherPercent);
    ForEachOverlap(*this, src.Width(), src.Rows, x, y,
                   [&](TRGBTriple& dst, int32_t srcRow, int32_t srcColumn) {
                       // The mask's blue channel holds the alpha of each source pixel.
                       const int alpha = mask->Pixels24(srcRow)[srcColumn].rgbtBlue;
                       MixByAlpha(dst, &src.Pixels24(srcRow)[srcColumn].rgbtBlue, alpha);
                   });
}

void TQxDIB::DrawAlphaImage(const TQxDIB& src32, int32_t x, int32_t y, bool feather,
                            int featherPercent) {
    // Byte 3 of each source pixel is its alpha and bytes 0 to 2 its colour.
    if (BitCount() != 24 || src32.BitCount() != 32) return;
    TBlendClip clip;
    if (!ClipBlendRect(x, y, Width(), Rows, TRect{0, 0, src32.Width(), src32.Rows}, clip)) return;
    const auto mask = feather ? BuildFeatherMask(src32.Width(), src32.Info.bmiHeader.biHeight,
                                                 featherPercent)
                              : nullptr;
    ForEachOverlap(*this, src32.Width(), src32.Rows, x, y,
                   [&](TRGBTriple& dst, int32_t srcRow, int32_t srcColumn) {
                       const uint8_t* pixel = src32.Scanlines[srcRow] + 4 * srcColumn;
                       int alpha = pixel[3];
                       // With feathering, the mask can only lower a pixel's own alpha.
                       if (mask) alpha = std::min<int>(alpha, mask->Pixels24(srcRow)[srcColumn].rgbtBlue);
                       MixByAlpha(dst, pixel, alpha);
                   });
}

}  // namespace vantrel
