/*
 * Tests for the PostScript writer. They check the header and page layout text it emits, then
 * decode the ASCII85 and run-length page data to compare every row with the source picture.
 * Ghostscript rendering is compared against the picture too. The fixture writes into a memory
 * stream with shared params_ and a progress record whose Aborting pointer targets aborting_; each
 * test sets params_ before writing. Multi-page output needs the begin, add-page and end calls in
 * that order, with end taking the document by move.
 */
#include "imaging/io/formats/ie_ps_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "document_pictures.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/ppm_exchange.h"
#include "ps_text_decoders.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/libtiff_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::StreamText;

class PsWriter : public ::testing::Test {
protected:
    // Fails the test if the writer aborts, so tests that expect an abort call IEWritePSStream
    // themselves.
    std::string Write(TIEBitmap& picture) {
        TMemoryStream stream;
        IEWritePSStream(stream, picture, params_, progress_);
        EXPECT_FALSE(aborting_);
        return StreamText(stream);
    }

    // The bytes between the "%%BeginData:" line's next line and "%%EndData", checked against
    // the count the line declares.
    static std::string PageData(const std::string& ps) {
        std::smatch match;
        // The pattern also consumes the line after the header, so the match ends at the first data
        // byte.
        EXPECT_TRUE(std::regex_search(ps, match, std::regex("%%BeginData:      (\\d+) ASCII Bytes\r\n[a-z]+\r\n")));
        const size_t start = static_cast<size_t>(match.position(0) + match.length(0));
        const size_t end = ps.find("%%EndData\r\n", start);
        // The byte count the header declares must equal the bytes that actually lie before the end
        // marker.
        EXPECT_EQ(end - start, std::stoul(match[1]));
        return ps.substr(start, end - start);
    }

    testing::TempFolder folder_;
    TIOParamsVals params_;
    bool aborting_ = false;
    // The writer sets the flag behind this pointer on failure; tests read it and reset it by hand.
    TIECodecProgress progress_{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &aborting_};
};

TEST_F(PsWriter, ColourPageLayoutAndRowChunksDecodeToThePicture) {
    TIEBitmap picture;
    testing::FillColourPicture(picture, 100, 50);
    const std::string ps = Write(picture);
    EXPECT_TRUE(std::regex_search(
        ps, std::regex("^%!PS-Adobe-3.0\r\n%%Creator: .+\r\n%%Title: No Title\r\n%%CreationDate: [A-Z][a-z]{2} [A-Z][a-z]{2} "
                       "\\d\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\r\n%%DocumentData: Clean7Bit\r\n%%LanguageLevel: 2\r\n"
                       "%%Pages: 1     \r\n%%BoundingBox: 0 0 594 841\r\n%%EndComments\r\n%%BeginProlog\r\n"
                       "10 dict begin\r\n%%EndProlog\r\n%%Page: 1 1\r\n0 842 translate\r\n595 -297 scale\r\n"
                       "100 50 8\r\n\\[ 100 0 0 50 0 0 \\]\r\n/rstr 100 string def\r\n/gstr 100 string def\r\n"
                       "/bstr 100 string def\r\n\\{currentfile /ASCII85Decode filter /RunLengthDecode filter rstr "
                       "readstring pop\\}\r\n")));
    // After the three channel procedures, true 3 declares separate data sources for three colour
    // components.
    EXPECT_NE(ps.find("bstr readstring pop}\r\ntrue 3\r\n%%BeginData:"), std::string::npos);
    EXPECT_TRUE(ps.ends_with("%%EndData\r\nshowpage\r\n%%Trailer\r\nend\r\n%%EOF\r\n"));

    const std::string data = PageData(ps);
    const std::string rgb = testing::RGBRows(picture);
    size_t at = 0;
    // Each row holds three separate ASCII85-wrapped run-length chunks, one per channel, in the
    // order RGBRows lays out channels. at carries the read position from one chunk to the next.
    for (int y = 0; y < 50; ++y) {
        for (int channel = 0; channel < 3; ++channel) {
            // The same variable serves as start and end, so each decode leaves at just past the
            // chunk's end marker.
            const std::string plane = testing::DecodeRunLength(testing::DecodeASCII85(data, at, at));
            at += 2;  // CR LF after the end marker
            ASSERT_EQ(plane.size(), 100u);
            for (int x = 0; x < 100; ++x) ASSERT_EQ(plane[x], rgb[3 * (100 * y + x) + channel]) << x << "," << y;
        }
    }
    // Every byte of the data block must be consumed: no extra chunks and no trailing bytes.
    EXPECT_EQ(at, data.size());
}

TEST_F(PsWriter, BilevelSourcesByCompression) {
    TIEBitmap page;
    testing::FillBilevelPicture(page, 64, 48);
    const std::string kRunLength = "\r\ncurrentfile /ASCII85Decode filter /RunLengthDecode filter\r\n%%BeginData:";
    const std::string kFax = " /BlackIs1 true /Columns 64 /Rows 48 /EndOfLine false /Uncompressed true "
                             "/EncodedByteAlign false /EndOfBlock false >> /CCITTFaxDecode filter\r\n%%BeginData:";
    // Compressions 1 and 2 select CCITT fax with K -1 and K 1. For a bilevel page, 0, 3 and 9 all
    // give run-length data, so 3 does not mean JPEG here.
    const std::pair<uint8_t, std::string> cases[] = {
        {0, kRunLength}, {1, "<< /K -1" + kFax}, {2, "<< /K 1" + kFax}, {3, kRunLength}, {9, kRunLength}};
    for (const auto& [compression, source] : cases) {
        SCOPED_TRACE(int(compression));
        params_.PSCompression = compression;
        const std::string ps = Write(page);
        EXPECT_NE(ps.find("\r\n64 48 1\r\n[ 64 0 0 48 0 0 ]\r\n"), std::string::npos);
        EXPECT_NE(ps.find(source), std::string::npos);
        size_t end = 0;
        const std::string decoded = testing::DecodeASCII85(PageData(ps), 0, end);
        // K -1 is pure two-dimensional coding, so the last argument tells the libtiff decoder
        // which fax scheme to expect.
        if (compression == 1 || compression == 2) {
            EXPECT_EQ(decoded.size() % 4, 0u);
            EXPECT_EQ(testing::DecodeFaxWithLibtiff(folder_.Path(), decoded, 64, 48, compression == 1),
                      testing::BilevelRows(page));
        } else {
            EXPECT_EQ(testing::DecodeRunLength(decoded), testing::BilevelRows(page));
        }
    }
}

