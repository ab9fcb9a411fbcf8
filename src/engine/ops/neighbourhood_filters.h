#pragma once
#include <cstdint>

#include "engine/fast_dib.h"
#include "engine/ops/random_generator.h"

namespace vantrel {

// Filters that read each pixel's neighbours. Positions are memory rows and columns clamped to
// the picture. The in-place filters walk rows from memory row 0 upward and each row from
// column 0 rightward, reading neighbours that may already hold results; that order is part
// of their result. Depths other than those named leave the bitmap unchanged.

// Every channel becomes the average of the four pixels at (y +- amount, x +- amount);
// 8, 16, 24 and 32 bits per pixel. Amount 0 leaves the bitmap unchanged.
void SplitBlur(TQxDIB& dib, int32_t amount);

// SplitBlur with amount, amount - 1, ..., 1.
void GaussianBlur(TQxDIB& dib, int32_t amount);

// Each channel becomes (centre x weightCentre + the four corners at the distance x their
// weights) div the weights' sum (1 when it is 0), clamped; 8, 16, 24 and 32 bits per pixel.
void SharpenKernel(TQxDIB& dib, int32_t distance, int32_t weightA, int32_t weightB, int32_t weightC, int32_t weightD,
                   int32_t weightCentre);
void SharpenImage(TQxDIB& dib, int32_t distance);
void SharpenImageMore(TQxDIB& dib, int32_t distance);

// Relief from the right-hand neighbour: each channel becomes (right + 255 - self) shr 1, and
// the last pixel of a row 127; 8, 24 and 32 bits per pixel.
void EmbossImage(TQxDIB& dib);

// Fills blocks with the pixel at their centre (rounded down and right); a block size of 0
// does nothing and 1 leaves the picture as it is. 8, 16, 24 and 32 bits per pixel.
void MosaicImage(TQxDIB& dib, int32_t blockWidth, int32_t blockHeight);

// Every dest pixel takes the colour of a source pixel chosen at random up to amount - 1
// pixels away in each direction, drawn from the job's sequence (amounts below 0 count as 0).
// Source and dest have equal size.
void SprayImage(const TQxDIB& source, TQxDIB& dest, int32_t amount, TRandomSequence& random);

}  // namespace vantrel
