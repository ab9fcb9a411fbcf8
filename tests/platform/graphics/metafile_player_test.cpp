#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <string>

#include "graphics_test_support.h"
#include "metafile_builder.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/metafile_mapping.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

using test::EmfBuilder;
using test::Pixels;
using test::WmfBuilder;
using namespace test::colors;

constexpr int kPenNull = 5;
constexpr int kBrushSolid = 0;

TMetafile Load(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    TMetafile metafile;
    metafile.LoadFromStream(stream);
    return metafile;
}

// The metafile drawn onto a grey picture of that size.
Pixels Drawn(const TMetafile& metafile, int width, int height) {
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(width, height);
    target.Canvas().Brush.Color = RGB(128, 128, 128);
    target.Canvas().FillRect(Rect(0, 0, width, height));
    target.Canvas().StretchDraw(Rect(0, 0, width, height), metafile);
    return test::PixelsOf(*target.Handle());
}

PlatformColor At(const Pixels& pixels, int x, int y) { return pixels.colors[static_cast<size_t>(y) * pixels.width + x]; }

// A 20 x 20 Windows metafile at one unit per pixel, the window its whole picture.
WmfBuilder Wmf20() {
    WmfBuilder wmf;
    wmf.Record(0x0103, {8}).Record(0x020B, {0, 0}).Record(0x020C, {20, 20});
    return wmf;
}

std::vector<uint8_t> Placeable20(const WmfBuilder& wmf) { return wmf.Placeable(Rect(0, 0, 20, 20), 96); }

TEST(MetafilePlayer, DrawsFilledShapesAndLinesWithTheSelectedObjects) {
    WmfBuilder wmf = Wmf20();
    wmf.Brush(kBrushSolid, R).Select(0).Pen(kPenNull, 0, 0).Select(1).Rectangle(2, 3, 8, 9);
    wmf.Pen(0, 1, B).Select(2).Line(1, 15, 19, 15);
    const Pixels pixels = Drawn(Load(Placeable20(wmf)), 20, 20);
    EXPECT_EQ(At(pixels, 2, 3), R);
    EXPECT_EQ(At(pixels, 7, 8), R);
    EXPECT_NE(At(pixels, 8, 8), R);  // right and bottom edges are not part of the figure
    EXPECT_NE(At(pixels, 7, 9), R);
    EXPECT_EQ(At(pixels, 1, 15), B);
    EXPECT_EQ(At(pixels, 18, 15), B);
    EXPECT_NE(At(pixels, 19, 15), B);  // a line leaves out its last point
    EXPECT_NE(At(pixels, 10, 14), B);
}

// A Windows metafile puts each new object in the lowest free slot; a selected object stays in
// effect after it is deleted; SaveDC and RestoreDC bring back the objects of the time.
TEST(MetafilePlayer, KeepsTheObjectTableAndSavedStatesOfWindowsMetafiles) {
    WmfBuilder wmf = Wmf20();
    wmf.Pen(kPenNull, 0, 0).Select(0);                      // slot 0: null pen
    wmf.Brush(kBrushSolid, G).Brush(kBrushSolid, Y);         // slots 1 and 2
    wmf.Record(0x01F0, {1}).Brush(kBrushSolid, R);           // delete 1; red takes slot 1
    wmf.Select(1).Rectangle(0, 0, 5, 5);                     // red
    wmf.Record(0x001E, {}).Select(2).Rectangle(5, 0, 10, 5); // save; yellow
    wmf.Record(0x0127, {-1}).Rectangle(10, 0, 15, 5);        // restore: red again
    wmf.Record(0x0127, {-5}).Record(0x0127, {7});            // out of range: ignored
    wmf.Select(2).Record(0x01F0, {2}).Rectangle(15, 0, 20, 5);  // deleted while selected: yellow
    const Pixels pixels = Drawn(Load(Placeable20(wmf)), 20, 20);
    EXPECT_EQ(At(pixels, 2, 2), R);
    EXPECT_EQ(At(pixels, 7, 2), Y);
    EXPECT_EQ(At(pixels, 12, 2), R);
    EXPECT_EQ(At(pixels, 17, 2), Y);
}

