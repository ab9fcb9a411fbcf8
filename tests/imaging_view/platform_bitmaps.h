#pragma once
// Platform bitmaps for the view tests, made in a unit of their own: the platform's drawing header
// and the controls' colour header both name the basic colours.
#include <memory>

namespace vantrel {
class TBitmap;
namespace test {

// A width x height platform bitmap of 1, 8 or 24 bits per pixel.
std::shared_ptr<TBitmap> MakePlatformBitmap(int bitsPerPixel, int width, int height);

}  // namespace test
}  // namespace vantrel
