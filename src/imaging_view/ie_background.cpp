/*
 * Paints view backgrounds. IEDrawBackground fills an area according to the style through a
 * QPainter, then draws any wallpaper over it. IEDrawBackgroundToBitmap fills a 24-bit bitmap
 * directly when the background is solid or a solid chessboard with no wallpaper. Otherwise it
 * converts the bitmap to a QImage, paints it clipped with IEDrawBackground, and copies the result
 * back.
 */
#include "imaging_view/ie_background.h"

#include <algorithm>
#include <array>

#include <QLinearGradient>
#include <QPainter>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_shadow.h"
#include "imaging_view/ie_bitmap_qimage.h"

namespace vantrel {

namespace {

constexpr int kShadowBand = 5;
constexpr int kEdgeWidth = 2;

// Styles without a hatch map to NoBrush; only the default branch of IEDrawBackground uses this.
Qt::BrushStyle HatchOf(TIEBackgroundStyle style) {
    switch (style) {
        case iebsHorizontal: return Qt::HorPattern;
        case iebsVertical: return Qt::VerPattern;
        case iebsFDiagonal: return Qt::FDiagPattern;
        case iebsBDiagonal: return Qt::BDiagPattern;
        case iebsCross: return Qt::CrossPattern;
        case iebsDiagCross: return Qt::DiagCrossPattern;
        default: return Qt::NoBrush;
    }
}

void DrawChessboard(QPainter& painter, const TIEBackgroundParams& params, const QRect& area) {
    // The size is at least 1, so the loops always advance.
    const int size = std::max(params.ChessboardSize, 1);
    const QColor first = ToQColor(IEComplementColor(params.Background));
    const QColor second = ToQColor(params.Background);
    for (int y = area.top(), row = 0; y <= area.bottom(); y += size, ++row) {
        for (int x = area.left(), column = 0; x <= area.right(); x += size, ++column) {
            const QRect square = QRect(x, y, size, size).intersected(area);
            // Squares where row + column is even take the complement colour. The intersection cuts
            // the squares at the right and bottom of the area.
            painter.fillRect(square, QBrush((row + column) % 2 == 0 ? first : second, params.ChessboardBrushStyle));
        }
    }
}

// A sunken two-pixel edge around the rectangle.
void DrawSunkenEdge(QPainter& painter, const QRect& box) {
    const auto frame = [&painter](const QRect& r, TColor topLeft, TColor bottomRight) {
        painter.setPen(ToQColor(topLeft));
        // Top and left lines stop one pixel short, so the bottom and right colour owns those
        // corners.
        painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        painter.setPen(ToQColor(bottomRight));
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    };
    frame(box, clBtnShadow, clBtnHighlight);
    // A second ring one pixel inside uses the darker and lighter 3D colours.
    frame(box.adjusted(1, 1, -1, -1), cl3DDkShadow, cl3DLight);
}

// The library's shadow routines painting through a view's painter.
class PainterShadowSurface : public TIEShadowSurface {
public:
    explicit PainterShadowSurface(QPainter& painter) : painter_(painter) {}
    void FillRect(const TRect& rect) override {
        // TRect's right and bottom are exclusive, so the corner points are taken one pixel in. The
        // painter's current brush supplies the fill.
        painter_.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)), painter_.brush());
    }
    void AxisLine(int x1, int y1, int x2, int y2, PlatformColor color) override {
        if (x1 == x2 && y1 == y2) return;
        painter_.setPen(ToQColor(color));
        // The end point is left off, to match the exclusive end; equal end points draw nothing.
        painter_.drawLine(x1, y1, x2 - Sign(x2 - x1), y2 - Sign(y2 - y1));
    }
    void SetPixel(int x, int y, PlatformColor color) override {
        painter_.setPen(ToQColor(color));
        painter_.drawPoint(x, y);
    }

private:
    static int Sign(int value) { return (value > 0) - (value < 0); }
    QPainter& painter_;
};

// Fading lines of the background colour, five pixels wide: first the band right of the
// picture, then the band below it.
void DrawSoftShadow(QPainter& painter, TColor background, const QRect& image) {
    constexpr int kFadingLines = 2;
    PainterShadowSurface surface(painter);
    const PlatformColor color = ResolveColor(background);
    // right and bottom are the first column and row past the image.
    const int right = image.left() + image.width(), bottom = image.top() + image.height();
    // The band right of the picture reaches 3 pixels below it. The band below runs from the
    // picture's left edge to one pixel short of the right band's far side.
    IEDrawHorizontalShadow(surface, right, image.top(), right + kShadowBand, bottom + 3, kFadingLines, color);
    IEDrawVerticalShadow(surface, image.left(), bottom, right + kShadowBand - 1, bottom + kShadowBand, kFadingLines,
                         color);
}

