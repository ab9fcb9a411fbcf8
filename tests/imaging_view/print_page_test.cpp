/*
 * Tests how a picture is placed and drawn onto printer pages, previews and PDF files, and when
 * printing refuses or fails. Each test builds a solid or striped picture in a TZozozUdIO, then
 * calls PrintDocument, DrawImageToCanvas, DrawPrintPreview or ShowPrintDialog directly. Most of
 * them read back the pixels a FakePrintDevice collected. InkBox finds where ink landed, and
 * Margins builds a layout with equal margins on all four sides and one size and position code. The
 * message-box test swaps in scripted boxes and puts the previous ones back at its end.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <filesystem>
#include <memory>

#include "artifacts_folder.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/fake_print_device.h"
#include "imaging_view/print_device.h"
#include "imaging_view/zozozud_io_print.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel {
namespace {

using test::FakePrintDevice;

constexpr uint32_t kRed = 0x0000C0;  // 0x00BBGGRR

// Sets the same dots per inch on both axes, so the picture's printed size in inches is its pixel
// size divided by dpi.
void MakePicture(TZozozUdIO& io, int width, int height, int dpi, uint32_t color = kRed) {
    io.IEBitmap()->Allocate(width, height, ie24RGB);
    io.IEBitmap()->Fill(color);
    io.Params().SetDpiX(dpi);
    io.Params().SetDpiY(dpi);
}

// Columns alternating black and white.
void MakeStripes(TZozozUdIO& io, int width, int height) {
    MakePicture(io, width, height, 300, 0xFFFFFF);
    for (int y = 0; y < height; ++y) {
        // Only even columns turn black, so averaging neighbouring columns gives grey while copying
        // them keeps pure black and white.
        for (int x = 0; x < width; x += 2) *io.IEBitmap()->GetPPixels24(x, y) = TBGRPixel{0, 0, 0};
    }
}

TIEPrintLayout Margins(double inches, uint8_t size, uint8_t position) {
    TIEPrintLayout layout;
    layout.MarginLeft = layout.MarginTop = layout.MarginRight = layout.MarginBottom = inches;
    layout.Size = size;
    layout.VerticalPosition = layout.HorizontalPosition = position;
    return layout;
}

// The bounding box of the pixels that are not white.
QRect InkBox(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The alpha byte is masked off, so only RGB decides whether a pixel counts as ink.
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(PrintPage, NormalSizeOnAPrinterPageLandsAtTheMargins) {
    TZozozUdIO io;
    MakePicture(io, 600, 300, 300);
    FakePrintDevice printer(600, 4, 3);
    ASSERT_TRUE(PrintDocument(io, printer, "job", Margins(1, 0, 0)));
    ASSERT_EQ(printer.Pages.size(), 1u);
    EXPECT_EQ(printer.Titles, std::vector<std::string>{"job"});
    // The picture is 600 x 300 at 300 dpi, so 2 x 1 inches. At 600 dpi that is 1200 x 600 dots,
    // and the 1-inch margins put its corner at 600 dots on each axis.
    EXPECT_EQ(InkBox(printer.Pages[0]), QRect(600, 600, 1200, 600));
    // The fill kRed comes back as a QRgb in 0xRRGGBB order, so the red channel reads 0xC0.
    EXPECT_EQ(printer.Pages[0].pixel(700, 700) & 0xFFFFFF, 0xC00000u);
}

TEST(PrintPage, OnlyAShrunkPictureIsFiltered) {
    struct Case {
        int pictureWidth;
        bool grey;
    };
    for (const Case c : {Case{4000, true}, Case{500, false}}) {
        TZozozUdIO io;
        MakeStripes(io, c.pictureWidth, 20);
        QImage page(1200, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // The destination is 10 x 1 inches at 100 dpi. A 4000-pixel-wide picture is shrunk into
        // 1000 dots and its stripes are averaged to grey. A 500-pixel one is enlarged, so each
        // stripe stays pure black or white.
        DrawImageToCanvas(io, painter, 100, 100, {0, 0, 10, 1}, 1);  // 1000 x 100 dots
        painter.end();
        const QRgb middle = page.pixel(501, 50);
        EXPECT_EQ(qRed(middle) > 40 && qRed(middle) < 215, c.grey) << c.pictureWidth << " " << qRed(middle);
        // Dot 1001 lies right of the 1000-dot destination, so nothing may be drawn past its edge.
        EXPECT_EQ(page.pixel(1001, 50) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(PrintPage, GammaCorrectsOnlyAbove0) {
    struct Case {
        double gamma;
        int red;
    };
    // A red of 64 at gamma 2 is expected near 255 * sqrt(64 / 255), about 128. Gamma 1, 0 and
    // negative values all leave it at 64.
    for (const Case c : {Case{2.0, 128}, Case{1.0, 64}, Case{0.0, 64}, Case{-2.0, 64}}) {
        TZozozUdIO io;
        MakePicture(io, 10, 10, 100, 0x000040);
        QImage page(20, 20, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // A 0.1-inch square at 100 dpi is 10 x 10 dots, so the 10 x 10 picture covers dot (5, 5).
        DrawImageToCanvas(io, painter, 100, 100, {0, 0, 0.1, 0.1}, c.gamma);
        painter.end();
        EXPECT_NEAR(qRed(page.pixel(5, 5)), c.red, 1) << c.gamma;
    }
}

TEST(PrintPage, NothingIsDrawnWithoutPictureOrRoom) {
    TZozozUdIO io;
    MakePicture(io, 100, 100, 100);
    FakePrintDevice printer(100, 2, 2);
    // The page is 2 inches wide and 1.5-inch margins leave it negative room, yet the print still
    // succeeds with a blank page.
    ASSERT_TRUE(PrintDocument(io, printer, "", Margins(1.5, 1, 1)));
    EXPECT_TRUE(InkBox(printer.Pages[0]).isEmpty());
    io.IEBitmap()->Allocate(0, 0, ie24RGB);
    // The same printer collects a second page, so the check reads Pages[1].
    ASSERT_TRUE(PrintDocument(io, printer, "", Margins(0.1, 1, 1)));
    EXPECT_TRUE(InkBox(printer.Pages[1]).isEmpty());
}

TEST(PrintPage, PreviewShowsTheWholePageWithItsMargins) {
    TZozozUdIO io;
    MakePicture(io, 600, 300, 300);
    FakePrintDevice printer(600, 8.5, 11);
    TIEBitmap preview;
    // The preview box is 300 x 300 and the page is 8.5 x 11 inches. The expected size is taken
    // from IEPrintPreviewGeometry with the same inputs rather than computed again here.
    ASSERT_TRUE(DrawPrintPreview(io, preview, 300, 300, &printer, Margins(1, 1, 1)));
    const auto geometry = IEPrintPreviewGeometry(300, 300, printer.PageWidth(), printer.PageHeight(), 600, 600);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(std::make_pair(preview.GetWidth(), preview.GetHeight()), std::make_pair(geometry->Width, geometry->Height));
    // White paper, the dashed margin inverted to black at its corner, the picture in between.
    EXPECT_EQ(preview.GetPixelRGB(1, 1), (TBGRPixel{255, 255, 255}));
    // One inch of margin spans DpiX by DpiY preview pixels, so this pixel is the margin's corner.
    EXPECT_EQ(preview.GetPixelRGB(geometry->DpiX, geometry->DpiY), (TBGRPixel{0, 0, 0}));
    EXPECT_EQ(preview.GetPixelRGB(geometry->Width / 2, geometry->Height / 2), (TBGRPixel{0, 0, 0xC0}));
}

TEST(PrintPage, NoPreviewWithoutAPrinterPage) {
    TZozozUdIO io;
    MakePicture(io, 60, 30, 300);
    FakePrintDevice noPage(600, 0, 0);
    TIEBitmap preview;
    preview.Allocate(7, 5, ie24RGB);
    EXPECT_FALSE(DrawPrintPreview(io, preview, 300, 300, &noPage, Margins(1, 1, 1)));
    FakePrintDevice page(600, 8.5, 11);
    // A 4-pixel-wide box is too small for any preview. After both refusals the bitmap keeps its 7
    // x 5 allocation.
    EXPECT_FALSE(DrawPrintPreview(io, preview, 4, 300, &page, Margins(1, 1, 1)));
    EXPECT_EQ(std::make_pair(preview.GetWidth(), preview.GetHeight()), std::make_pair(7, 5));
}

TEST(PrintPage, FailedPrintsShowTheirErrorAndAnswerFalse) {
    auto boxes = std::make_unique<ScriptedMessageBoxes>();
    ScriptedMessageBoxes& shown = *boxes;
    auto previous = InstallMessageBoxes(std::move(boxes));
    TZozozUdIO io;
    MakePicture(io, 60, 30, 300);
    FakePrintDevice refusing(100, 2, 2);
    refusing.FailWith = "The printer is out of paper.";
    // Each failing print shows exactly one box with its error, which is why two boxes are expected
    // after these two calls.
    EXPECT_FALSE(PrintDocument(io, refusing, "", Margins(0.1, 1, 1)));
    const auto unwritable = IEPdfPrintDevice("/nonexistent-folder/page.pdf");
    EXPECT_FALSE(PrintDocument(io, *unwritable, "", Margins(0.1, 1, 1)));
    ASSERT_EQ(shown.Boxes().size(), 2u);
    EXPECT_EQ(shown.Boxes()[0].text, "The printer is out of paper.");
    EXPECT_EQ(shown.Boxes()[1].text, "The page cannot be printed on \"/nonexistent-folder/page.pdf\".");
    // A PDF printer whose file prompt is cancelled prints nothing and says nothing.
    const auto asking = IEPdfPrintDevice("");
    // An empty name from AskFileName counts as cancelling the prompt.
    asking->AskFileName = [] { return std::string(); };
    EXPECT_FALSE(PrintDocument(io, *asking, "", Margins(0.1, 1, 1)));
    EXPECT_EQ(shown.Boxes().size(), 2u);
    InstallMessageBoxes(std::move(previous));
}

TEST(PrintPage, AskingPdfPrinterAsksAtEveryPrint) {
    const std::filesystem::path folder = test::ArtifactsFolder("print");
    std::vector<std::string> names = {(folder / "asked-1.pdf").string(), (folder / "asked-2.pdf").string()};
    // Files from earlier runs are removed first, so a non-empty size proves this run wrote them.
    for (const std::string& name : names) std::filesystem::remove(name);
    const auto asking = IEPdfPrintDevice("");
    int asked = 0;
    // names.at throws on a third call, so asking more than once per print would also fail the
    // test.
    asking->AskFileName = [&] { return names.at(static_cast<size_t>(asked++)); };
    TZozozUdIO io;
    MakePicture(io, 60, 30, 300);
    EXPECT_TRUE(PrintDocument(io, *asking, "", Margins(0.5, 1, 1)));
    EXPECT_TRUE(PrintDocument(io, *asking, "", Margins(0.5, 1, 1)));
    EXPECT_EQ(asked, 2);
    for (const std::string& name : names) EXPECT_GT(std::filesystem::file_size(name), 0u) << name;
}

TEST(PrintPage, ShowPrintDialogRefusesOtherKindsAndTinyPictures) {
    TZozozUdIO io;
    io.ResetPrinter = false;
    bool opened = false;
    const TIEIOPreviewEvent opening = [&opened](TZozozUdIO&, QDialog& form) {
        opened = true;
        form.reject();
    };
    // A 1 x 1 picture is refused with kind 0, and kind 2 is refused with a 50 x 50 picture.
    // Neither opens the form, so the opening callback never runs.
    MakePicture(io, 1, 1, 300);
    EXPECT_FALSE(ShowPrintDialog(io, 0, "", false, "", opening));
    MakePicture(io, 50, 50, 300);
    EXPECT_FALSE(ShowPrintDialog(io, 2, "", false, "", opening));
    EXPECT_FALSE(opened);
}

TEST(PrintPage, FallbackPrinterIsAnA4PdfAt600Dpi) {
    const auto pdf = IEPdfPrintDevice("");
    EXPECT_EQ(std::make_pair(pdf->DpiX(), pdf->DpiY()), std::make_pair(600, 600));
    // 210 mm / 25.4 * 600 is about 4961 dots. The tolerance of 4 covers the whole-point rounding.
    EXPECT_NEAR(pdf->PageWidth(), 210 / 25.4 * 600, 4);  // Qt counts A4 in whole points
    EXPECT_NEAR(pdf->PageHeight(), 297 / 25.4 * 600, 4);
}

}  // namespace
}  // namespace vantrel