// Hatched brushes draw their lines in the brush colour and, in the opaque background mode,
// the background colour between them.
TEST(MetafilePlayer, FillsWithHatchedBrushesByTheBackgroundMode) {
    WmfBuilder wmf = Wmf20();
    wmf.Pen(kPenNull, 0, 0).Select(0).Record(0x02FC, {2, WmfBuilder::Low(R), WmfBuilder::High(R), 4}).Select(1);
    wmf.Record(0x0201, {WmfBuilder::Low(B), WmfBuilder::High(B)}).Rectangle(0, 0, 10, 10);  // opaque by default
    wmf.Record(0x0102, {1}).Rectangle(10, 0, 20, 10);                                       // transparent
    const Pixels pixels = Drawn(Load(Placeable20(wmf)), 20, 20);
    EXPECT_EQ(At(pixels, 0, 0), R);
    EXPECT_EQ(At(pixels, 0, 3), R);  // the vertical line of the cross
    EXPECT_EQ(At(pixels, 3, 3), B);
    EXPECT_EQ(At(pixels, 16, 0), R);
    EXPECT_EQ(At(pixels, 13, 3), RGB(128, 128, 128));
}

// Dotted one-pixel lines: three pixels on, three off, the gaps in the background colour in the
// opaque mode (white by default).
TEST(MetafilePlayer, DrawsDottedLinesByTheBackgroundMode) {
    WmfBuilder wmf = Wmf20();
    wmf.Pen(2, 1, B).Select(0).Line(0, 5, 20, 5).Record(0x0102, {1}).Line(0, 10, 20, 10);
    const Pixels pixels = Drawn(Load(Placeable20(wmf)), 20, 20);
    for (const int x : {0, 2, 6, 8, 12}) {
        EXPECT_EQ(At(pixels, x, 5), B) << x;
        EXPECT_EQ(At(pixels, x, 10), B) << x;
    }
    for (const int x : {3, 5, 9, 11}) {
        EXPECT_EQ(At(pixels, x, 5), W) << x;
        EXPECT_EQ(At(pixels, x, 10), RGB(128, 128, 128)) << x;
    }
}

// A five-pointed star drawn in one stroke: its centre is inside by winding, outside by
// alternation.
TEST(MetafilePlayer, FillsPolygonsByTheFillMode) {
    for (const auto& [mode, centreFilled] : {std::pair{1, false}, std::pair{2, true}}) {
        WmfBuilder wmf = Wmf20();
        wmf.Brush(kBrushSolid, R).Select(0).Pen(kPenNull, 0, 0).Select(1).Record(0x0106, {mode});
        wmf.Record(0x0324, {5, 10, 0, 16, 19, 1, 7, 19, 7, 4, 19});
        const Pixels pixels = Drawn(Load(Placeable20(wmf)), 20, 20);
        SCOPED_TRACE(mode);
        EXPECT_EQ(At(pixels, 10, 10) == R, centreFilled);
        EXPECT_EQ(At(pixels, 10, 3), R);  // the top point
    }
}

TEST(MetafilePlayer, DrawsEllipsesRoundRectanglesAndPies) {
    WmfBuilder wmf = Wmf20();
    wmf.Brush(kBrushSolid, R).Select(0).Pen(kPenNull, 0, 0).Select(1);
    wmf.Record(0x0418, {10, 10, 0, 0});                           // ellipse in 0..10
    wmf.Record(0x061C, {4, 4, 10, 20, 0, 10});                    // round rectangle 10..20 x 0..10
    // A pie of the ellipse in 0..20 x 10..30 from its right (20, 20) counter-clockwise to its
    // top (10, 10): the upper right quarter, cut off by the picture's bottom.
    wmf.Record(0x081A, {10, 10, 20, 20, 30, 20, 10, 0});
    const Pixels pixels = Drawn(Load(Placeable20(wmf)), 20, 20);
    EXPECT_EQ(At(pixels, 5, 5), R);
    EXPECT_NE(At(pixels, 0, 0), R);   // outside the ellipse's curve
    EXPECT_EQ(At(pixels, 15, 5), R);
    EXPECT_NE(At(pixels, 10, 0), R);  // the rounded corner
    EXPECT_EQ(At(pixels, 14, 16), R);  // inside the pie's quarter
    EXPECT_NE(At(pixels, 6, 16), R);   // the upper left quarter is not part of it
}

