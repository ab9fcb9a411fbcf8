/*
 * Plays decoded metafile records onto a target device context. The GDI-like drawing state
 * (mapping, pen, brush, font, text settings, clip, fill mode and position) lives in state_, with a
 * bounded stack of saved copies. Each drawing record calls Drawing, which counts the record and,
 * when there is a target, selects the state's clip, background, pen and brush. Affordable then
 * charges the record's mapped bounds against a painted-pixel budget. Between BeginPath and
 * DrawPath, shapes are collected in path_ as target points instead of being drawn, and records
 * that cannot join a path are skipped. The constructor saves the target's clip and background, and
 * the destructor restores them.
 */
#include "platform/graphics/metafile_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/errors.h"
#include "platform/gdi/polygons.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/transfer.h"

namespace vantrel {

namespace {

// Line segments per Bézier curve.
constexpr int kBezierSteps = 16;
// The em height of text in a font of height 0.
constexpr int kDefaultFontHeight = -16;

void AddBezier(std::vector<TPoint>& out, TPoint p0, TPoint p1, TPoint p2, TPoint p3) {
    // Samples t from 1/16 to 1 and leaves out t = 0, so consecutive curves share their joints
    // without repeating them; the caller adds the first point.
    for (int i = 1; i <= kBezierSteps; ++i) {
        const double t = static_cast<double>(i) / kBezierSteps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back(TPoint{static_cast<int32_t>(std::lround(a * p0.X + b * p1.X + c * p2.X + d * p3.X)),
                             static_cast<int32_t>(std::lround(a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y))});
    }
}

int RoundedLength(double pixels) { return static_cast<int>(std::lround(pixels)); }

// The corners an ellipse in a path is drawn with.
constexpr int kEllipseCorners = 64;

std::vector<TPoint> EllipseCorners(const TRect& box) {
    // The centre and radii are computed in double, so sums of edges cannot overflow int32.
    const double cx = (static_cast<double>(box.Left) + box.Right) / 2, cy = (static_cast<double>(box.Top) + box.Bottom) / 2;
    const double rx = (static_cast<double>(box.Right) - box.Left) / 2, ry = (static_cast<double>(box.Bottom) - box.Top) / 2;
    std::vector<TPoint> corners;
    for (int i = 0; i < kEllipseCorners; ++i) {
        // The 64 corners start at angle 0, at the right end of the horizontal axis, and advance
        // with increasing y.
        const double angle = 2 * std::numbers::pi * i / kEllipseCorners;
        corners.push_back(TPoint{static_cast<int32_t>(std::lround(cx + rx * std::cos(angle))),
                                 static_cast<int32_t>(std::lround(cy + ry * std::sin(angle)))});
    }
    return corners;
}

TRect BoundsOf(std::span<const TPoint> points) {
    // An empty list gives an empty rectangle.
    if (points.empty()) return {};
    TRect bounds{points.front().X, points.front().Y, points.front().X, points.front().Y};
    for (const TPoint& p : points) {
        bounds = Rect(std::min(bounds.Left, p.X), std::min(bounds.Top, p.Y), std::max(bounds.Right, p.X),
                      std::max(bounds.Bottom, p.Y));
    }
    return bounds;
}

TRect Intersection(const std::optional<TRect>& clip, const TRect& rect) {
    // Without a clip the rect is returned as it is. Rectangles that do not overlap give Right
    // below Left or Bottom below Top.
    if (!clip) return rect;
    return Rect(std::max(clip->Left, rect.Left), std::max(clip->Top, rect.Top), std::min(clip->Right, rect.Right),
                std::min(clip->Bottom, rect.Bottom));
}

}  // namespace

MetafilePlayer::MetafilePlayer(DeviceContext* target, const MetafileMapping& mapping, RasterSource rasters)
    : target_(target), rasters_(std::move(rasters)), state_(mapping) {
    // Without a target the player only counts drawing records. The clip and background to restore
    // are read once, here.
    if (target_ != nullptr) {
        targetClip_ = target_->ClipRect();
        targetBackground_ = target_->Background();
    }
}

MetafilePlayer::~MetafilePlayer() {
    if (target_ == nullptr) return;
    target_->SetClipRect(targetClip_);
    target_->SetBackground(targetBackground_);
}

void MetafilePlayer::SaveDC() {
    // Saves past kMaxSavedStates are dropped, so a later RestoreDC may find fewer levels than the
    // file saved.
    if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
}

void MetafilePlayer::RestoreDC(int level) {
    const int64_t depth = static_cast<int64_t>(saved_.size());
    // Negative levels count back from the newest save, and positive ones are depths counted from
    // 1. Example: with three saves, both -1 and 3 restore the third save and remove it. Levels out
    // of range do nothing.
    const int64_t index = level < 0 ? depth + level : int64_t{level} - 1;
    if (index < 0 || index >= depth) return;
    state_ = saved_[static_cast<size_t>(index)];
    saved_.erase(saved_.begin() + static_cast<ptrdiff_t>(index), saved_.end());
}

void MetafilePlayer::SelectObject(const MetafileObject* object) {
    // A missing object changes nothing, and neither does an InertObject, since it matches none of
    // the three kinds.
    if (object == nullptr) return;
    if (const auto* pen = std::get_if<LOGPEN>(object)) state_.pen = *pen;
    if (const auto* brush = std::get_if<LOGBRUSH>(object)) state_.brush = *brush;
    if (const auto* font = std::get_if<LOGFONT>(object)) state_.font = *font;
}

bool MetafilePlayer::Drawing() {
    // The record is counted even without a target, and false is returned then.
    ++drawn_;
    if (target_ == nullptr) return false;
    SelectTools();
    return true;
}

bool MetafilePlayer::Affordable(const TRect& bounds) {
    // Without a selected bitmap the record is not drawn, and it is also not reported as skipped.
    if (!target_->Bitmap()) return false;
    const DibSection& picture = *target_->Bitmap();
    const int64_t margin = target_->Pen()->logPen.Width + 1;
    const auto clipped = [&](int64_t low, int64_t high, int64_t extent) {
        return std::max<int64_t>(0, std::min(high + margin, extent) - std::max(low - margin, int64_t{0}));
    };
    // The bounds grow by the pen width plus one on each side and are clipped to the picture before
    // the area is taken. Example: bounds 10..20 by 10..20 with a 1-pixel pen on a 100×100 picture
    // cost (22 - 8)² = 196 pixels.
    const int64_t area = clipped(bounds.Left, bounds.Right, picture.Width()) * clipped(bounds.Top, bounds.Bottom, picture.Rows());
    // paintedPixels_ only grows over the whole playback. Once it passes the budget, every later
    // record is skipped too.
    const int64_t budget = kPaintedPixelsPerPicturePixel * int64_t{picture.Width()} * picture.Rows();
    paintedPixels_ += area;
    if (paintedPixels_ <= budget) return true;
    Skip();
    return false;
}

// The logical rect is mapped to target pixels and intersected with the current clip.
void MetafilePlayer::IntersectClipRect(const TRect& rect) { state_.clip = Intersection(state_.clip, ToTarget(rect)); }

void MetafilePlayer::SetDeviceClip(const TRect& rect, bool intersect) {
    // Device units bypass the world transform and the window mapping. The corners are reordered
    // because the placement may flip an axis.
    const TPoint a = state_.mapping.DeviceToTargetPixel(rect.Left, rect.Top);
    const TPoint b = state_.mapping.DeviceToTargetPixel(rect.Right, rect.Bottom);
    const TRect mapped = Rect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
    state_.clip = intersect ? Intersection(state_.clip, mapped) : mapped;
}

void MetafilePlayer::SelectTools() {
    target_->SetClipRect(state_.clip);
    // Opaque mode passes the text background colour, and transparent mode clears the background.
    target_->SetBackground(state_.text.BackMode == OPAQUE ? std::optional(state_.text.BackColor) : std::nullopt);
    const LOGPEN& pen = state_.pen;
    // The pen width is mapped like a logical x length and is at least one pixel, so width 0 draws
    // single-pixel lines.
    const int width = std::max(1, RoundedLength(state_.mapping.WidthOnTarget(pen.Width)));
    target_->SelectPen(CreatePen(pen.Style, width, pen.Color));
    target_->SelectBrush(CreateBrushIndirect(state_.brush));
}

TPoint MetafilePlayer::ToTarget(TPoint point) const { return state_.mapping.ToTargetPixel(point.X, point.Y); }

std::vector<TPoint> MetafilePlayer::ToTarget(std::span<const TPoint> points) const {
    std::vector<TPoint> mapped;
    mapped.reserve(points.size());
    for (const TPoint& point : points) mapped.push_back(ToTarget(point));
    return mapped;
}

TRect MetafilePlayer::ToTarget(const TRect& rect) const {
    const TPoint topLeft = ToTarget(TPoint{rect.Left, rect.Top});
    const TPoint bottomRight = ToTarget(TPoint{rect.Right, rect.Bottom});
    // The corners are sorted again because the mapping may flip an axis, as with MM_LOMETRIC's
    // upward y.
    return Rect(std::min(topLeft.X, bottomRight.X), std::min(topLeft.Y, bottomRight.Y),
                std::max(topLeft.X, bottomRight.X), std::max(topLeft.Y, bottomRight.Y));
}

void MetafilePlayer::StrokeTarget(std::span<const TPoint> points) {
    const std::vector<TPoint> mapped = ToTarget(points);
    if (Affordable(BoundsOf(mapped))) vantrel::Polyline(*target_, mapped);
}

void MetafilePlayer::BeginPath() {
    // Starting a path discards any figures of an unfinished one.
    path_ = MetafilePath();
    pathOpen_ = true;
}

void MetafilePlayer::AbortPath() {
    path_ = MetafilePath();
    pathOpen_ = false;
}

void MetafilePlayer::CloseFigure() {
    if (pathOpen_) path_.CloseFigure();
}

bool MetafilePlayer::AddedToPath(std::span<const TPoint> points, bool closed) {
    if (!pathOpen_) return false;
    path_.AddFigure(ToTarget(points), closed);
    return true;
}

void MetafilePlayer::DrawPath(bool fill, bool stroke) {
    pathOpen_ = false;
    // The path is taken and reset before drawing, so it is used up even when nothing gets drawn.
    const MetafilePath path = std::exchange(path_, MetafilePath());
    // An empty path is not counted as a drawing record.
    if (path.Figures().empty() || !Drawing()) return;
    const std::vector<TPoint> points = path.Points();
    if (!Affordable(BoundsOf(points))) return;
    if (fill) {
        // A null pen during the fill keeps PolyPolygon from stroking. The previous pen is selected
        // again for the stroke pass.
        const PenHandle pen = target_->SelectPen(CreatePen(PS_NULL, 1, 0));
        vantrel::PolyPolygon(*target_, points, path.Counts(), state_.polyFillMode);
        target_->SelectPen(pen);
    }
    if (!stroke) return;
    for (const MetafilePath::Figure& figure : path.Figures()) {
        std::vector<TPoint> line = figure.points;
        // A closed figure repeats its first point so the closing edge is stroked.
        if (figure.closed && !line.empty()) line.push_back(line.front());
        vantrel::Polyline(*target_, line);
    }
}

void MetafilePlayer::MoveTo(TPoint point) {
    state_.position = point;
    // Outside a path only the position moves; inside a path, a new figure starts.
    if (pathOpen_) path_.MoveTo(ToTarget(point));
}

void MetafilePlayer::LineTo(TPoint point) {
    PolylineTo(std::span(&point, 1));
}

void MetafilePlayer::Polyline(std::span<const TPoint> points) {
    if (AddedToPath(points, false)) return;
    if (Drawing()) StrokeTarget(points);
}

void MetafilePlayer::PolylineTo(std::span<const TPoint> points) {
    if (points.empty()) return;
    // The current position is put first, so the line starts where the last one ended. The position
    // moves to the last point even when nothing is drawn.
    std::vector<TPoint> line{state_.position};
    line.insert(line.end(), points.begin(), points.end());
    state_.position = points.back();
    if (pathOpen_) {
        path_.LineTo(ToTarget(line.front()), ToTarget(points));
        return;
    }
    if (Drawing()) StrokeTarget(line);
}

void MetafilePlayer::PolyBezier(std::span<const TPoint> points, bool fromCurrentPosition) {
    std::vector<TPoint> control;
    if (fromCurrentPosition) control.push_back(state_.position);
    control.insert(control.end(), points.begin(), points.end());
    // Needs a start point and at least one curve of three more control points. Trailing points
    // that do not make a full curve are ignored.
    if (control.size() < 4) return;
    std::vector<TPoint> line{control.front()};
    for (size_t i = 0; i + 3 < control.size(); i += 3) AddBezier(line, control[i], control[i + 1], control[i + 2], control[i + 3]);
    if (fromCurrentPosition) {
        // The first point is the current position, which PolylineTo adds itself, so it is dropped
        // here.
        return PolylineTo(std::span(line).subspan(1));
    }
    Polyline(line);
}

void MetafilePlayer::PolyPolyline(std::span<const TPoint> points, std::span<const int> counts) {
    // The whole record is counted once. Inside a path every part joins the path; otherwise each
    // part is stroked on its own.
    if (!pathOpen_ && !Drawing()) return;
    size_t start = 0;
    for (const int count : counts) {
        // Negative counts take no points, and counts past the end are cut to the points that
        // remain.
        const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), points.size() - start);
        if (!AddedToPath(points.subspan(start, n), false)) StrokeTarget(points.subspan(start, n));
        start += n;
    }
}

