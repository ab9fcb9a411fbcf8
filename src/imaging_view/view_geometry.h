#pragma once
#include <vector>

namespace vantrel {

// How one axis of an image view maps the picture onto the client area: the zoom, the view origin
// (in zoomed pixels), the centring offset and visible extent, the visible part of the picture and
// the lookup tables between client and picture coordinates. Widget-free; the view feeds it the
// picture and client sizes.
struct TIEViewAxis {
    double Zoom = 100;     // percent
    double Factor = 1;     // Zoom / 100
    double InvZoom = 1;    // 100 / Zoom
    int View = 0;          // view origin in zoomed pixels
    int BitmapSize = 0;    // picture size along the axis
    int ViewSize = 50;     // client size along the axis
    int ControlSize = 50;  // control size along the axis (frame included)
    int Zoomed = 0;        // BitmapSize × Factor, rounded
    int Offset = 0;        // client position of the picture's first pixel when centred
    int Extent = 0;        // client pixels covered by the zoomed picture
    int VisibleBmp = 0;    // first picture pixel drawn
    int VisibleBmpSize = 0;
    int Drawn = 0;         // client pixels the drawn picture pixels cover

    // Lookup tables: zoomed coordinate -> picture pixel and picture pixel -> zoomed coordinate,
    // each held for the part in use only (from its start, moved with the view origin), so that
    // their size follows the client and not the zoomed picture. Entries beyond the part held are
    // computed as the whole tables would hold them.
    std::vector<int> ScrToBmp;
    std::vector<int> BmpToScr;
    int ScrCount = 0;
    int BmpCount = 0;
    int ScrToBmpStart = 0;
    int BmpToScrStart = 0;

    void SetZoom(double percent);
    // Zoomed size, offset and extent (centred when center).
    void UpdateLimits(bool center);
    // The visible part of the picture for the current origin.
    void UpdateViewOrigin();
    // The first zoomed coordinate of the picture pixel containing v (v itself without tables).
    int SnapView(int v) const;
    int ScreenToBitmap(int x) const;
    int BitmapToScreen(int x) const;
    // The zoomed centre-keeping origin for a new zoom (the view keeps the picture pixel at the
    // centre of the client under the centre).
    int CentredOrigin(double newPercent) const;

    void FreeTables();
    void BuildTables();
    void PositionTables();

private:
    friend struct TIEViewGeometry;
    // Entry j of the whole zoomed -> picture table, entry c of the whole picture -> zoomed table.
    int ScrToBmpAt(int j) const;
    int BmpToScrAt(int c) const;

    double keyZoom_ = -1;
    int keyDrawn_ = -1;
    int keyBitmap_ = -1;
    // What the tables were built for: the mapping, the last index of each whole table written
    // (zoomed and picture side) and the last picture pixel.
    bool magnifies_ = false;
    double tableFactor_ = 1, tableInvZoom_ = 1;
    int zoomedEnd_ = 0, bitmapEnd_ = 0, lastPixel_ = 0;
};

// Both axes of a view with the operations that couple them.
struct TIEViewGeometry {
    TIEViewAxis X;
    TIEViewAxis Y;

    // The largest view origins for the current zoom (0 for an empty picture or client).
    void GetMaxViewXY(int& maxX, int& maxY) const;
    bool IsScrollable() const;
    // Rebuilds the tables when zoom, drawn size or picture size changed, then positions them.
    void UpdateCoordTables();
};

}  // namespace vantrel
