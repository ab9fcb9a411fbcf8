#pragma once

namespace vantrel {

// Zoom arithmetic of the image view that needs no widget.

// The click zoom's next step in: +100 from 100 % on, else the next of 2, 5, 10, 25, 33, 50, 75, 100.
double IEZoomInStep(double zoom);
// The next step out: -100 from 200 % on, else the next lower table value, 2 at the bottom.
double IEZoomOutStep(double zoom);
// The zoom one wheel notch proposes: direction -1 zooms out, +1 in; variation 0 adds value
// percent points, 1 value percent of the zoom (at least one point); other variations keep it.
double IEWheelZoom(double zoom, int direction, int variation, int value);
// The automatic zoom of a picture in the available area: the fit zoom when the picture is
// larger and shrink is allowed, or smaller and stretch is allowed, else 100; 100 for any size 0.
double IEAutoZoom(int bitmapWidth, int bitmapHeight, int availWidth, int availHeight, bool shrink, bool stretch,
                  double fitZoom);
// The zoom that fits the picture into the area (0 for an empty picture).
double IEFitZoom(int bitmapWidth, int bitmapHeight, int areaWidth, int areaHeight);

}  // namespace vantrel
