/*
 * Tests the four ASCII-art writers: plain text, mono HTML, colour HTML and RTF. Each writer reads
 * a picture, maps each sampled pixel's brightness to a band string and writes a file, then can
 * open it through a FileLauncher. The fixtures save small BMPs whose brightnesses pick known
 * bands, and the tests compare the written bytes with the expected markup. They also check which
 * modes each writer accepts, escaping, failures that leave earlier output untouched, progress
 * callbacks, and launching only once the file is complete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "conversion/user_folder_fixture.h"
#include "export/ascii_art_writers.h"
#include "export/ascii_test_support.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

using AsciiWriter = void (*)(const std::string&, const fs::path&, uint8_t, bool, const AsciiProgress&, FileLauncher&);

// Every HTML writer emits this prefix, which ends inside the font-size style so that each test can
// append the size.
const std::string kHtmlHead =
    "<html>\r\n<!--  This is created by Vantrel -->\r\n"
    "<!--  https://vantrel.example email:support@vantrel.example  -->\r\n<HEAD>\r\n"
    "<TITLE>ASCII Art Picture Created by Vantrel</TITLE></HEAD>\r\n"
    "<body><table width=\"100%\" bgcolor=\"#FFFFFF\" style=\"font-size:";
const std::string kHtmlFoot =
    "</font></center></td></table><hr><br><center><font size=\"2\">This is created by "
    "<a href=\"https://vantrel.example\" target=\"_blank\">Vantrel</a></font></center></body></html>";
const std::string kRtfHead =
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang2052{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
    "{\\colortbl";

class AsciiWriters : public UserFolderTest {
protected:
    // Writes the output of one writer and answers it.
    std::string Written(AsciiWriter writer, const fs::path& picture, uint8_t mode) {
        const fs::path output = Folder() / "out";
        // Passing false means the launcher is never asked to open the output.
        writer(picture.string(), output, mode, false, {}, launcher);
        return ReadFileBytes(output);
    }
    fs::path Picture(int width, int height, std::function<TRgb(int, int)> fill) {
        return SavePicture(Folder() / "picture.bmp", width, height, fill);
    }
    RecordingLauncher launcher;
};

// Black (string 1 "MM"), white (50 "``"), brightness 100 (7 "E%") and 600 (40 "::"), repeated
// over larger pictures.
TRgb TwoByTwo(int x, int y) {
    // Indexing with y % 2 and x % 2 tiles the 2 by 2 pattern over larger pictures.
    const int brightness[2][2] = {{0, 765}, {100, 600}};
    return GreyOfBrightness(brightness[y % 2][x % 2]);
}

TEST_F(AsciiWriters, TextSamplesRowsAndColumnsByMode) {
    const fs::path picture = Picture(2, 2, TwoByTwo);
    // Every row starts with CRLF. Mode 0 writes every pixel, while mode 1 gives a 2 by 2 picture a
    // single string, the one for the pixel at x 1, y 1.
    EXPECT_EQ(Written(WriteAsciiText, picture, 0), "\r\nMM``\r\nE%::");
    EXPECT_EQ(Written(WriteAsciiText, picture, 1), "\r\n::");
    EXPECT_EQ(Written(WriteAsciiHtmlMono, picture, 0),
              kHtmlHead + "3pt\"><td width=\"100%\" nowrap><center><br>\r\nMM``<br>\r\nE%::" + kHtmlFoot);
}

TEST_F(AsciiWriters, ColourHtmlOfAFlatPictureChangesColourOnce) {
    // Brightness 350: string 24, "ox".
    const fs::path picture = Picture(2, 2, [](int, int) { return TRgb{200, 100, 50}; });
    EXPECT_EQ(Written(WriteAsciiHtmlColor, picture, 5),
              kHtmlHead + "3pt\"><td width=\"100%\" nowrap><center><font size=1>" +
                  "<br></font><font color=#C86432>oxox<br>oxox" + kHtmlFoot);
}

TEST_F(AsciiWriters, ColourHtmlWritesEachChangeAndTheSingleStringAndSize) {
    // oneasc and onesize set the single string to # and the size to 7, which mode 4 uses for every
    // pixel and for the point size.
    WriteFile("vantrel.ini", "[ASCIIset]\noneasc=#\nonesize=7\n");
    const fs::path picture = Picture(3, 1, [](int x, int) { return x < 2 ? TRgb{1, 2, 3} : TRgb{255, 0, 16}; });
    // The colour changes only between the second and third pixel, so exactly two colour tags
    // appear.
    EXPECT_EQ(Written(WriteAsciiHtmlColor, picture, 4),
              kHtmlHead + "7pt\"><td width=\"100%\" nowrap><center><font size=1>" +
                  "<br></font><font color=#010203>##</font><font color=#FF0010>#" + kHtmlFoot);
}

TEST_F(AsciiWriters, RtfHasAColourEntryAndACellPerPixel) {
    const fs::path picture = Picture(3, 2, [](int x, int y) { return TRgb{10 * x, 100 * y, 7}; });
    // The brightnesses here span several bands, yet mode 4 writes the single string MM in every
    // cell, each with its own colour index.
    EXPECT_EQ(Written(WriteAsciiRtf, picture, 4),
              kRtfHead +
                  "\\red0\\green0\\blue7;\\red10\\green0\\blue7;\\red20\\green0\\blue7;"
                  "\\red0\\green100\\blue7;\\red10\\green100\\blue7;\\red20\\green100\\blue7;"
                  "}\r\n\\deflang2052\\pard\\plain\\f2\\fs6 "
                  "\r\n\\par \\plain\\f2\\fs6\\cf0 MM\\plain\\f2\\fs6\\cf1 MM\\plain\\f2\\fs6\\cf2 MM"
                  "\r\n\\par \\plain\\f2\\fs6\\cf3 MM\\plain\\f2\\fs6\\cf4 MM\\plain\\f2\\fs6\\cf5 MM"
                  "\r\n\\par }");
}

TEST_F(AsciiWriters, StringsAreEscapedForTheirMarkupAndEmptyOnesBecomeTwoBlanks) {
    // color_50 is empty, so white pixels must come out as two blanks.
    WriteFile("vantrel.ini", "[ASCIIset]\ncolor_1=<&\ncolor_2={}\ncolor_50=\n");
    // Black (string 1), brightness 20 (string 2), 500 (string 34, "/\" by default), white (50).
    const fs::path picture = Picture(4, 1, [](int x, int) {
        const int brightness[] = {0, 20, 500, 765};
        return GreyOfBrightness(brightness[x]);
    });
    const std::string html = Written(WriteAsciiHtmlMono, picture, 0);
    // HTML escapes < and & and turns blanks into &nbsp;, while braces and the backslash pass
    // unchanged.
    EXPECT_NE(html.find("<br>\r\n&lt;&amp;{}/\\&nbsp;&nbsp;" + kHtmlFoot), std::string::npos) << html;
    const std::string rtf = Written(WriteAsciiRtf, picture, 5);
    // RTF escapes braces and the backslash but leaves < and & as they are.
    EXPECT_NE(rtf.find("\\cf0 <&\\plain\\f2\\fs6\\cf1 \\{\\}\\plain\\f2\\fs6\\cf2 /\\\\\\plain\\f2\\fs6\\cf3   \r\n"),
              std::string::npos)
        << rtf;
    EXPECT_EQ(Written(WriteAsciiText, picture, 0), "\r\n<&{}/\\  ");
}

TEST_F(AsciiWriters, ReadsJpegAndPaletteSources) {
    TIParams params;
    params.JpegQuality = 100;
    // Quality 100 keeps the decoded black pixels inside band 1 despite the JPEG loss.
    const std::vector<uint8_t> jpeg = EncodedJpeg(*Plain24(3, 2, GreyOfBrightness(0)), params);
    WriteFileBytes(Folder() / "black.jpg", std::string(jpeg.begin(), jpeg.end()));
    EXPECT_EQ(Written(WriteAsciiText, Folder() / "black.jpg", 0), "\r\nMMMMMM\r\nMMMMMM");

    TBitmap palette;
    palette.SetPixelFormat(pf8bit);
    const RGBQUAD colors[] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    palette.SetColors(colors);
    palette.SetSize(2, 1);
    // Pixel 0 uses palette entry 1 (white) and pixel 1 uses entry 0 (black), so the output proves
    // the palette is looked up.
    palette.ScanLine(0)[0] = 1;
    palette.ScanLine(0)[1] = 0;
    TMemoryStream bmp;
    palette.SaveToStream(bmp);
    bmp.SaveToFile(Folder() / "palette.bmp");
    EXPECT_EQ(Written(WriteAsciiText, Folder() / "palette.bmp", 0), "\r\n``MM");
}

TEST_F(AsciiWriters, APictureThatDoesNotLoadWritesNoFile) {
    const fs::path output = Folder() / "kept.htm";
    WriteFileBytes(output, "earlier picture");
    // A file with a BMP signature but a broken body, like a missing file, must raise
    // EInvalidGraphic naming that file.
    WriteFileBytes(Folder() / "broken.bmp", "BM not really");
    for (const fs::path& source : {Folder() / "broken.bmp", Folder() / "missing.bmp"}) {
        try {
            WriteAsciiHtmlMono(source.string(), output, 0, true, {}, launcher);
            ADD_FAILURE() << "no error for " << source;
        } catch (const EInvalidGraphic& error) {
            EXPECT_NE(std::string(error.what()).find(source.filename().string()), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(ReadFileBytes(output), "earlier picture");
    EXPECT_TRUE(launcher.opened.empty());
    // Only kept.htm and broken.bmp remain, so a failed write leaves no temporary output behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), {}), 2) << "no temporary file left";
}

TEST_F(AsciiWriters, RefusesModesOfOtherWriters) {
    const fs::path picture = Picture(2, 2, TwoByTwo);
    const fs::path output = Folder() / "refused";
    const std::pair<AsciiWriter, uint8_t> refused[] = {
        {WriteAsciiHtmlMono, 4}, {WriteAsciiText, 5}, {WriteAsciiHtmlColor, 3}, {WriteAsciiRtf, 6}};
    for (const auto& [writer, mode] : refused) {
        EXPECT_THROW(writer(picture.string(), output, mode, false, {}, launcher), EInvalidArgument) << int{mode};
    }
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(AsciiWriters, DrivesTheProgressBarAndOpensTheFinishedFile) {
    const fs::path picture = Picture(3, 4, TwoByTwo);
    std::vector<int> maxima, positions;
    int pumps = 0;
    const AsciiProgress progress{[&](int value) { maxima.push_back(value); },
                                 [&](int value) { positions.push_back(value); }, [&] { ++pumps; }};
    const fs::path output = Folder() / "art.txt";
    WriteAsciiText(picture.string(), output, 0, true, progress, launcher);
    // The picture is 3 wide and 4 tall: the maximum is the row count 4, the position is reported
    // at the start and after each row, and the pump runs once per pixel, 12 times.
    EXPECT_EQ(maxima, std::vector<int>{4});
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pumps, 12);
    ASSERT_EQ(launcher.opened, std::vector<fs::path>{output});
    // existed is recorded when OpenDocument is called, so true shows the file was complete before
    // it was opened.
    EXPECT_TRUE(launcher.existed[0]) << "opened only when complete";
}

TEST_F(AsciiWriters, ALauncherThatCannotStartIsReportedAfterTheFileIsWritten) {
    RecordingLauncher failing(false);
    const fs::path output = Folder() / "art.rtf";
    // A launcher that cannot start raises EFOpenError only after the output has been written in
    // full.
    EXPECT_THROW(WriteAsciiRtf(Picture(2, 2, TwoByTwo).string(), output, 5, true, {}, failing), EFOpenError);
    EXPECT_TRUE(fs::exists(output));
}

}  // namespace
}  // namespace vantrel
