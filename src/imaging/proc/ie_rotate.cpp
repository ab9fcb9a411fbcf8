// Rotation of imaging pictures.
#include "imaging/proc/ie_rotate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_flip.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {

namespace {

// Copies pixel (sx, sy) of source (its row already fetched) to pixel dx of a dest row.
void CopyPixel(const uint8_t* sourceRow, int sx, uint8_t* destRow, int dx, int bits) {
    // One-bit pixels are copied bit by bit; any other depth is copied as bits / 8 whole bytes at
    // dx and sx times that width.
    if (bits == 1) {
        IESetBit(destRow, dx, IEGetBit(sourceRow, sx));
        return;
    }
    const size_t bytes = static_cast<size_t>(bits / 8);
    std::memcpy(destRow + dx * bytes, sourceRow + sx * bytes, bytes);
}

// Every row of the picture, top first, in one block: file-stored pictures then need no random
// row access.
std::vector<uint8_t> AllRows(TIEBitmap& bitmap) {
    const auto rowLen = static_cast<size_t>(bitmap.GetRowLen());
    std::vector<uint8_t> pixels(rowLen * bitmap.GetHeight());
    for (int y = 0; y < bitmap.GetHeight(); ++y) std::memcpy(pixels.data() + rowLen * y, bitmap.GetScanLine(y), rowLen);
    return pixels;
}

// Dest (source's height wide, its width high) pixel (x, y) := source pixel at from(x, y).
template <class From>
void QuarterTurn(TIEBitmap& source, TIEBitmap& dest, const From& from) {
    const int w = source.GetWidth(), h = source.GetHeight(), bits = source.GetBitCount();
    // Dest is allocated with width and height swapped, in source's pixel format.
    dest.Allocate(h, w, source.GetPixelFormat());
    const auto rowLen = static_cast<size_t>(source.GetRowLen());
    const std::vector<uint8_t> pixels = AllRows(source);
    for (int y = 0; y < w; ++y) {
        uint8_t* row = dest.GetScanLine(y);
        // Each row is zeroed first, so bytes past the last written pixel, including the unused
        // bits of a 1-bit row, are 0.
        std::memset(row, 0, static_cast<size_t>(dest.GetRowLen()));
        for (int x = 0; x < h; ++x) {
            // For IERotate90CW with a source 3 wide and 2 high, dest (0, 0) reads source (0, 1),
            // so the bottom-left pixel becomes the top-left one.
            const auto [sx, sy] = from(x, y, w, h);
            CopyPixel(pixels.data() + rowLen * sy, sx, row, x, bits);
        }
    }
    dest.UnmapAllRows();
    // The palette is copied entry by entry, so paletted formats keep their colours.
    for (int i = 0; i < source.GetPaletteLength(); ++i) {
        TBGRPixel entry;
        source.GetPaletteEntry(i, entry);
        dest.SetPaletteEntry(i, entry.Packed());
    }
}

// Row-major BGR picture used between the shear passes; every pixel starts as the background
// colour.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<TBGRPixel> pixels;
    PixelBuffer(int w, int h, TBGRPixel fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    TBGRPixel* Row(int y) { return pixels.data() + static_cast<size_t>(width) * y; }
};

// Round((value + 2048) / 4096) with halves to even, in integers.
int RoundedWeight(int value) {
    // value >> 12 is the quotient by 4096. 6144 gives quotient 1 and rest 2048; 1 is odd, so the
    // result is 2. 10240 gives quotient 2 and rest 2048; 2 is even, so it stays 2.
    const int quotient = value >> 12, rest = value & 4095;
    return quotient + (rest > 2048 || (rest == 2048 && (quotient & 1)) ? 1 : 0);
}

TBGRPixel Blend(TBGRPixel previous, TBGRPixel current, int a, int b) {
    // a and b add up to 4096. With p = 100, c = 200, a = 1024 and b = 3072, the sum 718848 has
    // quotient 175 and rest 2048, which rounds to 176.
    auto channel = [&](uint8_t p, uint8_t c) { return static_cast<uint8_t>(IEClampByte(RoundedWeight(p * a + c * b + 2048))); };
    return TBGRPixel{channel(previous.b, current.b), channel(previous.g, current.g), channel(previous.r, current.r)};
}

// Writes count pixels read by source(i) to positions offset + i of a line written by put(pos,
// pixel), skipping positions outside 0..size-1. With antialias each output pixel blends the
// previous source pixel by weight a (of 4096) and the pixel after the line blends the last one
// with the background.
template <class Source, class Put>
void ShearLine(int count, int offset, int size, int a, bool antialias, TBGRPixel background, const Source& source,
               const Put& put) {
    // Starting from the background makes the first pixel of the line fade in from the background
    // colour.
    TBGRPixel previous = background;
    for (int i = 0; i < count; ++i) {
        const TBGRPixel current = source(i);
        const int position = offset + i;
        if (position >= 0 && position < size) put(position, antialias ? Blend(previous, current, a, 4096 - a) : current);
        previous = current;
    }
    // With a = 0 the trailing pixel would just be the background, so it is only written when a is
    // above 0.
    if (antialias && a > 0 && offset + count >= 0 && offset + count < size) put(offset + count, Blend(previous, background, a, 4096 - a));
}

// Rotates by three shears: horizontal by tan(a/2), vertical by sin(a), then horizontal again. With
// w = 100, h = 50 and a = 30 the sizes are w1 = 114, dy = 7, h2 = 108, dx = 14, h3 = 94 and w3 =
// 112.
void ShearRotate(TIEBitmap& bitmap, TIEBitmap& work, double a, bool antialias, TBGRPixel background) {
    const int w = work.GetWidth(), h = work.GetHeight();
    const double radians = a * std::numbers::pi / 180;
    // Both factors are magnitudes; the sign of a only decides which end of each line gets offset
    // 0.
    const double t = std::abs(std::tan(radians / 2)), s = std::abs(std::sin(radians));
    auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    const int w1 = round(h * t + w + 1);
    const int dy = round((w1 - w) * s);
    const int h2 = round(s * w1 + h + 1);
    const int dx = round(t * (h2 - h - dy));
    const int h3 = round(h2 - 2.0 * dy);
    const int w3 = round(t * h3 + w1 + 1 - 2.0 * dx);
    const bool positive = a > 0;
    auto split = [](double shift, int& whole) {
        whole = static_cast<int>(std::floor(shift));
        return shift - whole;
    };

    PixelBuffer first(w1, h, background);
    for (int y = 0; y < h; ++y) {
        int whole = 0;
        // The whole part of the shift becomes the pixel offset, and the fraction becomes the blend
        // weight out of 4096.
        const double f = split((positive ? y : h - y) * t, whole);
        const auto* row = reinterpret_cast<const TBGRPixel*>(work.GetScanLine(y));
        TBGRPixel* out = first.Row(y);
        ShearLine(w, whole, w1, static_cast<int>(f * 4096), antialias, background, [&](int i) { return row[i]; },
                  [&](int p, TBGRPixel c) { out[p] = c; });
    }
    PixelBuffer second(w1, h3, background);
    for (int x = 0; x < w1; ++x) {
        int whole = 0;
        const double f = split((positive ? w1 - x : x) * s, whole);
        // Each column of first is shifted down, less dy, so the vertical pass lands inside h3
        // rows.
        ShearLine(h, whole - dy, h3, round(f * 4096), antialias, background, [&](int i) { return first.Row(i)[x]; },
                  [&](int p, TBGRPixel c) { second.Row(p)[x] = c; });
    }
    // Bitmap is reallocated here; its old contents are not read, because the picture comes from
    // work.
    bitmap.Allocate(w3, h3, ie24RGB);
    for (int y = 0; y < h3; ++y) {
        int whole = 0;
        const double f = split((positive ? y : h3 - y) * t, whole);
        auto* out = reinterpret_cast<TBGRPixel*>(bitmap.GetScanLine(y));
        // ShearLine writes only the covered positions, so the rest of the row must already hold
        // the background.
        std::fill(out, out + w3, background);
        const TBGRPixel* in = second.Row(y);
        ShearLine(w1, whole - dx, w3, round(f * 4096), antialias, background, [&](int i) { return in[i]; },
                  [&](int p, TBGRPixel c) { out[p] = c; });
    }
    bitmap.UnmapAllRows();
}

void RotateColour(TIEBitmap& bitmap, bool antialias, double angle, uint32_t background) {
    // Reduces the angle modulo 360 at thousandth-degree precision while keeping its sign: 370.25
    // gives 10.25 and -450.5 gives -90.5.
    double a = static_cast<double>(static_cast<int64_t>(angle * 1000) % 360000) / 1000;
    TIEBitmap work, turned;
    work.AssignImage(bitmap);
    // Quarter turns bring a into -45..45, so the shears stay small. For example, 100 becomes one
    // counterclockwise turn plus 10.
    while (a > 45) {
        IERotate90CCW(work, turned);
        work.AssignImage(turned);
        a -= 90;
    }
    while (a < -45) {
        IERotate90CW(work, turned);
        work.AssignImage(turned);
        a += 90;
    }
    // Multiples of 90 are done by the quarter turns alone, with no shearing or blending.
    if (a == 0) {
        bitmap.AssignImage(work);
        return;
    }
    ShearRotate(bitmap, work, a, antialias, TBGRPixel::FromPacked(background));
}

}  // namespace

