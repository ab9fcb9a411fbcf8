#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/text_out.h"
#include "platform/graphics/metafile_content.h"
#include "platform/graphics/metafile_mapping.h"
#include "platform/graphics/metafile_objects.h"
#include "platform/graphics/metafile_path.h"

namespace vantrel {

// A bitmap record as stored: where it goes (logical units) and its packed bitmap parts.
struct BitmapRecord {
    TRect dest;
    StoredSource source;
    std::span<const uint8_t> info;
    std::optional<std::span<const uint8_t>> bits;  // right after the colour table when not given
    // An alpha blend's function (operation, flags, constant alpha, alpha format from the low
    // byte up); a plain copy without.
    std::optional<uint32_t> blend = std::nullopt;
};

// Answers the decoded bitmap of a bitmap record, or null to leave the record out.
using RasterSource = std::function<const MetafileRaster*(const BitmapRecord&)>;

// The state a metafile's drawing records change, saved and restored as a whole.
struct MetafileDcState {
    explicit MetafileDcState(const MetafileMapping& initialMapping) : mapping(initialMapping) {}

    MetafileMapping mapping;
    LOGPEN pen;
    LOGBRUSH brush{BS_SOLID, 0xFFFFFF, 0};
    LOGFONT font;
    TextStyle text;
    int polyFillMode = ALTERNATE;
    bool clockwise = false;
    TPoint position;  // logical
    std::optional<TRect> clip;  // target pixels
};

// Block-transfer operations that paint without a source bitmap.
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

enum class ArcKind { Arc, Chord, Pie };

// Drawing records played (or, without a target, found) and records skipped.
struct MetafilePlayCounts {
    int drawn = 0;
    int skipped = 0;
};

// Plays the records of a Windows or enhanced metafile, as the record readers decode them, onto
// a device context: the state records change the state, the object records fill the object
// table, the drawing records draw through the context with the selected pen, brush and font.
// Without a target nothing is drawn; the drawing records are only counted, which tells whether
// a file holds anything to show.
class MetafilePlayer {
public:
    MetafilePlayer(DeviceContext* target, const MetafileMapping& mapping, RasterSource rasters);
    // Gives the target back the clip rectangle and hatch background it had.
    ~MetafilePlayer();
    MetafilePlayer(MetafilePlayer&&) = default;
    MetafilePlayer& operator=(MetafilePlayer&&) = delete;

    MetafileDcState& State() { return state_; }
    MetafileObjects& Objects() { return objects_; }

    // At most kMaxSavedStates are kept; further saves are ignored. A negative level restores
    // the state saved that many saves ago, a positive one the state of that depth; levels out
    // of range are ignored.
    void SaveDC();
    void RestoreDC(int level);
    // Takes the object's pen, brush or font as the current one; an empty slot changes nothing.
    void SelectObject(const MetafileObject* object);

    // Between BeginPath and EndPath lines, polygons, curves, rectangles and ellipses are added
    // to the path instead of being drawn (other figures and text are skipped); FillPath,
    // StrokePath and StrokeAndFillPath then draw it with the brush, the pen or both.
    void BeginPath();
    void EndPath() { pathOpen_ = false; }
    void AbortPath();
    void CloseFigure();
    void DrawPath(bool fill, bool stroke);

    void MoveTo(TPoint point);
    void LineTo(TPoint point);
    void Polyline(std::span<const TPoint> points);
    // From the current position through the points, which it then ends at.
    void PolylineTo(std::span<const TPoint> points);
    // Cubic Bézier curves: a start point then three points per curve (from the current
    // position without the start point).
    void PolyBezier(std::span<const TPoint> points, bool fromCurrentPosition);
    void PolyPolyline(std::span<const TPoint> points, std::span<const int> counts);
    void PolyPolygon(std::span<const TPoint> points, std::span<const int> counts);
    void Rectangle(const TRect& rect);
    void RoundRect(const TRect& rect, TSize corner);
    void Ellipse(const TRect& rect);
    void ArcFigure(ArcKind kind, const TRect& rect, TPoint start, TPoint end);
    void SetPixel(TPoint point, PlatformColor color);
    // Text at the reference point (the current position with TA_UPDATECP); with an opaque
    // rectangle its box is first filled with the background colour.
    void Text(TPoint point, std::string_view utf8, const std::optional<TRect>& opaqueRect);
    void PatBlt(const TRect& rect, uint32_t rop);
    void Bitmap(const BitmapRecord& record);

    // Clipping to rectangles: the logical rectangle intersected with the clip; a rectangle of
    // the metafile's device replacing or intersecting it; none.
    void IntersectClipRect(const TRect& rect);
    void SetDeviceClip(const TRect& rect, bool intersect);
    void ResetClip() { state_.clip.reset(); }

    // A record that draws something this player cannot.
    void Skip() { ++skipped_; }

    MetafilePlayCounts Counts() const { return {drawn_, skipped_}; }

private:
    void SelectTools();
    void StrokeTarget(std::span<const TPoint> points);
    std::vector<TPoint> ToTarget(std::span<const TPoint> points) const;
    TPoint ToTarget(TPoint point) const;
    TRect ToTarget(const TRect& rect) const;
    // Counts a drawing record; true when it is to be drawn.
    bool Drawing();
    // Charges the part of the picture that a drawing within bounds (target pixels, widened by
    // the pen) may paint; once the budget is spent, drawing records are skipped.
    bool Affordable(const TRect& bounds);

    // The figure goes to the open path; true when there is one.
    bool AddedToPath(std::span<const TPoint> points, bool closed);

    DeviceContext* target_;
    std::optional<TRect> targetClip_;
    std::optional<PlatformColor> targetBackground_;
    RasterSource rasters_;
    MetafileDcState state_;
    std::vector<MetafileDcState> saved_;
    MetafileObjects objects_;
    MetafilePath path_;
    bool pathOpen_ = false;
    int drawn_ = 0;
    int skipped_ = 0;
    int64_t paintedPixels_ = 0;
};

// Drawing records together paint at most this many times the picture's pixels, which bounds
// the work a file of many large figures can cause.
constexpr int64_t kPaintedPixelsPerPicturePixel = 256;

// The deepest stack of saved states.
constexpr size_t kMaxSavedStates = 1024;

}  // namespace vantrel
