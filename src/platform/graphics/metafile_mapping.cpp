/*
 * Converts metafile coordinates to target pixels in three stages. The world transform gives page
 * coordinates; the window origin and the map-mode scale then give device coordinates; the device
 * placement finally gives target coordinates. The setters keep the mapping usable by ignoring
 * invalid modes, zero extents and non-finite or huge transforms, and origin offsets saturate
 * instead of wrapping. Scales are recomputed from the current state on every query, so the setters
 * may come in any order. Results are clamped to ±2^28 to keep later integer drawing arithmetic in
 * range.
 */
#include "platform/graphics/metafile_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantrel {

namespace {

// Far beyond any picture, small enough for the drawing arithmetic.
constexpr double kTargetLimit = 1 << 28;

// Millimetres per logical unit of the fixed modes.
double MillimetresPerUnit(int mode) {
    // The fixed modes measure logical units in millimetres, and multiplying by the device's pixels
    // per millimetre gives the scale. A twip is 1/1440 inch, which is 25.4 / 1440 mm. Other modes
    // give 0, but ScaleX and ScaleY call this only for fixed modes.
    switch (mode) {
        case MM_LOMETRIC: return 0.1;
        case MM_HIMETRIC: return 0.01;
        case MM_LOENGLISH: return 0.254;
        case MM_HIENGLISH: return 0.0254;
        case MM_TWIPS: return 25.4 / 1440;
        default: return 0;
    }
}

bool Scaled(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// Clamps rather than wraps, so offsetting an origin past the int range pins it at the limit.
int32_t Saturated(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

TSize ScaledExtent(TSize extent, int xNum, int xDenom, int yNum, int yDenom) {
    // A zero denominator leaves the extent as it was. A result that truncates to zero in either
    // axis is dropped too, since extents are divisors in ScaleX and ScaleY. Example: 3 scaled by
    // 1/4 gives 0, so the extent stays 3.
    if (xDenom == 0 || yDenom == 0) return extent;
    const TSize scaled{Saturated(int64_t{extent.cx} * xNum / xDenom), Saturated(int64_t{extent.cy} * yNum / yDenom)};
    return scaled.cx == 0 || scaled.cy == 0 ? extent : scaled;
}

TPoint Rounded(PointF p) { return TPoint{static_cast<int32_t>(std::lround(p.X)), static_cast<int32_t>(std::lround(p.Y))}; }

// The product a × b: b applied first.
XFORM Combined(const XFORM& a, const XFORM& b) {
    // A point goes through b first and then through a. For example, the product's m11 is
    // b.m11·a.m11 + b.m12·a.m21.
    return XFORM{b.m11 * a.m11 + b.m12 * a.m21, b.m11 * a.m12 + b.m12 * a.m22,
                 b.m21 * a.m11 + b.m22 * a.m21, b.m21 * a.m12 + b.m22 * a.m22,
                 b.dx * a.m11 + b.dy * a.m21 + a.dx, b.dx * a.m12 + b.dy * a.m22 + a.dy};
}

bool Usable(const XFORM& t) {
    for (const double value : {t.m11, t.m12, t.m21, t.m22, t.dx, t.dy}) {
        // Rejects NaN, infinities and any coefficient, offsets included, whose magnitude passes
        // 2^28.
        if (!std::isfinite(value) || std::abs(value) > kTargetLimit) return false;
    }
    return true;
}

}  // namespace

MetafileMapping::MetafileMapping(const DevicePlacement& placement, double devicePixelsPerMillimetreX,
                                 double devicePixelsPerMillimetreY)
    : placement_(placement), pixelsPerMmX_(devicePixelsPerMillimetreX), pixelsPerMmY_(devicePixelsPerMillimetreY) {}

void MetafileMapping::SetMapMode(int mode) {
    // Values outside 1..8 are ignored, and the previous mode stays.
    if (mode >= MM_TEXT && mode <= MM_ANISOTROPIC) mapMode_ = mode;
}

void MetafileMapping::SetWindowExt(TSize extent) {
    // Extents are stored only in the two scaled modes; in any other mode the call has no effect.
    // So an extent sent before switching to a scaled mode is not kept.
    if (Scaled(mapMode_) && extent.cx != 0 && extent.cy != 0) windowExt_ = extent;
}

void MetafileMapping::SetViewportExt(TSize extent) {
    if (Scaled(mapMode_) && extent.cx != 0 && extent.cy != 0) viewportExt_ = extent;
}

void MetafileMapping::OffsetWindowOrg(int dx, int dy) {
    windowOrg_ = TPoint{Saturated(int64_t{windowOrg_.X} + dx), Saturated(int64_t{windowOrg_.Y} + dy)};
}

void MetafileMapping::OffsetViewportOrg(int dx, int dy) {
    viewportOrg_ = TPoint{Saturated(int64_t{viewportOrg_.X} + dx), Saturated(int64_t{viewportOrg_.Y} + dy)};
}

void MetafileMapping::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    if (Scaled(mapMode_)) windowExt_ = ScaledExtent(windowExt_, xNum, xDenom, yNum, yDenom);
}

void MetafileMapping::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    if (Scaled(mapMode_)) viewportExt_ = ScaledExtent(viewportExt_, xNum, xDenom, yNum, yDenom);
}