void IERotate90CW(TIEBitmap& source, TIEBitmap& dest) {
    QuarterTurn(source, dest, [](int x, int y, int, int h) { return std::pair{y, h - 1 - x}; });
}

void IERotate90CCW(TIEBitmap& source, TIEBitmap& dest) {
    QuarterTurn(source, dest, [](int x, int y, int w, int) { return std::pair{w - 1 - y, x}; });
}

void IERotateBitmap(TIEBitmap& bitmap, bool antialias, double angle, uint32_t background) {
    // A zero, NaN or infinite angle, or an empty bitmap, leaves the bitmap unchanged.
    if (angle == 0 || bitmap.IsEmpty() || !std::isfinite(angle)) return;
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    if (format == ie1g) {
        // The background counts as white only if all three low bytes are nonzero, so 0x010101
        // counts as white and 0xFFFF00 does not.
        IERotateBW(bitmap, (background & 0xFF) && (background & 0xFF00) && (background & 0xFF0000), angle);
        return;
    }
    if (format == ie24RGB) {
        RotateColour(bitmap, antialias, angle, background);
        return;
    }
    TIEBitmap work;
    work.AssignImage(bitmap);
    // Other formats are rotated as ie24RGB and converted back using the bitmap's QuantizeColors
    // setting.
    work.SetPixelFormat(ie24RGB);
    RotateColour(work, antialias, angle, background);
    work.QuantizeColors = bitmap.QuantizeColors;
    work.SetPixelFormat(format);
    bitmap.AssignImage(work);
}