void DrawWallPaper(QPainter& painter, const TIEBackgroundParams& params, const QRect& area) {
    const QImage& paper = params.WallPaper;
    // A null or empty wallpaper draws nothing.
    if (paper.isNull() || paper.width() < 1 || paper.height() < 1) return;
    switch (params.WallPaperStyle) {
        // Normal and tile are placed from the painter's origin, not from the area's corner.
        case iewoNormal: painter.drawImage(0, 0, paper); break;
        case iewoStretch: painter.drawImage(QRect(0, 0, area.width(), area.height()), paper); break;
        case iewoTile:
            // Tiles repeat until they cover the area's size. A wallpaper style with no case here
            // draws nothing.
            for (int y = 0; y < area.height(); y += paper.height()) {
                for (int x = 0; x < area.width(); x += paper.width()) painter.drawImage(x, y, paper);
            }
            break;
    }
}

// Edge and shadow are drawn only for an image at least 2 by 2.
bool HasImage(const QRect& image) { return image.width() >= 2 && image.height() >= 2; }

}  // namespace

void IEDrawBackground(QPainter& painter, const TIEBackgroundParams& params, const QRect& area, const QRect& image) {
    // Saving and restoring keeps this routine's pen, hint and background mode from leaking to the
    // caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor background = ToQColor(params.Background);
    switch (params.Style) {
        case iebsSolid: painter.fillRect(area, background); break;
        case iebsChessboard: DrawChessboard(painter, params, area); break;
        case iebsDiagonals:
            painter.fillRect(area, background);
            painter.setPen(ToQColor(IEComplementColor(params.Background)));
            painter.drawLine(area.topLeft(), area.bottomRight());
            painter.drawLine(area.topRight(), area.bottomLeft());
            break;
        case iebsCropped:
            painter.fillRect(area, ToQColor(clBtnFace));
            // In design mode the sunken edge is left out.
            if (!params.Designing && HasImage(image)) {
                DrawSunkenEdge(painter, image.adjusted(-kEdgeWidth, -kEdgeWidth, kEdgeWidth, kEdgeWidth));
            }
            break;
        case iebsCropShadow:
            painter.fillRect(area, background);
            if (!params.Designing && HasImage(image)) DrawSoftShadow(painter, params.Background, image);
            break;
        case iebsGradient: {
            QLinearGradient gradient(area.topLeft(), area.bottomLeft());
            gradient.setColorAt(0, background);
            gradient.setColorAt(1, ToQColor(params.GradientEndColor));
            painter.fillRect(area, gradient);
            break;
        }
        default:
            // The hatch lines in the background colour over the platform's default white.
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(Qt::white);
            painter.fillRect(area, QBrush(background, HatchOf(params.Style)));
            break;
    }
    // The wallpaper goes over whichever style was painted.
    DrawWallPaper(painter, params, area);
    painter.restore();
}

namespace {

void FillBitmap(TIEBitmap& bitmap, const QRect& clip, const std::array<TBGRPixel, 2>& colors, int squareSize) {
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        TBGRPixel* row = bitmap.GetPPixels24(0, y);
        const int rowParity = (y / squareSize) % 2;
        // Squares whose row and column parities sum to even take the first colour. row points at
        // pixel 0 of line y, so x indexes directly.
        for (int x = clip.left(); x <= clip.right(); ++x) row[x] = colors[((x / squareSize) + rowParity) % 2];
    }
}

}  // namespace

void IEDrawBackgroundToBitmap(TIEBitmap& bitmap, const TIEBackgroundParams& params, const QRect& image,
                              const QRect& clip) {
    // Bitmaps that are not 24-bit, or are empty, are left untouched.
    if (bitmap.GetPixelFormat() != ie24RGB || bitmap.IsEmpty()) return;
    const QRect all(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
    // An empty clip means the whole bitmap; any other clip is cut to it.
    const QRect area = clip.isEmpty() ? all : clip.intersected(all);
    if (area.isEmpty()) return;
    const bool plain = params.WallPaper.isNull();
    const auto packed = [](TColor color) {
        const PlatformColor rgb = ResolveColor(color);
        // Bits 16 to 23, 8 to 15 and 0 to 7 of the resolved colour fill the pixel's three fields
        // in that order.
        return TBGRPixel{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
    };
    if (plain && params.Style == iebsSolid) {
        // A square size of 1 with the same colour twice is a plain fill.
        FillBitmap(bitmap, area, {packed(params.Background), packed(params.Background)}, 1);
        return;
    }
    // Only a solid-brush chessboard can be filled directly; patterned brushes need the painter.
    if (plain && params.Style == iebsChessboard && params.ChessboardBrushStyle == Qt::SolidPattern) {
        FillBitmap(bitmap, area, {packed(params.Background), packed(IEComplementColor(params.Background))},
                   std::max(params.ChessboardSize, 1));
        return;
    }
    QImage canvas = IEBitmapToQImage(bitmap);
    {
        QPainter painter(&canvas);
        painter.setClipRect(area);
        // The whole bitmap is passed as the area, so patterns and gradients line up with its
        // origin whatever the clip is.
        IEDrawBackground(painter, params, all, image);
    }
    IECopyQImageToBitmap(canvas, bitmap);
}

}  // namespace vantrel
