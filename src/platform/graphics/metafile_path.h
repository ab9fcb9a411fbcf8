#pragma once
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vantrel {

// The path that enhanced metafiles build between BeginPath and EndPath: figures of target
// pixels, each open or closed, which a later record fills, strokes or both.
class MetafilePath {
public:
    struct Figure {
        std::vector<TPoint> points;
        bool closed = false;
    };

    // Starts a new figure at the point.
    void MoveTo(TPoint point);
    // Continues the current figure (from `from` when it has none) through the points.
    void LineTo(TPoint from, std::span<const TPoint> points);
    // A figure of its own.
    void AddFigure(std::span<const TPoint> points, bool closed);
    void CloseFigure();

    const std::vector<Figure>& Figures() const { return figures_; }
    // All points, and the point count of each figure, as PolyPolygon takes them.
    std::vector<TPoint> Points() const;
    std::vector<int> Counts() const;

private:
    std::vector<Figure> figures_;
    bool figureOpen_ = false;  // the last figure takes further lines
};

}  // namespace vantrel
