#pragma once
#include <cstdint>

namespace vantrel {

class TIEBitmap;

// The resampling filters.
enum TResampleFilter : uint8_t {
    rfNone,        // nearest neighbour by index tables
    rfTriangle,    // convolution kernels, 1 to 8
    rfHermite,
    rfBell,
    rfBSpline,
    rfLanczos3,
    rfMitchell,
    rfNearest,     // the box kernel
    rfLinear,
    rfFastLinear,  // fixed-point linear enlargement, box reduction
    rfBilinear,    // area-weighted with bilinear interpolation
    rfBicubic,     // area-weighted with bicubic interpolation
    rfProjectBW,   // bilevel projection, black wins
    rfProjectWB,   // bilevel projection, white wins
};

// A convolution kernel and its support radius.
struct TIEResampleKernel {
    double (*Function)(double);
    double Support;
};
// The kernel of rfTriangle .. rfLinear; EInvalidArgument for other filters.
const TIEResampleKernel& IEResampleFilters(TResampleFilter filter);
double IEFilterLinear(double x);
// Cubic convolution (a = -1) of four samples at t in 0..1, limited to 0..255.
double IECubicInterpolate(int p0, int p1, int p2, int p3, double t);

// Fills dest, allocated at the new size in source's format, with source resampled, alpha
// channel included. ie1g sources give ie1g (projections) or grey ie24RGB (other filters);
// ie8g has its own kernels; other formats are resampled in ie24RGB and converted back.
// Source is not changed (transparent pixels are greyed in a copy).
void IEResampleBitmap(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter);
// Nearest neighbour, every pixel format (source and dest alike).
void IEResampleNearest(TIEBitmap& source, TIEBitmap& dest);
// ie24RGB source and dest; other sources leave dest untouched.
void IEResampleFiltered(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter);
// 8-bit single-channel pictures (grey planes, alpha channels); the dedicated filters use the
// fast linear routine.
void IEResampleGrayFiltered(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter);
// An ie1g source into a grey ie24RGB dest, or an ie1g dest for the projections.
void IEResampleBWFiltered(TIEBitmap& source, TIEBitmap& dest, TResampleFilter filter);
// 17-bit fixed-point linear enlargement and box reduction; equal sizes copy. ie24RGB or 8-bit.
void IEResampleFastLinear(TIEBitmap& source, TIEBitmap& dest);
// Area-weighted resampling of ie24RGB pictures: every destination pixel averages the source
// area it covers, each piece sampled with bilinear (or bicubic) interpolation along the
// enlarged axes.
void IEResampleBilinearBicubic(TIEBitmap& source, TIEBitmap& dest, bool bicubic);
// Bilevel projections into an ie1g dest: a block turns black (keepWhite false) or white (true)
// as soon as one of its source pixels is. ie1g or ie24RGB sources.
void IEResampleProject(TIEBitmap& source, TIEBitmap& dest, bool keepWhite);
// Area average of the ie1g source rectangle x0..x1, y0..y1 into the whole grey ie24RGB dest.
void IEShrinkBWToGray(TIEBitmap& source, int x0, int y0, int x1, int y1, TIEBitmap& dest);

}  // namespace vantrel
