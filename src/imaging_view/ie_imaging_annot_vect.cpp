/*
 * Reads each annotation mark's fixed-size attribute record through TMarkAttributes and creates a
 * matching vector object in the view. CopyToTZozozUdVect chooses a Copy function by mark type.
 * Each Copy function first adds an object through AddObjectOfKind, which uses the new-object
 * template with its kind switched, and then sets the object's rectangle, pen, brush, font, text or
 * picture. Coordinates, line sizes and font heights read from the record are clamped before use.
 */
#include "imaging_view/ie_imaging_annot_vect.h"

#include <algorithm>
#include <cmath>

#include <QString>

#include "coding/little_endian.h"
#include "imaging/model/ie_imaging_annot.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

namespace {

// Transparency given to highlighted line and freehand marks; marks that are not highlighted get
// kOpaque.
constexpr int kHalfTransparent = 127;
constexpr int kOpaque = 255;
constexpr int kBoldWeight = 700;
// Sizes read from a file are held to what a page can show, so that a damaged mark cannot ask
// for glyphs or pens millions of pixels large.
constexpr int kMostLineSize = 1000;
constexpr double kMostFontPixels = 4096;
constexpr double kPointsPerInch = 72;

// Offsets in the mark's attribute record.
constexpr size_t kBoundsOffset = 4;
constexpr size_t kColor1Offset = 20;
constexpr size_t kColor2Offset = 24;
constexpr size_t kHighlightOffset = 28;
constexpr size_t kLineSizeOffset = 36;
constexpr size_t kFontWeightOffset = 64;
constexpr size_t kFontItalicOffset = 68;
constexpr size_t kFontUnderlineOffset = 69;
constexpr size_t kFontStrikeOutOffset = 70;
constexpr size_t kFontFaceOffset = 76;
constexpr size_t kFontFaceSize = 32;

// Positions read from a file are held to the largest picture a view can show.
constexpr int64_t kMostCoordinate = int64_t{1} << 24;

// Saturates instead of wrapping: a stored 2^30 becomes 2^24, which is 16777216.
int Coordinate(int64_t value) { return static_cast<int>(std::clamp(value, -kMostCoordinate, kMostCoordinate)); }

// A point of a mark, relative to the top-left of its bounds.
QPoint MarkPoint(QPoint origin, const TIEImagingObject::TPoint& point) {
    // The sums are taken in 64 bits before clamping, so adding a large point offset to the origin
    // cannot overflow int.
    return QPoint(Coordinate(int64_t{origin.x()} + point.X), Coordinate(int64_t{origin.y()} + point.Y));
}

class TMarkAttributes {
public:
    explicit TMarkAttributes(const TIEImagingObject& mark) : bytes_(mark.Attributes) {}

