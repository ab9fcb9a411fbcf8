#pragma once
#include <cstdint>

#include "engine/fast_dib.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// Transforms that move pixels. Rows are memory rows unless a comment says top-down; angles are
// degrees, positive turning the picture clockwise on screen.

// Mirrors every row left to right; 1, 4, 8, 16, 24 and 32 bits per pixel.
void FlipHorizontal(TQxDIB& dib);
// Exchanges the rows top to bottom; any depth.
void FlipVertical(TQxDIB& dib);

// Rotates about the centre onto a new canvas of the rotated picture's bounding box filled with
// backColor: multiples of 90 degrees pixel for pixel, other angles sampled bilinearly.
void RotateImage(TQxDIB& dib, PlatformColor backColor, double angle);
// Allocates dst in src's format at the size of src rotated by angle.
void ComputeRotatedInfo(const TQxDIB& src, TQxDIB& dst, double angle);
// Pixel-exact mapping for multiples of 90 degrees, the picture turned by -angle (dst sized by
// ComputeRotatedInfo and filled with the background, which positions outside src keep).
void RotateExact(const TQxDIB& src, TQxDIB& dst, double angle);
// Bilinear inverse mapping about (cx, cy) of dst with sin and cos in 16.16 fixed point;
// neighbours outside src take dst's background. 8, 16, 24 and 32 bits, src and dst alike.
void RotateSampled(const TQxDIB& src, TQxDIB& dst, int32_t cx, int32_t cy, int32_t sinFixed, int32_t cosFixed);

// Rolls the picture with wrap-around: down on screen by percentY of its height and left by
// percentX of its width (whole bytes only, so at 1 and 4 bits nothing moves sideways).
void ShiftImage(TQxDIB& dib, int32_t percentX, int32_t percentY);

// Removes margins (top and bottom counted top-down). At least 2 pixels remain each way, a
// picture is never enlarged, and every pixel of the result comes from the picture.
void CropImage(TQxDIB& dib, int32_t top, int32_t left, int32_t right, int32_t bottom);

// Crops the borders that have the colour of every corner on their side; 24 bits per pixel.
void AutoTrim(TQxDIB& dib);

}  // namespace vantrel
