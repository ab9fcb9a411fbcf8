/*
 * Checks the PDF writers byte by byte without outside tools: WriteSingleImagePdf against a golden
 * one-page document, TQXPDF's multi-page object numbering, content lengths, Info escaping, call
 * order and file handling, PdfTextString's encoding of Info strings, and PdfColorOfJpeg's choice
 * of colour space from JPEG bytes. FixedMoment fixes the creation date, so whole documents can be
 * compared. Every line in these documents ends with CR LF, which Lines reproduces and which the
 * cross-reference check relies on for its 20-byte entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <algorithm>
#include <string>
#include <vector>

#include "export/pdf_jpeg_color.h"
#include "export/pdf_qxpdf.h"
#include "export/pdf_single_image.h"
#include "export/pdf_test_pages.h"
#include "export/pdf_text_string.h"
#include "platform/errors.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using namespace testing;

// The lines, each ended by CR LF.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// Start of image, a baseline frame header of 640 x 480 with three components, end of image.
const std::vector<uint8_t> kTinyJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03,
                                        1,    0x22, 0,    2,    0x11, 1,    3,    0x11, 1,    0xFF, 0xD9};

TEST(SingleImagePdf, WritesTheGoldenOnePageDocument) {
    // The page size 640 × 480 comes from the arguments. /Length 34 is the content "q", "640 0 0
    // 480 0 0 cm", "/Im60 Do", "Q" (1 + 18 + 8 + 1 bytes) plus three CR LF pairs, and /Length 23
    // is kTinyJpeg's size; object 1 starts at 10, right after "%PDF-1.4\r\n".
    TMemoryStream stream;
    WriteSingleImagePdf(stream, kTinyJpeg, 640, 480, false, FixedMoment);

    const std::string expected =
        Lines({"%PDF-1.4", "1 0 obj", "<<", "/Producer ()", "/Author ()", "/CreationDate (D:20260304050607)",
               "/Creator (Vantrel)", "/Title (Vantrel PDF Image.)", "/ModDate ()", ">>", "endobj",
               "2 0 obj", "<< /Type /Catalog", "/Pages 3 0 R", "/PageLayout /SinglePage", ">>", "endobj",
               "3 0 obj", "<< /Type /Pages", "/Count 1", "/Kids [", "5 0 R", "]",
               "/Resources <</ProcSet [/PDF /ImageC]>>", ">>", "endobj",
               "4 0 obj", "<< /Length 34 >>", "stream", "q", "640 0 0 480 0 0 cm", "/Im60 Do", "Q", "endstream",
               "endobj",
               "5 0 obj", "<< /Type /Page", "/Parent 3 0 R", "/MediaBox [ 0 0 640 480]", "/Contents 4 0 R",
               "/Resources <</ProcSet [/PDF /ImageC] /XObject <</Im60 6 0 R>>>>", ">>", "endobj",
               "6 0 obj", "<< /Type /XObject", "/Subtype /Image", "/Width 640", "/Height 480",
               "/ColorSpace /DeviceRGB", "/BitsPerComponent 8", "/Filter [/DCTDecode]", "/Length 23", "/Name /Im60",
               ">>", "stream"}) +
        AsText(kTinyJpeg) +
        Lines({"", "endstream", "endobj", "xref", "0 7", "0000000000 65535 f", "0000000010 00000 n",
               "0000000157 00000 n", "0000000236 00000 n", "0000000343 00000 n", "0000000433 00000 n",
               "0000000593 00000 n", "trailer", "<< /Size 7 /Root 2 0 R /Info 1 0 R>>", "startxref", "811",
               "%%EOF"});
    EXPECT_EQ(AsText(stream.Data()), expected);
}

// Every cross-reference entry is 20 bytes and names the offset where its object begins; the
// startxref value is where "xref" begins.
void ExpectConsistentCrossReference(const std::string& document, int objectCount) {
    // rfind takes the last xref, and + 2 steps past its leading CR LF to the "x" that startxref
    // must name, 811 in the golden document.
    const size_t lineBeforeXref = document.rfind("\r\nxref\r\n");
    ASSERT_NE(lineBeforeXref, std::string::npos);
    const size_t xref = lineBeforeXref + 2;
    // The table is found from its free entry 0; entry k then lies 20 × k bytes further on, and the
    // trailer must follow the last entry directly.
    const size_t table = document.find("0000000000 65535 f\r\n", xref);
    ASSERT_NE(table, std::string::npos);
    for (int object = 1; object < objectCount + 1; ++object) {
        const std::string entry = document.substr(table + 20 * static_cast<size_t>(object), 20);
        ASSERT_TRUE(entry.ends_with(" 00000 n\r\n")) << entry;
        const size_t offset = std::stoul(entry.substr(0, 10));
        EXPECT_TRUE(document.substr(offset).starts_with(std::to_string(object) + " 0 obj\r\n")) << object;
    }
    EXPECT_TRUE(document.substr(table + 20 * static_cast<size_t>(objectCount + 1)).starts_with("trailer\r\n"));
    EXPECT_NE(document.find("startxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n"), std::string::npos);
}

TEST(QXPDF, WritesThreePagesWithTheirObjectsAndNames) {
    TempFolder folder;
    const auto path = folder / "three.pdf";
    TQXPDF pdf(path, FixedMoment);
    // Each page takes three objects after Info, Catalog and Pages (1 to 3): contents, page and
    // image. So the pages are 5, 8 and 11 and the images 6, 9 and 12, named here as ten times
    // their object number; /Size 13 counts the twelve objects plus free entry 0.
    pdf.BeginDoc(3, true);
    for (int i = 0; i < 3; ++i) pdf.AddImagePage(0, 0, EncodedPage(40 + i, 30, kYCbCrJpeg), 40 + i, 30);
    pdf.EndDoc();

    const std::string document = ReadFileBytes(path);
    EXPECT_NE(document.find(Lines({"/Kids [", "5 0 R", "8 0 R", "11 0 R", "]"})), std::string::npos);
    EXPECT_NE(document.find("/PageMode /FullScreen\r\n"), std::string::npos);
    for (const char* name : {"/Im60 6 0 R", "/Im90 9 0 R", "/Im120 12 0 R"}) {
        EXPECT_NE(document.find(name), std::string::npos) << name;
    }
    EXPECT_NE(document.find("<< /Size 13 /Root 2 0 R /Info 1 0 R>>"), std::string::npos);
    ExpectConsistentCrossReference(document, 12);
}

TEST(QXPDF, ContentLengthCountsTheRealContent) {
    // Width and height of different digit counts and an offset: the content is
    // "q", "7 0 0 12345 -3 20 cm", "/Im60 Do", "Q" with three line breaks between.
    TempFolder folder;
    TQXPDF pdf(folder / "offset.pdf", FixedMoment);
    pdf.BeginDoc(1, false);
    // x -3 and y 20 become the last two cm numbers, and width and height the scale, so the 20-byte
    // matrix line makes the content 36 bytes; the 640 × 480 JPEG does not change the page size
    // given here.
    pdf.AddImagePage(-3, 20, kTinyJpeg, 7, 12345);
    pdf.EndDoc();
    const std::string document = ReadFileBytes(folder / "offset.pdf");
    const std::string content = "q\r\n7 0 0 12345 -3 20 cm\r\n/Im60 Do\r\nQ";
    EXPECT_NE(document.find("<< /Length " + std::to_string(content.size()) + " >>\r\nstream\r\n" + content +
                            "\r\nendstream\r\n"),
              std::string::npos);
    EXPECT_EQ(document.find("/PageMode"), std::string::npos);
}

TEST(QXPDF, AnEmptyJpegGivesAnEmptyImageStream) {
    TMemoryStream stream;
    // No JPEG bytes give /Length 0 and nothing between the stream's two line breaks.
    WriteSingleImagePdf(stream, {}, 1, 1, false, FixedMoment);
    EXPECT_NE(AsText(stream.Data()).find("/Length 0\r\n/Name /Im60\r\n>>\r\nstream\r\n\r\nendstream\r\n"),
              std::string::npos);
}

TEST(PdfTextString, EscapesAsciiAndEncodesTheRestAsUtf16) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "()"},
        {"Plain title", "(Plain title)"},
        {"a(b)\\", "(a\\(b\\)\\\\)"},
        {"Caf\xC3\xA9", "<FEFF00430061006600E9>"},
        {"\xE2\x98\x95\xF0\x9F\x98\x80", "<FEFF2615D83DDE00>"},
        {"a\xFF", "<FEFF0061FFFD>"},                     // no sequence starts with FF
        {"\xC3", "<FEFFFFFD>"},                          // cut short
        {"\xC0\xAF", "<FEFFFFFDFFFD>"},                 // overlong "/"
        {"\xED\xA0\x80", "<FEFFFFFDFFFDFFFD>"},        // a surrogate
        {"\xE2\x28\xA1", "<FEFFFFFD0028FFFD>"},        // a continuation missing
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PdfTextString(text), expected) << text;
}

TEST(QXPDF, EscapesInfoStrings) {
    TempFolder folder;
    TQXPDF pdf(folder / "info.pdf", FixedMoment);
    pdf.TITLE = "Holiday (2026) \\ draft";
    pdf.Author = "a)b(";
    pdf.BeginDoc(1, false);
    pdf.AddImagePage(0, 0, kTinyJpeg, 640, 480);
    pdf.EndDoc();
    const std::string document = ReadFileBytes(folder / "info.pdf");
    EXPECT_NE(document.find("/Title (Holiday \\(2026\\) \\\\ draft)\r\n"), std::string::npos);
    EXPECT_NE(document.find("/Author (a\\)b\\()\r\n"), std::string::npos);
    // TQXPDF's Info dictionary also carries empty /Keywords and /Subject entries, which the
    // single-image golden document lacks.
    EXPECT_NE(document.find("/Keywords ()\r\n/Subject ()\r\n"), std::string::npos);
}

TEST(QXPDF, EndDocRefusesAPageCountOtherThanBeginDocsAndKeepsTheOldFile) {
    TempFolder folder;
    const auto path = folder / "kept.pdf";
    WriteFileBytes(path, "old document");
    // One page too few and one too many against BeginDoc's 2. Each refusal comes from EndDoc, and
    // each writer is destroyed at the end of its pass, so the old file stays and kept.pdf is the
    // folder's only entry.
    for (const int pagesAdded : {1, 3}) {
        TQXPDF pdf(path, FixedMoment);
        pdf.BeginDoc(2, false);
        for (int i = 0; i < pagesAdded; ++i) pdf.AddImagePage(0, 0, kTinyJpeg, 640, 480);
        EXPECT_THROW(pdf.EndDoc(), EInvalidArgument) << pagesAdded;
    }
    EXPECT_EQ(ReadFileBytes(path), "old document");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary left";
}

TEST(QXPDF, ADocumentNeverEndedLeavesNoFile) {
    TempFolder folder;
    {
        // Leaving the scope without EndDoc drops the page written so far, and neither the target
        // nor a temporary file remains.
        TQXPDF pdf(folder / "unfinished.pdf", FixedMoment);
        pdf.BeginDoc(1, false);
        pdf.AddImagePage(0, 0, kTinyJpeg, 640, 480);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(QXPDF, RefusesCallsOutOfOrderAndEmptyPages) {
    TempFolder folder;
    TQXPDF pdf(folder / "order.pdf", FixedMoment);
    // Before BeginDoc, neither adding a page nor ending is allowed; BeginDoc works once, a zero
    // width is refused, and after EndDoc no page can be added. A missing folder is reported by the
    // constructor.
    EXPECT_THROW(pdf.AddImagePage(0, 0, kTinyJpeg, 640, 480), EInvalidArgument);
    EXPECT_THROW(pdf.EndDoc(), EInvalidArgument);
    pdf.BeginDoc(1, false);
    EXPECT_THROW(pdf.BeginDoc(1, false), EInvalidArgument);
    EXPECT_THROW(pdf.AddImagePage(0, 0, kTinyJpeg, 0, 480), EInvalidArgument);
    pdf.AddImagePage(0, 0, kTinyJpeg, 640, 480);
    pdf.EndDoc();
    EXPECT_THROW(pdf.AddImagePage(0, 0, kTinyJpeg, 640, 480), EInvalidArgument);
    EXPECT_THROW(TQXPDF(folder / "no-such-folder" / "x.pdf"), EFCreateError);
}

// One component gives DeviceGray, three give DeviceRGB and four give DeviceCMYK, with InvertedCmyk
// set only when the Adobe marker is present; bytes without a readable frame fall back to
// DeviceRGB.
TEST(PdfColorOfJpeg, FollowsTheFrameComponentsAndTheAdobeMarker) {
    const std::vector<uint8_t> cmyk = EncodedPage(16, 16, kCmykJpeg);
    // The same frame without its Adobe marker: the data are then taken as plain CMYK.
    std::vector<uint8_t> cmykWithoutAdobe = cmyk;
    const auto adobe = std::search(cmykWithoutAdobe.begin(), cmykWithoutAdobe.end(), std::begin("Adobe"),
                                   std::end("Adobe") - 1);
    ASSERT_NE(adobe, cmykWithoutAdobe.end());
    *adobe = 'X';
    struct Case {
        const char* name;
        std::vector<uint8_t> jpeg;
        std::string_view colorSpace;
        bool inverted;
    };
    const Case cases[] = {
        {"grey", EncodedPage(16, 16, kGreyJpeg), "DeviceGray", false},
        {"YCbCr", EncodedPage(16, 16, kYCbCrJpeg), "DeviceRGB", false},
        {"Adobe CMYK", cmyk, "DeviceCMYK", true},
        {"CMYK without Adobe marker", cmykWithoutAdobe, "DeviceCMYK", false},
        {"no JPEG", {'n', 'o', 'p', 'e'}, "DeviceRGB", false},
        {"cut inside the frame header", {kTinyJpeg.begin(), kTinyJpeg.begin() + 10}, "DeviceRGB", false},
        {"empty", {}, "DeviceRGB", false},
    };
    for (const Case& c : cases) {
        const PdfJpegColor color = PdfColorOfJpeg(c.jpeg);
        EXPECT_EQ(color.ColorSpace, c.colorSpace) << c.name;
        EXPECT_EQ(color.InvertedCmyk, c.inverted) << c.name;
    }
}

TEST(PdfColorOfJpeg, ReadsOnlyWithinDataCutAnywhere) {
    // Each cut copy lies in a buffer of its own size, so the sanitizers see any read past it.
    const std::vector<uint8_t> cmyk = EncodedPage(16, 16, kCmykJpeg);
    // Sizes run from 0 to 399, or to the whole JPEG if it is shorter; the answer must be the
    // DeviceRGB fallback, or DeviceCMYK once the frame header is complete.
    for (size_t size = 0; size < 400 && size <= cmyk.size(); ++size) {
        const std::vector<uint8_t> cut(cmyk.begin(), cmyk.begin() + static_cast<ptrdiff_t>(size));
        const PdfJpegColor color = PdfColorOfJpeg(cut);
        EXPECT_TRUE(color.ColorSpace == "DeviceRGB" || color.ColorSpace == "DeviceCMYK") << size;
    }
}

TEST(QXPDF, WritesTheInvertingDecodeForAdobeCmyk) {
    TMemoryStream stream;
    // The Decode array [1 0 1 0 1 0 1 0] maps each of the four components from 1 down to 0,
    // reversing its range.
    WriteSingleImagePdf(stream, EncodedPage(16, 16, kCmykJpeg), 16, 16, false, FixedMoment);
    EXPECT_NE(AsText(stream.Data()).find("/ColorSpace /DeviceCMYK\r\n/Decode [1 0 1 0 1 0 1 0]\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace vantrel
