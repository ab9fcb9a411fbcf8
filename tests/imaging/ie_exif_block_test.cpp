/*
 * Checks the Exif, IPTC and XMP block code against exiftool and ImageMagick where they are
 * installed, and by round trips through TIOParamsVals otherwise. The helpers make a stripped 8 by
 * 8 JPEG, splice a segment in after its start marker, and pull the Exif APP1 payload back out.
 * That way blocks written here are read by exiftool, and blocks exiftool wrote are read here.
 * Further tests cover prefix recognition, TIFF header search, reading inside a larger stream and
 * copying through setters.
 */
#include "imaging/model/ie_exif_block.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_xmp.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::HasTool;
using testing::TempFolder;
using testing::ToolOutput;

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The JPEG with a segment of the marker and payload right after its start marker.
std::vector<uint8_t> WithSegment(std::vector<uint8_t> jpeg, uint8_t marker, const std::vector<uint8_t>& payload) {
    // The length is big-endian and counts its own two bytes, so a 10-byte payload gives 12.
    const size_t length = payload.size() + 2;
    std::vector<uint8_t> segment = {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    segment.insert(segment.end(), payload.begin(), payload.end());
    // Offset 2 is straight after the start marker, so later calls land ahead of earlier ones.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// A small JPEG made by ImageMagick.
std::filesystem::path MakeJpeg(const TempFolder& folder, const std::string& name) {
    const auto path = folder.Path() / name;
    // -strip removes metadata, so only segments the tests add are present.
    EXPECT_TRUE(testing::RunTool("convert -size 8x8 xc:#336699 -strip '" + path.string() + "'"));
    return path;
}

// The payload of the first APP1 segment holding an Exif block.
std::vector<uint8_t> ExifApp1(const std::vector<uint8_t>& jpeg) {
    // The loop steps from offset 2 by 2 plus each length while segments start with 0xFF. A segment
    // past the end is skipped, and the walk stops at a non-0xFF byte with an empty result.
    for (size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xFF;) {
        const size_t length = size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        if (jpeg[at + 1] == 0xE1 && at + 2 + length <= jpeg.size() && IEIsExifBlock(&jpeg[at + 4], int(length) - 2))
            return {jpeg.begin() + long(at + 4), jpeg.begin() + long(at + 2 + length)};
        at += 2 + length;
    }
    return {};
}

TEST(IEExifBlockTest, ExiftoolReadsTheWrittenBlock) {
    VANTREL_REQUIRE_ORACLE(HasTool("exiftool") && HasTool("convert"), "exiftool or ImageMagick");
    TIOParamsVals params;
    params.EXIFMake = "Vantrel Camera";
    params.EXIFModel = "Model X";
    params.EXIFExposureBiasValue = -0.7;
    params.EXIFShutterSpeedValue = 3e9;
    params.EXIFBrightnessValue = -3000;
    params.EXIFFileSource = 3;
    params.EXIFUserCommentCode = std::string("ASCII\0\0\0", 8);
    params.EXIFUserComment = "A comment";
    params.EXIFGPSVersionID = std::string("\2\2\0\0", 4);
    params.EXIFGPSLatitudeRef = "N";
    // Degrees, minutes, seconds: 48 + 51/60 + 29.5/3600 = 48.8581944..., which exiftool prints
    // with -n.
    params.EXIFGPSLatitude = {48, 51, 29.5};
    params.EXIFGPSAltitudeRef = std::string("\0", 1);
    params.EXIFGPSAltitude = 35;
    params.SetEXIFXResolution(300);
    params.SetEXIFYResolution(300);

    TempFolder folder;
    const auto path = folder.Path() / "exif.jpg";
    WriteFileBytes(path, WithSegment(ReadFileBytes(MakeJpeg(folder, "plain.jpg")), 0xE1, IESaveExifToBuffer(params)));
    // -n prints raw numbers and -T puts the tags on one tab-separated line. ExifVersion 0220 is
    // written without the caller setting it.
    const auto values = ToolOutput("exiftool -n -T -Make -Model -ExposureCompensation -UserComment -GPSLatitude "
                                   "-BrightnessValue -ExifVersion -GPSAltitudeRef -FileSource '" +
                                   path.string() + "'");
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, "Vantrel Camera\tModel X\t-0.7\tA comment\t48.8581944444444\t"
                       "-3000\t0220\t0\t3\n");
    // -validate adds warnings about structural faults.
    const auto warnings = ToolOutput("exiftool -validate -warning -a -s '" + path.string() + "'");
    ASSERT_TRUE(warnings.has_value());
    // Faults of format or offset are not minor; values the caller left at 0 and the tags of a
    // camera's JPEG it did not set are no concern of the block's coding.
    for (const std::string fault : {"Non-standard", "offset", "Odd", "Bad", "Error"})
        EXPECT_EQ(warnings->find(fault), std::string::npos) << *warnings;
}

TEST(IEExifBlockTest, ExiftoolReadsIPTCAndXMPSegments) {
    VANTREL_REQUIRE_ORACLE(HasTool("exiftool") && HasTool("convert"), "exiftool or ImageMagick");
    TIOParamsVals params;
    const std::string keyword = "seaside";
    // These are record 2, datasets 25 and 5, which exiftool reports as Keywords and ObjectName.
    params.IPTCInfoList.AddItem(2, 25, reinterpret_cast<const uint8_t*>(keyword.data()), int(keyword.size()));
    params.IPTCInfoList.AddItem(2, 5, reinterpret_cast<const uint8_t*>("Title"), 5);
    params.XMPPacket =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:format>image/jpeg</dc:format>"
        "</rdf:Description></rdf:RDF></x:xmpmeta>";
    TempFolder folder;
    std::vector<uint8_t> jpeg = ReadFileBytes(MakeJpeg(folder, "plain.jpg"));
    jpeg = WithSegment(jpeg, 0xED, params.IPTCInfoList.SaveToBuffer(true));
    // The XMP APP1 is inserted after the IPTC APP13 and so ends up in front of it.
    jpeg = WithSegment(jpeg, 0xE1, IESaveXMPToAPP1(params));
    const auto path = folder.Path() / "meta.jpg";
    WriteFileBytes(path, jpeg);
    const auto values = ToolOutput("exiftool -T -IPTC:Keywords -IPTC:ObjectName -XMP:Format '" + path.string() + "'");
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, "seaside\tTitle\timage/jpeg\n");
    const auto warnings = ToolOutput("exiftool -validate -warning -a -s '" + path.string() + "'");
    ASSERT_TRUE(warnings.has_value());
    EXPECT_EQ(warnings->find("IPTC"), std::string::npos) << *warnings;
}

