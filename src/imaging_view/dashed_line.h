#pragma once
#include <functional>

#include "platform/gdi/geometry.h"

namespace vantrel {

// The pixels of the line from a to b (b excluded) that lie inside clip, each with its dash colour
// (0 or 1: four pixels of each) counted on from counter; counter then advances by the line's
// full length. Only the visible pixels are visited, so a line far longer than the client costs
// no more than the part shown. Widget-free.
void IEPlotDashedLine(TPoint a, TPoint b, const TRect& clip, int& counter,
                      const std::function<void(int x, int y, int colorIndex)>& plot);

}  // namespace vantrel
