/*
 * Tests CopyToTZozozUdVect, which turns imaging annotation marks into vector objects on a view.
 * Mark writes a mark's raw attribute bytes as little-endian values at fixed offsets: type, bounds,
 * two colours, highlight flag and line size. TextMark adds weight, italic, face name, font height
 * and text. The first test carries the marks through a TIFF save and load before converting them,
 * then checks each object's kind, bounds, colours, styles and font. The other two feed marks
 * directly: ones that lack points or an image, and ones with extreme values.
 */
#include "imaging_view/ie_imaging_annot_vect.h"

#include <gtest/gtest.h>

#include "coding/little_endian.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_imaging_annot.h"
#include "platform/stream.h"
#include "vect_test_support.h"

namespace vantrel {
namespace {

// A mark with its bounds, colour 1 stored blue-green-red as 0x30, 0x20, 0x10 and colour 2 as
// 0x60, 0x50, 0x40, a line size of 3 and its highlighting.
std::unique_ptr<TIEImagingObject> Mark(int32_t type, QRect bounds, bool highlighted = false) {
    auto mark = std::make_unique<TIEImagingObject>();
    uint8_t* bytes = mark->Attributes.data();
    // Layout used here: type at 0, left, top, right and bottom at 4 to 16, colour 1 at 20, colour
    // 2 at 24, highlight at 28 and line size at 36.
    PutLE32(bytes, static_cast<uint32_t>(type));
    const int32_t sides[] = {bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
    for (int i = 0; i < 4; ++i) PutLE32(bytes + 4 + 4 * i, static_cast<uint32_t>(sides[i]));
    // Written little-endian, 0x00102030 lies in memory as 0x30, 0x20, 0x10, the blue, green, red
    // order the comment above gives.
    PutLE32(bytes + 20, 0x00102030);
    PutLE32(bytes + 24, 0x00405060);
    PutLE32(bytes + 28, highlighted ? 1 : 0);
    PutLE32(bytes + 36, 3);
    return mark;
}

std::unique_ptr<TIEImagingObject> TextMark(int32_t type, const std::string& text) {
    auto mark = Mark(type, QRect(QPoint(5, 80), QPoint(90, 100)));
    uint8_t* bytes = mark->Attributes.data();
    PutLE32(bytes + 64, 700);  // bold
    bytes[68] = 1;             // italic
    const std::string face = "Courier New";
    // The face name is copied as raw bytes starting at offset 76.
    std::copy(face.begin(), face.end(), bytes + 76);
    mark->SetFontHeight(12);
    mark->Text = text;
    return mark;
}

// One mark of every type, and two that draw nothing.
TIEImagingAnnot SampleMarks() {
    TIEImagingAnnot annot;
    auto line = Mark(imtStraightLine, QRect(QPoint(10, 20), QPoint(60, 70)), true);
    line->Points = {{0, 0}, {50, 40}};
    annot.Objects.push_back(std::move(line));
    auto freehand = Mark(imtFreehandLine, QRect(QPoint(100, 10), QPoint(140, 30)));
    freehand->Points = {{0, 0}, {20, 20}, {40, 5}};
    annot.Objects.push_back(std::move(freehand));
    annot.Objects.push_back(Mark(imtHollowRect, QRect(QPoint(1, 2), QPoint(30, 40))));
    annot.Objects.push_back(Mark(imtFilledRect, QRect(QPoint(50, 60), QPoint(70, 75)), true));
    annot.Objects.push_back(TextMark(imtFirstText, "Seen"));
    annot.Objects.push_back(TextMark(imtLastText, "Approved"));
    auto image = Mark(imtImage, QRect(QPoint(120, 50), QPoint(139, 59)));
    image->Image = std::make_unique<TIEBitmap>(4, 3, ie24RGB);
    image->Image->Fill(0x00FF00);
    annot.Objects.push_back(std::move(image));
    // Types 2 and 11 are not kinds the conversion draws, so nine marks give seven objects.
    annot.Objects.push_back(Mark(2, QRect(0, 0, 5, 5)));
    annot.Objects.push_back(Mark(11, QRect(0, 0, 5, 5)));
    return annot;
}

// Built from two corners, the box takes X2 and Y2 as inclusive right and bottom.
QRect Box(const TIEVObjectRecord& record) { return QRect(QPoint(record.X1, record.Y1), QPoint(record.X2, record.Y2)); }

// The marks travel in a TIFF file, are read back with the picture and become objects.
TEST(ImagingAnnotToVect, TheMarksOfATiffBecomeObjects) {
    test::VectWindow window(200, 200);
    TZozozUdVect& view = window.View();
    test::SetPicture(view, 160, 120, 0xFFFFFF);
    TZozozUdIO& io = view.GetAttachedIO();
    io.Params().GetImagingAnnot().Assign(SampleMarks());
    TMemoryStream stream;
    io.SaveToStream(stream, ioftTIFF);
    // Emptying the parameters before loading means the marks found afterwards can only have come
    // from the file.
    io.Params().FreeImagingAnnot();
    stream.SetPosition(0);
    io.LoadFromStream(stream);
    ASSERT_NE(io.Params().ImagingAnnot(), nullptr);

    CopyToTZozozUdVect(*io.Params().ImagingAnnot(), view);
    ASSERT_EQ(view.ObjectsCount(), 7);
    constexpr TColor kColor1 = 0x302010, kColor2 = 0x605040;

    const TIEVObjectRecord& line = *view.GetObjectRecord(0);
    EXPECT_EQ(line.Kind, ievkLine);
    // The box comes from the points shifted by the mark's top-left: (0,0)-(50,40) plus (10,20)
    // gives (10,20)-(60,60).
    EXPECT_EQ(Box(line), QRect(QPoint(10, 20), QPoint(60, 60)));
    EXPECT_EQ(line.PenColor, kColor1);
    EXPECT_EQ(line.PenWidth, 3);
    // The highlighted line gets transparency 127; the plain freehand line below keeps 255.
    EXPECT_EQ(line.Transparency, 127);

    const TIEVObjectRecord& freehand = *view.GetObjectRecord(1);
    EXPECT_EQ(freehand.Kind, ievkPolyline);
    // Freehand points are shifted by the bounds' top-left (100,10) as well.
    EXPECT_EQ(freehand.PolyPoints, (std::vector<QPoint>{{100, 10}, {120, 30}, {140, 15}}));
    EXPECT_EQ(freehand.Transparency, 255);

    const TIEVObjectRecord& hollow = *view.GetObjectRecord(2);
    EXPECT_EQ(hollow.Kind, ievkBox);
    EXPECT_EQ(Box(hollow), QRect(QPoint(1, 2), QPoint(30, 40)));
    // A hollow rectangle has no fill; the filled one below is filled with colour 1 and drawn
    // without a pen.
    EXPECT_EQ(hollow.BrushStyle, bsClear);
    EXPECT_FALSE(hollow.Highlight);

    const TIEVObjectRecord& filled = *view.GetObjectRecord(3);
    EXPECT_EQ(filled.BrushStyle, bsSolid);
    EXPECT_EQ(filled.BrushColor, kColor1);
    EXPECT_EQ(filled.PenStyle, psClear);
    EXPECT_TRUE(filled.Highlight);

    const TIEVObjectRecord& text = *view.GetObjectRecord(4);
    EXPECT_EQ(text.Kind, ievkMemo);
    EXPECT_EQ(text.Text, "Seen");
    EXPECT_EQ(text.PenColor, kColor1);
    EXPECT_EQ(text.BrushStyle, bsClear);
    EXPECT_EQ(text.BorderStyle, psClear);
    EXPECT_EQ(text.Font.Height, -16);  // 12 points on a 96 DPI screen
    EXPECT_EQ(text.Font.FaceNameText(), "Courier New");
    // Style bits 1 and 2 are both set, one from the weight of 700 and one from the italic byte
    // TextMark wrote.
    EXPECT_EQ(view.GetObjectFontStyle(4), 1 | 2);

    const TIEVObjectRecord& note = *view.GetObjectRecord(5);
    // The last text type draws colour 2 text on a solid colour-1 background, unlike the first text
    // type's clear background.
    EXPECT_EQ(note.PenColor, kColor2);
    EXPECT_EQ(note.BrushColor, kColor1);
    EXPECT_EQ(note.BrushStyle, bsSolid);

    const TIEVObjectRecord& picture = *view.GetObjectRecord(6);
    EXPECT_EQ(picture.Kind, ievkBitmap);
    EXPECT_EQ(Box(picture), QRect(QPoint(120, 50), QPoint(139, 59)));
    // The mark's picture is stored as a shared bitmap that the object reaches through BitmapIndex.
    TIEBitmap* shared = view.GetSharedBitmap(picture.BitmapIndex);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetWidth(), 4);
    EXPECT_EQ(shared->GetPixel24(3, 2).g, 0xFF);
}

// Parts that a damaged block may lack leave the objects in their bounds.
TEST(ImagingAnnotToVect, MarksWithoutPointsOrPictureKeepTheirBounds) {
    TZozozUdVect view;
    TIEImagingAnnot annot;
    annot.Objects.push_back(Mark(imtStraightLine, QRect(QPoint(10, 20), QPoint(30, 40))));
    annot.Objects.push_back(Mark(imtFreehandLine, QRect(QPoint(1, 2), QPoint(3, 4))));
    annot.Objects.push_back(Mark(imtImage, QRect(QPoint(5, 6), QPoint(7, 8))));
    // Line and freehand marks without points, and an image mark without a picture, still each give
    // one object.
    CopyToTZozozUdVect(annot, view);
    ASSERT_EQ(view.ObjectsCount(), 3);
    EXPECT_EQ(Box(*view.GetObjectRecord(0)), QRect(QPoint(10, 20), QPoint(30, 40)));
    EXPECT_EQ(Box(*view.GetObjectRecord(1)), QRect(QPoint(1, 2), QPoint(3, 4)));
    EXPECT_EQ(view.GetObjectRecord(2)->BitmapIndex, -1);  // drawn as a crossed box
}

// Extreme sizes and positions from a damaged file are held to what a view can draw.
TEST(ImagingAnnotToVect, ExtremeMarksAreHeldToDrawableSizes) {
    TZozozUdVect view;
    TIEImagingAnnot annot;
    // Values from INT32_MIN to INT32_MAX: the line size is held to 1000, positions to plus or
    // minus 2^24 and the font height to 4096.
    constexpr int32_t kLeast = INT32_MIN, kMost = INT32_MAX;
    auto line = Mark(imtStraightLine, QRect(QPoint(kMost - 1, kLeast), QPoint(kMost - 1, kLeast)));
    PutLE32(line->Attributes.data() + 36, static_cast<uint32_t>(kMost));  // line size
    line->Points = {{kMost, kLeast}, {kLeast, kMost}};
    annot.Objects.push_back(std::move(line));
    auto freehand = Mark(imtFreehandLine, QRect(QPoint(kLeast, 0), QPoint(0, 0)));
    freehand->Points = {{kLeast, 0}, {kMost, 5}};
    annot.Objects.push_back(std::move(freehand));
    auto text = TextMark(imtFirstText, "x");
    text->SetFontHeight(kLeast);
    annot.Objects.push_back(std::move(text));
    CopyToTZozozUdVect(annot, view);
    ASSERT_EQ(view.ObjectsCount(), 3);
    EXPECT_EQ(view.GetObjectRecord(0)->PenWidth, 1000);
    EXPECT_EQ(view.GetObjectRecord(0)->X1, 1 << 24);
    EXPECT_EQ(view.GetObjectRecord(1)->PolyPoints.front().x(), -(1 << 24));
    EXPECT_EQ(view.GetObjectRecord(2)->Font.Height, 4096);
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    view.DrawObjectsOntoImage(image, false);  // nothing overflows on the way
}

}  // namespace
}  // namespace vantrel