void MetafilePlayer::PolyPolygon(std::span<const TPoint> points, std::span<const int> counts) {
    // Inside a path each polygon becomes a closed figure. Outside one, all polygons are filled
    // together under the current fill mode.
    if (pathOpen_) {
        size_t start = 0;
        for (const int count : counts) {
            const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), points.size() - start);
            AddedToPath(points.subspan(start, n), true);
            start += n;
        }
        return;
    }
    if (!Drawing()) return;
    const std::vector<TPoint> mapped = ToTarget(points);
    if (Affordable(BoundsOf(mapped))) vantrel::PolyPolygon(*target_, mapped, counts, state_.polyFillMode);
}

void MetafilePlayer::Rectangle(const TRect& rect) {
    // In a path all four corners become a closed figure. Outside one, the rectangle is mapped by
    // two opposite corners.
    const TPoint corners[] = {{rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}};
    if (AddedToPath(corners, true)) return;
    if (!Drawing()) return;
    const TRect r = ToTarget(rect);
    if (Affordable(r)) vantrel::Rectangle(*target_, r.Left, r.Top, r.Right, r.Bottom);
}

void MetafilePlayer::RoundRect(const TRect& rect, TSize corner) {
    // Rounded rectangles cannot join a path, so they are skipped.
    if (pathOpen_) return Skip();
    if (!Drawing()) return;
    const TRect r = ToTarget(rect);
    if (!Affordable(r)) return;
    vantrel::RoundRect(*target_, r.Left, r.Top, r.Right, r.Bottom,
                       RoundedLength(state_.mapping.WidthOnTarget(corner.cx)),
                       RoundedLength(state_.mapping.HeightOnTarget(corner.cy)));
}

