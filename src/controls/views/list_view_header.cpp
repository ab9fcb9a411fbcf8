/*
 * Lays out and paints the sections of a horizontal header with an optional sort triangle.
 * LayoutHeaderSection takes a section rectangle, the caption's size, its alignment and the display
 * mode, and returns the caption rectangle and an optional triangle box; it uses SortIndicatorBox
 * to size that box. paintSection fills each section with button face, then either paints it
 * through PaintStandardSection or hands it to OnPaintHeaderSection. PaintStandardSection feeds the
 * model's caption and alignment into the layout and draws the triangle with PaintIndicator. The
 * setters store the sort column, direction, mode and painting style, and schedule a repaint only
 * when the value changes.
 */
#include "controls/views/list_view_header.h"

#include <QPainter>
#include <QPolygon>

#include "qt_support/handler_guard.h"
#include "qt_support/system_colors.h"

namespace vantrel {
namespace {

constexpr int kIndicatorGap = 5;
// The caption starts kSectionInset + kTextInset = 6 pixels inside the section's left edge and ends
// 6 pixels inside its right edge.
constexpr int kTextInset = 4;
constexpr int kSectionInset = 2;
constexpr int kNarrowestLeftIndicatorSection = 15;

TRect MovedRightEndTo(const TRect& box, int right) {
    // Keeps the box's width and height and only slides it sideways, so that its Right lands on the
    // given value.
    const int shift = right - box.Right;
    return Rect(box.Left + shift, box.Top, box.Right + shift, box.Bottom);
}

QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

}  // namespace

TRect SortIndicatorBox(const TRect& rect) {
    // Example: for Top 2 and Bottom 20, size is 10 and top is (22 - 10) / 2 - 1 = 5, so the box is
    // (Left, 5, Left + 11, 15).
    const int size = (rect.Top + rect.Bottom) / 2 - 1;
    const int top = ((rect.Top + rect.Bottom) - size) / 2 - 1;
    return Rect(rect.Left, top, rect.Left + size + 1, top + size);
}

TQsHeaderSectionLayout LayoutHeaderSection(const TRect& section, Qt::Alignment alignment,
                                           TQsLVHeaderSortDisplayMode mode, bool indicatorColumn, int textWidth,
                                           int textHeight) {
    TQsHeaderSectionLayout layout;
    TRect& text = layout.TextRect;
    // Example: a section from 0 to 100 gives a caption rectangle from 6 to 94, before any room is
    // taken for the triangle.
    text = Rect(section.Left + kSectionInset + kTextInset, section.Top + kSectionInset,
                section.Right - kSectionInset - kTextInset, section.Bottom - kSectionInset);
    std::optional<TRect> box;
    switch (mode) {
    case TQsLVHeaderSortDisplayMode::hsdmNone:
        break;
    case TQsLVHeaderSortDisplayMode::hsdmLeftAlign:
        if (indicatorColumn && section.Width() > kNarrowestLeftIndicatorSection) {
            box = SortIndicatorBox(text);
            // The caption moves right to start 5 pixels past the triangle.
            text.Left = box->Right + kIndicatorGap;
        }
        break;
    case TQsLVHeaderSortDisplayMode::hsdmRightOfText:
        if (!indicatorColumn) break;
        if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            // The rectangle is cut to the caption's height, so the triangle box is sized from the
            // text line rather than from the whole section.
            text.Bottom = text.Top + textHeight;
            box = MovedRightEndTo(SortIndicatorBox(text), text.Right - kIndicatorGap);
            const int boxWidth = box->Width();
            if (alignment & Qt::AlignRight) {
                text.Right = box->Left - kIndicatorGap;
            } else {
                // Centred text gives up the box's width plus the gap on both sides, which keeps
                // the caption centred while leaving room for the triangle at the right.
                text.Left += boxWidth + kIndicatorGap;
                text.Right -= boxWidth + kIndicatorGap;
            }
        } else {
            // Left-aligned text: the triangle starts one gap past the caption's measured end. Only
            // the Left, Top and Bottom of this rectangle affect the box.
            const int left = text.Left + textWidth + kIndicatorGap;
            box = SortIndicatorBox(Rect(left, text.Top, left + textWidth, text.Top + textHeight));
        }
        break;
    case TQsLVHeaderSortDisplayMode::hsdmRightAlign:
        // The box ends 5 pixels before the caption's right end, e.g. at 89 for a caption rectangle
        // ending at 94.
        box = MovedRightEndTo(SortIndicatorBox(text), text.Right - kIndicatorGap);
        if (indicatorColumn) text.Right = box->Left - kIndicatorGap;
        else box.reset();
        break;
    }
    // A triangle box as wide as half the section or more is dropped, and the caption keeps the
    // room it would have had.
    if (box && 2 * box->Width() < section.Width()) layout.Indicator = box;
    return layout;
}