void MetafileMapping::SetWorldTransform(const XFORM& transform) {
    if (Usable(transform)) world_ = transform;
}

void MetafileMapping::ModifyWorldTransform(const XFORM& transform, int mode) {
    // Left multiply applies the given transform before the current one, and right multiply applies
    // it after. The result replaces world_ only when it is usable, and unknown modes leave world_
    // untouched.
    XFORM result = world_;
    switch (mode) {
        case MWT_IDENTITY: result = XFORM{}; break;
        case MWT_LEFTMULTIPLY: result = Combined(world_, transform); break;
        case MWT_RIGHTMULTIPLY: result = Combined(transform, world_); break;
        case MWT_SET: result = transform; break;
        default: return;
    }
    if (Usable(result)) world_ = result;
}

// The length of the image of the unit x vector, so a rotation by 90° still gives 1.
double MetafileMapping::WorldScaleX() const { return std::hypot(world_.m11, world_.m12); }
double MetafileMapping::WorldScaleY() const { return std::hypot(world_.m21, world_.m22); }

double MetafileMapping::ScaleX() const {
    if (mapMode_ == MM_TEXT) return 1;
    // Example: MM_LOMETRIC at 96 dpi gives 0.1 × 96 / 25.4 ≈ 0.378 pixels per unit.
    if (!Scaled(mapMode_)) return MillimetresPerUnit(mapMode_) * pixelsPerMmX_;
    const double x = static_cast<double>(viewportExt_.cx) / windowExt_.cx;
    if (mapMode_ == MM_ANISOTROPIC) return x;
    const double y = static_cast<double>(viewportExt_.cy) / windowExt_.cy;
    // Isotropic mode takes the smaller magnitude of the two axis ratios and keeps each axis's own
    // sign. Example: a 200×-100 viewport over a 100×100 window gives ratios 2 and -1, so ScaleX is
    // 1 and ScaleY is -1.
    return std::copysign(std::min(std::abs(x), std::abs(y)), x);
}

double MetafileMapping::ScaleY() const {
    if (mapMode_ == MM_TEXT) return 1;
    // In the fixed modes y grows upward, so the device scale is negated.
    if (!Scaled(mapMode_)) return -MillimetresPerUnit(mapMode_) * pixelsPerMmY_;
    const double y = static_cast<double>(viewportExt_.cy) / windowExt_.cy;
    if (mapMode_ == MM_ANISOTROPIC) return y;
    const double x = static_cast<double>(viewportExt_.cx) / windowExt_.cx;
    return std::copysign(std::min(std::abs(x), std::abs(y)), y);
}

PointF MetafileMapping::ToTarget(double x, double y) const {
    const double pageX = x * world_.m11 + y * world_.m21 + world_.dx;
    const double pageY = x * world_.m12 + y * world_.m22 + world_.dy;
    // The window origin is subtracted in page units before scaling, and the viewport origin is
    // added in device units afterwards.
    const double deviceX = (pageX - windowOrg_.X) * ScaleX() + viewportOrg_.X;
    const double deviceY = (pageY - windowOrg_.Y) * ScaleY() + viewportOrg_.Y;
    return DeviceToTarget(deviceX, deviceY);
}

PointF MetafileMapping::DeviceToTarget(double x, double y) const {
    // Each axis is clamped to ±2^28 separately, which keeps even extreme points within what the
    // int conversions of the pixel variants can hold.
    return PointF{std::clamp(x * placement_.scaleX + placement_.offsetX, -kTargetLimit, kTargetLimit),
                  std::clamp(y * placement_.scaleY + placement_.offsetY, -kTargetLimit, kTargetLimit)};
}

TPoint MetafileMapping::ToTargetPixel(double x, double y) const { return Rounded(ToTarget(x, y)); }

TPoint MetafileMapping::DeviceToTargetPixel(double x, double y) const { return Rounded(DeviceToTarget(x, y)); }

double MetafileMapping::WidthOnTarget(double length) const {
    // Returns a magnitude: the product of the world, map-mode and placement scales along x, capped
    // at kTargetLimit. Example: a pen width of 10 in MM_LOMETRIC at 96 dpi, with identity world
    // and placement, is about 3.8 pixels.
    return std::min(std::abs(length * WorldScaleX() * ScaleX() * placement_.scaleX), kTargetLimit);
}

double MetafileMapping::HeightOnTarget(double length) const {
    return std::min(std::abs(length * WorldScaleY() * ScaleY() * placement_.scaleY), kTargetLimit);
}

bool MetafileMapping::Mirrors() const {
    // A negative determinant means the world transform mirrors. After it, the axes count as
    // mirroring only when exactly one of them flips, and the two mirrorings cancel each other out.
    // Example: MM_LOMETRIC's negative y scale mirrors when world and placement are identity.
    const bool worldMirrors = world_.m11 * world_.m22 - world_.m12 * world_.m21 < 0;
    return worldMirrors != ((ScaleX() * placement_.scaleX < 0) != (ScaleY() * placement_.scaleY < 0));
}

}  // namespace vantrel
