#pragma once
#include <vector>

#include "platform/gdi/geometry.h"

namespace vantrel {

class TIEBitmap;
class TIEMask;

// Magic-wand selection: the pixels whose red, green and blue each differ from the clicked
// pixel's by at most tolerance. The connected forms take the 4-connected region around (x, y);
// grow adds the 3 × 3 neighbourhood of every pixel. Nothing for a point outside the picture.

// The outline of the region as a closed polygon of corner points in picture coordinates.
std::vector<TPoint> IEMagicWandPolygon(TIEBitmap& bitmap, int x, int y, bool grow, int tolerance);
// Sets the region's mask pixels to maskValue (never clears any).
void IEMagicWandToMask(TIEBitmap& bitmap, int x, int y, bool grow, int tolerance, TIEMask& mask, int maskValue);
// Sets the mask pixel of every similar pixel of the picture, connected or not.
void IESelectSimilarToMask(TIEBitmap& bitmap, int x, int y, int tolerance, TIEMask& mask, int maskValue);

}  // namespace vantrel
