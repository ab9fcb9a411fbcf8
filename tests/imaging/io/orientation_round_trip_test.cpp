// Pictures stored on their side: turned upright once on loading, and saved so that no viewer turns
// them (or their Exif thumbnails) again. exiftool reads the tags, ImageMagick the pixels as stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::HasTool;
using testing::MagickMake;
using testing::ToolOutput;

// A stored picture as ImageMagick decodes it: its size and whether a pixel is mostly red or blue.
struct TStoredPicture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;
    bool RedAt(int x, int y) const { return At(x, y, 0) > 180 && At(x, y, 2) < 80; }
    bool BlueAt(int x, int y) const { return At(x, y, 2) > 180 && At(x, y, 0) < 80; }
    int At(int x, int y, int channel) const { return Rgba[(static_cast<size_t>(y) * Width + x) * 4 + channel]; }
};

class OrientationRoundTrip : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }

    // ImageMagick's decoding of the file, without turning it by its orientation.
    TStoredPicture Stored(const std::string& file) const {
        TStoredPicture picture;
        const auto size = ToolOutput("identify -format '%w %h' '" + file + "[0]'");
        if (!size || std::sscanf(size->c_str(), "%d %d", &picture.Width, &picture.Height) != 2) return {};
        if (auto rgba = testing::MagickRgba(file)) picture.Rgba = std::move(*rgba);
        return picture;
    }
    std::string Tag(const std::string& file, const std::string& tag) const {
        const auto value = ToolOutput("exiftool -n -s3 -" + tag + " '" + file + "'");
        return value ? std::string(value->substr(0, value->find('\n'))) : "?";
    }
    // The Exif thumbnail exiftool finds in the file, written to a file of its own.
    TStoredPicture Thumbnail(const std::string& file, const std::string& name) const {
        if (!testing::RunTool("exiftool -b -ThumbnailImage '" + file + "' > '" + Path(name) + "'")) return {};
        return Stored(Path(name));
    }
    // The file says to turn nothing (orientation 1 or none) and stores the picture upright: width
    // x height, red on top and blue below.
    void ExpectStoredUpright(const std::string& file, int width, int height) const {
        const std::string orientation = Tag(file, "Orientation");
        EXPECT_TRUE(orientation == "1" || orientation.empty()) << orientation;
        const TStoredPicture picture = Stored(file);
        ASSERT_EQ(picture.Width, width);
        ASSERT_EQ(picture.Height, height);
        EXPECT_TRUE(picture.RedAt(width / 2, height / 8));
        EXPECT_TRUE(picture.BlueAt(width / 2, height - 1 - height / 8));
    }
    // The picture as a viewer shows it: turned by ImageMagick as its orientation says.
    TStoredPicture Shown(const std::string& file) const {
        const std::string shown = file + ".shown.png";
        if (!MagickMake("'" + file + "[0]' -auto-orient '" + shown + "'")) return {};
        return Stored(shown);
    }
    // A camera JPEG of 64 x 32 (red left, blue right) with a 32 x 16 thumbnail drawn the same way,
    // both stored on their side: Orientation 6, upright they stand with red on top.
    std::string CameraJpeg() const {
        const std::string file = Path("camera.jpg");
        EXPECT_TRUE(MagickMake("-size 32x16 xc:red \\( -size 16x16 xc:blue \\) -geometry +16+0 -composite JPG:" + Path("thumb.jpg")));
        EXPECT_TRUE(MagickMake("-size 64x32 xc:red \\( -size 32x32 xc:blue \\) -geometry +32+0 -composite JPG:" + file));
        EXPECT_TRUE(testing::RunTool("exiftool -q -overwrite_original '-ThumbnailImage<=" + Path("thumb.jpg") +
                                     "' -Orientation#=6 -ExifImageWidth=64 -ExifImageHeight=32 '" + file + "'"));
        return file;
    }

    testing::TempFolder folder_;
};

