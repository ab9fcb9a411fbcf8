#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vantrel {

// A selection outline: polygons in picture coordinates, separated by points whose X and Y are
// kPolygonSeparator, with their bounding box and the marching-ants state. Widget-free.
struct TIESelectionPolygon {
    std::vector<TPoint> Points;
    uint32_t Color1 = 0x000000;
    uint32_t Color2 = 0xFFFFFF;
    bool Animated = true;
    int Phase = 0;  // 0..9
    int BoxX1 = 0, BoxY1 = 0, BoxX2 = 0, BoxY2 = 0;
    bool Visible = false;
    bool Sizeable = true;

    int Count() const { return static_cast<int>(Points.size()); }
    // Appends a point; the box is set by the second point and widened by later ones.
    void Add(int x, int y);
    void AddSeparator();
    void Clear();
    static bool IsSeparator(const TPoint& point);
    // Exactly four points with alternating horizontal and vertical edges.
    bool IsSingleRectangle() const;
    // Drops the last polygon (back to the previous separator, which is dropped too).
    void RemoveLastPolygon();
    // The box recomputed from the points (separators skipped).
    void SyncBox();
    // Moves every point and the box, each coordinate clamped to 0..width, 0..height.
    void Translate(int dx, int dy, int width, int height);
    // Advances the ants phase, 0..9.
    void StepPhase() { Phase = Phase >= 9 ? 0 : Phase + 1; }
};

// The dash colour index (0 first, 1 second) of the counter-th pixel along an outline: dashes
// of four pixels each.
inline int IEDashColorIndex(int counter) { return (counter % 8) < 4 ? 0 : 1; }

}  // namespace vantrel
