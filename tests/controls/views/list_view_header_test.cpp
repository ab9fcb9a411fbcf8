/*
 * Tests the sort indicator in the list view header, first through the layout helpers
 * SortIndicatorBox and LayoutHeaderSection, then through grabs of a shown header. A layout call
 * takes a section rectangle, the caption alignment, a display mode, whether the section is the
 * indicator column, and sizes, the first being the caption width. It returns the caption rectangle
 * and an optional indicator box. The grabs find the indicator as the first shadow-coloured column,
 * and they check a paint handler that replaces the section faces.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <utility>
#include <vector>

#include "controls/views/custom_list_view.h"

namespace vantrel {
namespace {

using Mode = TQsLVHeaderSortDisplayMode;

TEST(FramedListViewHeader, TheIndicatorBoxFollowsTheRectangle) {
    // In both cases the box keeps the rectangle's left edge and the same vertical figures, 4 and
    // 13, whatever the rectangle's top and height.
    EXPECT_EQ(SortIndicatorBox(Rect(10, 2, 90, 18)), Rect(10, 4, 20, 13));
    EXPECT_EQ(SortIndicatorBox(Rect(0, 0, 50, 20)), Rect(0, 4, 10, 13));
}

TEST(FramedListViewHeader, LayoutPlacesTheTriangleByDisplayMode) {
    const TRect section = Rect(0, 0, 100, 20);
    const TQsHeaderSectionLayout rightOfText = LayoutHeaderSection(section, Qt::AlignLeft, Mode::hsdmRightOfText,
                                                                   true, 30, 14);
    ASSERT_TRUE(rightOfText.Indicator);
    // The caption starts at TextRect.Left and is 30 px wide, then a 5 px gap comes before the box.
    EXPECT_EQ(rightOfText.Indicator->Left, rightOfText.TextRect.Left + 30 + 5) << "5 px after the caption";

    const auto rightAligned = LayoutHeaderSection(section, Qt::AlignRight, Mode::hsdmRightOfText, true, 30, 14);
    ASSERT_TRUE(rightAligned.Indicator);
    // Right-aligned text pushes the box to the right: 100 minus a 6 px margin and a 5 px gap gives
    // 89, and the caption ends 5 px before the box.
    EXPECT_EQ(rightAligned.Indicator->Right, 100 - 6 - 5);
    EXPECT_EQ(rightAligned.TextRect.Right, rightAligned.Indicator->Left - 5);

    const auto leftAlign = LayoutHeaderSection(section, Qt::AlignLeft, Mode::hsdmLeftAlign, true, 30, 14);
    ASSERT_TRUE(leftAlign.Indicator);
    // In left-align mode the box comes first, and the caption starts 5 px after it.
    EXPECT_EQ(leftAlign.TextRect.Left, leftAlign.Indicator->Right + 5);
    // A 15 px section leaves no room for the box, so none is laid out.
    EXPECT_FALSE(LayoutHeaderSection(Rect(0, 0, 15, 20), Qt::AlignLeft, Mode::hsdmLeftAlign, true, 30, 14).Indicator);
    EXPECT_FALSE(LayoutHeaderSection(section, Qt::AlignLeft, Mode::hsdmRightAlign, false, 30, 14).Indicator)
        << "only the indicator column shows one";
    EXPECT_FALSE(LayoutHeaderSection(section, Qt::AlignLeft, Mode::hsdmNone, true, 30, 14).Indicator);
    EXPECT_FALSE(LayoutHeaderSection(Rect(0, 0, 20, 20), Qt::AlignLeft, Mode::hsdmRightAlign, true, 30, 14).Indicator)
        << "a box half the section wide or more is left out";
}

// Columns holding a shadow-coloured pixel in the header grab, between two x positions.
int FirstShadowColumn(const QImage& header, int from, int to) {
    const QColor shadow = ToQColor(clBtnShadow);
    // Scans columns left to right and returns the first that holds a shadow-coloured pixel,
    // skipping three rows at the top and bottom, or -1 when none does.
    for (int x = from; x < to; ++x)
        for (int y = 3; y < header.height() - 3; ++y)
            if (header.pixelColor(x, y) == shadow) return x;
    return -1;
}

TEST(FramedListViewHeader, AGrabShowsTheTriangleAfterTheCaptionAndNotInANarrowLeftAlignedColumn) {
    TQsCustomListView view;
    view.SetStretchLastColumn(false);
    view.SetColumns({{"Name", 120}, {"S", 15}, {"Rest", 80}});
    view.resize(400, 200);
    view.show();
    view.ColumnClick(0);
    QImage header = view.header()->grab().toImage();
    // The caption starts 6 px into the section, the same margin the layout test uses.
    const int textLeft = 6;
    const int captionWidth = QFontMetrics(view.header()->font()).horizontalAdvance("Name");
    // The scan stops at 118, inside the 120 px Name section, so only that section's indicator can
    // match.
    const int triangle = FirstShadowColumn(header, textLeft + 1, 118);
    // The triangle starts 5 px after the caption.
    EXPECT_EQ(triangle, textLeft + captionWidth + 5);

    view.Header().SetHeaderSortDisplayMode(Mode::hsdmLeftAlign);
    view.ColumnClick(1);
    header = view.header()->grab().toImage();
    // Column 1 spans x 120 to 134; in left-align mode a 15 px section gets no indicator, so no
    // shadow appears there.
    EXPECT_EQ(FirstShadowColumn(header, 121, 134), -1);
}

TEST(FramedListViewHeader, WithoutStandardPaintingTheHandlerPaintsEachSectionsFace) {
    TQsCustomListView view;
    view.SetStretchLastColumn(false);
    view.SetColumns({{"Name", 120}, {"Size", 80}});
    view.resize(400, 200);
    view.show();
    view.ColumnClick(0);
    std::vector<std::pair<int, QRect>> painted;
    view.Header().OnPaintHeaderSection = [&](QPainter& painter, const QRect& rect, int column) {
        painted.emplace_back(column, rect);
        painter.fillRect(rect, Qt::green);
    };
    view.header()->grab();
    // Grabbing paints the header, but while standard painting is on, the handler is not called.
    EXPECT_TRUE(painted.empty()) << "the standard painting runs by default";

    view.Header().SetStandardHeaderPainting(false);
    const QImage header = view.header()->grab().toImage();
    ASSERT_EQ(painted.size(), 2u);
    const int height = view.header()->height();
    // Each face is the section inset by 2 px on every side. Section 0 spans 0 to 119, giving (2,
    // 2, 116, height - 4), and section 1 starts at 120 and is 80 wide, giving (122, 2, 76, height
    // - 4).
    EXPECT_EQ(painted[0], std::make_pair(0, QRect(2, 2, 116, height - 4)));
    EXPECT_EQ(painted[1], std::make_pair(1, QRect(122, 2, 76, height - 4)));
    EXPECT_EQ(header.pixelColor(1, 1), ToQColor(clBtnFace)) << "the edge keeps the button face";
    // The handler's green fill shows inside the first face.
    EXPECT_EQ(header.pixelColor(60, height / 2), QColor(Qt::green));
    EXPECT_EQ(FirstShadowColumn(header, 1, 118), -1) << "no caption, no triangle of its own";
}

}  // namespace
}  // namespace vantrel
