#pragma once

namespace vantrel {

// Process-wide values of the view unit, read from the screen once at start-up.
struct TIEViewUnit {
    int ScreenBitsPerPixel = 24;
    int ScreenDpiX = 96;
    int ScreenDpiY = 96;
    int EdgeWidth = 2;    // a sunken edge
    int EdgeHeight = 2;
    int BorderWidth = 1;  // a thin border
    int BorderHeight = 1;
    int GridMinZoom = 400;  // the pixel grid shows from this zoom on
};

// The values, filled from the primary screen on first use.
const TIEViewUnit& IEViewUnit();

}  // namespace vantrel