// 40 x 20, red on the left and blue on the right, tagged to be turned a quarter clockwise: upright
// it stands 20 x 40 with red on top.
TEST_F(OrientationRoundTrip, AdjustedPicturesAreSavedUprightWithOrientationOne) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert") && HasTool("exiftool"), "ImageMagick and exiftool");
    const std::string halves = "-size 40x20 xc:red \\( -size 20x20 xc:blue \\) -geometry +20+0 -composite ";
    ASSERT_TRUE(MagickMake(halves + "-orient RightTop TIFF:" + Path("side.tif")));
    ASSERT_TRUE(MagickMake(halves + "JPG:" + Path("side.jpg")));
    ASSERT_TRUE(testing::RunTool("exiftool -q -overwrite_original -Orientation#=6 '" + Path("side.jpg") + "'"));
    for (const std::string extension : {".tif", ".jpg"}) {
        SCOPED_TRACE(extension);
        ASSERT_EQ(Tag(Path("side" + extension), "Orientation"), "6");
        TZozozUdIO io;
        io.Params().TIFFAdjustOrientation = true;
        io.Params().JPEGEnableAdjustOrientation = true;
        io.LoadFromFile(Path("side" + extension));
        ASSERT_FALSE(io.Aborting);
        EXPECT_EQ(io.Params().EXIFOrientation, 1);
        EXPECT_EQ(io.Params().TIFFOrientation, 1);
        EXPECT_EQ(io.Params().Width, 20);
        EXPECT_EQ(io.Params().Height, 40);
        const std::string saved = Path("upright" + extension);
        io.SaveToFile(saved);
        ASSERT_FALSE(io.Aborting);
        ExpectStoredUpright(saved, 20, 40);
    }
}

// A camera JPEG stored on its side with a thumbnail stored the same way: load and save keep the
// thumbnail as the tag says, however often they run; with adjustment both end upright.
TEST_F(OrientationRoundTrip, ExifThumbnailsFollowTheOrientationTag) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert") && HasTool("exiftool"), "ImageMagick and exiftool");
    std::string file = CameraJpeg();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        TZozozUdIO io;
        io.LoadFromFile(file);
        ASSERT_FALSE(io.Aborting);
        file = Path("round" + std::to_string(round) + ".jpg");
        io.SaveToFile(file);
        ASSERT_FALSE(io.Aborting);
        EXPECT_EQ(Tag(file, "Orientation"), "6");
        const TStoredPicture thumbnail = Thumbnail(file, "thumb" + std::to_string(round) + ".jpg");
        ASSERT_EQ(thumbnail.Width, 32);
        ASSERT_EQ(thumbnail.Height, 16);
        EXPECT_TRUE(thumbnail.RedAt(4, 8));
        EXPECT_TRUE(thumbnail.BlueAt(27, 8));
    }

    TZozozUdIO io;
    io.Params().JPEGEnableAdjustOrientation = true;
    io.LoadFromFile(file);
    ASSERT_FALSE(io.Aborting);
    EXPECT_EQ(io.Params().EXIFExifImageWidth, 32);
    EXPECT_EQ(io.Params().EXIFExifImageHeight, 64);
    io.SaveToFile(Path("upright.jpg"));
    ASSERT_FALSE(io.Aborting);
    EXPECT_EQ(Tag(Path("upright.jpg"), "Orientation"), "1");
    // The thumbnail's directory states the picture's resolution, not 0.
    EXPECT_EQ(Tag(Path("upright.jpg"), "IFD1:XResolution"), Tag(file, "IFD0:XResolution"));
    EXPECT_EQ(Tag(Path("upright.jpg"), "IFD1:YResolution"), Tag(file, "IFD0:YResolution"));
    const TStoredPicture thumbnail = Thumbnail(Path("upright.jpg"), "thumb-upright.jpg");
    ASSERT_EQ(thumbnail.Width, 16);
    ASSERT_EQ(thumbnail.Height, 32);
    EXPECT_TRUE(thumbnail.RedAt(8, 4));
    EXPECT_TRUE(thumbnail.BlueAt(8, 27));
}