TEST_F(PsWriter, AddedPagesAreCountedInTheHeader) {
    TIEBitmap picture;
    testing::FillColourPicture(picture, 8, 8);
    TMemoryStream stream;
    // Begin, two adds and end must write one header whose page count reflects both pages.
    auto document = IEPSBeginDocument(stream, params_);
    IEPSAddPage(*document, stream, picture, progress_, params_);
    IEPSAddPage(*document, stream, picture, progress_, params_);
    IEPSEndDocument(std::move(document), stream);
    const std::string ps = StreamText(stream);
    // The count field is padded to six characters, so it can hold a count written after the pages.
    // IEPadRight shows the padding: 12 becomes 12 followed by four spaces.
    EXPECT_NE(ps.find("%%Pages: 2     \r\n"), std::string::npos);
    EXPECT_NE(ps.find("showpage\r\n%%Page: 2 2\r\n"), std::string::npos);
    EXPECT_EQ(IEPadRight(12, 6), "12    ");
}

TEST_F(PsWriter, EmptyPictureAbortsAndJpegDeclaresItsComponents) {
    TIEBitmap empty;
    TMemoryStream stream;
    // With an empty picture the writer sets the abort flag and writes nothing. The flag is cleared
    // so the later Write calls can check it again.
    IEWritePSStream(stream, empty, params_, progress_);
    EXPECT_TRUE(aborting_);
    EXPECT_EQ(stream.Size(), 0);
    aborting_ = false;

    TIEBitmap picture;
    testing::FillColourPicture(picture, 16, 16);
    params_.PSCompression = 3;
    params_.JPEGColorSpace = ioJPEG_GRAYLEV;
    // With compression 3 the page is JPEG, and the declared component count follows
    // JPEGColorSpace: grey gives 1, YCbCr gives 3.
    EXPECT_NE(Write(picture).find("/DCTDecode filter\r\nfalse 1\r\n%%BeginData:"), std::string::npos);
    params_.JPEGColorSpace = ioJPEG_YCbCr;
    EXPECT_NE(Write(picture).find("/DCTDecode filter\r\nfalse 3\r\n%%BeginData:"), std::string::npos);
}

// Ghostscript renders each page like the source (JPEG pages like ImageMagick's decoding of the
// JPEG data they carry), one device pixel per picture pixel.
TEST_F(PsWriter, GhostscriptRendersThePicture) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("gs") && testing::HasTool("convert"), "Ghostscript and ImageMagick");
    struct Case {
        bool bilevel;
        uint8_t compression;
    };
    const Case cases[] = {{false, 0}, {false, 3}, {true, 0}, {true, 1}, {true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bilevel ? "bilevel " : "colour ") + std::to_string(c.compression));
        TIEBitmap picture;
        if (c.bilevel) testing::FillBilevelPicture(picture, 120, 80);
        else testing::FillColourPicture(picture, 120, 80);
        // Paper the size of the picture, rendered at 72 dpi into a fixed 120 x 80 device, makes
        // one device pixel per picture pixel.
        params_.PSPaperWidth = 120;
        params_.PSPaperHeight = 80;
        params_.PSCompression = c.compression;
        TMemoryStream stream;
        IEWritePSStream(stream, picture, params_, progress_);
        const auto ps = folder_ / "page.ps";
        const auto ppm = folder_ / "page.ppm";
        stream.SaveToFile(ps);
        // Ghostscript writes raw PPM to standard output, and ImageMagick strips it into a PPM file
        // that ReadPpm loads.
        ASSERT_TRUE(testing::RunTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -g120x80 -dFIXEDMEDIA "
                                     "-sOutputFile=- " + ps.string() + " | convert ppm:- -strip " + ppm.string()));
        auto rendered = testing::ReadPpm(ppm.string());
        ASSERT_TRUE(rendered);
        std::unique_ptr<TIEBitmap> expected = std::make_unique<TIEBitmap>();
        expected->Assign(picture);
        expected->SetPixelFormat(ie24RGB);
        // JPEG pages are lossy, so the expected picture becomes ImageMagick's decoding of the JPEG
        // bytes taken out of the page data.
        if (c.compression == 3) {
            size_t end = 0;
            const auto jpeg = folder_ / "page.jpg";
            const std::string data = testing::DecodeASCII85(PageData(StreamText(stream)), 0, end);
            std::ofstream(jpeg, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
            ASSERT_TRUE(testing::RunTool("convert " + jpeg.string() + " -strip " + ppm.string()));
            expected = testing::ReadPpm(ppm.string());
            ASSERT_TRUE(expected);
        }
        EXPECT_EQ(testing::Psnr(*expected, *rendered), 99);
    }
}

}  // namespace
}  // namespace vantrel