    // Reads four little-endian bytes at the offset as a signed value.
    int32_t Int(size_t offset) const { return static_cast<int32_t>(GetLE32(&bytes_[offset])); }
    QRect Bounds() const {
        // The record holds left, top, right and bottom as four consecutive 32-bit values, and the
        // QRect is built from its two corners, so right and bottom keep the stored values.
        return QRect(QPoint(Coordinate(Int(kBoundsOffset)), Coordinate(Int(kBoundsOffset + 4))),
                     QPoint(Coordinate(Int(kBoundsOffset + 8)), Coordinate(Int(kBoundsOffset + 12))));
    }
    // Stored blue, green, red; the platform value holds red in its low byte.
    TColor Color(size_t offset) const {
        // Example: stored bytes 0x10, 0x20, 0x30 (blue, green, red) give 0x102030, with red 0x30
        // in the low byte.
        return TColor{bytes_[offset + 2]} | TColor{bytes_[offset + 1]} << 8 | TColor{bytes_[offset]} << 16;
    }
    bool Highlighted() const { return Int(kHighlightOffset) != 0; }
    // Negative line sizes become 0, and sizes above 1000 become 1000.
    int LineSize() const { return std::clamp(Int(kLineSizeOffset), 0, kMostLineSize); }
    std::string FaceName() const {
        const auto* face = reinterpret_cast<const char*>(&bytes_[kFontFaceOffset]);
        size_t length = 0;
        while (length < kFontFaceSize && face[length] != '\0') ++length;
        // The bytes are read as Latin-1 and returned as UTF-8 text through QString.
        return QString::fromLatin1(face, static_cast<qsizetype>(length)).toStdString();
    }
    // Bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
    int FontStyle() const {
        // Example: a weight of 700 with the italic byte set gives 1 | 2 = 3.
        return (Int(kFontWeightOffset) >= kBoldWeight ? 1 : 0) | (bytes_[kFontItalicOffset] ? 2 : 0) |
               (bytes_[kFontUnderlineOffset] ? 4 : 0) | (bytes_[kFontStrikeOutOffset] ? 8 : 0);
    }

private:
    // Refers to the mark's array instead of copying it, so a TMarkAttributes must not outlive its
    // mark.
    const std::array<uint8_t, TIEImagingObject::kAttributesSize>& bytes_;
};

int AddObjectOfKind(TZozozUdVect& vect, TIEVKind kind) {
    // The template's kind is saved, switched to the wanted kind for AddNewObject and restored
    // afterwards, so objects made later from the template keep its previous kind.
    TIEVObjectRecord& templ = vect.NewObjectTemplate();
    const TIEVKind templateKind = templ.Kind;
    vect.SetObjectKind(kIEVTemplate, kind);
    const int hobj = vect.AddNewObject();
    templ.Kind = templateKind;
    return hobj;
}

void SetSolidPen(TZozozUdVect& vect, int hobj, const TMarkAttributes& attributes) {
    vect.SetObjectPenColor(hobj, attributes.Color(kColor1Offset));
    vect.SetObjectPenStyle(hobj, psSolid);
    vect.SetObjectPenWidth(hobj, attributes.LineSize());
}

void CopyLine(const TIEImagingObject& mark, const TMarkAttributes& attributes, TZozozUdVect& vect) {
    const int hobj = AddObjectOfKind(vect, ievkLine);
    const QRect bounds = attributes.Bounds();
    QRect ends = bounds;
    // With two or more points, the first two points, relative to the bounds' top-left, are the
    // line's ends. Otherwise the bounds themselves are the line's rectangle.
    if (mark.Points.size() >= 2) {
        ends = QRect(MarkPoint(bounds.topLeft(), mark.Points[0]), MarkPoint(bounds.topLeft(), mark.Points[1]));
    }
    vect.SetObjectRect(hobj, ends);
    SetSolidPen(vect, hobj, attributes);
    vect.SetObjectBeginShape(hobj, 0);
    vect.SetObjectEndShape(hobj, 0);
    vect.SetObjectTransparency(hobj, attributes.Highlighted() ? kHalfTransparent : kOpaque);
}

void CopyFreehand(const TIEImagingObject& mark, const TMarkAttributes& attributes, TZozozUdVect& vect) {
    const int hobj = AddObjectOfKind(vect, ievkPolyline);
    const QPoint origin = attributes.Bounds().topLeft();
    std::vector<QPoint> points;
    points.reserve(mark.Points.size());
    for (const TIEImagingObject::TPoint& point : mark.Points) points.push_back(MarkPoint(origin, point));
    vect.SetObjectPolyline(hobj, points);
    // A mark with no points still gets its position and size from its bounds.
    if (points.empty()) vect.SetObjectRect(hobj, attributes.Bounds());
    SetSolidPen(vect, hobj, attributes);
    vect.SetObjectTransparency(hobj, attributes.Highlighted() ? kHalfTransparent : kOpaque);
}

void CopyBox(const TMarkAttributes& attributes, bool filled, TZozozUdVect& vect) {
    const int hobj = AddObjectOfKind(vect, ievkBox);
    vect.SetObjectRect(hobj, attributes.Bounds());
    // A filled box is drawn by a solid brush in colour 1 with no pen; a hollow box is drawn by a
    // solid pen with a clear brush.
    if (filled) {
        vect.SetObjectBrushColor(hobj, attributes.Color(kColor1Offset));
        vect.SetObjectBrushStyle(hobj, bsSolid);
        vect.SetObjectPenStyle(hobj, psClear);
    } else {
        SetSolidPen(vect, hobj, attributes);
        vect.SetObjectBrushStyle(hobj, bsClear);
    }
    // Boxes carry highlighting as the object's highlight flag instead of half transparency.
    vect.SetObjectHighlight(hobj, attributes.Highlighted());
}

void CopyText(const TIEImagingObject& mark, const TMarkAttributes& attributes, TZozozUdVect& vect) {
    const int hobj = AddObjectOfKind(vect, ievkMemo);
    // Only the last text type has a background: its brush is colour 1 and its text colour 2. The
    // other text types use colour 1 for the text and a clear brush.
    const bool withBackground = mark.MarkType() == imtLastText;
    vect.SetObjectRect(hobj, attributes.Bounds());
    vect.SetObjectPenColor(hobj, attributes.Color(withBackground ? kColor2Offset : kColor1Offset));
    vect.SetObjectBrushColor(hobj, withBackground ? attributes.Color(kColor1Offset) : TColor{0xFFFFFF});
    vect.SetObjectBrushStyle(hobj, withBackground ? bsSolid : bsClear);
    if (TIEVObjectRecord* record = vect.GetObjectRecord(hobj)) record->BorderStyle = psClear;
    // Points in the mark; pixels of the screen the marks were made on in the object.
    const double pixels = std::nearbyint(mark.FontHeight() / kPointsPerInch * TIEImagingAnnot::kScreenDPI);
    vect.SetObjectFontHeight(hobj, -static_cast<int>(std::clamp(pixels, -kMostFontPixels, kMostFontPixels)));
    vect.SetObjectFontName(hobj, attributes.FaceName());
    vect.SetObjectFontStyle(hobj, attributes.FontStyle());
    vect.SetObjectTextAlign(hobj, 0);
    vect.SetObjectText(hobj, mark.Text);
}

void CopyImage(const TIEImagingObject& mark, const TMarkAttributes& attributes, TZozozUdVect& vect) {
    const int hobj = AddObjectOfKind(vect, ievkBitmap);
    vect.SetObjectRect(hobj, attributes.Bounds());
    vect.SetObjectBitmap(hobj, mark.Image.get());
}

}  // namespace

void CopyToTZozozUdVect(const TIEImagingAnnot& annot, TZozozUdVect& vect) {
    // Marks are handled in their stored order, so the objects are added in the same order.
    for (const auto& mark : annot.Objects) {
        const TMarkAttributes attributes(*mark);
        const int32_t type = mark->MarkType();
        if (type == imtImage) CopyImage(*mark, attributes, vect);
        else if (type == imtStraightLine) CopyLine(*mark, attributes, vect);
        else if (type == imtFreehandLine) CopyFreehand(*mark, attributes, vect);
        else if (type == imtHollowRect || type == imtFilledRect) CopyBox(attributes, type == imtFilledRect, vect);
        else if (type >= imtFirstText && type <= imtLastText) CopyText(*mark, attributes, vect);
    }
}

}  // namespace vantrel
