#pragma once
// The vector object record kept by TZozozUdVect, its kinds, measure units and font block.
#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include <QFont>
#include <QPoint>
#include <QRect>

#include "imaging/model/ie_char_format.h"
#include "imaging_view/ie_layer.h"
#include "qt_support/system_colors.h"

namespace vantrel {

enum TIEVKind : uint8_t {
    ievkNone,
    ievkLine,
    ievkBox,
    ievkEllipse,
    ievkArc,
    ievkBitmap,
    ievkText,
    ievkRuler,
    ievkPolyline,
    ievkAngle,
    ievkMemo,
    ievkLabelledLine,
};

enum TIEUnits : uint8_t {
    ieuPIXELS,
    ieuINCHES,
    ieuKM,
    ieuMETERS,
    ieuCENTIMETERS,
    ieuMILLIMETERS,
    ieuMICRONS,
    ieuNANOMETERS,
};

// The text every measure writes after its value ("pixels", "inches", "mm", ...).
const char* IEUnitText(TIEUnits unit);

// Pen and brush styles as stored in a record (the platform's numbering).
enum TIEVPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TIEVBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// The 60-byte font block of the platform's layout. Reserved bytes and the unused tail of the
// face name are always zero, so equal fonts compare equal byte for byte.
struct TIEVLogFont {
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t Escapement = 0;
    int32_t Orientation = 0;
    int32_t Weight = 400;
    uint8_t Italic = 0;
    uint8_t Underline = 0;
    uint8_t StrikeOut = 0;
    uint8_t CharSet = 1;
    uint8_t OutPrecision = 0;
    uint8_t ClipPrecision = 0;
    uint8_t Quality = 0;
    uint8_t PitchAndFamily = 0;
    std::array<char, 32> FaceName{};

    bool operator==(const TIEVLogFont&) const = default;
    std::string FaceNameText() const;
    // Keeps the first 31 bytes of the UTF-8 name, cut on a character boundary.
    void SetFaceName(const std::string& name);
};
static_assert(sizeof(TIEVLogFont) == 60);

inline constexpr uint8_t kAntialiasedQuality = 4;

// The Qt font of the block, its face name mapped through the engine's substitutes; the height
// in pixels scaled by zoom (0 keeps Qt's default size).
QFont IEVLogFontToQFont(const TIEVLogFont& font, double zoom = 1.0);
TIEVLogFont IEVLogFontFromQFont(const QFont& font);
// The font a text object is written in: its own scaled by zoom, or as high as its box (pixels)
// when its height is 0.
QFont IEVTextObjectFont(const TIEVLogFont& font, double zoom, int boxHeight);

struct TIEVCurvePoint {
    double X = 0, Y = 0;
};

// The vector mouse interactions, bits of TIEVMouseInteractItems.
enum TIEVMouseInteractItem : uint16_t {
    mivMeasureArea = 1 << 0,
    mivMeasureLength = 1 << 1,
    mivCreateLine = 1 << 2,
    mivCreateBox = 1 << 3,
    mivCreateEllipse = 1 << 4,
    mivCreateBitmap = 1 << 5,
    mivCreateText = 1 << 6,
    mivSelectObjects = 1 << 7,
    mivDragLength = 1 << 8,
    mivCreateRuler = 1 << 9,
    mivCreatePolyline = 1 << 10,
    mivCreateAngle = 1 << 11,
    mivCreateMemo = 1 << 12,
    mivCreateLabelledLine = 1 << 13,
    mivEditPolylinePoints = 1 << 14,
    mivNoClickCreate = 1 << 15,
};
using TIEVMouseInteractItems = uint16_t;

enum TIEVObjectFlag : uint8_t { ievfSelectable = 1, ievfMovable = 2, ievfResizable = 4, ievfVisible = 8 };

// One vector object: its box in bitmap pixels and how it is drawn. Owned members are values.
struct TIEVObjectRecord {
    int32_t X1 = 0, Y1 = 0, X2 = 63, Y2 = 63;
    TIEVKind Kind = ievkNone;
    int32_t Transparency = 255;
    std::vector<uint8_t> UserData;
    uint8_t BeginShape = 0, EndShape = 0;
    int32_t ShapeWidth = 10, ShapeLength = 20;
    TColor LabelBrushColor = 0xFFFFFF;
    uint8_t LabelBrushStyle = bsSolid;
    uint8_t LabelPosition = 1;
    TColor PenColor = clBlack;
    uint8_t PenStyle = psSolid;
    int32_t PenWidth = 1;
    TColor BrushColor = 0xFFFFFF;
    uint8_t BrushStyle = bsClear;
    bool Highlight = false;
    double ArcStart = 0, ArcEnd = 2 * std::numbers::pi;
    int32_t BitmapIndex = -1;
    bool BitmapBorder = false;
    bool HasText = false;  // Text is set (an empty text differs from none)
    std::string Text;      // UTF-8, line feeds only
    bool HasFont = false;
    TIEVLogFont Font;
    uint8_t TextAlign = 0;
    bool AutoSize = false;
    bool FixedFont = true;
    // Memos: one format index per byte of Text (empty for none) into CharFormats.
    std::vector<int32_t> CharFormatIndex;
    std::vector<TIEVCharFormat> CharFormats;
    std::vector<TIEVCurvePoint> Curve;
    int32_t CurveAngle = -10;
    bool Editable = true;
    int32_t LineSpacing = 0;
    TColor BorderColor = 0xFFFFFF;
    uint8_t BorderStyle = psSolid;
    int32_t FixedLineHeight = 0;
    bool BackgroundBitmap = false;
    double MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
    std::string Name;
    int32_t Tag = 0;
    uint8_t Flags = ievfSelectable | ievfMovable | ievfResizable | ievfVisible;
    TIEUnits RulerUnit = ieuPIXELS;
    uint8_t RulerType = 2;
    std::vector<QPoint> PolyPoints;
    int32_t PolyMinX = 0, PolyMinY = 0, PolyMaxX = 0, PolyMaxY = 0;
    bool PolyClosed = false;
    std::vector<QPoint> ScreenPoints;
    std::array<QPoint, 3> AnglePoints{QPoint(0, 0), QPoint(50, 0), QPoint(50, 50)};
    QRect DragStartRect;
    int32_t DrawnLeft = 0, DrawnTop = 0, DrawnRight = 0, DrawnBottom = 0;
    int32_t DrawnPenWidth = 0;
    TIEVSoftShadow SoftShadow;

    bool Visible() const { return (Flags & ievfVisible) != 0; }
    bool Selectable() const { return (Flags & ievfSelectable) != 0; }
};

// The object's box with its corners ordered.
inline QRect OrderedBox(const TIEVObjectRecord& record) {
    return QRect(QPoint(record.X1, record.Y1), QPoint(record.X2, record.Y2)).normalized();
}

// Scale from a polyline's point box onto its object box, 1.0 on an axis where the points do
// not spread.
void PolylineScale(const TIEVObjectRecord& record, double& sx, double& sy);
// The polyline's points placed in its box, in bitmap pixels.
std::vector<QPoint> PolylineBitmapPoints(const TIEVObjectRecord& record);
// Refits the box to the points (mapped with the current scale) and the point box to the points,
// so that an edited polyline keeps its place and scale.
void NormalizePolyline(TIEVObjectRecord& record);

}  // namespace vantrel