void MetafilePlayer::Ellipse(const TRect& rect) {
    // In a path the ellipse becomes a 64-corner polygon of its mapped box.
    if (pathOpen_) {
        const TRect box = ToTarget(rect);
        path_.AddFigure(EllipseCorners(box), true);
        return;
    }
    if (!Drawing()) return;
    const TRect r = ToTarget(rect);
    if (Affordable(r)) vantrel::Ellipse(*target_, r.Left, r.Top, r.Right, r.Bottom);
}

void MetafilePlayer::ArcFigure(ArcKind kind, const TRect& rect, TPoint start, TPoint end) {
    if (pathOpen_) return Skip();
    if (!Drawing()) return;
    const TRect r = ToTarget(rect);
    if (!Affordable(r)) return;
    TPoint from = ToTarget(start), to = ToTarget(end);
    // Arcs run counter-clockwise in logical space: a mirroring mapping or a clockwise
    // direction turns them on the picture.
    if (state_.mapping.Mirrors() != state_.clockwise) std::swap(from, to);
    using Figure = bool (*)(DeviceContext&, int, int, int, int, int, int, int, int);
    const Figure figure = kind == ArcKind::Arc ? vantrel::Arc : kind == ArcKind::Chord ? vantrel::Chord : vantrel::Pie;
    figure(*target_, r.Left, r.Top, r.Right, r.Bottom, from.X, from.Y, to.X, to.Y);
}

