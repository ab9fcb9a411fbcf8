/*
 * Round-trips a camera-like JPEG through the codec, using ImageMagick to make the image and
 * exiftool to add Exif and IPTC tags in each byte order. The file is read with ReadJpegStream and
 * written again with WriteJpegStream, and exiftool then reads the output's tags and validates the
 * file. The test runs only when both tools are present, inside a TempFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conversion/codecs/jpeg_codec.h"
#include "conversion/jpeg/jpeg_test_support.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;
namespace fs = std::filesystem;

std::string Output(const std::string& command) {
    // Runs with empty standard input; "<failed>" makes a failed run fail any comparison instead of
    // matching an empty expectation.
    const auto out = RunFilter(command, {});
    return out ? AsText(*out) : "<failed>";
}

// A camera-like file made by the independent tools, read and written again by the codec: the
// tags a viewer shows stay, and the software tag becomes the program's.
TEST(JpegExiftool, CameraTagsAndIptcSurviveAConversion) {
    VANTREL_REQUIRE_ORACLE(HasTool("exiftool") && HasTool("convert"), "exiftool or ImageMagick");
    const TempFolder folder;
    const fs::path& dir = folder.Path();
    // "MM" writes the Exif block big-endian and "II" little-endian, so the reader is checked in
    // both orders.
    for (const std::string byteOrder : {"MM", "II"}) {
        const std::string source = (dir / ("source_" + byteOrder + ".jpg")).string();
        const std::string output = (dir / ("output_" + byteOrder + ".jpg")).string();
        ASSERT_EQ(std::system(("convert -size 64x48 gradient:red-blue " + source).c_str()), 0);
        ASSERT_EQ(std::system(("exiftool -q -overwrite_original -ExifByteOrder=" + byteOrder +
                               " -Make=Canon '-Model=EOS Test' '-DateTimeOriginal=2024:01:02 03:04:05'"
                               " -Orientation#=6 -ExposureCompensation=-0.7 -ISO=400 -Software=Camera"
                               " -IPTC:Keywords=alpha '-IPTC:Caption-Abstract=a caption' " + source)
                                  .c_str()),
                  0);

        TBitmap bitmap;
        TIParams params;
        {
            TFileStream in(source, FileMode::OpenRead);
            ASSERT_TRUE(ReadJpegStream(in, bitmap, params, false)) << byteOrder;
        }
        EXPECT_EQ(params.ExifMake, "Canon");
        EXPECT_EQ(params.ExifOrientation, 6);
        {
            TFileStream out(output, FileMode::Create);
            ASSERT_TRUE(WriteJpegStream(out, bitmap, params));
        }
        // -s3 prints only values, one per line, in the order requested; Software now holds the
        // program's name and ExifImageWidth the bitmap's width of 64.
        EXPECT_EQ(Output("exiftool -s3 -Make -Model -DateTimeOriginal -Orientation# -ExposureCompensation -ISO"
                      " -Software -IPTC:Keywords -IPTC:Caption-Abstract -ExifImageWidth " + output),
                  "Canon\nEOS Test\n2024:01:02 03:04:05\n6\n-0.7\n400\nVantrel 5\nalpha\na caption\n64\n")
            << byteOrder;
        // Validation output must mention no error and no bad offset, as the offsets of a rewritten
        // block or maker note could otherwise be wrong.
        const std::string problems = Output("exiftool -q -q -validate -warning -error -a " + output);
        EXPECT_EQ(problems.find("Error"), std::string::npos) << problems;
        EXPECT_EQ(problems.find("offset"), std::string::npos) << problems;
    }
}

}  // namespace
}  // namespace vantrel
