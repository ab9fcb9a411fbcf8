/*
 * Tests for the input/output component attached to an image view. They check that PSD layers load
 * as view layers, that a layered view saves to a document ImageMagick reads back with the same
 * canvas and layer places, and that damaged and clipped documents built byte by byte load as
 * expected. Other tests cover resolution and event forwarding after a load, a component that
 * outlives its view, and the font a print form takes. The fixture gives a 120x90 view and a
 * temporary folder: Make produces files with ImageMagick's convert, Write stores raw bytes. Tests
 * that need convert first check for it with VANTREL_REQUIRE_ORACLE.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "imaging/io/formats/psd_documents.h"
#include "imaging/io/zozozud_io.h"
#include "imaging_view/print_form.h"
#include "imaging_view/view_test_support.h"
#include "imaging_view/zozozud_io_print.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using test::SetPicture;
using test::ViewWindow;

// A layer of one colour: its picture's size, its place and its colour.
struct TExpectedLayer {
    // Size of the layer's picture and the layer's position on the canvas.
    int width, height, x, y;
    TBGRPixel color;
};

// Checks the count, then each layer's size, position, and colour at its first and last pixel,
// which is enough for layers of one colour.
void ExpectLayers(TZozozUdView& view, const std::vector<TExpectedLayer>& expected) {
    // A fatal failure here returns only from this helper; the calling test goes on.
    ASSERT_EQ(view.LayersCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < view.LayersCount(); ++i) {
        const TIELayer& layer = view.GetLayer(i);
        const TExpectedLayer& e = expected[static_cast<size_t>(i)];
        EXPECT_EQ(layer.Bitmap()->GetWidth(), e.width) << i;
        EXPECT_EQ(layer.Bitmap()->GetHeight(), e.height) << i;
        EXPECT_EQ(layer.PosX, e.x) << i;
        EXPECT_EQ(layer.PosY, e.y) << i;
        EXPECT_EQ(layer.Bitmap()->GetPixelRGB(0, 0), e.color) << i;
        EXPECT_EQ(layer.Bitmap()->GetPixelRGB(e.width - 1, e.height - 1), e.color) << i;
    }
}

class ViewAttachedIO : public ::testing::Test {
protected:
    ViewAttachedIO() : window_(120, 90) {}
    TZozozUdView& View() { return window_.View(); }
    // Joins the name to the temporary folder, so every file a test makes is kept apart from other
    // runs.
    std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }
    // A file made by ImageMagick from the arguments.
    std::string Make(const std::string& name, const std::string& arguments) {
        const std::string path = Path(name);
        // The path is quoted for the shell. A failed run is only an EXPECT, so the path is still
        // returned and the test continues to its next check.
        EXPECT_TRUE(testing::RunTool("convert " + arguments + " '" + path + "'")) << arguments;
        return path;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string path = Path(name);
        // The temporary stream is closed at the end of this statement, so the whole file is
        // written before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Loads the document's layers into the view and saves the view as a document again.
    void LoadLayersAndSave(const std::string& file, const std::string& saved) {
        TZozozUdIO& io = View().GetAttachedIO();
        // The flag must be set before the load, or the document is read as a single picture.
        io.Params().PSDLoadLayers = true;
        io.LoadFromFile(file);
        ASSERT_FALSE(io.Aborting);
        io.SaveToFile(saved);
        ASSERT_FALSE(io.Aborting);
    }

    testing::TempFolder folder_;

private:
    ViewWindow window_;
};

TEST_F(ViewAttachedIO, LayersOfAPsdBecomeTheViewsLayers) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    // The three images are the canvas and two coloured layers placed with -repage; only the two
    // placed images become view layers.
    const std::string file = Make("two.psd", "-size 40x30 xc:yellow \\( -size 10x8 xc:blue -repage +5+6 \\) "
                                             "\\( -size 12x4 xc:lime -repage +20+15 \\)");
    TZozozUdIO& io = View().GetAttachedIO();
    io.Params().PSDLoadLayers = true;
    io.LoadFromFile(file);
    ASSERT_FALSE(io.Aborting);
    ASSERT_EQ(View().LayersCount(), 2);
    // TBGRPixel lists blue first, so {255,0,0} is blue and {0,255,0} is green.
    ExpectLayers(View(), {{10, 8, 5, 6, {255, 0, 0}}, {12, 4, 20, 15, {0, 255, 0}}});
    // After the load, the component's bitmap and the view's picture are the same object.
    EXPECT_EQ(io.IEBitmap(), View().IEBitmap) << "the component follows the view's picture";
}

// ImageMagick writes a picture with transparency as a document of one layer with an alpha
// channel. That layer keeps its alpha in the view, as each layer of a larger document does; a
// picture read whole into the view's platform bitmap still has none.
TEST_F(ViewAttachedIO, AOneLayerPsdKeepsItsTransparencyInTheView) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string arguments = "-size 20x10 xc:red -alpha set -region 10x10+0+0 -alpha transparent +region";
    const std::string psd = Make("one.psd", arguments), png = Make("one.png", arguments);
    // Index [1] reads the document's layer, and the fx format prints its smallest and largest
    // alpha.
    const auto oracle = testing::ToolOutput("convert '" + psd + "[1]' -format '%[fx:minima.a] %[fx:maxima.a]' info:");
    ASSERT_EQ(oracle, "0 1") << "the layer's alpha, as ImageMagick reads it";
    struct Case {
        std::string file;
        bool loadLayers, keepsAlpha;
    };
    // Only the PSD loaded with layers keeps alpha; the same PSD read whole, and the PNG, lose it.
    for (const Case& c : {Case{psd, true, true}, Case{psd, false, false}, Case{png, true, false}}) {
        TZozozUdIO& io = View().GetAttachedIO();
        io.Params().PSDLoadLayers = c.loadLayers;
        io.LoadFromFile(c.file);
        ASSERT_FALSE(io.Aborting) << c.file;
        ASSERT_EQ(View().LayersCount(), 1) << c.file;
        TIEBitmap& picture = *View().IEBitmap;
        // Red in blue-first order; the colour is kept whatever happens to the alpha.
        EXPECT_EQ(picture.GetPixelRGB(2, 2), (TBGRPixel{0, 0, 255})) << c.file;
        ASSERT_EQ(picture.HasAlphaChannel(), c.keepsAlpha) << c.file << " " << c.loadLayers;
        if (!c.keepsAlpha) continue;
        // The left 10 columns were made transparent, the rest left opaque.
        EXPECT_EQ(picture.GetAlpha(2, 2), 0);
        EXPECT_EQ(picture.GetAlpha(15, 2), 255);
        View().SetBackground(0x00FF00);
        View().SetEnableAlphaChannel(true);
        // With alpha drawing on, the transparent pixel shows the green background and the opaque
        // one its red.
        EXPECT_EQ(test::ClientPixel(View(), View().OffsetX() + 2, View().OffsetY() + 2), 0x00FF00u) << "the background";
        EXPECT_EQ(test::ClientPixel(View(), View().OffsetX() + 15, View().OffsetY() + 2), 0xFF0000u);
        // Alpha drawing is switched off again, so the next case starts from the same state.
        View().SetEnableAlphaChannel(false);
    }
}

// The bottom layer of a document in a compression no reader knows: the document's merged picture
// stays under the upper layer as the view's base, instead of the upper layer taking its place.
TEST_F(ViewAttachedIO, APsdWhoseBottomLayerCannotBeDecodedKeepsItsMergedPictureAsTheBase) {
    // The merged picture is stored one plane after another, 40*30 bytes each; filling the third
    // plane makes it blue.
    std::vector<uint8_t> merged(40 * 30 * 3, 0);
    std::fill(merged.begin() + 2 * 40 * 30, merged.end(), 255);  // the blue plane
    const std::vector<uint8_t> full(20 * 10, 255), none(20 * 10, 0);
    const testing::TPlacedLayer unreadable{0, 0, 40, 30, {{0, 9, std::vector<uint8_t>(40 * 30, 0)}}};
    const testing::TPlacedLayer red{5, 6, 20, 10, {{0, 0, full}, {1, 0, none}, {2, 0, none}}};
    const std::vector<uint8_t> document = testing::PlacedLayersDocument(3, 8, 40, 30, {unreadable, red}, merged).Data;
    const std::string file = Write("damaged.psd", document);
    TZozozUdIO& io = View().GetAttachedIO();
    io.Params().PSDLoadLayers = true;
    io.LoadFromFile(file);
    ASSERT_FALSE(io.Aborting);
    ASSERT_EQ(View().LayersCount(), 2);
    const TIELayer& base = View().GetLayer(0);
    EXPECT_EQ(base.Bitmap()->GetWidth(), 40);
    EXPECT_EQ(base.Bitmap()->GetHeight(), 30);
    // (30,25) lies outside the upper layer at (5,6) sized 20x10, so the base's blue shows there.
    EXPECT_EQ(base.Bitmap()->GetPixelRGB(30, 25), (TBGRPixel{255, 0, 0}));
    const TIELayer& upper = View().GetLayer(1);
    EXPECT_EQ(upper.Bitmap()->GetWidth(), 20);
    EXPECT_EQ(upper.PosX, 5);
    EXPECT_EQ(upper.PosY, 6);
    EXPECT_EQ(upper.Bitmap()->GetPixelRGB(0, 0), (TBGRPixel{0, 0, 255}));
}

TEST_F(ViewAttachedIO, AViewsLayersAreSavedWithTheirFlattenedPicture) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    SetPicture(View(), 30, 20, 0x0000FF);  // red
    View().AddLayer();
    SetPicture(View(), 8, 6, 0xFF0000);  // blue
    // The position is set on the layer just added, which is the current one.
    View().CurrentLayer().PosX = 4;
    View().CurrentLayer().PosY = 3;
    View().GetAttachedIO().SaveToFile(Path("saved.psd"));
    ASSERT_FALSE(View().GetAttachedIO().Aborting);
    const auto images = testing::ToolOutput("identify -format '%w %h %X %Y;' '" + Path("saved.psd") + "'");
    ASSERT_TRUE(images);
    // identify lists the merged picture first, then the 30x20 layer at the origin and the 8x6
    // layer at (4,3).
    EXPECT_EQ(*images, "30 20 +0 +0;30 20 +0 +0;8 6 +4 +3;") << "the merged picture, then both layers";
    // Blue and red of a pixel of the layer and of one beside it.
    const auto merged = testing::ToolOutput("convert '" + Path("saved.psd") +
                                            "[0]' -format '%[fx:int(255*p{5,4}.b)] %[fx:int(255*p{5,4}.r)] "
                                            "%[fx:int(255*p{20,15}.b)] %[fx:int(255*p{20,15}.r)]' info:");
    ASSERT_TRUE(merged);
    // (5,4) lies inside the blue layer, so blue 255 and red 0; (20,15) lies outside it and shows
    // the red below.
    EXPECT_EQ(*merged, "255 0 0 255");
}

// Layers that leave most of the canvas bare, the first not at the origin: saved from the view,
// the document keeps its canvas and every layer where it was, for another reader too.
TEST_F(ViewAttachedIO, ALayeredPsdSavedFromTheViewKeepsItsCanvasAndLayers) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string file = Make("canvas.psd", "-size 200x150 xc:tan \\( -size 60x40 xc:blue -repage +20+30 \\) "
                                                "\\( -size 80x30 xc:lime -repage +100+90 \\)");
    const std::string saved = Path("saved.psd");
    LoadLayersAndSave(file, saved);
    const auto images = testing::ToolOutput("identify -format '%w %h %X %Y;' '" + saved + "'");
    ASSERT_TRUE(images);
    EXPECT_EQ(*images, "200 150 +0 +0;60 40 +20 +30;80 30 +100 +90;")
        << "the merged picture, then both layers on the canvas";
    // Blue and green inside each layer, in the merged picture.
    const auto merged = testing::ToolOutput("convert '" + saved +
                                            "[0]' -format '%[fx:int(255*p{21,31}.b)] %[fx:int(255*p{79,69}.b)] "
                                            "%[fx:int(255*p{100,90}.g)] %[fx:int(255*p{179,119}.g)]' info:");
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, "255 255 255 255");
    // PSDLoadLayers is still set from the helper, so the saved document loads back as layers.
    View().GetAttachedIO().LoadFromFile(saved);
    ASSERT_EQ(View().LayersCount(), 2);
    ExpectLayers(View(), {{60, 40, 20, 30, {255, 0, 0}}, {80, 30, 100, 90, {0, 255, 0}}});
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(View().GetLayer(i).Cropped) << i;
}

// A picture loaded after a layered document (into its top layer, the current one) ends that
// document: the view no longer keeps its canvas, and a document saved next is as large as the
// picture, not cut to the old canvas.
TEST_F(ViewAttachedIO, APictureLoadedAfterALayeredDocumentIsSavedWhole) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string document = Make("canvas.psd", "-size 200x150 xc:tan \\( -size 60x40 xc:blue -repage +20+30 \\) "
                                                    "\\( -size 200x150 xc:lime -repage +0+0 \\)");
    const std::string picture = Make("picture.png", "-size 400x300 xc:red");
    LoadLayersAndSave(document, Path("first.psd"));
    TZozozUdIO& io = View().GetAttachedIO();
    io.LoadFromFile(picture);
    ASSERT_FALSE(io.Aborting);
    // Loading a plain picture over a layered document clears the view's canvas.
    EXPECT_TRUE(View().LayersCanvas().isEmpty());
    io.SaveToFile(Path("saved.psd"));
    ASSERT_FALSE(io.Aborting);
    const auto merged = testing::ToolOutput("identify -format '%w %h;' '" + Path("saved.psd") + "[0]'");
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, "400 300;");
}

// A layer clipped to the one below stays clipped when the view saves the document, and the
// canvas keeps its size although the clipped layer lies outside the base.
TEST_F(ViewAttachedIO, AClippedLayerStaysClippedWhenTheViewSavesIt) {
    const std::vector<uint8_t> blue(6 * 4, 255), none(6 * 4, 0);
    // The base covers x 2 to 7 and y 3 to 6, while the clipped layer at (10,9) lies wholly outside
    // it.
    const testing::TPlacedLayer base{2, 3, 6, 4, {{0, 0, none}, {1, 0, none}, {2, 0, blue}}, 0};
    const testing::TPlacedLayer clipped{10, 9, 6, 4, {{0, 0, none}, {1, 0, blue}, {2, 0, none}}, 1};
    const std::string file =
        Write("clipped.psd", testing::PlacedLayersDocument(3, 8, 20, 15, {base, clipped}, std::vector<uint8_t>(20 * 15 * 3, 0)).Data);
    const std::string saved = Path("saved.psd");
    LoadLayersAndSave(file, saved);
    // The canvas keeps the document's 20x15 even though no layer fills it.
    EXPECT_EQ(View().LayersCanvas(), QSize(20, 15));
    View().GetAttachedIO().LoadFromFile(saved);
    ASSERT_EQ(View().LayersCount(), 2);
    EXPECT_FALSE(View().GetLayer(0).Cropped);
    // The upper layer comes back with Cropped set and its position kept; the base does not.
    EXPECT_TRUE(View().GetLayer(1).Cropped);
    EXPECT_EQ(View().GetLayer(1).PosX, 10);
    EXPECT_EQ(View().GetLayer(1).PosY, 9);
    // The component's parameters take the canvas size, not the size of either layer.
    EXPECT_EQ(View().GetAttachedIO().Params().Width, 20);
    EXPECT_EQ(View().GetAttachedIO().Params().Height, 15);
    // Removing every layer clears the canvas the document gave the view.
    View().RemoveAllLayers();
    EXPECT_TRUE(View().LayersCanvas().isEmpty()) << "a view of its own layers again";
}

TEST_F(ViewAttachedIO, ALoadGivesTheViewItsResolutionAndRepaintsIt) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string file = Make("dpi.tif", "-size 24x16 xc:red -units PixelsPerInch -density 150x75");
    int imageChanges = 0;
    View().OnImageChange = [&](TZozozUdView&) { ++imageChanges; };
    View().GetAttachedIO().LoadFromFile(file);
    ASSERT_FALSE(View().GetAttachedIO().Aborting);
    EXPECT_EQ(View().DpiX(), 150);
    EXPECT_EQ(View().DpiY(), 75);
    // A load reports one image change, not one per step.
    EXPECT_EQ(imageChanges, 1);
    EXPECT_EQ(View().ExtentX(), 24) << "the view's geometry follows without the caller's Update";
    EXPECT_EQ(View().ExtentY(), 16);
}

TEST_F(ViewAttachedIO, TheAttachedComponentsEventsReachTheViews) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string file = Make("rows.png", "-size 20x50 gradient:");
    int lastPercent = -1, finishes = 0;
    View().OnProgress = [&](TZozozUdView&, int percent) { lastPercent = percent; };
    View().OnFinishWork = [&](TZozozUdView&) { ++finishes; };
    View().GetAttachedIO().LoadFromFile(file);
    // Progress events from the component reach the view's handler, ending at 100 percent.
    EXPECT_EQ(lastPercent, 100);
    EXPECT_EQ(finishes, 1);
    // Events from the attached processing component reach the same handler, raising the count to
    // two.
    View().GetAttachedProc().DoFinishWork();
    EXPECT_EQ(finishes, 2);
}

TEST_F(ViewAttachedIO, AComponentOutlivesItsView) {
    TZozozUdIO io;
    {
        ViewWindow other(40, 30);
        SetPicture(other.View(), 9, 7);
        // The component attaches through the view's link and from then on shares the view's
        // picture.
        io.SetAttachedZozozUd(&other.View().IOLink());
        EXPECT_EQ(io.IEBitmap(), other.View().IEBitmap);
        other.View().SetBackground(0x00FF00);
        io.SetBackground(0x123456);
        // While attached, the component reports the view's background; its own setting does not
        // show through.
        EXPECT_EQ(io.Background(), 0x00FF00u) << "the view's background";
    }
    // Destroying the view detaches the component.
    EXPECT_EQ(io.AttachedZozozUd(), nullptr);
    // After detaching, the component still has a picture of its own that it can save.
    ASSERT_NE(io.IEBitmap(), nullptr);
    io.IEBitmap()->Allocate(5, 5, ie24RGB);
    io.SaveToFile(Path("after.bmp"));
    EXPECT_FALSE(io.Aborting);
    io.SetAttachedZozozUd(nullptr);
    // Detaching twice in a row is accepted and still leaves a single picture of its own, empty.
    io.SetAttachedZozozUd(nullptr);
    EXPECT_EQ(io.IEBitmap()->GetWidth(), 0) << "one own empty picture";
}

TEST_F(ViewAttachedIO, PrintFormsTakeThePreviewFont) {
    TZozozUdIO io;
    io.PreviewFont = {"Courier", 13, true, false};
    // The form is built from the component, and its font comes from the component's PreviewFont.
    const std::unique_ptr<TIEPrintForm> form = CreatePrintForm(io, 0, "", false, "");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->font().family(), "Courier");
    EXPECT_EQ(form->font().pointSize(), 13);
    EXPECT_TRUE(form->font().bold());
}

}  // namespace
}  // namespace vantrel
