/*
 * Copies and combines pixels between bitmaps, stretching by nearest neighbour. MapAxis builds, for
 * each axis, the source position of every destination position. ForEachMappedRow and ForEachMapped
 * visit only destination pixels whose source exists, so clipping to both pictures comes from these
 * maps. CopyPixels chooses a row memmove, a per-pixel byte copy or a colour conversion; the other
 * operations work on colours pixel by pixel for colour keys, masks, alpha blending and XOR.
 */
#include "platform/gdi/transfer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/gdi/dib_pixels.h"

namespace vantrel {

namespace {

// One axis of a stretched transfer: destination start and length, source start and length;
// a negative length mirrors that side.
struct Axis {
    int dst, dstLength, src, srcLength;
};

// For each destination position along the axis inside 0..dstExtent-1: the nearest source
// position inside 0..srcExtent-1, or -1.
std::vector<int> MapAxis(Axis axis, int dstExtent, int srcExtent) {
    bool mirror = false;
    int64_t dst = axis.dst, dstLength = axis.dstLength, src = axis.src, srcLength = axis.srcLength;
    // A negative length counts back from its start: dst 10 with length -4 covers 6..9. One
    // negative side mirrors the copy; two cancel out.
    if (dstLength < 0) dst += dstLength, dstLength = -dstLength, mirror = !mirror;
    if (srcLength < 0) src += srcLength, srcLength = -srcLength, mirror = !mirror;
    // Every position starts unmapped, so zero lengths and positions outside the destination stay
    // -1.
    std::vector<int> map(static_cast<size_t>(std::max(dstExtent, 0)), -1);
    if (dstLength == 0 || srcLength == 0) return map;
    const int64_t first = std::max<int64_t>(dst, 0);
    const int64_t last = std::min<int64_t>(dst + dstLength, dstExtent);
    for (int64_t position = first; position < last; ++position) {
        const int64_t i = position - dst;
        // The source is sampled at the centre of destination pixel i: 4 destination pixels from 2
        // source ones give offsets 0, 0, 1, 1, and 2 from 4 give 1 and 3.
        const int64_t offset = ((2 * i + 1) * srcLength) / (2 * dstLength);
        // When mirrored, offset 0 takes the last source position.
        const int64_t source = mirror ? src + srcLength - 1 - offset : src + offset;
        if (source >= 0 && source < srcExtent) map[position] = static_cast<int>(source);
    }
    return map;
}

// Calls visitRow(dstY, srcY, columns, first, last) for every destination row whose source row
// exists; columns[x] is the source column of destination column x (or -1), and first..last-1
// the range of destination columns that have one.
template <class VisitRow>
void ForEachMappedRow(const DibPixels& dst, const DibPixels& src, Axis horizontal, Axis vertical,
                      VisitRow visitRow) {
    const std::vector<int> columns = MapAxis(horizontal, dst.Width(), src.Width());
    const std::vector<int> rows = MapAxis(vertical, dst.Rows(), src.Rows());
    auto mapped = [](int position) { return position >= 0; };
    // first is the first mapped column and last is one past the last; with no mapped column, no
    // row is visited.
    const auto first = static_cast<int>(std::find_if(columns.begin(), columns.end(), mapped) - columns.begin());
    const auto last = static_cast<int>(std::find_if(columns.rbegin(), columns.rend(), mapped).base() - columns.begin());
    if (first >= last) return;
    for (int y = 0; y < dst.Rows(); ++y) {
        // rows has one entry per destination row, so rows[y] is in range.
        if (rows[y] >= 0) visitRow(y, rows[y], columns, first, last);
    }
}

// Calls visit(dstX, dstY, srcX, srcY) for every destination pixel whose source pixel exists.
template <class Visit>
void ForEachMapped(const DibPixels& dst, const DibPixels& src, Axis horizontal, Axis vertical,
                   Visit visit) {
    ForEachMappedRow(dst, src, horizontal, vertical,
                     [&](int y, int sy, const std::vector<int>& columns, int first, int last) {
                         for (int x = first; x < last; ++x) {
                             if (columns[x] >= 0) visit(x, y, columns[x], sy);
                         }
                     });
}

// Both formats store colours alike, so pixels may be copied as bytes.
bool SameFormat(const BITMAPINFO& a, const BITMAPINFO& b) {
    const int bits = a.bmiHeader.biBitCount;
    if (bits != b.bmiHeader.biBitCount || a.bmiHeader.biCompression != b.bmiHeader.biCompression) {
        return false;
    }
    // Palettes hold 2^bits entries and BI_BITFIELDS formats three masks; other formats have no
    // table to compare.
    const size_t tableBytes = bits <= 8 ? sizeof(RGBQUAD) << bits
                              : a.bmiHeader.biCompression == BI_BITFIELDS ? 3 * sizeof(RGBQUAD)
                                                                          : 0;
    return std::memcmp(a.bmiColors, b.bmiColors, tableBytes) == 0;
}

// Copies pixels, as bytes when the formats agree at whole-byte depths, else through colours.
// Source and target may be the same bitmap.
void CopyPixels(const DibPixels& dst, const BITMAPINFO& dstInfo, const DibPixels& src,
                const BITMAPINFO& srcInfo, Axis horizontal, Axis vertical) {
    // Depths under 8 bits give 0 here and so always go through colours.
    const int bytesPerPixel = dst.BitCount() / 8;
    const bool sameFormat = bytesPerPixel > 0 && SameFormat(dstInfo, srcInfo);
    // Equal positive widths mean no horizontal stretch or mirror, so each row is one memmove; rows
    // may still be stretched or mirrored vertically.
    if (sameFormat && horizontal.dstLength > 0 && horizontal.dstLength == horizontal.srcLength) {
        // Unstretched rows: the mapped columns are one run of consecutive source columns.
        ForEachMappedRow(dst, src, horizontal, vertical,
                         [&](int y, int sy, const std::vector<int>& columns, int first, int last) {
                             // memmove rather than memcpy, because source and target rows may
                             // overlap within the same bitmap.
                             std::memmove(dst.Row(y) + first * bytesPerPixel,
                                         src.Row(sy) + columns[first] * bytesPerPixel,
                                         static_cast<size_t>(last - first) * bytesPerPixel);
                         });
        return;
    }
    if (sameFormat) {
        // Stretched or mirrored rows of one format are copied pixel by pixel as bytes.
        ForEachMapped(dst, src, horizontal, vertical, [&](int x, int y, int sx, int sy) {
            std::memmove(dst.Row(y) + x * bytesPerPixel, src.Row(sy) + sx * bytesPerPixel,
                        bytesPerPixel);
        });
        return;
    }
    // A run of equal source colours is encoded only once; the last encoding is reused until the
    // colour changes.
    PlatformColor lastColor = 0xFFFFFFFF;  // no colour yet
    uint32_t lastEncoded = 0;
    ForEachMapped(dst, src, horizontal, vertical, [&](int x, int y, int sx, int sy) {
        const PlatformColor color = src.Get(sx, sy);
        if (color != lastColor) lastColor = color, lastEncoded = dst.Encode(color);
        dst.Put(x, y, lastEncoded);
    });
}

std::optional<DibPixels> PixelsOf(const DeviceContext& dc) {
    if (!dc.Bitmap()) return std::nullopt;
    return DibPixels::Of(*dc.Bitmap());
}

// DIB memory handed in by a caller is only read.
std::optional<DibPixels> PixelsOf(std::span<const uint8_t> bits, const BITMAPINFO& info) {
    return DibPixels::Of(info, std::span<uint8_t>(const_cast<uint8_t*>(bits.data()), bits.size()));
}

}  // namespace

bool BitBlt(DeviceContext& dst, int x, int y, int width, int height, const DeviceContext& src,
            int srcX, int srcY) {
    // This is an unstretched StretchBlt, which takes the row memmove path when both formats agree.
    return StretchBlt(dst, x, y, width, height, src, srcX, srcY, width, height);
}

bool StretchBlt(DeviceContext& dst, int x, int y, int width, int height, const DeviceContext& src,
                int srcX, int srcY, int srcWidth, int srcHeight) {
    const auto target = PixelsOf(dst);
    const auto source = PixelsOf(src);
    if (!target || !source) return false;
    // Clipping to both pictures happens in the axis maps, so any bounds may be passed.
    CopyPixels(*target, dst.Bitmap()->info, *source, src.Bitmap()->info,
               {x, width, srcX, srcWidth}, {y, height, srcY, srcHeight});
    return true;
}

bool TransparentBlt(DeviceContext& dst, int x, int y, int width, int height,
                    const DeviceContext& src, int srcX, int srcY, int srcWidth, int srcHeight,
                    PlatformColor transparentColor) {
    const auto target = PixelsOf(dst);
    const auto source = PixelsOf(src);
    if (!target || !source) return false;
    ForEachMapped(*target, *source, {x, width, srcX, srcWidth}, {y, height, srcY, srcHeight},
                  [&](int dx, int dy, int sx, int sy) {
                      const PlatformColor color = source->Get(sx, sy);
                      // Only the low 24 bits of transparentColor are compared; matching source
                      // pixels leave the target unchanged.
                      if (color != (transparentColor & 0xFFFFFF)) target->Set(dx, dy, color);
                  });
    return true;
}

bool MaskedStretchBlt(DeviceContext& dst, int x, int y, int width, int height, const DeviceContext& src,
                      int srcX, int srcY, int srcWidth, int srcHeight, const DeviceContext& mask) {
    const auto target = PixelsOf(dst);
    const auto source = PixelsOf(src);
    const auto masking = PixelsOf(mask);
    if (!target || !source || !masking) return false;
    ForEachMapped(*target, *source, {x, width, srcX, srcWidth}, {y, height, srcY, srcHeight},
                  [&](int dx, int dy, int sx, int sy) {
                      // The mask is read at source coordinates: a nonzero mask pixel keeps the
                      // target, and source pixels beyond the mask's size are drawn.
                      const bool masked = sx < masking->Width() && sy < masking->Rows() && masking->Get(sx, sy) != 0;
                      if (!masked) target->Set(dx, dy, source->Get(sx, sy));
                  });
    return true;
}

bool AlphaBlend(DeviceContext& dst, int x, int y, int width, int height, const DeviceContext& src,
                int srcX, int srcY, int srcWidth, int srcHeight, BLENDFUNCTION blend) {
    const auto target = PixelsOf(dst);
    const auto source = PixelsOf(src);
    if (!target || !source) return false;
    // Per-pixel alpha needs AC_SRC_ALPHA and a 32-bit source; otherwise the constant alpha applies
    // to every pixel.
    const bool perPixel = blend.AlphaFormat == AC_SRC_ALPHA && source->BitCount() == 32;
    const int constant = blend.SourceConstantAlpha;
    ForEachMapped(*target, *source, {x, width, srcX, srcWidth}, {y, height, srcY, srcHeight},
                  [&](int dx, int dy, int sx, int sy) {
                      const PlatformColor from = source->Get(sx, sy);
                      const PlatformColor to = target->Get(dx, dy);
                      // Pre-multiplied source: the colour is scaled by the constant alpha only.
                      const int alpha = perPixel ? source->Alpha(sx, sy) * constant / 255 : constant;
                      auto mix = [&](int fromChannel, int toChannel) {
                          const int value = perPixel
                              ? fromChannel * constant / 255 + toChannel * (255 - alpha) / 255
                              : (fromChannel * alpha + toChannel * (255 - alpha)) / 255;
                          // In the per-pixel case, constant 255 and source 100 with alpha 128 over
                          // 200 gives 100 + 200 * 127 / 255 = 199; with a constant only, 128
                          // blends 255 over 0 to 128. The min caps sums above 255.
                          return static_cast<uint8_t>(std::min(value, 255));
                      };
                      target->Set(dx, dy,
                                  RGB(mix(GetRValue(from), GetRValue(to)),
                                      mix(GetGValue(from), GetGValue(to)),
                                      mix(GetBValue(from), GetBValue(to))));
                  });
    return true;
}

int SetDIBitsToDevice(DeviceContext& dst, int x, int y, int width, int height, int srcX, int srcY,
                      std::span<const uint8_t> bits, const BITMAPINFO& info) {
    // Same-size form of StretchDIBits.
    return StretchDIBits(dst, x, y, width, height, srcX, srcY, width, height, bits, info);
}

int StretchDIBits(DeviceContext& dst, int x, int y, int width, int height, int srcX, int srcY,
                  int srcWidth, int srcHeight, std::span<const uint8_t> bits,
                  const BITMAPINFO& info) {
    const auto target = PixelsOf(dst);
    // The caller's DIB memory is the source, and its own BITMAPINFO is the format CopyPixels
    // compares.
    const auto source = PixelsOf(bits, info);
    if (!target || !source) return 0;
    CopyPixels(*target, dst.Bitmap()->info, *source, info, {x, width, srcX, srcWidth},
               {y, height, srcY, srcHeight});
    // Returns the number of rows asked for, however many were clipped away, and 0 when either side
    // has no usable pixels.
    return std::abs(height);
}

int StretchDIBits(DeviceContext& dst, int x, int y, int width, int height, int srcX, int srcY,
                  int srcWidth, int srcHeight, std::span<const uint8_t> bits,
                  const BITMAPINFO& info, uint32_t rop) {
    // Every other raster operation is treated as a plain copy.
    if (rop != SRCINVERT) return StretchDIBits(dst, x, y, width, height, srcX, srcY, srcWidth, srcHeight, bits, info);
    const auto target = PixelsOf(dst);
    const auto source = PixelsOf(bits, info);
    if (!target || !source) return 0;
    ForEachMapped(*target, *source, {x, width, srcX, srcWidth}, {y, height, srcY, srcHeight},
                  [&](int dx, int dy, int sx, int sy) {
                      // The mask drops the top byte, so the result is a plain 0x00BBGGRR colour.
                      target->Set(dx, dy, (target->Get(dx, dy) ^ source->Get(sx, sy)) & 0xFFFFFF);
                  });
    return std::abs(height);
}

}  // namespace vantrel
