#pragma once
#include <cstdint>
#include <span>

#include "platform/gdi/geometry.h"

namespace vantrel {

// Geometry routines of the imaging library's vector objects and mouse handling.

// The distance answered by the distance routines for points too far away or on a floating error.
constexpr double kFarDistance = 1'000'000;

bool IEPointInRect(int x, int y, int x1, int y1, int x2, int y2);
// As IEPointInRect with the corners in any order.
bool IEPointInRectNormalized(int x, int y, int x1, int y1, int x2, int y2);
// The box spanned by (x1, y1) and (x2, y2), corners in any order, touches or overlaps the
// rectangle rx1..rx2 × ry1..ry2.
bool IERectsOverlap(int x1, int y1, int x2, int y2, int rx1, int ry1, int rx2, int ry2);
// Grows the rectangle to hold the point.
void IEExtendRectToPoint(TRect& rect, int x, int y);
// Scales width × height into maxWidth × maxHeight keeping the aspect (each side at least 1);
// nothing for a zero side.
void IEFitSizeKeepAspect(int width, int height, int maxWidth, int maxHeight, int& newWidth, int& newHeight);
double IEPointDistance(int x1, int y1, int x2, int y2);
// Distance to the infinite line through the two points.
double IEPointLineDistance(int px, int py, int x1, int y1, int x2, int y2);
// Distance to the segment; kFarDistance when the nearest end is more than 45,000 away on an
// axis.
double IEPointSegmentDistance(int px, int py, int x1, int y1, int x2, int y2);
// Smallest distance to the segments between consecutive points, each mapped to
// Round((p - org) × scale + off); kFarDistance for fewer than two points.
double IEPointPolylineDistance(int px, int py, std::span<const TPoint> points, int orgX, int orgY, int offX,
                               int offY, double scaleX, double scaleY);
double IEArcTan2(double y, double x);
// The arc cosine; 0 for exactly 1 and -1.
double IESafeArcCos(double x);
// Angle in radians between P1→P2 and P2→P3; 0 for a zero-length segment or an invalid value.
double IEAngleBetweenSegments(int x1, int y1, int x2, int y2, int x3, int y3);
// Snaps the free end (x, y) of a drag from (x0, y0) to the vertical, the horizontal or a
// diagonal.
void IEConstrainToAxisOrDiagonal(int x0, int y0, int& x, int& y);

}  // namespace vantrel
