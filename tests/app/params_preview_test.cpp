/*
 * Checks the dialog's preview. DstImg() is the after picture shown in a 220-pixel box, and
 * SourceBitmap is the before picture. The tests cover panning a result larger than the box,
 * centring a small one, and sampling a colour from the before picture. They also cover overlay
 * alpha and watermark tokens. Finally, each page's preview must equal what the script engine makes
 * of its OK line on a copy of the same picture.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "app/params/dib_image.h"
#include "app/params/process_picture.h"
#include "controls/editors/color_picker.h"
#include "controls/editors/spin_edit.h"
#include "conversion/script/script_engine.h"
#include "params_fixture.h"
#include "support/temp_folder.h"

namespace vantrel::testing {
namespace {

using CommandPreview = ParamsTest;

// Rotating 300 x 200 by 45 degrees gives a result wider than the box, placed at 0,0. Dragging from
// 50,50 to 45,47 moves it by -5,-3. Dragging far beyond stops at 220 minus its size on each axis,
// so its far edges meet the box's.
TEST_F(CommandPreview, ARotatedResultLargerThanTheBoxPansWithinItsLimits) {
    Open("rotate");
    Get<TDRWSpinEdit>("RoRvEdt").SetValue(45);
    TProcessPicture& after = form_.DstImg();
    ASSERT_GT(after.width(), 220);
    EXPECT_EQ(after.pos(), QPoint(0, 0));
    QTest::mouseMove(&after, QPoint(50, 50));
    EXPECT_EQ(after.cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(&after, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(&after, QPoint(45, 47));
    EXPECT_EQ(after.pos(), QPoint(-5, -3));
    QTest::mouseMove(&after, QPoint(-400, -400));  // far beyond: held at the far edges
    EXPECT_EQ(after.pos(), QPoint(220 - after.width(), 220 - after.height()));
    QTest::mouseRelease(&after, Qt::LeftButton, {}, QPoint(0, 0));
    // Releasing the button ends the drag state.
    EXPECT_FALSE(form_.Dragging);
}

TEST_F(CommandPreview, ASmallDropShadowIsCentred) {
    Open("dropshadow", {}, Gradient(50, 40));
    const QSize size = form_.DstImg().size();
    EXPECT_EQ(size, QSize(50 + 10 + 15, 40 + 10 + 15));  // offsets 10 and a margin of 5 x blur 3
    // The picture is centred by integer halving, which for 75 x 65 puts it at 72,77.
    EXPECT_EQ(form_.DstImg().pos(), QPoint((220 - size.width()) / 2, (220 - size.height()) / 2));
}

TEST_F(CommandPreview, PickingTheReplaceColourSamplesTheBeforePicture) {
    Open("replacecolor");
    // SpeedButton13 starts picking for rpc_old. Moving over the after picture at 30,20 samples the
    // before picture at that same point.
    Get<QToolButton>("SpeedButton13").click();
    QTest::mouseMove(&form_.DstImg(), QPoint(30, 20));
    const QRgb before = form_.SourceBitmap.pixel(30, 20);
    // TColor keeps red in the low byte and blue in the high one, so the sample is rebuilt in that
    // order.
    EXPECT_EQ(Get<TColorBtn>("rpc_old").ActiveColor(), TColor(qRed(before) | qGreen(before) << 8 | qBlue(before) << 16));
    EXPECT_EQ(form_.Params.Color1, Get<TColorBtn>("rpc_old").ActiveColor());
    QTest::keyClick(&form_, Qt::Key_Escape);  // ends picking, the dialog stays
    EXPECT_FALSE(form_.PickingOldColor);
    EXPECT_TRUE(form_.isVisible());
    // Escape while not picking closes the dialog.
    QTest::keyClick(&form_, Qt::Key_Escape);
    EXPECT_FALSE(form_.isVisible());
}

// A 32-bit PNG, even with an upper-case extension, enables chkalphabox, sets Int7 to 1 and
// disables transbox. A 24-bit PNG disables the alpha box and resets Int7 to 0. The preview then
// differs from the before picture.
TEST_F(CommandPreview, OnlyA32BitPngOverlayOffersItsAlphaChannel) {
    const TempFolder folder;
    QImage alpha(40, 30, QImage::Format_ARGB32);
    alpha.fill(qRgba(255, 0, 0, 128));
    ASSERT_TRUE(alpha.save(QString::fromStdString((folder / "logo.PNG").string()), "PNG"));
    ASSERT_TRUE(alpha.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString((folder / "flat.png").string()), "PNG"));
    Open("imageoverlay");
    Get<QLineEdit>("imagefilebox").setText(QString::fromStdString((folder / "logo.PNG").string()));
    EXPECT_TRUE(Get<QCheckBox>("chkalphabox").isEnabled());
    EXPECT_EQ(form_.Params.Int7, 1);
    EXPECT_FALSE(Get<QCheckBox>("transbox").isEnabled());
    Get<QLineEdit>("imagefilebox").setText(QString::fromStdString((folder / "flat.png").string()));
    EXPECT_FALSE(Get<QCheckBox>("chkalphabox").isEnabled());
    EXPECT_EQ(form_.Params.Int7, 0);
    EXPECT_NE(form_.DstImg().Picture(), form_.SourceBitmap);
}

// In the preview, &ImageWidth& becomes 220, matching the preview of that literal text.
// Params.Text1 still starts with the token as typed, followed by a comma and the further fields.
TEST_F(CommandPreview, WatermarkTokensShowThePreviewSizeAndAreStoredAsTyped) {
    Open("watermark");
    auto& text = Get<QLineEdit>("wm_str");
    text.setText("220");
    const QImage literal = form_.DstImg().Picture();
    text.setText("&ImageWidth&");
    EXPECT_EQ(form_.DstImg().Picture(), literal);
    EXPECT_EQ(form_.Params.Text1.rfind("&ImageWidth&,", 0), 0u) << form_.Params.Text1;
    EXPECT_NE(literal, form_.SourceBitmap);
}

// For each page, the OK line is run through ExecuteScriptLine on a TQxDIB loaded from
// SourceBitmap. The result must match the after picture pixel for pixel and must differ from the
// before picture, so the chosen value had an effect.
TEST_F(CommandPreview, ScriptLinePreviewsEqualTheScriptOnTheSameCopy) {
    const struct {
        const char* name;
        const char* control;
        double value;
    } cases[] = {{"addcolornoise", "CommRVedt", 30}, {"brightness", "CommRVedt", -60}, {"mosaic", "CommRVedt", 10},
                 {"spray", "CommRVedt", 5},          {"gaussianblur", "CommRVedt", 3}, {"gamma", "commdb_edt", 2.2},
                 {"saturation", "CommRVedt", 120},   {"sharpen", "CommRVedt", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.name);
        Get<TDRWSpinEdit>(c.control).SetValue(c.value);
        const std::string line = Ok();
        ASSERT_FALSE(line.empty());
        TQxDIB dib;
        LoadDibFromImage(dib, form_.SourceBitmap);
        PTFuntype params;
        ExecuteScriptLine(dib, line, params);
        EXPECT_EQ(form_.DstImg().Picture(), ImageOfDib(dib));
        EXPECT_NE(form_.DstImg().Picture(), form_.SourceBitmap);
    }
}

}  // namespace
}  // namespace vantrel::testing
