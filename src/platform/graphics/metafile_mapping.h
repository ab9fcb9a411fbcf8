#pragma once
#include "platform/gdi/geometry.h"
#include "platform/gdi/polygon_fill.h"

namespace vantrel {

// Map modes of a metafile's drawing: logical units as pixels, the fixed metric and English
// units (y upward), and the two modes scaled by window and viewport extents.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// A world transform of enhanced metafiles: x' = x·m11 + y·m21 + dx, y' = x·m12 + y·m22 + dy.
struct XFORM {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// How a world transform combines with the current one.
constexpr int MWT_IDENTITY = 1;
constexpr int MWT_LEFTMULTIPLY = 2;
constexpr int MWT_RIGHTMULTIPLY = 3;
constexpr int MWT_SET = 4;

// How the metafile's device lands on the target picture: target = device × scale + offset.
struct DevicePlacement {
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;
};

// The mapping of logical coordinates onto the metafile's device (world transform, then window
// and viewport origins and extents under a map mode) and from there onto the target picture.
class MetafileMapping {
public:
    // devicePixelsPerMillimetre: the resolution of the metafile's device, for the fixed modes.
    MetafileMapping(const DevicePlacement& placement, double devicePixelsPerMillimetreX,
                    double devicePixelsPerMillimetreY);

    // Unknown modes are ignored. Zero extents are ignored, and extents count only in the
    // isotropic and anisotropic modes.
    void SetMapMode(int mode);
    void SetWindowOrg(TPoint origin) { windowOrg_ = origin; }
    void SetWindowExt(TSize extent);
    void SetViewportOrg(TPoint origin) { viewportOrg_ = origin; }
    void SetViewportExt(TSize extent);
    void OffsetWindowOrg(int dx, int dy);
    void OffsetViewportOrg(int dx, int dy);
    // Extents multiplied by xNum / xDenom and yNum / yDenom; zero denominators are ignored.
    void ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    // Transforms whose numbers are not finite or beyond any picture's scale are ignored.
    void SetWorldTransform(const XFORM& transform);
    void ModifyWorldTransform(const XFORM& transform, int mode);
    TPoint WindowOrg() const { return windowOrg_; }
    TSize WindowExt() const { return windowExt_; }

    // A logical point on the target, kept within a range whose arithmetic cannot overflow.
    PointF ToTarget(double x, double y) const;
    TPoint ToTargetPixel(double x, double y) const;
    // A point of the metafile's device (the units of enhanced metafiles' regions) on the target.
    TPoint DeviceToTargetPixel(double x, double y) const;
    // Logical lengths along x and y as target pixels (magnitudes).
    double WidthOnTarget(double length) const;
    double HeightOnTarget(double length) const;
    // True when the mapping mirrors exactly one axis, which turns arcs the other way.
    bool Mirrors() const;

private:
    // Device units per logical unit along each axis.
    double ScaleX() const;
    double ScaleY() const;

    PointF DeviceToTarget(double x, double y) const;
    // Logical units per unit of length along each axis after the world transform.
    double WorldScaleX() const;
    double WorldScaleY() const;

    DevicePlacement placement_;
    XFORM world_;
    double pixelsPerMmX_, pixelsPerMmY_;
    int mapMode_ = MM_TEXT;
    TPoint windowOrg_, viewportOrg_;
    TSize windowExt_{1, 1}, viewportExt_{1, 1};
};

}  // namespace vantrel