// Logical units to pixels under each map mode, on a 100 x 100 device of 1 pixel per
// millimetre placed on the target at half size.
TEST(MetafileMapping, MapsLogicalUnitsByTheMapMode) {
    struct Case {
        const char* name;
        int mode;
        TSize window, viewport;
        TPoint logical;
        PointF expected;
    };
    const Case cases[] = {
        {"text", MM_TEXT, {}, {}, {40, 20}, {20, 10}},
        {"anisotropic", MM_ANISOTROPIC, {200, 100}, {100, 100}, {40, 20}, {10, 10}},
        {"isotropic keeps the aspect", MM_ISOTROPIC, {200, 100}, {100, 100}, {40, 20}, {10, 5}},
        {"anisotropic flipped", MM_ANISOTROPIC, {100, -100}, {100, 100}, {40, 20}, {20, -10}},
        {"lometric (0.1 mm, y up)", MM_LOMETRIC, {}, {}, {400, 200}, {20, -10}},
        {"hienglish (0.001 in)", MM_HIENGLISH, {}, {}, {1000, 0}, {12.7, 0}},
        {"twips", MM_TWIPS, {}, {}, {1440, 1440}, {12.7, -12.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetafileMapping mapping(DevicePlacement{0.5, 0.5, 0, 0}, 1, 1);
        mapping.SetMapMode(c.mode);
        mapping.SetWindowExt(c.window);
        mapping.SetViewportExt(c.viewport);
        const PointF p = mapping.ToTarget(c.logical.X, c.logical.Y);
        EXPECT_NEAR(p.X, c.expected.X, 1e-9);
        EXPECT_NEAR(p.Y, c.expected.Y, 1e-9);
    }
}

TEST(MetafilePlayer, EnhancedMetafilesSelectStockObjectsAndNamedSlots) {
    EmfBuilder emf;
    emf.Record(39, {5, 0, B, 0}).Record(37, {5}).Record(37, {0x80000008});  // blue brush, null pen
    emf.Record(43, {0, 0, 10, 10});
    emf.Record(37, {0x80000004}).Record(42, {10, 0, 20, 10});  // black brush, ellipse
    emf.Record(38, {6, 0, 3, 0, R}).Record(37, {6}).Record(27, {0, 15}).Record(54, {20, 15});  // red pen 3 wide
    const Pixels pixels = Drawn(Load(emf.File(20, 20)), 20, 20);
    EXPECT_EQ(At(pixels, 5, 5), B);
    EXPECT_EQ(At(pixels, 15, 5), K);
    EXPECT_EQ(At(pixels, 10, 14), R);
    EXPECT_EQ(At(pixels, 10, 16), R);
    EXPECT_NE(At(pixels, 10, 18), R);
}

// Clipping is kept as a rectangle: narrowed by IntersectClipRect, saved and restored with the
// state; in enhanced metafiles set from a region's bounds and removed by an empty region.
TEST(MetafilePlayer, ClipsToRectanglesOfTheState) {
    WmfBuilder wmf = Wmf20();
    wmf.Pen(kPenNull, 0, 0).Select(0).Brush(kBrushSolid, R).Select(1);
    wmf.Record(0x001E, {}).Record(0x0416, {10, 10, 0, 0}).Record(0x0416, {20, 20, 5, 5});  // 5..9 x 5..9
    wmf.Rectangle(0, 0, 20, 10).Record(0x0127, {-1}).Brush(kBrushSolid, G).Select(2).Rectangle(0, 10, 20, 20);
    const Pixels wmfPixels = Drawn(Load(Placeable20(wmf)), 20, 20);
    {
        WmfBuilder clipped = Wmf20();
        clipped.Record(0x0416, {10, 10, 0, 0}).Rectangle(0, 0, 20, 20);
        TBitmap picture;
        picture.SetSize(20, 20);
        picture.Canvas().StretchDraw(Rect(0, 0, 20, 20), Load(Placeable20(clipped)));
        EXPECT_FALSE(picture.Canvas().Handle().ClipRect());  // the canvas keeps no clip of the file's
    }
    EXPECT_EQ(At(wmfPixels, 5, 5), R);
    EXPECT_EQ(At(wmfPixels, 9, 9), R);
    EXPECT_NE(At(wmfPixels, 4, 5), R);
    EXPECT_NE(At(wmfPixels, 10, 5), R);
    EXPECT_EQ(At(wmfPixels, 0, 19), G);  // the clip went with the restored state

    EmfBuilder emf;
    emf.Record(37, {0x80000008}).Record(37, {0x80000004});
    emf.Record(75, {32, 5, 32, 1, 1, 16, 10, 0, 20, 10}).Record(43, {0, 0, 20, 10});  // clip to 10..19 x 0..9
    emf.Record(75, {0, 5}).Record(37, {0x80000000}).Record(43, {0, 10, 20, 20});
    const Pixels emfPixels = Drawn(Load(emf.File(20, 20)), 20, 20);
    EXPECT_EQ(At(emfPixels, 15, 5), K);
    EXPECT_NE(At(emfPixels, 5, 5), K);
    EXPECT_EQ(At(emfPixels, 2, 15), W);
}

uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

// A path of a move, a 16-bit polyline, a line and a close, filled; then a rectangle under a
// world transform of half size moved 10 units right, outlined with a pen scaled with it.
TEST(MetafilePlayer, EnhancedMetafilesFillPathsAndFollowTheWorldTransform) {
    EmfBuilder emf;
    emf.Record(39, {1, 0, R, 0}).Record(37, {1}).Record(37, {0x80000008});
    emf.Record(59, {}).Record(27, {0, 0}).Record(89, {0, 0, 0, 0, 2, 0x0000000A, 0x000A000A});
    emf.Record(54, {0, 10}).Record(61, {}).Record(60, {}).Record(62, {0, 0, 10, 10});
    emf.Record(39, {2, 0, G, 0}).Record(37, {2});
    emf.Record(35, {FloatBits(0.5f), 0, 0, FloatBits(0.5f), FloatBits(10), 0}).Record(43, {0, 0, 20, 20});
    emf.Record(36, {0, 0, 0, 0, 0, 0, 1}).Record(37, {0x80000007}).Record(27, {0, 15}).Record(54, {20, 15});
    const Pixels pixels = Drawn(Load(emf.File(20, 20)), 20, 20);
    EXPECT_EQ(At(pixels, 5, 5), R);
    EXPECT_NE(At(pixels, 12, 5), R);
    EXPECT_EQ(At(pixels, 15, 5), G);
    EXPECT_NE(At(pixels, 15, 12), G);
    EXPECT_EQ(At(pixels, 18, 15), K);  // after the reset to identity: the full-length line
}

// AlphaBlend lays a red 2 x 2 bitmap over green at half its constant alpha.
TEST(MetafilePlayer, EnhancedMetafilesBlendBitmapsByTheirAlpha) {
    std::vector<uint8_t> blend;
    for (const int64_t value : {0, 0, 9, 9, 0, 0, 10, 10, 128 << 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 108, 40, 148, 16, 2, 2,
                                40, 2, 2, 1 | (24 << 16), 0, 16, 0, 0, 0, 0}) {
        WmfBuilder::Put32(blend, static_cast<uint32_t>(value));
    }
    for (int row = 0; row < 2; ++row) blend.insert(blend.end(), {0, 0, 255, 0, 0, 255, 0, 0});
    EmfBuilder emf;
    emf.Record(37, {0x80000008}).Record(39, {1, 0, G, 0}).Record(37, {1}).Record(43, {0, 0, 20, 20});
    emf.Raw(114, blend);
    const Pixels pixels = Drawn(Load(emf.File(20, 20)), 20, 20);
    const PlatformColor mixed = At(pixels, 5, 5);
    EXPECT_NEAR(GetRValue(mixed), 128, 2);
    EXPECT_NEAR(GetGValue(mixed), 127, 2);
    EXPECT_EQ(GetBValue(mixed), 0);
    EXPECT_EQ(At(pixels, 15, 15), G);
}

TEST(MetafilePlayer, SkipsRecordsItCannotDrawAndFailsWhenNothingIsLeft) {
    WmfBuilder some = Wmf20();
    some.Record(0x0419, {0, 0, 0, 5, 5}).Brush(kBrushSolid, R).Select(0).Rectangle(0, 0, 5, 5);  // flood fill first
    EXPECT_EQ(At(Drawn(Load(Placeable20(some)), 20, 20), 2, 2), R);

    WmfBuilder unknown = Wmf20();
    unknown.Record(0x0777, {1, 2}).Record(0x0419, {0, 0, 0, 5, 5});
    EmfBuilder unknownEmf;
    unknownEmf.Record(200, {1, 2, 3}).Record(62, {0, 0, 9, 9});
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {Placeable20(unknown), "The metafile holds no record that can be drawn; records skipped: 2"},
        {unknownEmf.File(10, 10), "The metafile holds no record that can be drawn; records skipped: 1"},
        {Placeable20(Wmf20()), "The metafile holds no drawing"},
    };
    for (const auto& [bytes, message] : cases) {
        const TMetafile metafile = Load(bytes);
        try {
            Drawn(metafile, 20, 20);
            ADD_FAILURE() << "drawn: " << message;
        } catch (const EInvalidGraphic& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

// Text needs the text engine, which the platform's own tests do not install: a file of an
// invisible rectangle and text leaves the picture untouched and fails to draw.
TEST(MetafilePlayer, AnUntouchedPictureWithSkippedRecordsFailsToDraw) {
    WmfBuilder wmf = Wmf20();
    wmf.Pen(kPenNull, 0, 0).Select(0).Brush(1, 0).Select(1).Rectangle(0, 0, 20, 20);
    std::vector<uint8_t> text = WmfBuilder::Words({2});
    text.insert(text.end(), {'H', 'i'});
    for (const uint8_t byte : WmfBuilder::Words({5, 5})) text.push_back(byte);
    wmf.Raw(0x0521, text);
    const TMetafile metafile = Load(Placeable20(wmf));
    try {
        Drawn(metafile, 20, 20);
        ADD_FAILURE() << "drawn";
    } catch (const EInvalidGraphic& error) {
        EXPECT_STREQ(error.what(), "Nothing of the metafile could be drawn; records skipped: 1");
    }
}

// Hostile numbers: counts past their records, huge extents and coordinates, deep saves. Each
// loads or fails cleanly, and drawing stays bounded by the picture.
TEST(MetafilePlayer, HostileRecordsAreBoundedByThePicture) {
    WmfBuilder wmf = Wmf20();
    wmf.Brush(kBrushSolid, R).Select(0).Pen(0, 32767, B).Select(1);
    wmf.Record(0x0324, {30000, 1, 1});                       // polygon count past the record
    wmf.Record(0x0538, {2, 30000, 30000, 1, 1});             // polypolygon counts past the record
    wmf.Record(0x020C, {1, 1});                              // window of one unit: everything huge
    wmf.Rectangle(-32768, -32768, 32767, 32767).Line(-32768, 0, 32767, 0);
    wmf.Record(0x0817, {32767, -32768, -32768, 32767, 32767, 32767, -32768, -32768});
    for (int i = 0; i < 3000; ++i) wmf.Record(0x001E, {});
    wmf.Record(0x0127, {-32768}).Record(0x012D, {65535}).Record(0x01F0, {65535});
    const auto start = std::chrono::steady_clock::now();
    const Pixels pixels = Drawn(Load(Placeable20(wmf)), 20, 20);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(At(pixels, 10, 10), B);  // the wide pen covers the picture
}

// Drawing records together paint at most 256 times the picture: the work a file of many
// figures covering the picture causes stays in proportion to the picture.
TEST(MetafilePlayer, StopsPaintingOnceItsBudgetIsSpent) {
    WmfBuilder wmf = Wmf20();
    wmf.Pen(kPenNull, 0, 0).Select(0).Brush(kBrushSolid, R).Select(1);
    for (int i = 0; i < 400; ++i) wmf.Rectangle(0, 0, 20, 20);
    wmf.Brush(kBrushSolid, G).Select(2).Rectangle(0, 0, 20, 20);
    EXPECT_EQ(At(Drawn(Load(Placeable20(wmf)), 20, 20), 5, 5), R);
}

}  // namespace
}  // namespace vantrel
