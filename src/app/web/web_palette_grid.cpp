/*
 * Draws the colour map's entries as a grid of fixed square cells and keeps two entry indices, the
 * selected entry and the one under the mouse, which it frames over the cells. A mouse move turns
 * the point into an index, frames that entry and passes the index to OnHover. A press selects the
 * entry, and a double click calls OnDoubleClick. The grid only reads the colour map through a
 * reference, so the map must outlive it. After the map's entries change, Refresh drops any index
 * the map no longer holds.
 */
#include "app/web/web_palette_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/web/platform_color_qt.h"
#include "app/web/web_checker.h"
#include "conversion/output_palette.h"
#include "export/color_map.h"

namespace vantrel {

namespace {

// The cells' room: 16 cells of 14 pixels. The grid is one pixel wider and taller, as each
// cell's frame closes one pixel beyond its room, on the next cell's first pixel.
constexpr int kGridSide = 224;
// Squares of 3 pixels, against the 8-pixel squares behind the previews.
constexpr int kCellCheckerSquare = 3;

}  // namespace

TWebPaletteGrid::TWebPaletteGrid(const TQXColorMap& colorMap, QWidget* parent)
    : QWidget(parent), colorMap_(colorMap), cellSize_(kGridSide / kColumns) {
    setObjectName("PaintBoxPalette");
    // With 225 pixels, the closing frame line of the last row and column, at 224, stays inside the
    // widget.
    setFixedSize(kGridSide + 1, kGridSide + 1);
    // Tracking delivers moves with no button held, so the hover frame and OnHover follow the
    // mouse.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

int TWebPaletteGrid::PaletteIndexAt(QPoint point) const {
    // Integer division rounds toward zero, so without this check -5 / 14 would give 0 and a point
    // left of or above the grid would map to entry 0.
    if (point.x() < 0 || point.y() < 0) return -1;
    // The last column's closing frame belongs to it.
    return std::min(point.x() / cellSize_, kColumns - 1) + (point.y() / cellSize_) * kColumns;
}

QRect TWebPaletteGrid::CellRect(int index) const {
    // Example: index 17 is column 1 of row 1, so its cell starts at (14, 14).
    return QRect((index % kColumns) * cellSize_, (index / kColumns) * cellSize_, cellSize_, cellSize_);
}

bool TWebPaletteGrid::ValidEntry(int index) const { return index >= 0 && index < colorMap_.EntryCount(); }

void TWebPaletteGrid::SetSelectedEntry(int index) {
    // Any out-of-range index, not only -1, clears the selection.
    selectedEntry_ = ValidEntry(index) ? index : -1;
    update();
}

void TWebPaletteGrid::HighlightPaletteEntry(int index) {
    // An invalid index leaves the previous hover frame where it is. The same index again skips a
    // repaint.
    if (!ValidEntry(index) || index == hoveredEntry_) return;
    hoveredEntry_ = index;
    update();
}

void TWebPaletteGrid::Refresh() {
    // Run this after the map shrinks, or the frames would be drawn on cells that no longer hold
    // entries.
    if (!ValidEntry(selectedEntry_)) selectedEntry_ = -1;
    if (!ValidEntry(hoveredEntry_)) hoveredEntry_ = -1;
    update();
}

void TWebPaletteGrid::PaintEntry(QPainter& painter, int index) const {
    const QRect cell = CellRect(index);
    const int x = cell.left();
    const int y = cell.top();
    const int x2 = x + cellSize_;
    const int y2 = y + cellSize_;
    const PlatformColor color = colorMap_.GetColor(index, 0);
    const uint8_t alpha = colorMap_.GetAlpha(index, 255);
    painter.setPen(Qt::black);
    painter.setBrush(QColorOfPlatform(color));
    painter.drawRect(x, y, cellSize_, cellSize_);
    // An opaque web-safe colour gets a white mark inset 5 pixels on each side, from (x+5, y+5) to
    // (x+9, y+9).
    if (IsWebSafeColor(color) && alpha == 255) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRect(QPoint(x + 5, y + 5), QPoint(x2 - 5, y2 - 5)), 1.5, 1.5);
    } else if (alpha == 0) {
        DrawChecker(painter, QRect(QPoint(x + 1, y + 1), QPoint(x2 - 1, y2 - 1)), kCellCheckerSquare);
        painter.setPen(Qt::black);
        painter.setBrush(QColorOfPlatform(color));
        painter.drawRect(x2 - 6, y2 - 6, 6, 6);
    }
    // The edit mark is drawn last, so it sits over the transparent swatch in the same corner.
    if (colorMap_.GetEdit(index).Active != 0) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(x2 - 4, y2 - 4, 4, 4);
        painter.setPen(Qt::red);
        painter.drawPoint(x2 - 2, y2 - 2);
    }
}

void TWebPaletteGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Every cell is painted before any frame, so no neighbouring cell can paint over a frame.
    for (int i = 0; i < colorMap_.EntryCount(); ++i) PaintEntry(painter, i);
    // With no brush the frames stay outlines and do not cover the cells' colours.
    painter.setBrush(Qt::NoBrush);
    if (ValidEntry(selectedEntry_)) {
        const QRect cell = CellRect(selectedEntry_);
        painter.setPen(Qt::white);
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
        painter.setPen(Qt::black);
        painter.drawRect(cell.adjusted(2, 2, -2, -2));
    }
    if (ValidEntry(hoveredEntry_)) {
        // The hover frame shares the selected cell's outer line, so yellow tells the two apart
        // when they fall on one entry.
        painter.setPen(hoveredEntry_ == selectedEntry_ ? Qt::yellow : Qt::white);
        painter.drawRect(CellRect(hoveredEntry_));
    }
}

void TWebPaletteGrid::mouseMoveEvent(QMouseEvent* event) {
    const int index = PaletteIndexAt(event->position().toPoint());
    HighlightPaletteEntry(index);
    // The hover frame keeps its last entry, but OnHover still learns that the mouse left the
    // entries.
    if (OnHover) OnHover(ValidEntry(index) ? index : -1);
}

void TWebPaletteGrid::mousePressEvent(QMouseEvent* event) {
    const int index = PaletteIndexAt(event->position().toPoint());
    // A press outside the entries keeps the current selection.
    if (!ValidEntry(index)) return;
    // The hover frame moves to the pressed cell at once, without waiting for a mouse move.
    hoveredEntry_ = index;
    SetSelectedEntry(index);
}

void TWebPaletteGrid::mouseDoubleClickEvent(QMouseEvent*) {
    // This fires wherever the double click lands. The first press of a double click has already
    // selected the entry.
    if (OnDoubleClick) OnDoubleClick();
}

}  // namespace vantrel
