/*
 * Collects path figures as lists of target points. MoveTo opens a figure that LineTo extends,
 * while AddFigure and CloseFigure end the open figure, so the next line starts a new one. Points
 * and Counts flatten the figures in the same order, ready for polygon filling.
 */
#include "platform/graphics/metafile_path.h"

namespace vantrel {

void MetafilePath::MoveTo(TPoint point) {
    figures_.push_back(Figure{{point}, false});
    figureOpen_ = true;
}

void MetafilePath::LineTo(TPoint from, std::span<const TPoint> points) {
    // Without an open figure, a line starts a new figure at `from`, so the figure keeps its
    // starting point.
    if (!figureOpen_) MoveTo(from);
    figures_.back().points.insert(figures_.back().points.end(), points.begin(), points.end());
}

void MetafilePath::AddFigure(std::span<const TPoint> points, bool closed) {
    figures_.push_back(Figure{{points.begin(), points.end()}, closed});
    figureOpen_ = false;
}

void MetafilePath::CloseFigure() {
    if (!figures_.empty()) figures_.back().closed = true;
    figureOpen_ = false;
}

std::vector<TPoint> MetafilePath::Points() const {
    std::vector<TPoint> points;
    // The points are concatenated in figure order, and Counts walks the same order, so the two
    // stay aligned.
    for (const Figure& figure : figures_) points.insert(points.end(), figure.points.begin(), figure.points.end());
    return points;
}

std::vector<int> MetafilePath::Counts() const {
    std::vector<int> counts;
    for (const Figure& figure : figures_) counts.push_back(static_cast<int>(figure.points.size()));
    return counts;
}

}  // namespace vantrel
