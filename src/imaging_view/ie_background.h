#pragma once
#include <QImage>
#include <QRect>

#include "imaging_view/ie_view_types.h"
#include "qt_support/system_colors.h"

class QPainter;

namespace vantrel {

class TIEBitmap;

// How a view paints the area around and behind its picture.
struct TIEBackgroundParams {
    TIEBackgroundStyle Style = iebsSolid;
    TColor Background = clBtnFace;
    int ChessboardSize = 16;  // below 1 counts as 1
    Qt::BrushStyle ChessboardBrushStyle = Qt::SolidPattern;
    TColor GradientEndColor = clBlue;
    QImage WallPaper;         // nothing drawn when null
    TIEWallPaperStyle WallPaperStyle = iewoNormal;
    bool Designing = false;
};

// The bitwise complement of a colour value: the second colour of the chessboard and the
// diagonals (a system colour's complement is an ordinary colour and the other way round).
inline TColor IEComplementColor(TColor color) { return ~color; }

// Paints the background over area; image is the client rectangle of the picture (empty when
// there is none), around which the cropped styles draw their edge or shadow. The chessboard's
// first square is the complement colour here.
void IEDrawBackground(QPainter& painter, const TIEBackgroundParams& params, const QRect& area, const QRect& image);
// The same over the whole ie24RGB picture, limited to clip when it is not empty. A solid
// chessboard is written directly, its first square in the background colour.
void IEDrawBackgroundToBitmap(TIEBitmap& bitmap, const TIEBackgroundParams& params, const QRect& image,
                              const QRect& clip);

}  // namespace vantrel