struct ByteOrderCase {
    const char* name;
    const char* option;
};

class IEExifFromExiftoolTest : public ::testing::TestWithParam<ByteOrderCase> {};

TEST_P(IEExifFromExiftoolTest, ReadsWhatExiftoolWrote) {
    VANTREL_REQUIRE_ORACLE(HasTool("exiftool") && HasTool("convert"), "exiftool or ImageMagick");
    TempFolder folder;
    const auto path = MakeJpeg(folder, "tagged.jpg");
    // exiftool writes the tags in the parameter's byte order, and -Orientation#=6 sets the raw
    // number.
    ASSERT_TRUE(testing::RunTool(std::string("exiftool -overwrite_original ") + GetParam().option +
                                 " -Make=Maker -Model=M1 -Orientation#=6 '-DateTimeOriginal=2024:01:02 03:04:05'"
                                 " -GPSVersionID=2.3.0.0 -GPSLatitude=12.5 -GPSLatitudeRef=S"
                                 " -GPSLongitude=7.25 -GPSLongitudeRef=E -ISO=400 '" +
                                 path.string() + "'"));
    const std::vector<uint8_t> block = ExifApp1(ReadFileBytes(path));
    ASSERT_FALSE(block.empty());
    TIOParamsVals params;
    ASSERT_TRUE(IELoadExifFromBuffer(block.data(), static_cast<int>(block.size()), params));
    EXPECT_TRUE(params.EXIFHasData);
    EXPECT_EQ(params.EXIFMake, "Maker");
    EXPECT_EQ(params.EXIFModel, "M1");
    // The orientation fills both the Exif and the TIFF field.
    EXPECT_EQ(params.EXIFOrientation, 6);
    EXPECT_EQ(params.TIFFOrientation, 6);
    EXPECT_EQ(params.EXIFDateTimeOriginal, "2024:01:02 03:04:05");
    EXPECT_EQ(params.GetEXIFISOSpeedRatings(0), 400);
    EXPECT_EQ(params.EXIFGPSVersionID, std::string("\2\3\0\0", 4));
    EXPECT_EQ(params.EXIFGPSLatitudeRef, "S");
    EXPECT_EQ(params.EXIFGPSLongitudeRef, "E");
    // 12.5 degrees is stored as 12 degrees 30 minutes, and 7.25 as 7 degrees 15 minutes.
    EXPECT_DOUBLE_EQ(params.EXIFGPSLatitude[0], 12);
    EXPECT_DOUBLE_EQ(params.EXIFGPSLatitude[1], 30);
    EXPECT_DOUBLE_EQ(params.EXIFGPSLongitude[1], 15);
    EXPECT_EQ(params.EXIFExposureMode, -1);  // not in the file: still "not present"
}

