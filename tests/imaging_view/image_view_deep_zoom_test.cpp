// The coordinate tables cover the visible part of the zoomed picture only, at any zoom up to the
// largest zoomed side. The hashes are the client <-> picture mappings the views gave when their
// tables covered the whole zoomed picture: they must not change.
#include <gtest/gtest.h>

#include <cstdint>

#include "imaging_view/view_test_support.h"

namespace vantrel {
namespace {

using test::SetPicture;
using test::ViewWindow;

struct MappingCase {
    int Width, Height;  // picture
    double Zoom;
    double Scroll;      // fraction of the largest origin
    uint64_t Hash;
};

void Mix(uint64_t& hash, int value) {
    hash ^= static_cast<uint32_t>(value);
    hash *= 1099511628211ULL;
}

// Every client pixel to picture pixel, and every picture pixel around the visible ones to client.
uint64_t MappingHash(const TZozozUdView& view) {
    uint64_t hash = 14695981039346656037ULL;
    for (int x = -3; x < view.GetViewWidth() + 3; ++x) Mix(hash, view.ScreenToBitmapX(x));
    for (int y = -3; y < view.GetViewHeight() + 3; ++y) Mix(hash, view.ScreenToBitmapY(y));
    for (const TIEViewAxis* axis : {&view.Geometry().X, &view.Geometry().Y}) {
        for (int c = axis->VisibleBmp - 3; c < axis->VisibleBmp + axis->VisibleBmpSize + 3; ++c) {
            Mix(hash, axis == &view.Geometry().X ? view.BitmapToScreenX(c) : view.BitmapToScreenY(c));
        }
    }
    return hash;
}

// The entries kept for an axis: about the client pixels and picture pixels drawn.
void ExpectTablesOfTheVisiblePart(const TIEViewAxis& axis, double zoom) {
    EXPECT_LE(axis.ScrToBmp.size(), static_cast<size_t>(axis.ScrCount) + 2) << zoom;
    EXPECT_LE(axis.BmpToScr.size(), static_cast<size_t>(axis.BmpCount) + 2) << zoom;
}

TEST(ImageViewDeepZoom, TablesCoverTheVisiblePartAndMapAsBefore) {
    const MappingCase cases[] = {
        {100, 100, 7, 0, 9779174416683327673ULL},
        {100, 100, 33.3, 0.5, 3433476034981096989ULL},
        {600, 450, 100, 0.3, 18387030973852531921ULL},
        {600, 450, 150, 0.7, 12980605562072079394ULL},
        {37, 53, 777, 0.4, 7366830650841177758ULL},
        {100, 100, 12345, 0.9, 15672081979260172366ULL},
        {100, 100, 1e5, 0.25, 17461325782416738137ULL},
        {100, 100, 1e7, 0.5, 5384353792607114349ULL},
        {100, 100, 1e7, 1, 4710471655438488753ULL},
        {3, 2, 5e6, 0.61, 6836834241704854343ULL},
    };
    for (const MappingCase& c : cases) {
        ViewWindow window(300, 200);
        TZozozUdView& view = window.View();
        SetPicture(view, c.Width, c.Height);
        view.WriteZoom(c.Zoom);
        int maxX = 0, maxY = 0;
        view.GetMaxViewXY(maxX, maxY);
        view.SetViewXY(static_cast<int>(maxX * c.Scroll), static_cast<int>(maxY * c.Scroll));
        EXPECT_EQ(MappingHash(view), c.Hash) << c.Zoom << " " << c.Scroll;
        ExpectTablesOfTheVisiblePart(view.Geometry().X, c.Zoom);
        ExpectTablesOfTheVisiblePart(view.Geometry().Y, c.Zoom);
    }
}

}  // namespace
}  // namespace vantrel