void MetafilePlayer::SetPixel(TPoint point, PlatformColor color) {
    if (!Drawing()) return;
    const TPoint p = ToTarget(point);
    vantrel::SetPixel(*target_, p.X, p.Y, color);
}

void MetafilePlayer::Text(TPoint point, std::string_view utf8, const std::optional<TRect>& opaqueRect) {
    // A record with neither text nor an opaque rectangle is not counted.
    if (utf8.empty() && !opaqueRect) return;
    if (pathOpen_) return Skip();
    // With TA_UPDATECP the text starts at the current position, and the record's point is ignored.
    const bool updatePosition = (state_.text.Align & TA_UPDATECP) != 0;
    const TPoint reference = updatePosition ? state_.position : point;
    if (!Drawing()) return;
    if (opaqueRect) {
        const TRect box = ToTarget(*opaqueRect);
        if (!Affordable(box)) return;
        FillRect(*target_, box, CreateSolidBrush(state_.text.BackColor));
    }
    if (utf8.empty()) return;
    LOGFONT font = state_.font;
    // The font height is mapped as a y length, and 0 stands for the default of -16. The mapped
    // magnitude is at least 1 and keeps the logical sign, so a height of 0 becomes negative.
    const double height = state_.mapping.HeightOnTarget(font.Height == 0 ? kDefaultFontHeight : font.Height);
    font.Height = (font.Height > 0 ? 1 : -1) * std::max(1, RoundedLength(height));
    const TPoint p = ToTarget(reference);
    int advance = -1;
    try {
        advance = DrawTextLine(*target_, p.X, p.Y, utf8, font, state_.text);
    } catch (const EPictureTooLarge&) {
        // A line of text too large to render is left out like any record that cannot be drawn.
    }
    // A negative advance means the line was not drawn. The record is uncounted again and then
    // reported as skipped.
    if (advance < 0) {
        --drawn_;
        Skip();
    } else if (updatePosition) {
        // The pixel advance goes back to logical units through the x scale, and the 1e-9 floor
        // avoids division by zero. Example: 40 pixels at 2 pixels per unit move the position by
        // 20.
        const double logicalAdvance = advance / std::max(state_.mapping.WidthOnTarget(1), 1e-9);
        state_.position.X = static_cast<int32_t>(std::clamp<double>(reference.X + logicalAdvance, INT32_MIN, INT32_MAX));
    }
}

