/*
 * Exercises the base class of format readers through a small grey reader built here. The reader
 * checks a six-byte header, then runs the base's loading steps in order: BeginLoad, header
 * parsing, a LoadProgress scope, colour-manager setup, SizeForTarget, the palette, and one
 * ConvertRow per source row with a progress report after each. The first test traces how pixels
 * are packed and the exact sequence of progress reports, including the end report when a read
 * fails. The second checks the base's default properties and that Assign carries properties and
 * pixels to another object.
 */
#include "formats/graphic_qx_graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

// A reader of "GREY", width and height bytes, then 8-bit grey rows, loaded into 4-bit pixels by
// the base's load protocol.
class TGreyTestGraphic : public TGraphicQxGraphic {
public:
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override {
        // The base call comes first so the properties start from its defaults (the second test
        // sees FileGamma 1.0 and Width 0 after the base call alone) before the header overwrites
        // width and height.
        TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
        uint8_t header[6] = {};
        // Six bytes are the tag and two size bytes. A short read or another tag returns false,
        // which LoadFromStream turns into EInvalidGraphic.
        if (stream.Read(header, 6) != 6 || std::string(reinterpret_cast<char*>(header), 4) != "GREY") return false;
        // Each size is one byte, so a picture here is at most 255 by 255.
        imageProperties_.Width = header[4];
        imageProperties_.Height = header[5];
        return true;
    }

    void LoadFromStream(TStream& stream) override {
        BeginLoad(stream);
        if (!ReadImageInfo(stream, 0)) throw EInvalidGraphic("not grey");
        // The first test expects a stage-0 report carrying this message before any row is
        // reported.
        LoadProgress progress(*this, "Transfering...");
        TColorManager& colors = ColorManager();
        colors.SetSourceScheme(schGray);
        colors.SetSourceSamples(1);
        colors.SetSourceBits(8);
        colors.SetTargetScheme(schGray);
        colors.SetTargetSamples(1);
        // Source and target are both set before SizeForTarget; 4 target bits is what gives the
        // pf4bit format the tests check.
        colors.SetTargetBits(4);
        SizeForTarget(imageProperties_.Width, imageProperties_.Height);
        // The test reads entry 15 of this palette as red 255, the top of the 16 grey levels.
        SetPalette(colors.MakeGrayPalette(false));
        // One source row is Width bytes, one 8-bit sample per pixel, and the buffer is reused for
        // every row.
        std::vector<uint8_t> row(imageProperties_.Width);
        for (uint32_t y = 0; y < imageProperties_.Height; ++y) {
            // ReadBuffer raises EReadError when the stream runs out, which the truncated case in
            // the first test relies on.
            stream.ReadBuffer(row.data(), static_cast<int64_t>(row.size()));
            const uint8_t* rows[] = {row.data()};
            colors.ConvertRow(rows, ScanLine(static_cast<int>(y)), imageProperties_.Width, 255);
            // With Height 2 the test expects 0% after row 0 and 50% after row 1, each with that
            // row as the rectangle top.
            progress.RowDone(y, imageProperties_.Height);
        }
    }
};

TEST(GraphicQxGraphic, LoadsThroughTheColourManagerAndReportsProgress) {
    // Width 2, height 2, then rows 00 FF and 88 11.
    const std::string file = std::string("GREY\x02\x02\x00\xFF\x88\x11", 10);
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TGreyTestGraphic graphic;
    std::vector<std::string> reports;
    // Each report is flattened to stage, percent, rectangle top-right and message, so the whole
    // sequence compares as strings.
    graphic.OnProgress = [&](TGraphic&, TProgressStage stage, uint8_t percent, bool, const TRect& rect,
                             const std::string& message) {
        reports.push_back(std::to_string(int(stage)) + " " + std::to_string(percent) + " " + std::to_string(rect.Top) +
                          "-" + std::to_string(rect.Right) + " " + message);
    };
    graphic.LoadFromStream(stream);
    EXPECT_EQ(graphic.PixelFormat(), pf4bit);
    // 00 and FF become grey levels 0 and 15, packed two per byte with the left pixel in the high
    // nibble; row 1 likewise gives 8 and 1, so 0x81.
    EXPECT_EQ(graphic.ScanLine(0)[0], 0x0F);
    EXPECT_EQ(graphic.ScanLine(1)[0], 0x81);
    EXPECT_EQ(graphic.Colors()[15].rgbRed, 255);
    // Stage 0 opens with the message, one stage-1 report follows each row, and stage 2 closes with
    // the rectangle top at the height.
    EXPECT_EQ(reports, (std::vector<std::string>{"0 0 0-2 Transfering...", "1 0 0-2 ", "1 50 1-2 ", "2 0 2-2 "}));

    // The header claims two rows of two bytes but only one data byte follows, so reading the first
    // row fails.
    const std::string truncated("GREY\x02\x02\x00", 7);
    TReadOnlyMemoryStream shortStream(truncated.data(), static_cast<int64_t>(truncated.size()));
    // Cleared so that back() is the last report of the failed load alone.
    reports.clear();
    EXPECT_THROW(graphic.LoadFromStream(shortStream), EReadError);
    EXPECT_EQ(reports.back().substr(0, 1), "2") << "the end is reported when the load fails";
}

TEST(GraphicQxGraphic, BaseKnowsNoFormatAndAssignCopiesProperties) {
    TGreyTestGraphic source;
    const std::string header = "TEST";
    TReadOnlyMemoryStream stream(header.data(), 4);
    // Called on the base alone, ReadImageInfo knows no format and returns false, leaving the
    // default properties.
    EXPECT_FALSE(source.TGraphicQxGraphic::ReadImageInfo(stream, 0));
    EXPECT_EQ(source.ImageProperties().FileGamma, 1.0f);
    EXPECT_EQ(source.ImageProperties().Width, 0u);

    // A 3 by 1 image.
    const std::string file("GREY\x03\x01\x00\x11\x22", 9);
    TReadOnlyMemoryStream grey(file.data(), static_cast<int64_t>(file.size()));
    source.LoadFromStream(grey);
    TGreyTestGraphic target;
    // Assign must carry the image properties as well as the bitmap's width and pixel format.
    target.Assign(source);
    EXPECT_EQ(target.ImageProperties().Width, 3u);
    EXPECT_EQ(target.ImageProperties().Height, 1u);
    EXPECT_EQ(target.Width(), 3);
    EXPECT_EQ(target.PixelFormat(), pf4bit);
    EXPECT_EQ(target.ScanLine(0)[0], source.ScanLine(0)[0]);
}

}  // namespace
}  // namespace vantrel
