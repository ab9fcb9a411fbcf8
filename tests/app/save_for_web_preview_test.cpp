// The Save For Web window's previews: zoom, panning, and the "Resize" tab.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/desktop/preview_box.h"
#include "app/web/web_preview_view.h"
#include "app/web/web_resize_panel.h"
#include "controls/editors/spin_edit.h"
#include "save_for_web_fixture.h"

namespace vantrel::testing {
namespace {

using SaveForWebPreview = SaveForWebTest;

TEST(SaveForWebPreviewRules, PanStepFollowsTheZoom) {
    // Up to 100% the picture moves one pixel per step, from 150% through 250% it moves two, and at
    // 800% eight. The zoom is streamed so that a failing row names it.
    for (const auto& [zoom, step] : {std::pair{50, 1}, {100, 1}, {150, 2}, {200, 2}, {250, 2}, {800, 8}}) {
        EXPECT_EQ(PanStep(zoom), step) << zoom;
    }
    // A drag of -3 with a step of two moves the picture by -2.
    EXPECT_EQ(PannedPosition(0, -3, 2, 100, 300), -2);
    // -190 - 30 would reach -220, but -200 (100 - 300) is the lowest position at which the
    // 300-wide picture still covers the 100-wide panel.
    EXPECT_EQ(PannedPosition(-190, -30, 2, 100, 300), -200);  // held to the panel's edge
    EXPECT_EQ(PannedPosition(10, 5, 1, 100, 80), 10);         // fits: stays
}

TEST(SaveForWebPreviewRules, PercentOfTheOriginal) {
    // Half of 301 is 150.5 and half of 201 is 100.5. In both the fraction is dropped, not rounded.
    EXPECT_EQ(PercentOfSide(301, 50), 150);
    EXPECT_EQ(PercentOfSide(201, 50), 100);
}

TEST_F(SaveForWebPreview, ZoomedPictureLargerThanItsPanelPansInSteps) {
    TWebImg& window = Open(Sample("sunset.jpg"));
    window.resize(700, 500);
    Find<QTabWidget>("Page").setCurrentIndex(TWebImg::kTwoUpPage);
    window.SetZoom(150);
    EXPECT_EQ(Find<QToolButton>("btn_dims").text(), "150%");
    auto& image = Find<TWebPreviewImage>("Orgimg2");
    auto& partner = Find<TWebPreviewImage>("Optimg2");
    // At 150% the 320 x 240 sample becomes 480 x 360.
    EXPECT_EQ(image.size(), QSize(480, 360));
    // The drag below needs a picture wider than its panel; one that fits would not move at all.
    ASSERT_GT(image.width(), image.parentWidget()->width());
    const QPoint start = image.pos();
    QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(100, 100));
    // Three pixels to the left at a pan step of two moves the picture by two, as PannedPosition(0,
    // -3, 2, ...) does.
    QTest::mouseMove(&image, QPoint(97, 100));
    EXPECT_EQ(image.pos().x(), start.x() - 2);
    // The optimized preview on the two-up page follows the original, so both show the same part of
    // the picture.
    EXPECT_EQ(partner.pos(), image.pos());
    EXPECT_EQ(image.cursor().shape(), Qt::OpenHandCursor);
    QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(97, 100));
}

TEST_F(SaveForWebPreview, SmallPictureIsCentredAndStays) {
    TWebImg& window = Open(WritePicture("small.bmp", 20, 10));
    window.resize(700, 500);
    auto& image = Find<TWebPreviewImage>("Optimg");
    QWidget& panel = *image.parentWidget();
    // A 20 x 10 picture fits its panel, so the spare room is halved with integer division on each
    // side.
    EXPECT_EQ(image.pos(), QPoint((panel.width() - 20) / 2, (panel.height() - 10) / 2));
    const QPoint start = image.pos();
    QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&image, QPoint(1, 1));
    // A picture that fits its panel does not follow the drag.
    EXPECT_EQ(image.pos(), start);
    // No cursor of its own is set, unlike the open hand of a picture that can be panned.
    EXPECT_FALSE(image.testAttribute(Qt::WA_SetCursor));
}

// The Original page has never been shown: its panel has not followed the window's new size.
TEST_F(SaveForWebPreview, OptimizedPictureStaysCentredAfterASettingChange) {
    TWebImg& window = Open(WritePicture("small.png", 20, 10));
    // The opening steps end before the resize, so the centring checked below is the one the resize
    // made.
    WaitForSteps();
    window.resize(700, 500);
    auto& image = Find<TWebPreviewImage>("Optimg");
    QWidget& panel = *image.parentWidget();
    const QPoint centred((panel.width() - 20) / 2, (panel.height() - 10) / 2);
    ASSERT_EQ(image.pos(), centred);
    // Clicking the interd check box changes a setting and reruns the steps; the redrawn picture
    // must keep the centre reached after the resize.
    QTest::mouseClick(&Find<QCheckBox>("interd"), Qt::LeftButton);
    WaitForSteps();
    EXPECT_EQ(image.pos(), centred);
    // Shown for the first time, the Original page puts its picture at the same centre once its
    // panel follows the window's size.
    Find<QTabWidget>("Page").setCurrentIndex(TWebImg::kOriginalPage);
    EXPECT_EQ(Find<TWebPreviewImage>("Orgimg").pos(), centred);
}

