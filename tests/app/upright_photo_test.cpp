// Photos whose Exif orientation says they were taken sideways or mirrored show upright in the
// batch page's preview box and in the editor, as ImageMagick's -auto-orient shows them.
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/build_tree.h"
#include "app/desktop/preview_box.h"
#include "app/script/editor_picture.h"
#include "app/script/script_page.h"
#include "cli/cli_runner.h"
#include "desktop_fixture.h"
#include "support/oracles/command_line_tools.h"

namespace vantrel {
namespace {

using UprightPhoto = testing::DesktopTest;

// JPEG decoders of different builds may round a sample differently.
constexpr int kJpegRounding = 2;

// The largest difference of one channel between two pictures of the same size; -1 when the
// sizes differ.
int WorstChannelDifference(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) return -1;
    int worst = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return worst;
}

TEST_F(UprightPhoto, SidewaysAndMirroredPhotosShowUprightInThePreviewAndTheEditor) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("exiftool") && testing::HasTool("convert"), "exiftool or ImageMagick");
    const std::filesystem::path sample = vantrel::testing::SourceTree() / "resources" / "samples" / "sunset.jpg";
    // 6: turned a quarter clockwise to be upright; 5: mirrored and turned.
    for (const int orientation : {6, 5}) {
        SCOPED_TRACE(orientation);
        const std::string number = std::to_string(orientation);
        const std::filesystem::path photo = Folder() / std::string("o").append(number).append(".jpg");
        std::filesystem::copy_file(sample, photo);
        const std::string quoted = testing::ShellQuoted(photo.string());
        ASSERT_TRUE(testing::RunTool("exiftool -q -n -overwrite_original -Orientation=" + number + " " + quoted));
        const std::string oriented = testing::ToolOutput("convert " + quoted + " -auto-orient ppm:-").value_or("");
        const QImage expected = QImage::fromData(QByteArray::fromStdString(oriented), "PPM");
        ASSERT_EQ(expected.size(), QSize(240, 320));

        Main().PreviewFile(photo.string());
        auto& preview = *Main().findChild<TPreviewBox*>("ImgBox");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !PreviewLoading(Main()); }, testing::kEventWaitMs));
        const int previewDifference = WorstChannelDifference(preview.Image(), expected);
        EXPECT_GE(previewDifference, 0) << "the preview is not of the upright size";
        EXPECT_LE(previewDifference, kJpegRounding);

        QTest::mouseClick(&preview, Qt::LeftButton);  // opens the previewed photo in the editor
        ASSERT_TRUE(EditorLoaded());
        ASSERT_EQ(Main().ScriptPage().ImageFileName(), photo.string());
        const int editorDifference = WorstChannelDifference(Main().ScriptPage().Picture().Picture(), expected);
        EXPECT_GE(editorDifference, 0) << "the editor picture is not of the upright size";
        EXPECT_LE(editorDifference, kJpegRounding);
    }
}

}  // namespace
}  // namespace vantrel
