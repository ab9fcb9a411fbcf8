#pragma once
#include <cstdint>

namespace vantrel {

// The enumerations and sets of the image views.

enum TIEBackgroundStyle : uint8_t {
    iebsSolid,
    iebsHorizontal,
    iebsVertical,
    iebsFDiagonal,
    iebsBDiagonal,
    iebsCross,
    iebsDiagCross,
    iebsChessboard,
    iebsDiagonals,
    iebsCropped,
    iebsCropShadow,
    iebsGradient,
};
constexpr int kBackgroundStyleCount = 12;

enum TIEWallPaperStyle : uint8_t { iewoNormal, iewoStretch, iewoTile };

// Which coordinates Select and SelectCustom take.
enum TIESelectionBase : uint8_t { iesbClientArea, iesbBitmap };

// Selection and layer grips, in the order of the layer grip rectangles (value = position + 1).
enum TIEGrip : uint8_t {
    ieNone,
    ieTopLeft,
    ieTopRight,
    ieBottomRight,
    ieBottomLeft,
    ieLeftSide,
    ieRightSide,
    ieTopSide,
    ieBottomSide,
};

enum TIELayerEvent : uint8_t { ielSelected, ielMoving, ielMoved, ielResizing, ielResized };

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

enum TBorderStyle : uint8_t { bsNone, bsSingle };

// Mouse interaction items, one bit each.
enum TIEMouseInteractItem : uint16_t {
    miZoom = 1 << 0,
    miScroll = 1 << 1,
    miSelect = 1 << 2,
    miSelectPolygon = 1 << 3,
    miSelectCircle = 1 << 4,
    miSelectZoom = 1 << 5,
    miSelectMagicWand = 1 << 6,
    miSelectLasso = 1 << 7,
    miMoveLayers = 1 << 8,
    miResizeLayers = 1 << 9,
};
using TIEMouseInteract = uint16_t;

// Selection options, one bit each.
enum TIESelectionOption : uint8_t {
    iesoAnimated = 1 << 0,
    iesoSizeable = 1 << 1,
    iesoMoveable = 1 << 2,
    iesoFilled = 1 << 3,
    iesoCutBorders = 1 << 4,
    iesoMarkOuter = 1 << 5,
    iesoCanScroll = 1 << 6,
    iesoSelectTranspLayers = 1 << 7,
};
using TIESelectionOptions = uint8_t;
constexpr TIESelectionOptions kDefaultSelectionOptions = 0x47;

}  // namespace vantrel