// The Exif thumbnail loaded in place of the picture comes upright, and is saved so: with the
// orientation 1, not turned a second time by viewers.
TEST_F(OrientationRoundTrip, ThumbnailLoadsAreSavedUpright) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert") && HasTool("exiftool"), "ImageMagick and exiftool");
    const std::string camera = CameraJpeg();
    TZozozUdIO io;
    io.Params().SetLoadThumbnail(true);
    io.LoadFromFile(camera);
    ASSERT_FALSE(io.Aborting);
    ASSERT_EQ(io.IEBitmap()->GetWidth(), 16);
    ASSERT_EQ(io.IEBitmap()->GetHeight(), 32);
    EXPECT_EQ(io.Params().EXIFOrientation, 1);
    EXPECT_EQ(io.Params().EXIFExifImageWidth, 32);
    EXPECT_EQ(io.Params().EXIFExifImageHeight, 64);
    const std::string saved = Path("thumbnail.jpg");
    io.SaveToFile(saved);
    ASSERT_FALSE(io.Aborting);
    ExpectStoredUpright(saved, 16, 32);
}

// A TIFF whose first directory holds the orientation and the camera's tags, without an Exif
// directory (as scanners and ImageMagick write them), saved as TIFF and as JPEG, shows as the
// source does and keeps Make, Model and Artist.
TEST_F(OrientationRoundTrip, ImageDirectoryTagsWithoutExifDirectorySurviveSaving) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert") && HasTool("exiftool"), "ImageMagick and exiftool");
    const std::string source = Path("side.tif");
    ASSERT_TRUE(MagickMake("-size 40x20 xc:red \\( -size 20x20 xc:blue \\) -geometry +20+0 -composite -orient RightTop "
                           "TIFF:" + source));
    ASSERT_TRUE(testing::RunTool("exiftool -q -overwrite_original -Make=Scanner -Model=S1 -Artist=Ann '" + source + "'"));
    ASSERT_EQ(Tag(source, "ExifVersion"), "");
    ASSERT_TRUE(MagickMake("-size 4x2 xc:green PNG:" + Path("plain.png")));
    const TStoredPicture expected = Shown(source);
    ASSERT_EQ(expected.Width, 20);
    ASSERT_EQ(expected.Height, 40);
    for (const std::string extension : {".tif", ".jpg"}) {
        SCOPED_TRACE(extension);
        TZozozUdIO io;
        io.LoadFromFile(source);
        ASSERT_FALSE(io.Aborting);
        const std::string saved = Path("copy" + extension);
        io.SaveToFile(saved);
        ASSERT_FALSE(io.Aborting);
        EXPECT_EQ(Tag(saved, "Orientation"), "6");
        EXPECT_EQ(Tag(saved, "Make"), "Scanner");
        EXPECT_EQ(Tag(saved, "Model"), "S1");
        EXPECT_EQ(Tag(saved, "Artist"), "Ann");
        const TStoredPicture shown = Shown(saved);
        ASSERT_EQ(shown.Width, expected.Width);
        ASSERT_EQ(shown.Height, expected.Height);
        EXPECT_TRUE(shown.RedAt(10, 5));
        EXPECT_TRUE(shown.BlueAt(10, 34));

        // The next file states no orientation: the copy of it is not turned.
        io.LoadFromFile(Path("plain.png"));
        ASSERT_FALSE(io.Aborting);
        io.SaveToFile(Path("plain" + extension));
        const std::string plain = Tag(Path("plain" + extension), "Orientation");
        EXPECT_TRUE(plain == "1" || plain.empty()) << plain;
    }
}

}  // namespace
}  // namespace vantrel
