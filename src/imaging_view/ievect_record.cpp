/*
 * Helpers around the vector object record: unit names, conversion between the fixed 60-byte font
 * block and QFont, and the mapping of polyline points from their own point box into the object's
 * box. PolylineScale feeds PolylineBitmapPoints, which NormalizePolyline uses to refit both boxes
 * once the points change.
 */
#include "imaging_view/ievect_record.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font_face.h"
#include "imaging/model/saturated_int.h"
#include "imaging/model/utf8_prefix.h"

namespace vantrel {

const char* IEUnitText(TIEUnits unit) {
    static constexpr const char* kTexts[] = {"pixels", "inches", "km", "mt", "cm", "mm", "microns", "nanometers"};
    // Any value past the last unit is written as "pixels".
    return unit <= ieuNANOMETERS ? kTexts[unit] : kTexts[0];
}

std::string TIEVLogFont::FaceNameText() const {
    // The name ends at the first NUL, or fills the whole array when there is none.
    const auto end = std::find(FaceName.begin(), FaceName.end(), '\0');
    return std::string(FaceName.begin(), end);
}

void TIEVLogFont::SetFaceName(const std::string& name) {
    // The limit leaves the last byte free, so a NUL always ends the name. Filling with zeros first
    // clears any longer old name, keeping the byte-for-byte comparison valid.
    const size_t length = Utf8PrefixLength(name, FaceName.size() - 1);
    FaceName.fill('\0');
    std::copy_n(name.begin(), length, FaceName.begin());
}

QFont IEVLogFontToQFont(const TIEVLogFont& font, double zoom) {
    QFont result(QString::fromStdString(SubstituteFamily(font.FaceNameText())));
    // The sign of Height is ignored: -12 at zoom 1.5 gives 18 pixels. Results under 1 pixel after
    // truncation leave Qt's default size.
    const int height = static_cast<int>(std::trunc(std::abs(font.Height) * zoom));
    if (height > 0) result.setPixelSize(height);
    result.setWeight(font.Weight >= 700 ? QFont::Bold : QFont::Normal);
    result.setItalic(font.Italic != 0);
    result.setUnderline(font.Underline != 0);
    result.setStrikeOut(font.StrikeOut != 0);
    // Only the antialiased quality value asks for antialiasing; all other values leave Qt's
    // default.
    result.setStyleStrategy(font.Quality == kAntialiasedQuality ? QFont::PreferAntialias : QFont::PreferDefault);
    return result;
}

QFont IEVTextObjectFont(const TIEVLogFont& font, double zoom, int boxHeight) {
    QFont result = IEVLogFontToQFont(font, zoom);
    if (font.Height == 0) result.setPixelSize(std::max(1, boxHeight));
    return result;
}

TIEVLogFont IEVLogFontFromQFont(const QFont& font) {
    TIEVLogFont result;
    // The height is stored negative. A font with only a point size is converted at 96 dpi, so 9 pt
    // becomes 12 px and a Height of -12. Width, Quality and the other fields keep their defaults.
    result.Height = font.pixelSize() > 0 ? -font.pixelSize() : -static_cast<int>(std::lround(font.pointSizeF() * 96 / 72));
    result.Weight = font.bold() ? 700 : 400;
    result.Italic = font.italic() ? 1 : 0;
    result.Underline = font.underline() ? 1 : 0;
    result.StrikeOut = font.strikeOut() ? 1 : 0;
    result.SetFaceName(font.family().toStdString());
    return result;
}

void PolylineScale(const TIEVObjectRecord& record, double& sx, double& sy) {
    // For points spanning x 0 to 10 in a box from X1 100 to X2 150, sx is 50 / 10 = 5.
    sx = record.PolyMaxX == record.PolyMinX ? 1.0 : double(record.X2 - record.X1) / (record.PolyMaxX - record.PolyMinX);
    sy = record.PolyMaxY == record.PolyMinY ? 1.0 : double(record.Y2 - record.Y1) / (record.PolyMaxY - record.PolyMinY);
}

std::vector<QPoint> PolylineBitmapPoints(const TIEVObjectRecord& record) {
    double sx = 1, sy = 1;
    PolylineScale(record, sx, sy);
    std::vector<QPoint> points;
    points.reserve(record.PolyPoints.size());
    for (const QPoint& point : record.PolyPoints) {
        // Each point is offset from the point box's minimum, scaled and rounded, then shifted by
        // X1. Continuing the example, x 4 becomes 20 and then 120.
        const double x = SaturatedRound((static_cast<double>(point.x()) - record.PolyMinX) * sx);
        const double y = SaturatedRound((static_cast<double>(point.y()) - record.PolyMinY) * sy);
        points.emplace_back(SaturatedTrunc(x + record.X1), SaturatedTrunc(y + record.Y1));
    }
    return points;
}

void NormalizePolyline(TIEVObjectRecord& record) {
    // An empty point list leaves both boxes unchanged.
    if (record.PolyPoints.empty()) return;
    const std::vector<QPoint> placed = PolylineBitmapPoints(record);
    QRect box(placed.front(), placed.front());
    QRect pointBox(record.PolyPoints.front(), record.PolyPoints.front());
    for (size_t i = 0; i < placed.size(); ++i) {
        // A one-point QRect has its right edge equal to its left, so the united rects end up with
        // right() and bottom() at the largest coordinates.
        box = box.united(QRect(placed[i], placed[i]));
        pointBox = pointBox.united(QRect(record.PolyPoints[i], record.PolyPoints[i]));
    }
    // The placed points were computed from the old box, so the boxes are overwritten only after
    // both are measured.
    record.X1 = box.left();
    record.Y1 = box.top();
    record.X2 = box.right();
    record.Y2 = box.bottom();
    record.PolyMinX = pointBox.left();
    record.PolyMinY = pointBox.top();
    record.PolyMaxX = pointBox.right();
    record.PolyMaxY = pointBox.bottom();
}

}  // namespace vantrel
