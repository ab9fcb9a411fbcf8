#pragma once
#include <QWidget>
#include <functional>

namespace vantrel {

class TQXColorMap;

// The palette grid ("PaintBoxPalette"): the colour map's entries in 16 columns of square
// cells. A web-safe opaque entry carries a white mark, a transparent one a checkerboard with a
// swatch of its colour, an edited one a small box with a red dot; the selected entry has a
// white and black frame, the entry under the mouse a white one (yellow when it is selected).
class TWebPaletteGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 16;

    TWebPaletteGrid(const TQXColorMap& colorMap, QWidget* parent = nullptr);

    // The cell side, fixed when the grid is made: its width / 16.
    int CellSize() const { return cellSize_; }
    // The entry whose cell holds the point (it may lie beyond the entries).
    int PaletteIndexAt(QPoint point) const;
    QRect CellRect(int index) const;

    int SelectedEntry() const { return selectedEntry_; }
    // -1 (or any index outside the entries) selects nothing.
    void SetSelectedEntry(int index);
    int HoveredEntry() const { return hoveredEntry_; }
    // Frames the entry as the one pointed at; nothing for an index outside the entries.
    void HighlightPaletteEntry(int index);
    // After an optimisation: a selection beyond the entries is dropped, and the grid repaints.
    void Refresh();
    bool ValidEntry(int index) const;

    // The entry under the mouse (-1 outside the entries), a double click.
    std::function<void(int index)> OnHover;
    std::function<void()> OnDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PaintEntry(QPainter& painter, int index) const;

    const TQXColorMap& colorMap_;
    int cellSize_;
    int selectedEntry_ = -1;
    int hoveredEntry_ = -1;
};

}  // namespace vantrel