// Each case is named after its byte order in the test output.
INSTANTIATE_TEST_SUITE_P(ByteOrders, IEExifFromExiftoolTest,
                         ::testing::Values(ByteOrderCase{"Motorola", "-ExifByteOrder=MM"},
                                           ByteOrderCase{"Intel", "-ExifByteOrder=II"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IEExifBlockTest, RoundTripKeepsTheFields) {
    TIOParamsVals params;
    params.EXIFMake = "Make";
    params.EXIFSoftware = "abc";  // short texts keep their terminator
    params.EXIFExposureTime = 0.004;
    params.EXIFFNumber = 2.8;
    params.EXIFFlash = 16;
    // A width above 65535 must survive the round trip.
    params.EXIFExifImageWidth = 70000;
    params.EXIFExposureMode = 1;
    params.EXIFDigitalZoomRatio = 1.5;
    params.EXIFFileSource = 3;
    params.EXIFUserCommentCode = std::string("ASCII\0\0\0", 8);
    params.EXIFUserComment = "note";
    // A UTF-16 title with a non-ASCII letter.
    params.EXIFXPTitle = u"T\u00eftle";
    params.SetEXIFWhitePoint(1, 0.329);
    params.SetEXIFISOSpeedRatings(0, 100);
    params.SetEXIFOrientation(3);
    params.EXIFGPSVersionID = std::string("\2\2\0\0", 4);
    params.EXIFGPSDestLatitudeRef = "N";
    params.EXIFGPSDestLongitudeRef = "E";
    params.EXIFGPSMapDatum = "WGS-84";
    const std::vector<uint8_t> block = IESaveExifToBuffer(params);

    TIOParamsVals back;
    ASSERT_TRUE(IELoadExifFromBuffer(block.data(), static_cast<int>(block.size()), back));
    EXPECT_EQ(back.EXIFMake, "Make");
    EXPECT_EQ(back.EXIFSoftware, "abc");
    EXPECT_DOUBLE_EQ(back.EXIFExposureTime.value_or(0), 0.004);
    EXPECT_DOUBLE_EQ(back.EXIFFNumber.value_or(0), 2.8);
    EXPECT_EQ(back.EXIFFlash, 16);
    EXPECT_EQ(back.EXIFExifImageWidth, 70000);
    EXPECT_EQ(back.EXIFExposureMode, 1);
    // White balance was never set, so it loads as -1.
    EXPECT_EQ(back.EXIFWhiteBalance, -1);
    EXPECT_DOUBLE_EQ(back.EXIFDigitalZoomRatio, 1.5);
    EXPECT_EQ(back.EXIFFileSource, 3);
    EXPECT_EQ(back.EXIFUserCommentCode, params.EXIFUserCommentCode);
    EXPECT_EQ(back.EXIFUserComment, "note");
    EXPECT_EQ(back.EXIFXPTitle, params.EXIFXPTitle);
    EXPECT_DOUBLE_EQ(back.GetEXIFWhitePoint(1), 0.329);
    EXPECT_EQ(back.GetEXIFISOSpeedRatings(0), 100);
    EXPECT_EQ(back.TIFFOrientation, 3);
    // The writer adds Exif version 0220 unasked.
    EXPECT_EQ(back.EXIFExifVersion, "0220");
    EXPECT_EQ(back.EXIFGPSDestLatitudeRef, "N");
    EXPECT_EQ(back.EXIFGPSDestLongitudeRef, "E");
    EXPECT_EQ(back.EXIFGPSMapDatum, "WGS-84");
    EXPECT_EQ(back.EXIFGPSVersionID, params.EXIFGPSVersionID);
}

TEST(IEExifBlockTest, GPSDirectoryOnlyWithAVersion) {
    TIOParamsVals params;
    // Without EXIFGPSVersionID no GPS directory is written, so this latitude reference and
    // altitude are lost.
    params.EXIFGPSLatitudeRef = "N";
    params.EXIFGPSAltitude = 10;
    const std::vector<uint8_t> block = IESaveExifToBuffer(params);
    TIOParamsVals back;
    ASSERT_TRUE(IELoadExifFromBuffer(block.data(), static_cast<int>(block.size()), back));
    EXPECT_TRUE(back.EXIFGPSLatitudeRef.empty());
    EXPECT_FALSE(back.EXIFGPSAltitude.has_value());
}

TEST(IEExifBlockTest, RecognisesOnlyTheFullPrefix) {
    const struct {
        std::string bytes;
        bool exif;
    } cases[] = {
        {std::string("Exif\0\0", 6), true},  {std::string("Exif\0", 5), false}, {std::string("Exifx\0", 6), false},
        {std::string("EXIF\0\0", 6), false}, {std::string("", 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(IEIsExifBlock(data, static_cast<int>(c.bytes.size())), c.exif);
        TIOParamsVals params;
        EXPECT_EQ(IELoadExifFromBuffer(data, static_cast<int>(c.bytes.size()), params), c.exif);
        EXPECT_EQ(params.EXIFHasData, c.exif);
    }
}

TEST(IEExifBlockTest, FindsTIFFHeadersAndKeepsThePosition) {
    const struct {
        std::vector<uint8_t> bytes;
        int64_t found;
    } cases[] = {
        {{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0}, 0},
        {{'x', 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0}, 1},
        {{'I', 'I', 42, 0, 0xFF, 0, 0, 0, 'I', 'I', 0x52, 0x4F, 2, 0, 0, 0}, 8},  // first offset past the end
        {{'I', 'I', 43, 0, 8, 0, 0, 0, 0}, -1},
        {{'I', 'I', 42, 0, 8, 0, 0}, -1},
    };
    for (const auto& c : cases) {
        TReadOnlyMemoryStream stream(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(IEFindTIFFHeaderInStream(stream), c.found);
        EXPECT_EQ(stream.Position(), 0);
    }
}

TEST(IEExifBlockTest, ReadsAStructureInsideALargerStream) {
    TIOParamsVals params;
    params.EXIFModel = "Inside";
    const std::vector<uint8_t> block = IESaveExifToBuffer(params);
    std::vector<uint8_t> file(10, 'x');
    // Dropping the six-byte Exif prefix leaves the bare TIFF structure after 10 filler bytes.
    file.insert(file.end(), block.begin() + 6, block.end());
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    ASSERT_EQ(IEFindTIFFHeaderInStream(stream), 10);
    stream.SetPosition(10);
    TIOParamsVals back;
    EXPECT_TRUE(IELoadExifFromTIFFStream(stream, back));
    EXPECT_EQ(back.EXIFModel, "Inside");
    EXPECT_TRUE(back.EXIFHasData);
    // Loading leaves the stream where the structure begins.
    EXPECT_EQ(stream.Position(), 10);
}

TEST(IEExifBlockTest, CopyUsesTheSetters) {
    TIOParamsVals source, dest;
    source.EXIFMake = "M";
    source.EXIFXResolution = 72.8;
    source.EXIFOrientation = 8;
    // ReadTags runs on the two maker-note bytes, and dest must receive the same two.
    source.EXIFMakerNote.Data().Write("\1\0", 2);
    source.EXIFMakerNote.ReadTags();
    IECopyExifParams(source, dest);
    EXPECT_EQ(dest.EXIFMake, "M");
    // The resolution goes through its setter, so 72.8 gives a DpiX of 72 and is stored back as
    // 72.0. The orientation setter also fills TIFFOrientation, and EXIFHasData is not copied.
    EXPECT_EQ(dest.DpiX, 72);
    EXPECT_DOUBLE_EQ(dest.EXIFXResolution, 72.0);
    EXPECT_EQ(dest.TIFFOrientation, 8);
    EXPECT_EQ(dest.EXIFMakerNote.Data().Size(), 2);
    EXPECT_FALSE(dest.EXIFHasData);
}

}  // namespace
}  // namespace vantrel
