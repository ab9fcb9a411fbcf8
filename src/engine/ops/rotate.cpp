/*
 * Rotates a DIB about its centre onto a background-coloured canvas sized to hold the turned
 * picture. RotateImage keeps a copy of the pixels, ComputeRotatedInfo reallocates the DIB at the
 * new size, and the DIB is filled. Exact quarter turns are then copied pixel for pixel by
 * RotateExact, while any other angle goes to RotateSampled. RotateSampled maps each output pixel
 * back to a 16.16 fixed-point source position and blends its four neighbours through a pixel class
 * chosen by bit depth.
 */
#include <cmath>
#include <numbers>

#include "engine/ops/channel_pixels.h"
#include "engine/ops/geometric_transforms.h"
#include "engine/ops/reallocate_dib.h"
#include "platform/gdi/gdi_objects.h"

namespace vantrel {
namespace {

// 16-bit pixels for the rotation: each field shifted to the top of a byte and back.
class ShiftedWord16Pixels {
public:
    static constexpr int kChannels = 3;
    explicit ShiftedWord16Pixels(const TQxDIB& dib) : dib_(dib), masks_(DibChannelMasks(dib)) {}
    // The blue field is used from bit 0 with no down shift; green and red first move down by their
    // Shl shifts, then all three move up by their Shr shifts.
    Channels Read(int32_t row, int32_t col) const {
        const uint32_t word = dib_.Pixels16(row)[col];
        return {static_cast<int>(((word & masks_.Blue) << dib_.BlueShr) & 0xFF),
                static_cast<int>((((word & masks_.Green) >> dib_.GreenShl) << dib_.GreenShr) & 0xFF),
                static_cast<int>((((word & masks_.Red) >> dib_.RedShl) << dib_.RedShr) & 0xFF)};
    }
    // Channels are blue, green, red; low bits that a field cannot hold are dropped.
    void Write(int32_t row, int32_t col, const Channels& c) const {
        dib_.Pixels16(row)[col] =
            static_cast<uint16_t>((c[0] >> dib_.BlueShr) | ((c[1] >> dib_.GreenShr) << dib_.GreenShl) |
                                  ((c[2] >> dib_.RedShr) << dib_.RedShl));
    }

private:
    const TQxDIB& dib_;
    ChannelMasks masks_;
};

bool IsExactQuarterTurn(double angle) {
    const double size = std::fabs(angle);
    // The comparison is exact: 90.0001 takes the sampled path, while −90 and the other negatives
    // count as quarter turns.
    return size == 90 || size == 180 || size == 270 || size == 360;
}

// Bilinear sampling of src at (sx, sy) in 16.16 fixed point into dst (row, col); neighbours
// outside src take dst's present pixel.
template <class Pixels>
void SampleInto(const Pixels& from, const Pixels& to, int32_t srcWidth, int32_t srcRows, int64_t sx, int64_t sy,
                int32_t row, int32_t col) {
    const int64_t ix = sx >> 16, iy = sy >> 16;
    // Column −1 or row −1 is still blended, so the edge fades into the background; positions
    // further out leave dst's pixel. For example, sx = −32768 gives ix = −1 and fx = 32768, half
    // background and half column 0.
    if (ix < -1 || ix > srcWidth - 1 || iy < -1 || iy > srcRows - 1) return;
    const int64_t fx = sx & 65535, fy = sy & 65535;
    const Channels background = to.Read(row, col);
    const auto neighbour = [&](int64_t x, int64_t y) {
        return x >= 0 && x < srcWidth && y >= 0 && y < srcRows
                   ? from.Read(static_cast<int32_t>(y), static_cast<int32_t>(x))
                   : background;
    };
    const Channels a = neighbour(ix, iy), b = neighbour(ix + 1, iy), c = neighbour(ix, iy + 1),
                   d = neighbour(ix + 1, iy + 1);
    Channels result{};
    for (int k = 0; k < Pixels::kChannels; ++k) {
        const int64_t p = (a[k] + ((fx * (b[k] - a[k])) >> 16)) & 0xFF;
        const int64_t q = (c[k] + ((fx * (d[k] - c[k])) >> 16)) & 0xFF;
        result[k] = static_cast<int>((p + (((q - p) * fy) >> 16)) & 0xFF);
    }
    to.Write(row, col, result);
}

template <class Pixels>
void RotateSampledWith(const TQxDIB& src, TQxDIB& dst, int64_t cx, int64_t cy, int64_t sinFixed, int64_t cosFixed) {
    const Pixels from(src), to(dst);
    // Maps dst's centre onto src's centre. For example, with a 100-wide source and a 106-wide
    // result, cx = 53 and originX = (53 − 3) × 65536, which is source column 50.
    const int64_t originX = cx * 65536 + (int64_t{src.Width()} - dst.Width()) * 32768;
    const int64_t originY = cy * 65536 + (int64_t{src.Rows} - dst.Rows) * 32768;
    for (int32_t y = 0; y < dst.Rows; ++y) {
        for (int32_t x = 0; x < dst.Width(); ++x) {
            // Inverse rotation of the offset from the centre, with y counted from cy in the
            // opposite direction; sine and cosine are 16.16, so the products are 16.16 source
            // positions.
            const int64_t sx = originX + (x - cx) * cosFixed + (cy - y) * sinFixed;
            const int64_t sy = originY + (x - cx) * sinFixed - (cy - y) * cosFixed;
            SampleInto(from, to, src.Width(), src.Rows, sx, sy, y, x);
        }
    }
}

}  // namespace

void ComputeRotatedInfo(const TQxDIB& src, TQxDIB& dst, double angle) {
    const int32_t width = src.Width();
    const int32_t rows = src.Rows;
    int64_t newWidth = width, newRows = rows;
    if (angle == 90 || angle == 270) {
        newWidth = rows;
        newRows = width;
    } else if (angle != 180 && angle != 360) {
        // Degrees become radians, and the box is |cos|·width + |sin|·rows. The added 0.4 makes any
        // fraction above 0.1 round up, e.g. 106.2 → 107. Negative quarter angles come here too,
        // and the tiny leftover sine or cosine rounds away.
        const double t = std::fabs(angle) * 0.017453292519943295769;
        newWidth =
            static_cast<int64_t>(std::nearbyint(std::fabs(std::cos(t) * width) + std::fabs(std::sin(t) * rows) + 0.4));
        newRows =
            static_cast<int64_t>(std::nearbyint(std::fabs(std::sin(t) * width) + std::fabs(std::cos(t) * rows) + 0.4));
    }
    ReallocateDib(dst, src.Info, static_cast<int32_t>(newWidth), static_cast<int32_t>(newRows));
}

void RotateExact(const TQxDIB& src, TQxDIB& dst, double angle) {
    // Quarter turns clockwise on screen (angle is the negated turn). Memory row 0 is the
    // bottom, so a clockwise turn takes dst (row y, column x) from src (row x, column W - 1 - y).
    const int64_t turns = ((-static_cast<int64_t>(std::nearbyint(angle / 90)) % 4) + 4) % 4;
    const int32_t srcWidth = src.Width(), srcRows = src.Rows;
    for (int32_t y = 0; y < dst.Rows; ++y) {
        for (int32_t x = 0; x < dst.Width(); ++x) {
            int64_t row = y, col = x;
            if (turns == 1) row = x, col = int64_t{srcWidth} - 1 - y;
            if (turns == 2) row = int64_t{srcRows} - 1 - y, col = int64_t{srcWidth} - 1 - x;
            if (turns == 3) row = int64_t{srcRows} - 1 - x, col = y;
            if (col < 0 || col >= srcWidth || row < 0 || row >= srcRows) continue;
            TRGBTriple colour;
            src.GetPixelColor(static_cast<int32_t>(row), static_cast<int32_t>(col), colour);
            dst.SetPixelColor(y, x, ToPixelColor(colour));
        }
    }
}

void RotateSampled(const TQxDIB& src, TQxDIB& dst, int32_t cx, int32_t cy, int32_t sinFixed, int32_t cosFixed) {
    // Mismatched depths, and depths other than 8, 16, 24 and 32, leave only the background fill.
    if (src.BitCount() != dst.BitCount()) return;
    switch (src.BitCount()) {
        case 8:
            RotateSampledWith<Index8Pixels>(src, dst, cx, cy, sinFixed, cosFixed);
            break;
        case 16:
            RotateSampledWith<ShiftedWord16Pixels>(src, dst, cx, cy, sinFixed, cosFixed);
            break;
        case 24:
            RotateSampledWith<Bgr24Pixels>(src, dst, cx, cy, sinFixed, cosFixed);
            break;
        case 32:
            RotateSampledWith<Bgrx32Pixels>(src, dst, cx, cy, sinFixed, cosFixed);
            break;
        default:
            break;
    }
}

void RotateImage(TQxDIB& dib, PlatformColor backColor, double angle) {
    if (dib.Width() <= 0 || dib.Rows <= 0 || !std::isfinite(angle)) return;
    TQxDIB copy;
    copy.MakeCopy(dib, true);
    ComputeRotatedInfo(copy, dib, angle);
    // The fill comes first: pixels no source reaches keep it, and SampleInto blends edge
    // neighbours with it.
    dib.SetBrush(BS_SOLID, 0, backColor);
    dib.FillRect(Rect(0, 0, dib.Width(), dib.Rows));
    if (IsExactQuarterTurn(angle)) {
        RotateExact(copy, dib, -angle);
        return;
    }
    const double a = angle * std::numbers::pi / 180;
    // For example, 30° gives sinFixed 32768 and cosFixed 56756.
    RotateSampled(copy, dib, dib.Width() >> 1, dib.Rows >> 1, static_cast<int32_t>(std::nearbyint(std::sin(a) * 65536)),
                  static_cast<int32_t>(std::nearbyint(std::cos(a) * 65536)));
}

}  // namespace vantrel