TQsListViewHeader::TQsListViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setObjectName("TQsListViewHeader");
    setSectionsClickable(true);
    setHighlightSections(false);
}

void TQsListViewHeader::SetSortIndicatorColumn(int column) {
    // An unchanged column costs no repaint. The old column may be -1, which RepaintSection
    // ignores.
    if (column == sortIndicatorColumn_) return;
    const int old = sortIndicatorColumn_;
    sortIndicatorColumn_ = column;
    RepaintSection(old);
    RepaintSection(column);
}

void TQsListViewHeader::SetSortIndicatorDirection(TQsSortDirection direction) {
    if (direction == sortIndicatorDirection_) return;
    sortIndicatorDirection_ = direction;
    RepaintSection(sortIndicatorColumn_);
}

void TQsListViewHeader::SetHeaderSortDisplayMode(TQsLVHeaderSortDisplayMode mode) {
    if (mode == displayMode_) return;
    displayMode_ = mode;
    // Redraws every section at once rather than only the indicator column.
    viewport()->update();
}

void TQsListViewHeader::RepaintSection(int logicalIndex) {
    // Covers -1 (no sort column) and columns that no longer exist.
    if (logicalIndex < 0 || logicalIndex >= count()) return;
    // Invalidates the column's horizontal strip over the viewport's full height.
    viewport()->update(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), viewport()->height());
}

void TQsListViewHeader::SetStandardHeaderPainting(bool standard) {
    if (standard == standardHeaderPainting_) return;
    standardHeaderPainting_ = standard;
    viewport()->update();
}

void TQsListViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The painter's state is saved before clipping and restored at the end, so changes made here
    // or by the handler do not reach later sections.
    if (!rect.isValid()) return;
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, ToQColor(clBtnFace));
    if (standardHeaderPainting_) PaintStandardSection(*painter, rect, logicalIndex);
    else if (OnPaintHeaderSection) {
        painter->setFont(font());
        painter->setPen(ToQColor(clBtnText));
        // The handler gets the section shrunk by 2 pixels on every side, with the header font and
        // button-text pen already set.
        RunGuarded([&] { OnPaintHeaderSection(*painter, rect.adjusted(2, 2, -2, -2), logicalIndex); });
    }
    painter->restore();
}

void TQsListViewHeader::PaintStandardSection(QPainter& painter, const QRect& rect, int logicalIndex) const {
    painter.setPen(ToQColor(clBtnShadow));
    // Only the right and bottom edges are drawn, in the shadow colour.
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    const QString caption = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const auto alignmentValue = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole)
                                        : QVariant();
    const Qt::Alignment alignment =
        alignmentValue.isValid() ? Qt::Alignment(alignmentValue.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const bool indicatorColumn = logicalIndex == sortIndicatorColumn_;
    const TQsHeaderSectionLayout layout =
        LayoutHeaderSection(Rect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1), alignment,
                            displayMode_, indicatorColumn, metrics.horizontalAdvance(caption), metrics.height());
    const QRect textRect = ToQRect(layout.TextRect);
    painter.setPen(ToQColor(clBtnText));
    painter.drawText(textRect, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                     metrics.elidedText(caption, Qt::ElideRight, textRect.width()));
    if (layout.Indicator) PaintIndicator(painter, *layout.Indicator);
}

void TQsListViewHeader::PaintIndicator(QPainter& painter, const TRect& box) const {
    // Example: a box 10 high gives a triangle 7 high and 13 wide, with its base or tip on the
    // box's bottom edge.
    const int height = box.Height() * 3 / 4;
    const int width = 2 * height - 1;
    const int left = box.Left;
    const int top = box.Bottom - height;
    QPolygon triangle;
    // Descending points the tip down, ascending points it up.
    if (sortIndicatorDirection_ == TQsSortDirection::sdDescending) {
        triangle << QPoint(left, top) << QPoint(left + width - 1, top) << QPoint(left + width / 2, top + height - 1);
    } else {
        triangle << QPoint(left + width / 2, top) << QPoint(left, top + height - 1)
                 << QPoint(left + width - 1, top + height - 1);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ToQColor(clBtnShadow));
    painter.setBrush(ToQColor(clBtnShadow));
    painter.drawPolygon(triangle);
}

}  // namespace vantrel
