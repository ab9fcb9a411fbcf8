#pragma once
// The column header of the framed list view: sections painted with the sort triangle.
#include <functional>
#include <optional>

#include <QHeaderView>

#include "platform/gdi/geometry.h"

namespace vantrel {

enum class TQsLVHeaderSortDisplayMode { hsdmNone, hsdmLeftAlign, hsdmRightOfText, hsdmRightAlign };
enum class TQsSortDirection { sdAscending, sdDescending };

// The square a sort triangle is drawn in, made from a rectangle (halves round towards zero).
TRect SortIndicatorBox(const TRect& rect);

// Where a section's caption and its sort triangle go. TextRect is where the caption is drawn;
// Indicator is the triangle's box, absent when the section shows none.
struct TQsHeaderSectionLayout {
    TRect TextRect;
    std::optional<TRect> Indicator;
};

// Lays out a section (its full rectangle) whose caption measures textWidth x textHeight.
// Only the indicator column gets a triangle, and only when twice the box width is less than the
// section width; in hsdmLeftAlign also only when the section is wider than 15 pixels.
TQsHeaderSectionLayout LayoutHeaderSection(const TRect& section, Qt::Alignment alignment,
                                           TQsLVHeaderSortDisplayMode mode, bool indicatorColumn, int textWidth,
                                           int textHeight);

// The header; it reads the sort state from the settings it is given and paints every section
// in button-face colours with the caption and, for the sorted column, the triangle.
class TQsListViewHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TQsListViewHeader(QWidget* parent = nullptr);

    int SortIndicatorColumn() const { return sortIndicatorColumn_; }
    void SetSortIndicatorColumn(int column);
    TQsSortDirection SortIndicatorDirection() const { return sortIndicatorDirection_; }
    void SetSortIndicatorDirection(TQsSortDirection direction);
    TQsLVHeaderSortDisplayMode HeaderSortDisplayMode() const { return displayMode_; }
    void SetHeaderSortDisplayMode(TQsLVHeaderSortDisplayMode mode);
    // False hands the painting of each section, inside its button-face background, to
    // OnPaintHeaderSection.
    bool StandardHeaderPainting() const { return standardHeaderPainting_; }
    void SetStandardHeaderPainting(bool standard);
    // Paints a section's face (the section shrunk by 2 pixels on every side) for a column.
    std::function<void(QPainter& painter, const QRect& rect, int column)> OnPaintHeaderSection;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void PaintStandardSection(QPainter& painter, const QRect& rect, int logicalIndex) const;
    void PaintIndicator(QPainter& painter, const TRect& box) const;
    void RepaintSection(int logicalIndex);

    int sortIndicatorColumn_ = -1;
    TQsSortDirection sortIndicatorDirection_ = TQsSortDirection::sdAscending;
    TQsLVHeaderSortDisplayMode displayMode_ = TQsLVHeaderSortDisplayMode::hsdmRightOfText;
    bool standardHeaderPainting_ = true;
};

}  // namespace vantrel