TEST_F(SaveForWebPreview, LockKeepsTheProportions) {
    TWebImg& window = Open(WritePicture("wide.bmp", 200, 100));
    auto& width = Find<TDRWSpinEdit>("resizewEdt");
    auto& height = Find<TDRWSpinEdit>("resizehEdt");
    auto& panel = Find<TWebResizePanel>("ts2");
    ASSERT_TRUE(Find<QCheckBox>("chkKeepBox").isChecked());
    // Height 50 is half of 100, so with the lock on the width becomes half of 200 and the
    // percentage box shows 50.
    height.SetAsInteger(50);
    panel.resizehEdtChange();
    EXPECT_EQ(width.GetAsInteger(), 100);
    EXPECT_EQ(ComboText("cbb1"), "50");
    // Width 50 is a quarter of 200, and the height follows to a quarter of 100, which is 25.
    width.SetAsInteger(50);
    panel.resizewEdtChange();
    EXPECT_EQ(height.GetAsInteger(), 25);
    (void)window;
}

TEST_F(SaveForWebPreview, PercentSetsTheSizeFromTheOriginal) {
    Open(WritePicture("odd.bmp", 301, 201));
    // Half of 301 x 201 is 150 x 100, with the fractions dropped as in PercentOfSide.
    Find<QComboBox>("cbb1").setCurrentText("50");
    EXPECT_EQ(Find<TDRWSpinEdit>("resizewEdt").GetAsInteger(), 150);
    EXPECT_EQ(Find<TDRWSpinEdit>("resizehEdt").GetAsInteger(), 100);
}

TEST_F(SaveForWebPreview, ResizeTabOpensOnLanczosAnd100AndTakesAPercentChosenFromItsList) {
    TWebImg& window = Open(WritePicture("small.bmp", 160, 120));
    const auto items = [](QComboBox& box) {
        QStringList texts;
        for (int index = 0; index < box.count(); ++index) texts << box.itemText(index);
        return texts;
    };
    auto& percent = Find<QComboBox>("cbb1");
    auto& filter = Find<QComboBox>("cbbFilterbox");
    EXPECT_EQ(items(percent), (QStringList{"25", "50", "75", "100", "125", "150", "200", "300", "400", "500"}));
    EXPECT_EQ(items(filter), (QStringList{"None", "Triangle", "Hermite", "Bell", "B-Spline", "Lanczos", "Mitchell",
                                          "Nearest", "FastLinear"}));
    EXPECT_EQ(percent.currentText(), "100");
    EXPECT_EQ(filter.currentText(), "Lanczos");
    // The Resize tab is made current so its combo box can open its list.
    Find<QTabWidget>("pgc1").setCurrentWidget(&Find<QWidget>("ts2"));
    QTest::keyClick(&percent, Qt::Key_F4);
    // QTRY_VERIFY keeps checking until the list shows.
    QTRY_VERIFY(percent.view()->isVisible());
    // Home picks the first item, 25, and Return takes it. 25% of 160 x 120 is 40 x 30.
    QTest::keyClick(percent.view(), Qt::Key_Home);
    QTest::keyClick(percent.view(), Qt::Key_Return);
    EXPECT_EQ(percent.currentText(), "25");
    EXPECT_EQ(Find<TDRWSpinEdit>("resizewEdt").GetAsInteger(), 40);
    EXPECT_EQ(Find<TDRWSpinEdit>("resizehEdt").GetAsInteger(), 30);
    // The & marks each button's mnemonic letter.
    EXPECT_EQ(window.findChild<QPushButton*>("Button1")->text(), "&Save as...");
    EXPECT_EQ(window.findChild<QPushButton*>("Button2")->text(), "&Close");
}

TEST_F(SaveForWebPreview, ApplyAlwaysStartsFromTheLoadedPicture) {
    TWebImg& window = Open(Sample("photo.bmp"));
    // Resizes to 160 x 120 with filter 5, which is where Lanczos sits in the filter list.
    window.btn1Click(160, 120, 5);
    WaitForSteps();
    const QImage once = ImageOfBitmap(window.Pipeline().SourceBitmap());
    // Shrinking to 80 x 60 in between must not become the starting point of the next resize.
    window.btn1Click(80, 60, 5);
    WaitForSteps();
    EXPECT_EQ(Text("imginfo"), "80 x 60");
    EXPECT_EQ(window.Pipeline().OptimizedBitmap().Width(), 80);
    window.btn1Click(160, 120, 5);
    WaitForSteps();
    // Back at 160 x 120 the pixels match the first result, which holds only when each resize
    // starts again from the loaded picture.
    EXPECT_EQ(ImageOfBitmap(window.Pipeline().SourceBitmap()), once);
}

TEST_F(SaveForWebPreview, NoneResizesByNearestNeighbourInFixedPoint) {
    // Red, green and blue stripes, one pixel each.
    TWebImg& window = Open(WriteStripes("stripes.bmp", {0xFF0000, 0x00FF00, 0x0000FF}, 1));
    // Filter 0 is None.
    window.btn1Click(7, 2, 0);
    WaitForSteps();
    const QImage resized = ImageOfBitmap(window.Pipeline().SourceBitmap());
    const QImage original = ImageOfBitmap(window.Pipeline().OriginalBitmap());
    ASSERT_EQ(resized.size(), QSize(7, 2));
    // The source advance per target pixel in 16.16 fixed point: 3 * 65536 / 7 = 28086.
    const int step = 3 * 65536 / 7;
    // x = 3 gives 84258 >> 16 = 1 and x = 6 gives 168516 >> 16 = 2, so target columns 0 to 6 take
    // source columns 0, 0, 0, 1, 1, 2, 2 of row 0.
    for (int x = 0; x < 7; ++x) EXPECT_EQ(resized.pixel(x, 1), original.pixel((x * step) >> 16, 0)) << x;
}

}  // namespace
}  // namespace vantrel::testing