void MetafilePlayer::PatBlt(const TRect& rect, uint32_t rop) {
    // Only the three raster operations that ignore the destination's pixels are played; any other
    // is skipped.
    if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS) {
        Skip();
        return;
    }
    if (!Drawing()) return;
    const TRect r = ToTarget(rect);
    if (!Affordable(r)) return;
    // PATCOPY fills with the current brush, while BLACKNESS and WHITENESS fill with solid black or
    // white.
    const BrushHandle brush = rop == PATCOPY ? CreateBrushIndirect(state_.brush)
                                             : CreateSolidBrush(rop == WHITENESS ? 0xFFFFFF : 0);
    FillRect(*target_, r, brush);
}

void MetafilePlayer::Bitmap(const BitmapRecord& record) {
    // The raster comes from the callback given at construction. A missing callback, or no raster
    // for this record, means a skip.
    const MetafileRaster* raster = rasters_ ? rasters_(record) : nullptr;
    if (raster == nullptr) {
        Skip();
        return;
    }
    if (!Drawing()) return;
    const TPoint topLeft = ToTarget(TPoint{raster->dest.Left, raster->dest.Top});
    const TPoint bottomRight = ToTarget(TPoint{raster->dest.Right, raster->dest.Bottom});
    const TRect& s = raster->source;
    // The budget is charged on the sorted bounds. The blit itself keeps the corners' order, so a
    // flipped axis passes a negative width or height.
    if (!Affordable(BoundsOf(std::vector<TPoint>{topLeft, bottomRight}))) return;
    if (record.blend) {
        DeviceContext source;
        source.SelectBitmap(raster->bitmap);
        // The packed blend value is split into its four bytes, lowest first, in the order of
        // BLENDFUNCTION's fields.
        const BLENDFUNCTION blend{static_cast<uint8_t>(*record.blend), static_cast<uint8_t>(*record.blend >> 8),
                                  static_cast<uint8_t>(*record.blend >> 16), static_cast<uint8_t>(*record.blend >> 24)};
        AlphaBlend(*target_, topLeft.X, topLeft.Y, bottomRight.X - topLeft.X, bottomRight.Y - topLeft.Y, source, s.Left,
                   s.Top, s.Width(), s.Height(), blend);
        return;
    }
    StretchDIBits(*target_, topLeft.X, topLeft.Y, bottomRight.X - topLeft.X, bottomRight.Y - topLeft.Y, s.Left, s.Top,
                  s.Width(), s.Height(), raster->bitmap->bits, raster->bitmap->info);
}

}  // namespace vantrel
