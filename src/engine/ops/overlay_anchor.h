#pragma once
#include <cstdint>

#include "engine/ops/random_generator.h"

namespace vantrel {

// Nine-point placement of an object of w x h pixels on an image of W x H pixels with offsets:
// anchors 1 to 3 along the top, 4 to 6 through the middle, 7 to 9 along the bottom, each row
// left, centre, right. An anchor outside 1 to 9 places like 1 (top left).

int32_t AnchorLeft(int32_t anchor, int32_t imageWidth, int32_t objectWidth, int32_t offsetX);
// The top row counted from the top (text, canvases, feathered regions).
int32_t AnchorTop(int32_t anchor, int32_t imageHeight, int32_t objectHeight, int32_t offsetY);
// The memory row of the object's first memory row, its bottom row on screen (pictures and
// rectangles on a bottom-up bitmap): a positive offset moves anchors 4 and 5 up, 6 down.
int32_t AnchorMemoryRow(int32_t anchor, int32_t imageHeight, int32_t objectHeight, int32_t offsetY);

// round(scale x value), with halves to even, held to 32 bits.
int32_t ScaleRound(double scale, int32_t value);

// A random place of an object of `size` on `extent`: 0 to extent - size - 1 when it is smaller,
// else 0 to extent - 1.
int32_t RandomPlace(int32_t extent, int32_t size, TRandomSequence& random);

}  // namespace vantrel