void IERotateBW(TIEBitmap& bitmap, bool whiteBackground, double angle) {
    if (bitmap.GetPixelFormat() != ie1g || bitmap.IsEmpty()) return;
    TIEBitmap result;
    // Only these exact angles take the quarter-turn or flip paths; -270 and every other angle go
    // through the sampling loop below.
    if (angle == 90) {
        IERotate90CCW(bitmap, result);
    } else if (angle == -90 || angle == 270) {
        IERotate90CW(bitmap, result);
    } else if (angle == 180 || angle == -180) {
        IEFlipBitmap(bitmap, TIEFlipDirection::Horizontal);
        IEFlipBitmap(bitmap, TIEFlipDirection::Vertical);
        // The two flips work in place, so there is no result to assign.
        return;
    } else {
        const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
        const double r = -angle * std::numbers::pi / 180;
        // Cosine and sine are truncated toward zero at four decimals.
        const double cs = std::trunc(std::cos(r) * 10000) / 10000, sn = std::trunc(std::sin(r) * 10000) / 10000;
        // For w = 100, h = 50 and angle 30, cs = 0.866 and sn = -0.5, giving w2 = int(86.6 + 25) =
        // 111 and h2 = int(50 + 43.3) = 93.
        const auto w2 = static_cast<int>(std::abs(w * cs) + std::abs(h * sn));
        const auto h2 = static_cast<int>(std::abs(sn * w) + std::abs(cs * h));
        result.Allocate(w2, h2, ie1g);
        const auto rowLen = static_cast<size_t>(bitmap.GetRowLen());
        const std::vector<uint8_t> pixels = AllRows(bitmap);
        for (int j = 0; j < h2; ++j) {
            uint8_t* row = result.GetScanLine(j);
            std::memset(row, 0, static_cast<size_t>(result.GetRowLen()));
            const double v = j - (h2 / 2.0 - 0.5);
            for (int k = 0; k < w2; ++k) {
                const double u = k - (w2 / 2.0 - 0.5);
                // Each dest pixel is mapped back around the two centres. The centre term and the u
                // term are truncated separately before they are added.
                const int sx = static_cast<int>((w / 2.0 - 0.5) + sn * v) + static_cast<int>(cs * u);
                const int sy = static_cast<int>((h / 2.0 - 0.5) + cs * v) + static_cast<int>(-sn * u);
                const bool inside = sx >= 0 && sx < w && sy >= 0 && sy < h;
                // Positions that map outside the source get the bit value of whiteBackground.
                IESetBit(row, k, inside ? IEGetBit(pixels.data() + rowLen * sy, sx) : whiteBackground);
            }
        }
        result.UnmapAllRows();
    }
    bitmap.AssignImage(result);
}

}  // namespace vantrel
