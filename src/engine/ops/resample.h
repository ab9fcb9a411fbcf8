#pragma once
#include <cstdint>

#include "engine/fast_dib.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Resampling filters; the number is shared by every caller and by the filter lists.
enum ResampleFilter : int32_t {
    kFilterNone = 0,  // nearest neighbour (ResizeImage only)
    kFilterTriangle = 1,
    kFilterHermite = 2,
    kFilterBell = 3,
    kFilterBSpline = 4,
    kFilterLanczos = 5,
    kFilterMitchell = 6,
    kFilterNearest = 7,  // the box kernel
    kFilterFastLinear = 8,
};

// The kernels, of the signed distance t.
double FilterTriangle(double t);
double FilterHermite(double t);
double FilterBell(double t);
double FilterBSpline(double t);
double Sinc(double t);
double FilterLanczos3(double t);
double FilterMitchell(double t);
double FilterBox(double t);

// A kernel and its support radius.
struct ResampleKernel {
    double (*Function)(double);
    double Support;
};

// The kernel of filters 1 to 7; raises EInvalidArgument for any other number.
const ResampleKernel& KernelOfFilter(int32_t filter);

// Fills dst, allocated at the target size, from src with filters 1 to 8 in two separable
// passes; each target pixel's weights are normalised to add up to 1, so flat areas keep their
// colour. Equal sizes make dst a copy of src; a source without pixels, or of a single pixel,
// leaves dst untouched. Both bitmaps are 24-bit (EInvalidGraphic otherwise).
void ResampleDIB(const TQxDIB& src, TQxDIB& dst, int32_t filter);

// ResampleDIB on platform bitmaps, sampling from the top row: equal sizes assign src to dst;
// a src of another pixel format is first converted to 24 bits (the caller's bitmap changes)
// and dst takes 24 bits.
void ResampleGraphic(TBitmap& src, TBitmap& dst, int32_t filter);

// The fast linear stretch of src into dst's size (24-bit bitmaps): interpolation in 17-bit
// fixed point along an enlarged axis, integer averages of the covered pixels otherwise.
void StretchLinearDIB(const TQxDIB& src, TQxDIB& dst);
// The same on 24-bit platform bitmaps (EInvalidGraphic otherwise); formats stay.
void StretchLinearGraphic(TBitmap& src, TBitmap& dst);

// Nearest-neighbour copy of src into dst's size in 16.16 fixed point (64-bit, so any size);
// 8, 16, 24 and 32 bits per pixel, src and dst alike.
void FastResize(const TQxDIB& src, TQxDIB& dst);

// Resizes in place to width x height in percent (unit 0) or pixels (unit 1), fitted to that
// box when keepAspect, with the filter (0 nearest neighbour, 1 to 8 as ResampleDIB). An
// empty target shows "Error #1001" and leaves the image; a negative size or an unknown
// filter raises EInvalidArgument.
void ResizeImage(TQxDIB& dib, int32_t width, int32_t height, int32_t unit, bool keepAspect, int32_t filter);

}  // namespace vantrel
